// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "engine/services.h"

// Where the effects go, with a switch: while off nothing sounds and the output
// may put its device to rest.
class SoundOutput : public SoundSink {
public:
    virtual void SetOn(bool on) = 0;
};
