// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/projection.h"

#include <cmath>
#include <numbers>

namespace fog {

std::optional<double> EyeDistanceOfDepth(double depth, const Perspective& p) {
    if (depth >= 1.0)
        return std::nullopt;
    // gluPerspective maps eye z to ndc = (f + n) / (f - n) + 2fn / ((f - n) z), and the depth
    // range [0, 1] holds (ndc + 1) / 2.
    const double n = p.nearPlane;
    const double f = p.farPlane;
    const double ndc = 2.0 * depth - 1.0;
    return 2.0 * f * n / ((f + n) - ndc * (f - n));
}

EyeVector EyeRayThroughPixel(int x, int y, int width, int height, const Perspective& p) {
    const double halfHeight = std::tan(p.fovyDegrees * std::numbers::pi / 360.0);
    const double ndcX = 2.0 * (x + 0.5) / width - 1.0;
    const double ndcY = 2.0 * (y + 0.5) / height - 1.0;
    return {ndcX * halfHeight * p.aspect, ndcY * halfHeight, -1.0};
}

} // namespace fog
