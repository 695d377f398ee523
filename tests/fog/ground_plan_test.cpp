// SPDX-License-Identifier: GPL-3.0-or-later
// The plan of the scene seen from above: the eye's turn and step, its field of view, the
// cubes' footprints, and the lines on which f takes the plan's values. Expected numbers are
// worked out by hand (the first cube of the left row stands at x = -4, z = -3: 3, 4 and 5)
// or by bisection on FogFactor, not by turning the equation around as the plan does.

#include "fog/cube.h"
#include "fog/fog_factor.h"
#include "fog/ground_plan.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double kEps = 1e-9;
const double kSqrt3 = std::sqrt(3.0);

fog::FogExtras Eye(float turn, float forward = 0.0f) {
    fog::FogExtras extras;
    extras.eyeTurnDegrees = turn;
    extras.eyeForward = forward;
    return extras;
}

struct EyeCase {
    float turn, forward;
    fog::PlanPoint world;
    fog::PlanPoint eye; // by hand
};

// sin 30° = 1/2, cos 30° = √3/2; a turn to the left brings the left row towards the middle.
const EyeCase kEyeCases[] = {
    {0, 0, {-4, -3}, {-4, -3}},
    {30, 0, {-4, -3}, {-2.0 * kSqrt3 + 1.5, -(2.0 + 1.5 * kSqrt3)}},
    {-30, 0, {-4, -3}, {-2.0 * kSqrt3 - 1.5, -(-2.0 + 1.5 * kSqrt3)}},
    // Stepped 2 forward without a turn: everything is 2 nearer.
    {0, 2, {4, -8}, {4, -6}},
    // Turned 90° to the left, the right-hand side of the world is behind.
    {90, 0, {4, -8}, {8, 4}},
    // Turned 30° and stepped 2 along the new line of sight.
    {30, 2, {-4, -3}, {-2.0 * kSqrt3 + 1.5, -(2.0 + 1.5 * kSqrt3) + 2.0}},
};

TEST(GroundPlan, TheEyeTurnsThenSteps) {
    for (const EyeCase& c : kEyeCases) {
        const fog::FogExtras extras = Eye(c.turn, c.forward);
        const fog::PlanPoint eye = fog::WorldToEye(extras, c.world);
        EXPECT_NEAR(eye.x, c.eye.x, 1e-6) << c.turn << " " << c.forward;
        EXPECT_NEAR(eye.z, c.eye.z, 1e-6) << c.turn << " " << c.forward;
        const fog::PlanPoint back = fog::EyeToWorld(extras, eye);
        EXPECT_NEAR(back.x, c.world.x, 1e-9);
        EXPECT_NEAR(back.z, c.world.z, 1e-9);
    }
}

TEST(GroundPlan, TheEyeStandsWhereItStepped) {
    // Turned 30° to the left and stepped 2: it looks along (-1/2, -√3/2) and stands 2 along it.
    const fog::PlanEye eye = fog::EyeInPlan(Eye(30, 2));
    EXPECT_NEAR(eye.forward.x, -0.5, kEps);
    EXPECT_NEAR(eye.forward.z, -kSqrt3 / 2, kEps);
    EXPECT_NEAR(eye.at.x, -1.0, 1e-6);
    EXPECT_NEAR(eye.at.z, -kSqrt3, 1e-6);
    EXPECT_NEAR(eye.right.x, kSqrt3 / 2, kEps);
    EXPECT_NEAR(eye.right.z, -0.5, kEps);
    const fog::PlanPoint at = fog::WorldToEye(Eye(30, 2), eye.at);
    EXPECT_NEAR(at.x, 0.0, 1e-6);
    EXPECT_NEAR(at.z, 0.0, 1e-6);
}

TEST(GroundPlan, TheFieldOfViewIsNinetyDegreesWide) {
    const double h = std::sqrt(0.5);
    const fog::FieldOfView straight = fog::FieldOfViewInPlan(fog::kDefaultExtras);
    EXPECT_NEAR(straight.left.x, -h, kEps);
    EXPECT_NEAR(straight.left.z, -h, kEps);
    EXPECT_NEAR(straight.right.x, h, kEps);
    EXPECT_NEAR(straight.right.z, -h, kEps);
    // Turned 45° to the left, the left side looks along -x and the right one along -z.
    const fog::FieldOfView turned = fog::FieldOfViewInPlan(Eye(45));
    EXPECT_NEAR(turned.left.x, -1.0, 1e-6);
    EXPECT_NEAR(turned.left.z, 0.0, 1e-6);
    EXPECT_NEAR(turned.right.x, 0.0, 1e-6);
    EXPECT_NEAR(turned.right.z, -1.0, 1e-6);
    // A wider view: 120° vertically, twice as wide as high.
    fog::Perspective wide;
    wide.fovyDegrees = 120.0;
    wide.aspect = 2.0;
    const fog::FieldOfView w = fog::FieldOfViewInPlan(fog::kDefaultExtras, wide);
    EXPECT_NEAR(w.right.x / -w.right.z, 2.0 * std::sqrt(3.0), 1e-9);
}

