#include "view/fog_curve.h"

#include "view/cube.h"
#include "view/fog_factor.h"

#include <algorithm>

namespace view {

std::vector<CurvePoint> SampleFogCurve(const FogState& fog, double from, double to, int count) {
    std::vector<CurvePoint> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The last one exactly at `to`, whatever rounding the steps collect.
        const double z = i == count - 1 ? to : from + (to - from) * i / (count - 1);
        points.push_back({z, FogFactor(fog, z)});
    }
    return points;
}

std::optional<double> InvisibleFrom(const FogState& fog, double far) {
    const auto invisible = [&fog](double z) { return FogFactor(fog, z) < kInvisibleFactor; };
    if (!invisible(far))
        return std::nullopt;
    // Walk back from the far plane to the last distance where the surface still shows, in
    // steps fine enough for the sharpest edge the modes have (linear fog one unit wide),
    // then close in on the edge.
    constexpr double kStep = 0.01;
    const int steps = static_cast<int>(far / kStep);
    double visible = -1.0;
    for (int i = steps - 1; i >= 0 && visible < 0.0; --i)
        if (!invisible(i * kStep))
            visible = i * kStep;
    if (visible < 0.0)
        return 0.0;
    double hidden = std::min(visible + kStep, far);
    while (hidden - visible > 1e-6) {
        const double mid = 0.5 * (visible + hidden);
        (invisible(mid) ? hidden : visible) = mid;
    }
    return hidden;
}

std::array<double, 7> CubeDistances() {
    // The return type spells out its size, so a change to kCubesPerRow stops the build here.
    // ChangingUpTo relies on the last entry being the farthest.
    static_assert(kCubesPerRow == 7);
    std::array<double, 7> distances{};
    for (int i = 0; i < kCubesPerRow; ++i)
        distances[static_cast<std::size_t>(i)] = -CubeCentreZ(i);
    return distances;
}

FogState WithMode(FogState fog, std::int32_t mode) {
    fog.fogMode = mode;
    return fog;
}

} // namespace view
