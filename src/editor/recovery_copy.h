// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/map_editor.h"
#include "engine/ball.h"
#include "files/own_folder.h"

class LatestFileWriter;

// The recovery copy: the editor's unsaved map kept on disk after every completed step, so that a
// program killed in the middle of work loses at most that step.
//
// Its file, little-endian: the map exactly as a map file holds it (150 records, 7,200 bytes, so the
// copy also opens as a map), then "ORVR", the format's version (uint32, 1), the byte length n of the
// map's file name (uint32, at most 4,096), the name in UTF-8, and a CRC-32 of every byte before it.

struct RecoveredMap {
    BallGrid field{};         // rows 1..15 as the editor held them
    std::string mapFileName;  // UTF-8; the window's name for a new field included
};

constexpr std::size_t RecoveryNameLimit = 4096;

std::vector<std::uint8_t> EncodeRecoveryCopy(const BallGrid& field, const std::string& mapFileName);
// Nothing for anything but a whole, unchanged copy.
std::optional<RecoveredMap> DecodeRecoveryCopy(const std::vector<std::uint8_t>& data);
// Whether data is marked as a copy of a later version of the format: one this program cannot read,
// but a later one can.
bool IsLaterRecoveryCopy(const std::vector<std::uint8_t>& data);

// Whether the editor holds a map that only the copy would keep: unsaved and with a ball.
bool NeedsRecoveryCopy(const MapEditor& state);

// Makes a recovered map the editor's field as a load would: no marks, the balls counted again,
// unsaved, with an empty history.
void RestoreRecoveredMap(MapEditor& editor, const RecoveredMap& map);

// The copy of one program: found at start, kept in step with the editor, removed when no longer
// needed. Only one running program keeps a copy in a folder; a second one started beside it keeps
// none, so that neither takes the other's. The folder is the program's own (OwnFolder): nothing in
// it is written, locked or removed through a link.
class RecoveryCopy {
public:
    static constexpr const char* CopyName = "map.orvr";
    static constexpr const char* LockName = "lock";

    // folder: where the copy lives, made when missing; empty keeps no copy. A copy found there was
    // left by a run that did not end normally and waits in Offered(), unless the map file it names
    // was written after it. A bad one is removed unseen; one of a later format is left alone, and
    // then this run keeps no copy.
    explicit RecoveryCopy(std::string folder);
    // Waits for a write under way; the copy stays, as after a kill.
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Whether this run keeps the copy.
    bool Active() const { return held_ && !ended_ && !later_ && !lost_.load(); }
    std::string Path() const;

    // The copy left by the last run, until it is answered; null when there is none.
    const RecoveredMap* Offered() const { return offered_ ? &*offered_ : nullptr; }
    // Yes: the copy becomes the editor's map (the caller gives the window its name). No: it is deleted.
    // Unanswered, it stays on disk for the next time, through the normal end too.
    void Restore(MapEditor& editor);
    void Refuse();

    // After every completed editor step, and after the editor was left. While the editor holds an
    // unsaved map with balls the copy is that map; otherwise it goes. A map left after the player
    // declined to save it (Declined) goes too; one left unsaved for another reason (a cancelled
    // dialog, a failed save) stays until the next step or the end. Does nothing while an offer waits,
    // so that nothing overwrites the copy before the player has answered. A removal that failed is
    // tried again here and at the end.
    void AfterStep(const MapEditor& state, const std::string& mapFileName, bool editorActive);
    // The player answered "No" to saving the map.
    void Declined() { declined_ = true; }
    // The normal end of the program: the copy goes, unless it still waits for an answer, and no
    // other is written.
    void End();

    // True once in a run, after a step in the editor that needed a copy this run could not keep:
    // the player is to be told that a kill would now lose the map.
    bool TakeWarning() { return std::exchange(warning_, false); }

    // Returns once the copy on disk is what was last asked for.
    void Wait();

private:
    void Drop();
    void FindLeftCopy();
    void NoteOutcome();
    // On the writing thread: the copy's content put in place, or removed (null).
    bool Store(const std::vector<std::uint8_t>* data);
    // On the writing thread: the folder at its path again, with its lock, after it was removed.
    bool Reclaim();

    std::string folder_;
    OwnFolder place_;  // with lock_, the writing thread's once the constructor is done
    int lock_ = -1;
    bool held_ = false;              // the lock was taken at start
    std::atomic<bool> lost_{false};  // another program took the folder made again
    bool later_ = false;             // a later format's copy is there and stays
    bool ended_ = false;
    bool declined_ = false;
    bool mayExist_ = true;
    bool writeFailed_ = false;
    bool warned_ = false;
    bool warning_ = false;
    std::optional<std::vector<std::uint8_t>> written_;
    std::optional<RecoveredMap> offered_;
    std::unique_ptr<LatestFileWriter> writer_;
};