// Whether `p` lies inside the convex polygon `hull` or on its edge, whichever way round.
bool Inside(const std::vector<fog::PlanPoint>& hull, fog::PlanPoint p) {
    int sign = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const fog::PlanPoint a = hull[i];
        const fog::PlanPoint b = hull[(i + 1) % hull.size()];
        const double cross = (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
        if (std::abs(cross) < 1e-9)
            continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
    }
    return true;
}

// A point of the cube's own space, where the scene puts it: glRotatef about y by the angle,
// then 45° about z, then 45° about x, the last acting first; written out here as matrices.
fog::PlanPoint Placed(int cube, int angle, double x, double y, double z) {
    const double r = std::numbers::pi / 4;
    // About x.
    const double y1 = std::cos(r) * y - std::sin(r) * z;
    const double z1 = std::sin(r) * y + std::cos(r) * z;
    // About z.
    const double x2 = std::cos(r) * x - std::sin(r) * y1;
    // About y.
    const double a = angle * std::numbers::pi / 180;
    const double x3 = std::cos(a) * x2 + std::sin(a) * z1;
    const double z3 = -std::sin(a) * x2 + std::cos(a) * z1;
    const fog::PlanPoint centre = {fog::kRowX[static_cast<std::size_t>(cube / 7)],
                                   fog::CubeCentreZ(cube % 7)};
    return {centre.x + x3, centre.z + z3};
}

TEST(GroundPlan, AFootprintIsTheCubesShadow) {
    for (const int cube : {0, 6, 7, 13})
        for (const int angle : {0, 17, 30, 90, 200, 359}) {
            const std::vector<fog::PlanPoint> hull = fog::CubeFootprint(cube, angle);
            ASSERT_GE(hull.size(), 4u);
            // Each of its corners is a corner of the cube, and every point of the cube's
            // surface falls into it.
            for (const fog::PlanPoint& p : hull) {
                bool corner = false;
                for (const double x : {-1, 1})
                    for (const double y : {-1, 1})
                        for (const double z : {-1, 1}) {
                            const fog::PlanPoint c = Placed(cube, angle, x, y, z);
                            corner = corner || (std::abs(c.x - p.x) < 1e-9 &&
                                                std::abs(c.z - p.z) < 1e-9);
                        }
                EXPECT_TRUE(corner) << cube << " at " << angle;
            }
            for (double u = -1; u <= 1; u += 0.25)
                for (double v = -1; v <= 1; v += 0.25)
                    for (const double w : {-1.0, 1.0}) {
                        EXPECT_TRUE(Inside(hull, Placed(cube, angle, u, v, w)));
                        EXPECT_TRUE(Inside(hull, Placed(cube, angle, w, u, v)));
                        EXPECT_TRUE(Inside(hull, Placed(cube, angle, u, w, v)));
                    }
            // A point a little outside the cube in x, at the hull's widest, is outside it.
            double right = -1e9;
            for (const fog::PlanPoint& p : hull)
                right = std::max(right, p.x);
            EXPECT_FALSE(Inside(hull, {right + 0.01, fog::CubeCentreZ(cube % 7)}));
        }
}

// Where f is `level` between `from` and `to`, by bisection on FogFactor, which is monotonic
// there.
double Bisect(const fog::FogState& fog, double level, double from, double to) {
    const bool falling = fog::FogFactor(fog, from) > fog::FogFactor(fog, to);
    for (int i = 0; i < 200; ++i) {
        const double mid = (from + to) / 2;
        const bool before = falling ? fog::FogFactor(fog, mid) > level
                                    : fog::FogFactor(fog, mid) < level;
        (before ? from : to) = mid;
    }
    return (from + to) / 2;
}

struct LevelCase {
    const char* name;
    fog::FogState fog;
    double level;
    std::vector<double> distances; // by hand
};

