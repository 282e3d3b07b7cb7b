// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "engine/services.h"

// Draws from whichever source a test puts in, so that a test can change the colours of an object
// that took its random source at construction.
class SwitchedRandom : public RandomSource {
public:
    explicit SwitchedRandom(RandomSource& source) : source_(&source) {}
    void Use(RandomSource& source) { source_ = &source; }
    int Next(int n) override { return source_->Next(n); }

private:
    RandomSource* source_;
};
