// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The probe's read-back: one pixel's depth and colour from a finished frame. Both come from
// the same frame, so they describe one picture, and the second read waits for nothing more
// than the first. The colour the equation predicts is worked out for that frame, with the
// face that the geometry puts under the pointer then.

#include "inspector/read_pacing.h"
#include "fog/fog_probe.h"

#include <QElapsedTimer>
#include <QPoint>
#include <cstdint>

namespace inspector {

class FrameProbe {
public:
    FrameProbe();

    // The pixel to read, counted from the bottom-left as OpenGL counts, in a side x side view.
    void Aim(int x, int y, int side);
    // The pixel it reads, counted as Aim counts it.
    QPoint Aimed() const { return {x_, y_}; }
    // What was read so far no longer counts: the next frame is read.
    void Reset();

    // Whether the frame just finished is to be read (read_pacing.h); `held` while the cubes
    // hold still.
    bool Due(bool held) const;
    // Called with the finished frame current: reads its pixel's depth and colour, and works
    // out both distances of the point seen there, the fog at the one the distance mode takes,
    // and the face the eye, turned and stepped as `extras` say, sees there.
    fog::ProbeSample Read(std::int32_t angle, const fog::FogState& applied,
                          const fog::FogExtras& extras);

    // How many frames were read.
    int reads() const { return reads_; }

private:
    int x_ = 0;
    int y_ = 0;
    int side_ = 1;
    QElapsedTimer clock_;
    ReadPacing pacing_;
    int reads_ = 0;
};

} // namespace inspector
