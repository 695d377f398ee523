// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A watcher of finished frames, told while the frame is still in the back buffer and its
// context current, just before the frame is shown.

#include <cstdint>

namespace view {

class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // `angle` is the turn the frame was drawn at.
    virtual void FrameFinished(std::int32_t angle) = 0;
};

} // namespace view
