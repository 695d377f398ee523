// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The view's perspective turned backwards: from a pixel and its depth to eye space.

#include <optional>

namespace fog {

// What the view sets up: 90 degrees vertically, square, near plane 1, far plane 100.
struct Perspective {
    double fovyDegrees = 90.0;
    double aspect = 1.0;
    double nearPlane = 1.0;
    double farPlane = 100.0;
};
constexpr Perspective kViewPerspective{};

struct EyeVector {
    double x, y, z;
};

// The eye distance (|z| in eye coordinates) of a surface whose depth-buffer value is `depth`
// (0 at the near plane, 1 at the far plane). None for 1 or more: only the cleared background
// has that depth.
std::optional<double> EyeDistanceOfDepth(double depth, const Perspective& p = kViewPerspective);

// The direction from the eye through the centre of pixel (x, y) of a width x height
// viewport, counted from the bottom-left as OpenGL counts, scaled so that z = -1.
EyeVector EyeRayThroughPixel(int x, int y, int width, int height,
                             const Perspective& p = kViewPerspective);

} // namespace fog
