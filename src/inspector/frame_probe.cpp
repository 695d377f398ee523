// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/frame_probe.h"

#include "inspector/frame_image.h"
#include "view/fog_factor.h"
#include "view/projection.h"

namespace inspector {

void FrameProbe::Aim(int x, int y, int side) {
    if (x != x_ || y != y_ || side != side_)
        Reset();
    x_ = x;
    y_ = y;
    side_ = side;
}

void FrameProbe::Reset() {
    depthTurn_ = true;
    depthDistance_.reset();
}

std::optional<view::ProbeSample> FrameProbe::Read(std::int32_t angle,
                                                  const view::FogState& applied) {
    ++reads_;
    if (depthTurn_) {
        depthDistance_ = view::EyeDistanceOfDepth(ReadDepth(x_, y_));
        depthTurn_ = false;
        return std::nullopt;
    }
    depthTurn_ = true;
    view::ProbeSample sample;
    sample.eyeDistance = depthDistance_;
    sample.f = depthDistance_ ? view::FogFactor(applied, *depthDistance_) : 1.0;
    sample.read = ReadPixel(x_, y_);
    sample.hit = view::PickFace(angle, view::EyeRayThroughPixel(x_, y_, side_, side_));
    sample.predicted = view::PredictedColour(applied, sample.hit);
    return sample;
}

} // namespace inspector
