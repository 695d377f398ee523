// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which cube face the view shows along a line of sight, worked out from the scene's geometry
// rather than read back from a frame.

#include "fog/fog_extras.h"
#include "fog/projection.h"

#include <cstdint>
#include <optional>

namespace fog {

struct FaceHit {
    int cube;           // 0..13: the first row nearest first, then the second
    int face;           // index into kCubeFaces
    double eyeDistance; // |z| in eye coordinates of the point seen
};

// The nearest face that the ray from the eye along `direction` (z = -1) meets beyond the
// near plane, with the cubes turned by `angle` degrees as the scene draws them; none for the
// background.
std::optional<FaceHit> PickFace(std::int32_t angle, const EyeVector& direction,
                                const Perspective& p = kViewPerspective);
// The same with the eye turned and stepped as `eye` says (fog/fog_extras.h); `direction` and
// the distance found are the eye's still.
std::optional<FaceHit> PickFace(std::int32_t angle, const EyeVector& direction,
                                const FogExtras& eye, const Perspective& p = kViewPerspective);

} // namespace fog
