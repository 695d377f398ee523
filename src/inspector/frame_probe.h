// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The probe's read-back: one pixel of one buffer per frame. A frame has its colour and its
// depth in two buffers, and each read stalls until the frame is drawn, so the probe reads
// them on alternate frames: the depth of one frame, then the colour of the next. The colour
// the equation predicts is worked out for the frame the colour came from, with the face that
// the geometry puts under the pointer then.

#include "view/fog_probe.h"

#include <cstdint>
#include <optional>

namespace inspector {

class FrameProbe {
public:
    // The pixel to read, counted from the bottom-left as OpenGL counts, in a side x side view.
    void Aim(int x, int y, int side);
    // Forgets the depth read so far, so the next sample starts afresh.
    void Reset();

    // Called with the finished frame current: reads one pixel of one buffer and returns a
    // whole sample once it has both halves.
    std::optional<view::ProbeSample> Read(std::int32_t angle, const view::FogState& applied);

    int reads() const { return reads_; }

private:
    int x_ = 0;
    int y_ = 0;
    int side_ = 1;
    bool depthTurn_ = true;
    std::optional<double> depthDistance_;
    int reads_ = 0;
};

} // namespace inspector
