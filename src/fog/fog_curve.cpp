// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/fog_curve.h"

#include "fog/cube.h"
#include "fog/fog_factor.h"

#include <algorithm>
#include <cmath>

namespace fog {

namespace {
// One step of the 256 a channel has.
constexpr double kOneStep = 1.0 / 255.0;
} // namespace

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

std::optional<DistanceRange> InvisibleRange(const FogState& fog, double near, double far) {
    const auto invisible = [&fog](double z) { return Vanished(FogFactor(fog, z)); };
    const bool nearHidden = invisible(near);
    const bool farHidden = invisible(far);
    if (nearHidden && farHidden)
        return DistanceRange{near, far};
    if (!nearHidden && !farHidden)
        return std::nullopt;
    // One edge between the two ends: close in on it.
    double shows = nearHidden ? far : near;
    double hidden = nearHidden ? near : far;
    while (std::abs(shows - hidden) > 1e-6) {
        const double mid = 0.5 * (shows + hidden);
        (invisible(mid) ? hidden : shows) = mid;
    }
    return nearHidden ? DistanceRange{near, hidden} : DistanceRange{hidden, far};
}

std::optional<VanishingMark> MarkOfVanishing(const FogState& fog) {
    const std::optional<DistanceRange> hidden = InvisibleRange(fog);
    if (!hidden)
        return std::nullopt;
    // Rounded up, so that "from here on" holds for the number shown; fog that clears with
    // distance hides the near surfaces, rounded down, so that "up to here" holds.
    if (hidden->to >= kFarDistance)
        return VanishingMark{std::ceil(hidden->from * 10.0 - 1e-9) / 10.0, true};
    return VanishingMark{std::floor(hidden->to * 10.0 + 1e-9) / 10.0, false};
}

double ChangingUpTo(const FogState& fog, double far) {
    const double settled = FogFactor(fog, far);
    const auto changing = [&](double z) {
        return std::abs(FogFactor(fog, z) - settled) >= kOneStep;
    };
    // f changes with the distance in one direction only: one edge, if any, to close in on.
    double edge = 0.0;
    if (changing(0.0)) {
        double still = 0.0, settledAt = far;
        while (settledAt - still > 1e-6) {
            const double mid = 0.5 * (still + settledAt);
            (changing(mid) ? still : settledAt) = mid;
        }
        edge = still;
    }
    const double pastTheCubes = CubeDistances().back() + 2.0;
    return std::min(far, std::max(1.25 * edge, pastTheCubes));
}

std::array<double, 7> CubeDistances() {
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

} // namespace fog
