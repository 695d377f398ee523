// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fog curve as numbers: f over eye distance up to the far plane, where a surface has
// vanished on an 8-bit screen, and the eye distances of the cubes.

#include "fog/fog_values.h"
#include "fog/projection.h"

#include <array>
#include <optional>
#include <vector>

namespace fog {

// The view's far plane; nothing beyond it is drawn.
constexpr double kFarDistance = kViewPerspective.farPlane;

struct CurvePoint {
    double z;
    double f;
};

// f at `count` evenly spaced distances from `from` to `to`, both included (count >= 2).
std::vector<CurvePoint> SampleFogCurve(const FogState& fog, double from, double to, int count);

struct DistanceRange {
    double from;
    double to;
};

// Where every surface has vanished in the fog: the distances from `near` to `far` at which even
// a full-contrast one has (Vanished, fog_factor.h); none where one still shows all along. In
// every mode f changes with the distance in one direction only, so that is one range, and it
// reaches to `near` (fog that clears with distance, as linear fog with its end nearer than its
// start) or to `far`, or both. Its inner edge is found to within a millionth of a unit.
std::optional<DistanceRange> InvisibleRange(const FogState& fog, double near = 0.0,
                                            double far = kFarDistance);

// What the curve window marks of InvisibleRange between the eye and the far plane: every
// surface gone from `z` on to the far plane ("unsichtbar ab"), or from the eye up to `z`
// ("unsichtbar bis"). `z` is rounded to a tenth on the side where that still holds.
struct VanishingMark {
    double z;
    bool fromHereOn;
};
std::optional<VanishingMark> MarkOfVanishing(const FogState& fog);

// How far the curve window's axis runs unless asked for the whole depth: a quarter beyond the
// last distance at which f still differs from its value at the far plane by a step of 8 bits
// (where the current fog stops changing), at least a little past the last cube, and never
// beyond the far plane.
double ChangingUpTo(const FogState& fog, double far = kFarDistance);

// The eye distances of the cube centres along the view axis, nearest first; both rows
// share them.
std::array<double, 7> CubeDistances();

// `fog` with another mode and every other value kept, for comparing the modes.
FogState WithMode(FogState fog, std::int32_t mode);

} // namespace fog
