// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the probe says about one pixel of the view: how far away the surface is, how much
// fog it gets, and the colour the fog equation expects there.

#include "fog/face_pick.h"
#include "fog/fog_factor.h"
#include "fog/fog_values.h"

#include <array>
#include <optional>

namespace fog {

using Bytes = std::array<int, 3>; // red, green, blue, 0..255

// The numbers of fog's blend on one face: f · surface + (1 − f) · fog, per channel, 0..1.
struct FogBlend {
    double f = 1.0;
    Rgb01 surface{};
    Rgb01 fog{};
};

struct ProbeSample {
    // Eye distance from the depth buffer; none over the background.
    std::optional<double> eyeDistance;
    // The fog factor at that distance (1 over the background, which is never fogged: it is
    // cleared to the fog colour).
    double f = 1.0;
    // The face the geometry puts under the pointer in the frame the colour was read from.
    std::optional<FaceHit> hit;
    // How the face under `hit` gets its colour; none over the background.
    std::optional<FogBlend> blend;
    Bytes read{};
    Bytes predicted{};
};

// The blend OpenGL makes where `hit` is seen under `fog`; none where no face is.
std::optional<FogBlend> BlendAt(const FogState& fog, const std::optional<FaceHit>& hit);

// The colour the frame should show where `hit` is seen (or the background where none) under
// `fog`: the face's own colour blended with the fog colour at the face's distance, or the fog
// colour itself, as an 8-bit colour buffer stores it.
Bytes PredictedColor(const FogState& fog, const std::optional<FaceHit>& hit);

} // namespace fog
