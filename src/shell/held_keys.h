// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

// Tells a window's own keys from the repeats of a key held down since it was pressed in another window,
// such as the Enter or Esc that closed a message box: the window gets those repeats once the box is
// gone, and taken as presses they would run the menu element under the pointer.
// A held key's repeats come as presses. The X server sends each as a release and a press with the same
// time, which the toolkit does not always mark as a repeat; so a press at the very time of the key's last
// release is a repeat too. Times are the window system's, in ms; 0 stands for no time known.
class HeldKeys {
public:
    // A press of key reached the window: whether it counts. A new press counts; a repeat counts only
    // while the press it repeats came to this window.
    bool Pressed(int key, bool markedRepeat, std::uint64_t time);
    void Released(int key, std::uint64_t time);
    // The keyboard goes to another window (a modal one opens, another window comes forward): the keys
    // held from now on were pressed there.
    void Clear();

private:
    struct Release {
        std::uint64_t time;
        bool ours;  // the key was held since a press to this window
    };
    std::unordered_set<int> down_;  // held since a press to this window
    std::unordered_map<int, Release> released_;
};
