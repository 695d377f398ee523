// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the probe says about one pixel of the view: how far away the surface is, how much
// fog it gets, and the colour the fog equation expects there.

#include "fog/face_pick.h"
#include "fog/fog_extras.h"
#include "fog/fog_factor.h"
#include "fog/fog_values.h"
#include "fog/projection.h"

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

// Both distances the fog factor may be taken at for one point seen, with f for each, and
// which of them the view fogs with (GL_NV_fog_distance's mode; fog_extras.h). OpenGL defines
// the distance as the one from the eye and lets a driver take |z_e| instead; Mesa takes |z_e|
// unless the mode asks for the radial distance (or for z_e itself, GL_EYE_PLANE_NV).
struct ProbeDistances {
    EyeVector point; // in eye space: z_e negative in front of the eye
    double radial;   // √(x_e² + y_e² + z_e²)
    DistanceMode mode;
    double planarF; // f at the planar distance (|z_e|, or z_e for GL_EYE_PLANE_NV)
    double radialF; // f at the radial distance

    // The planar distance as the mode takes it: |z_e|, or z_e for GL_EYE_PLANE_NV.
    double Planar() const;
    bool RadialUsed() const { return mode == DistanceMode::EyeRadial; }
    // f at the distance the view uses.
    double UsedF() const { return RadialUsed() ? radialF : planarF; }
};

// The two distances of the eye-space point `point` under `fog` and `mode`.
ProbeDistances DistancesAt(const FogState& fog, DistanceMode mode, const EyeVector& point);

// The distance the fog factor is taken at for `point` under `mode`.
double FogDistanceOf(DistanceMode mode, const EyeVector& point);

struct ProbeSample {
    // Eye distance from the depth buffer; none over the background.
    std::optional<double> eyeDistance;
    // The fog factor at the distance the view uses (1 over the background, which is never
    // fogged: it is cleared to the fog colour).
    double f = 1.0;
    // The point's planar and radial distances, with f for each; none over the background.
    std::optional<ProbeDistances> distances;
    // The face the geometry puts under the pointer in the frame the colour was read from.
    std::optional<FaceHit> hit;
    // How the face under `hit` gets its colour; none over the background.
    std::optional<FogBlend> blend;
    Bytes read{};
    Bytes predicted{};
};

// The blend OpenGL makes where `hit` is seen under `fog`; none where no face is. Taken at
// |z_e|, or at the distance `mode` asks for of the point seen along `direction` (z = -1, as
// PickFace was given it).
std::optional<FogBlend> BlendAt(const FogState& fog, const std::optional<FaceHit>& hit);
std::optional<FogBlend> BlendAt(const FogState& fog, const std::optional<FaceHit>& hit,
                                DistanceMode mode, const EyeVector& direction);

// The colour the frame should show where `hit` is seen (or the background where none) under
// `fog`: the face's own colour blended with the fog colour at the face's distance, or the fog
// colour itself, as an 8-bit colour buffer stores it.
Bytes PredictedColor(const FogState& fog, const std::optional<FaceHit>& hit);
Bytes PredictedColor(const FogState& fog, const std::optional<FaceHit>& hit, DistanceMode mode,
                     const EyeVector& direction);

} // namespace fog
