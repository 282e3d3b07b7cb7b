// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/ball.h"

// One cell that a step changed: what it showed before and after. Only Present
// and Color are kept; the editor writes nothing else that a step could change.
struct CellChange {
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    bool presentBefore = false;
    bool presentAfter = false;
    std::int32_t colorBefore = 0;
    std::int32_t colorAfter = 0;
};

struct EditStep {
    std::vector<CellChange> cells;
    std::int32_t countBefore = 0;
    std::int32_t countAfter = 0;
};

// Undo and redo for the editing field. A step is opened before a change of the
// field and closed after it; closing compares the field with what it was at the
// opening and keeps only the cells that differ. A step that changed nothing is
// not kept.
class EditHistory {
public:
    // What a step is charged: its own record, the cells it keeps and a heap
    // block's bookkeeping.
    static std::size_t StepBytes(const EditStep& step);

    // The history stays within this many bytes and drops its oldest steps to do
    // so. A step changes at most the 133 cells of the editing field, so the
    // largest step costs 133 * 12 + 32 + 16 = 1,644 bytes and 1,000 of them
    // 1,644,000 bytes: at least 1,000 steps always fit, and the whole history,
    // with the deque's own blocks, stays under 2 MB.
    static constexpr std::size_t ByteBudget = 1'900'000;
    static constexpr std::size_t LargestStepCells = 133;
    static constexpr std::size_t StepsAlwaysKept = 1'000;

    void Clear();

    // Opening a step while one is open starts it over from the field as it is now.
    void OpenStep(const BallGrid& grid, std::int32_t count);
    bool StepOpen() const { return open_; }
    // Whether the open step would be kept if it were closed now.
    bool OpenStepChanged(const BallGrid& grid) const;
    // Keeps the open step when it changed something; true when it was kept.
    bool CloseStep(const BallGrid& grid, std::int32_t count);
    void DropOpenStep() { open_ = false; }

    // Adds a finished step: drops what could have been redone, then the oldest
    // steps while over the budget.
    void Push(EditStep step);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // Put the cells and the count back as they were before (undo) or after (redo)
    // the step. False when there is nothing to take back or to put back.
    bool Undo(BallGrid& grid, std::int32_t& count);
    bool Redo(BallGrid& grid, std::int32_t& count);

    std::size_t Steps() const { return steps_.size(); }
    std::size_t UndoSteps() const { return done_; }
    std::size_t Bytes() const { return bytes_; }

private:
    struct Shown {
        bool present = false;
        std::int32_t color = 0;
    };

    std::deque<EditStep> steps_;
    std::size_t done_ = 0;  // steps_[0 .. done_) can be undone, the rest redone
    std::size_t bytes_ = 0;

    bool open_ = false;
    std::int32_t openCount_ = 0;
    std::array<std::array<Shown, FieldRows + 1>, FieldColumns + 1> before_{};
};