const double kLn2 = std::log(2.0);
const float kInf = std::numeric_limits<float>::infinity();
const LevelCase kLevels[] = {
    {"exp2 default at 0.5", fog::kDefaultFog, 0.5,
     {-std::sqrt(kLn2) / 0.35f, std::sqrt(kLn2) / 0.35f}},
    {"exp 0.35 at 0.5", {fog::kExp, 0.35f, 0, 10, {}}, 0.5, {kLn2 / 0.35f}},
    {"exp 0.35 at 0.9", {fog::kExp, 0.35f, 0, 10, {}}, 0.9, {std::log(1 / 0.9) / 0.35f}},
    {"linear 0 to 20 at 0.9", {fog::kLinear, 0, 0, 20, {}}, 0.9, {2}},
    {"linear 5 to 15 at 0.1", {fog::kLinear, 0, 5, 15, {}}, 0.1, {14}},
    // The fog clears with distance: thickest at the eye.
    {"linear 20 to 0 at 0.9", {fog::kLinear, 0, 20, 0, {}}, 0.9, {18}},
    // Mesa's f = z - end for start = end: a ramp of one unit beyond the end.
    {"linear start = end = 10 at 0.5", {fog::kLinear, 0, 10, 10, {}}, 0.5, {10.5}},
    {"linear start = end = 10 at vanishing", {fog::kLinear, 0, 10, 10, {}},
     fog::kVanishingLevel, {10 + fog::kVanishingLevel}},
    {"linear 0 to 10 at vanishing", {fog::kLinear, 0, 0, 10, {}}, fog::kVanishingLevel,
     {10 - 10 * fog::kVanishingLevel}},
    {"density 0 never fogs", {fog::kExp, 0, 0, 10, {}}, 0.5, {}},
    {"exp2 density 0 never fogs", {fog::kExp2, 0, 0, 10, {}}, 0.1, {}},
    {"an infinite end fogs everything", {fog::kLinear, 0, 0, kInf, {}}, 0.5, {}},
    {"an unknown mode never fogs", {0x1234, 0.35f, 0, 10, {}}, 0.5, {}},
    // Beyond the reach of 200.
    {"exp 0.001 at 0.1 lies too far", {fog::kExp, 0.001f, 0, 10, {}}, 0.1, {}},
};

TEST(GroundPlan, LevelsLieWhereTheEquationPutsThem) {
    for (const LevelCase& c : kLevels) {
        const std::vector<double> found = fog::DistancesAtLevel(c.fog, c.level, 200.0);
        ASSERT_EQ(found.size(), c.distances.size()) << c.name;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(found[i], c.distances[i], 1e-5) << c.name;
            // And by bisection on the factor itself, on the side of the eye it lies.
            const double bisected = found[i] < 0 ? Bisect(c.fog, c.level, -200.0, 0.0)
                                                 : Bisect(c.fog, c.level, 0.0, 200.0);
            EXPECT_NEAR(found[i], bisected, 1e-6) << c.name;
        }
    }
}

TEST(GroundPlan, BeyondTheVanishingLineEverySurfaceHasVanished) {
    for (const fog::FogState& fog :
         {fog::kDefaultFog, fog::FogState{fog::kExp, 0.2f, 0, 10, {}},
          fog::FogState{fog::kLinear, 0, 3, 30, {}}}) {
        const std::vector<double> at = fog::DistancesAtLevel(fog, fog::kVanishingLevel, 200);
        ASSERT_FALSE(at.empty());
        const double edge = at.back();
        EXPECT_FALSE(fog::Vanished(fog::FogFactor(fog, edge - 1e-6)));
        EXPECT_TRUE(fog::Vanished(fog::FogFactor(fog, edge + 1e-6)));
    }
}

struct ContourCase {
    const char* name;
    fog::FogState fog;
    fog::DistanceMode mode;
    // The contours of the four levels as (eyeZ or radius): by hand.
    int lines, circles;
    bool anyInFront;
};

TEST(GroundPlan, ContoursFollowTheDistanceMode) {
    const ContourCase cases[] = {
        // |z_e|: each of the four levels in front of the eye and behind it.
        {"exp2 planar", fog::kDefaultFog, fog::DistanceMode::EyePlaneAbsolute, 8, 0, true},
        {"exp2 radial", fog::kDefaultFog, fog::DistanceMode::EyeRadial, 0, 4, true},
        // e^-(d z)² is even: the signed distance gives both lines as well.
        {"exp2 signed plane", fog::kDefaultFog, fog::DistanceMode::EyePlane, 8, 0, true},
        // e^-(d z_e) with z_e < 0 in front is above 1 and clamped: fog only behind the eye.
        {"exp signed plane", {fog::kExp, 0.35f, 0, 10, {}}, fog::DistanceMode::EyePlane, 4, 0,
         false},
        {"linear signed plane", {fog::kLinear, 0, 0, 20, {}}, fog::DistanceMode::EyePlane, 4,
         0, false},
        {"density 0", {fog::kExp, 0, 0, 10, {}}, fog::DistanceMode::EyeRadial, 0, 0, false},
    };
    for (const ContourCase& c : cases) {
        const std::vector<fog::FogContour> contours = fog::FogContours(c.fog, c.mode, 200.0);
        int lines = 0;
        int circles = 0;
        bool inFront = false;
        for (const fog::FogContour& contour : contours) {
            (contour.radial ? circles : lines) += 1;
            inFront = inFront || contour.radial || contour.eyeZ < 0;
            // f on the contour is its level, at the distance the mode takes there.
            const double distance = contour.radial ? contour.distance
                                    : c.mode == fog::DistanceMode::EyePlane
                                        ? contour.eyeZ
                                        : std::abs(contour.eyeZ);
            EXPECT_NEAR(fog::FogFactor(c.fog, distance), contour.level, 1e-9) << c.name;
            EXPECT_EQ(contour.vanishing, contour.level == fog::kVanishingLevel);
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(circles, c.circles) << c.name;
        EXPECT_EQ(inFront, c.anyInFront) << c.name;
    }
}

} // namespace
