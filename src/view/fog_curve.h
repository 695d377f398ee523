#pragma once

// The fog curve as numbers: f over eye distance up to the far plane, where a surface has
// vanished on an 8-bit screen, and the eye distances of the cubes.

#include "view/fog_state.h"
#include "view/projection.h"

#include <array>
#include <optional>
#include <vector>

namespace view {

// The view's far plane; nothing beyond it is drawn.
constexpr double kFarDistance = kViewPerspective.farPlane;
// Below this factor a surface differs from the fog colour by less than one step of 8 bits.
constexpr double kInvisibleFactor = 1.0 / 255.0;

struct CurvePoint {
    double z;
    double f;
};

// f at `count` evenly spaced distances from `from` to `to`, both included (count >= 2).
std::vector<CurvePoint> SampleFogCurve(const FogState& fog, double from, double to, int count);

// The distance from which on, up to the far plane, f stays below kInvisibleFactor; none when
// f is at or above it at the far plane. Found to within a millionth of a unit.
std::optional<double> InvisibleFrom(const FogState& fog, double far = kFarDistance);

// The eye distances of the cube centres along the view axis, nearest first; both rows
// share them.
std::array<double, 7> CubeDistances();

// `fog` with another mode and every other value kept, for comparing the modes.
FogState WithMode(FogState fog, std::int32_t mode);

} // namespace view
