// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/held_keys.h"

bool HeldKeys::Pressed(int key, bool markedRepeat, std::uint64_t time)
{
    const auto release = released_.find(key);
    const bool pairedWithRelease = release != released_.end() && time != 0 && release->second.time == time;
    if (!markedRepeat && !pairedWithRelease) {
        down_.insert(key);
        return true;
    }
    // Released has already taken the key out of down_, so for a release and a press both at 500
    // the answer comes from the stored ours flag.
    const bool ours = down_.count(key) != 0 || (pairedWithRelease && release->second.ours);
    if (ours)
        down_.insert(key);
    return ours;
}

// erase returns 0 for a key that is not in down_, which makes ours false.
void HeldKeys::Released(int key, std::uint64_t time) { released_[key] = {time, down_.erase(key) != 0}; }

void HeldKeys::Clear()
{
    down_.clear();
    released_.clear();
}
