// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "editor/edit_history.h"

#include <utility>

namespace {

// Steps only ever change rows 1..14, the editing field.
constexpr int EditRows = 14;

// What the allocator keeps beside each block of a step's cells.
constexpr std::size_t HeapBlockBytes = 16;

// Four one-byte fields followed by two four-byte colours leave no padding: 4 + 8 = 12. The budget
// figures in the header rest on this size.
static_assert(sizeof(CellChange) == 12);
static_assert(EditHistory::StepsAlwaysKept *
                  (EditHistory::LargestStepCells * sizeof(CellChange) + sizeof(EditStep) + HeapBlockBytes) <=
              EditHistory::ByteBudget);
static_assert(EditHistory::ByteBudget < 2'000'000);

// A step handed in from outside could name any cell.
bool OnGrid(const CellChange& change)
{
    // Column and row index the grid directly, so 0 is refused as well as anything past the end.
    // Rows up to FieldRows pass, not just the editing rows.
    return change.column >= 1 && change.column <= FieldColumns && change.row >= 1 && change.row <= FieldRows;
}

}  // namespace

std::size_t EditHistory::StepBytes(const EditStep& step)
{
    // Capacity rather than size, because that is the memory really held. Push adds this figure and
    // later subtracts it, so a step's cells must not grow or shrink while it is in the deque, or
    // bytes_ would drift.
    return sizeof(EditStep) + step.cells.capacity() * sizeof(CellChange) + HeapBlockBytes;
}

void EditHistory::Clear()
{
    steps_.clear();
    done_ = 0;
    bytes_ = 0;
    open_ = false;
}

void EditHistory::OpenStep(const BallGrid& grid, std::int32_t count)
{
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= EditRows; ++row)
            before_[column][row] = {grid[column][row].Present, grid[column][row].Color};
    openCount_ = count;
    open_ = true;
}

bool EditHistory::OpenStepChanged(const BallGrid& grid) const
{
    // With no step open, before_ still holds an older snapshot, and comparing with it would mean
    // nothing.
    if (!open_)
        return false;
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= EditRows; ++row) {
            const tBall& cell = grid[column][row];
            if (cell.Present != before_[column][row].present || cell.Color != before_[column][row].color)
                return true;
        }
    return false;
}

bool EditHistory::CloseStep(const BallGrid& grid, std::int32_t count)
{
    if (!open_)
        return false;
    // The step ends here even when the comparison below finds no change.
    open_ = false;

    EditStep step;
    step.countBefore = openCount_;
    step.countAfter = count;
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass only counts, so the cells take exactly the room they need.
        std::size_t changed = 0;
        for (int column = 1; column <= FieldColumns; ++column)
            for (int row = 1; row <= EditRows; ++row) {
                const tBall& cell = grid[column][row];
                const Shown& was = before_[column][row];
                // An empty cell whose colour alone differs counts as changed, since erasing writes
                // a colour too.
                if (cell.Present == was.present && cell.Color == was.color)
                    continue;
                ++changed;
                if (pass == 1)
                    step.cells.push_back({static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                                          was.present, cell.Present, was.color, cell.Color});
            }
        // Leaving before Push means that a press without effect does not cost the user the steps
        // still to be redone.
        if (changed == 0)
            return false;
        if (pass == 0)
            step.cells.reserve(changed);
    }
    Push(std::move(step));
    return true;
}

void EditHistory::Push(EditStep step)
{
    // With five steps and done_ at 3, the last two go and the new step becomes the fourth.
    while (steps_.size() > done_) {
        bytes_ -= StepBytes(steps_.back());
        steps_.pop_back();
    }
    // Charged before the move below, which takes the cells out of step.
    bytes_ += StepBytes(step);
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    // The newest step always stays, however large.
    while (bytes_ > ByteBudget && steps_.size() > 1) {
        bytes_ -= StepBytes(steps_.front());
        // Every remaining step moves down one index, so done_ must follow. It equals the step
        // count here, at least 2, and cannot wrap below zero.
        steps_.pop_front();
        done_ -= 1;
    }
}

bool EditHistory::Undo(BallGrid& grid, std::int32_t& count)
{
    if (!CanUndo())
        return false;
    // done_ is one past the last applied step: at 3, undo lowers it to 2 and reverts steps_[2].
    // Redo then reads steps_[2] before raising it again.
    done_ -= 1;
    const EditStep& step = steps_[done_];
    for (const CellChange& change : step.cells) {
        if (!OnGrid(change))
            continue;
        tBall& cell = grid[change.column][change.row];
        cell.Present = change.presentBefore;
        cell.Color = change.colorBefore;
    }
    // The stored total is put back whole, not worked out from the cells, so skipped cells do not
    // alter it.
    count = step.countBefore;
    return true;
}

bool EditHistory::Redo(BallGrid& grid, std::int32_t& count)
{
    if (!CanRedo())
        return false;
    const EditStep& step = steps_[done_];
    done_ += 1;
    for (const CellChange& change : step.cells) {
        if (!OnGrid(change))
            continue;
        tBall& cell = grid[change.column][change.row];
        cell.Present = change.presentAfter;
        cell.Color = change.colorAfter;
    }
    count = step.countAfter;
    return true;
}
