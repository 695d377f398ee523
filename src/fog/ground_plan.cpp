// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/ground_plan.h"

#include "fog/cube.h"
#include "fog/eye.h"
#include "fog/fog_factor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace fog {

namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

using Vec = std::array<double, 3>;

// glRotatef's turn by `degrees` about one of the axes (0 = x, 1 = y, 2 = z).
Vec Rotate(const Vec& v, int axis, double degrees) {
    const double c = std::cos(Radians(degrees));
    const double s = std::sin(Radians(degrees));
    const auto i = static_cast<std::size_t>((axis + 1) % 3);
    const auto j = static_cast<std::size_t>((axis + 2) % 3);
    Vec out = v;
    out[i] = c * v[i] - s * v[j];
    out[j] = s * v[i] + c * v[j];
    return out;
}

// The turn about the vertical axis in the plane: glRotatef(degrees, 0, 1, 0) on (x, z).
PlanPoint TurnAboutY(PlanPoint p, double degrees) {
    const Vec turned = Rotate({p.x, 0.0, p.z}, 1, degrees);
    return {turned[0], turned[2]};
}

double Cross(PlanPoint o, PlanPoint a, PlanPoint b) {
    // In (x, −z), where seen from above is the usual way up.
    return (a.x - o.x) * (-(b.z - o.z)) - (-(a.z - o.z)) * (b.x - o.x);
}

} // namespace

PlanPoint WorldToEye(const FogExtras& extras, PlanPoint world) {
    // The view's own modelview (fog/eye.h), in the ground plane.
    const EyeVector eye = SceneToEye(extras, {world.x, 0.0, world.z});
    return {eye.x, eye.z};
}

PlanPoint EyeToWorld(const FogExtras& extras, PlanPoint eye) {
    // The modelview undone: the step taken back, then the turn.
    return TurnAboutY({eye.x, eye.z - extras.eyeForward}, extras.eyeTurnDegrees);
}

PlanEye EyeInPlan(const FogExtras& extras) {
    const PlanPoint at = EyeToWorld(extras, {0.0, 0.0});
    return {at, TurnAboutY({0.0, -1.0}, extras.eyeTurnDegrees),
            TurnAboutY({1.0, 0.0}, extras.eyeTurnDegrees)};
}

FieldOfView FieldOfViewInPlan(const FogExtras& extras, const Perspective& p) {
    const double halfWidth = std::tan(Radians(p.fovyDegrees / 2.0)) * p.aspect;
    const double length = std::hypot(halfWidth, 1.0);
    const PlanPoint left = {-halfWidth / length, -1.0 / length};
    const PlanPoint right = {halfWidth / length, -1.0 / length};
    return {TurnAboutY(left, extras.eyeTurnDegrees), TurnAboutY(right, extras.eyeTurnDegrees)};
}

PlanPoint CubeCentreInPlan(int cube) {
    return {kRowX[static_cast<std::size_t>(cube / kCubesPerRow)],
            CubeCentreZ(cube % kCubesPerRow)};
}

std::vector<PlanPoint> CubeFootprint(int cube, std::int32_t angle) {
    const PlanPoint centre = CubeCentreInPlan(cube);
    std::vector<PlanPoint> corners;
    for (const double x : {-1.0, 1.0})
        for (const double y : {-1.0, 1.0})
            for (const double z : {-1.0, 1.0}) {
                // The tilts act on the cube first (the last one issued first), then the spin.
                Vec v = {x, y, z};
                for (auto turn = kCubeTilt.rbegin(); turn != kCubeTilt.rend(); ++turn)
                    v = Rotate(v, turn->x != 0 ? 0 : turn->y != 0 ? 1 : 2, turn->degrees);
                v = Rotate(v, 1, angle);
                corners.push_back({centre.x + v[0], centre.z + v[2]});
            }
    // Andrew's monotone chain.
    std::sort(corners.begin(), corners.end(), [](PlanPoint a, PlanPoint b) {
        return a.x < b.x || (a.x == b.x && a.z > b.z);
    });
    std::vector<PlanPoint> hull(2 * corners.size());
    std::size_t k = 0;
    for (const PlanPoint& p : corners) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 1e-12)
            --k;
        hull[k++] = p;
    }
    for (std::size_t i = corners.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], corners[i]) <= 1e-12)
            --k;
        hull[k++] = corners[i];
    }
    hull.resize(k - 1);
    return hull;
}

std::vector<double> DistancesAtLevel(const FogState& fog, double level, double reach) {
    std::vector<double> candidates;
    const double density = fog.fogDensity;
    const double start = fog.fogStart;
    const double end = fog.fogEnd;
    switch (fog.fogMode) {
    case kExp:
        if (density != 0.0)
            candidates.push_back(-std::log(level) / density);
        break;
    case kExp2:
        if (density != 0.0) {
            const double s = std::sqrt(-std::log(level)) / std::abs(density);
            candidates.insert(candidates.end(), {-s, s});
        }
        break;
    case kLinear:
        // Mesa's quotient for start = end (fog_factor.h): f = z − end.
        candidates.push_back(end == start ? end + level : end - level * (end - start));
        break;
    default:
        break;
    }
    std::vector<double> distances;
    for (const double s : candidates) {
        // An infinite start or end has no such distance, and the clamp none at 0 or 1; what
        // is kept, FogFactor itself confirms.
        if (std::isfinite(s) && std::abs(s) <= reach &&
            std::abs(FogFactor(fog, s) - level) < 1e-9 &&
            (distances.empty() || distances.back() != s))
            distances.push_back(s);
    }
    std::sort(distances.begin(), distances.end());
    return distances;
}

std::vector<FogContour> FogContours(const FogState& fog, DistanceMode mode, double reach) {
    std::vector<FogContour> contours;
    for (const double level : kPlanLevels) {
        const bool vanishing = level == kVanishingLevel;
        for (const double s : DistancesAtLevel(fog, level, reach)) {
            switch (mode) {
            case DistanceMode::EyePlaneAbsolute:
                // |z_e| = s in front of the eye and behind it; one line where s is 0.
                if (s < 0.0)
                    break;
                contours.push_back({level, vanishing, false, s, -s});
                if (s > 0.0)
                    contours.push_back({level, vanishing, false, s, s});
                break;
            case DistanceMode::EyePlane:
                contours.push_back({level, vanishing, false, s, s});
                break;
            case DistanceMode::EyeRadial:
                if (s > 0.0)
                    contours.push_back({level, vanishing, true, s, 0.0});
                break;
            }
        }
    }
    return contours;
}

} // namespace fog
