// SPDX-License-Identifier: GPL-3.0-or-later
// The probe's two distances of a point seen: its depth from the eye's plane and its distance
// from the eye, with the fog factor at each and the one the view uses. Points in threes and
// fours and fives, so that the distances are worked out by hand; the eye turned about the
// vertical axis by the cosines and sines written out here.

#include "fog/fog_factor.h"
#include "fog/fog_probe.h"
#include "fog/ground_plan.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using fog::DistanceMode;

struct PointCase {
    fog::EyeVector point;
    double planar, radial; // by hand
};

const PointCase kPoints[] = {
    {{3, 0, -4}, 4, 5},
    {{0, 0, -7}, 7, 7},
    {{1, 2, -2}, 2, 3},
    {{-2, -3, -6}, 6, 7},
    {{12, 0, -5}, 5, 13},
};

TEST(FogProbe, BothDistancesOfAPoint) {
    const fog::FogState fogs[] = {fog::kDefaultFog, {fog::kLinear, 0, 0, 20, {}},
                                  {fog::kExp, 0.1f, 0, 10, {}}};
    for (const fog::FogState& fog : fogs)
        for (const PointCase& c : kPoints)
            for (const DistanceMode mode :
                 {DistanceMode::EyePlaneAbsolute, DistanceMode::EyeRadial}) {
                const fog::ProbeDistances d = fog::DistancesAt(fog, mode, c.point);
                EXPECT_DOUBLE_EQ(d.Planar(), c.planar);
                EXPECT_NEAR(d.radial, c.radial, 1e-12);
                EXPECT_DOUBLE_EQ(d.planarF, fog::FogFactor(fog, c.planar));
                EXPECT_NEAR(d.radialF, fog::FogFactor(fog, c.radial), 1e-12);
                EXPECT_EQ(d.RadialUsed(), mode == DistanceMode::EyeRadial);
                EXPECT_EQ(d.UsedF(), mode == DistanceMode::EyeRadial ? d.radialF : d.planarF);
                // Off the view axis the eye is farther than the plane, and the fog thicker.
                if (c.radial > c.planar && fog.fogMode != fog::kLinear) {
                    EXPECT_LT(d.radialF, d.planarF);
                }
            }
}

// GL_EYE_PLANE_NV as Mesa takes it: z_e itself, negative in front of the eye.
TEST(FogProbe, TheSignedPlaneDistanceIsNegativeInFront) {
    const fog::FogState exp{fog::kExp, 0.35f, 0, 10, {}};
    const fog::ProbeDistances d = fog::DistancesAt(exp, DistanceMode::EyePlane, {3, 0, -4});
    EXPECT_EQ(d.Planar(), -4.0);
    EXPECT_EQ(d.planarF, 1.0); // e^(0.35 · 4) clamped
    EXPECT_EQ(d.UsedF(), 1.0);
    // e^-(d z)² does not see the sign.
    const fog::ProbeDistances even =
        fog::DistancesAt(fog::kDefaultFog, DistanceMode::EyePlane, {3, 0, -4});
    EXPECT_DOUBLE_EQ(even.planarF, std::exp(-(0.35f * 4.0) * (0.35f * 4.0)));
}

struct TurnCase {
    double turn;   // degrees to the left
    double planar; // of the first cube of the left row, at x = -4, z = -3: 4 sin + 3 cos
};

// The first cube of the left row is 5 from the eye whichever way it looks; its depth is 3
// looking straight ahead, 4 sin 30° + 3 cos 30° turned 30° towards it, less turned away, and
// 5 looking straight at it (atan 4/3).
const TurnCase kTurns[] = {
    {0, 3},
    {30, 2 + 1.5 * std::sqrt(3.0)},
    {-30, -2 + 1.5 * std::sqrt(3.0)},
    {std::atan(4.0 / 3.0) * 180 / std::numbers::pi, 5},
    {60, 2 * std::sqrt(3.0) + 1.5},
};

TEST(FogProbe, TurnedThePlanarDistanceChangesAndTheRadialOneDoesNot) {
    const fog::FogState fog = fog::kDefaultFog;
    for (const TurnCase& c : kTurns) {
        fog::FogExtras extras;
        extras.eyeTurnDegrees = static_cast<float>(c.turn);
        // The eye's turn undone on the cube's centre, written out: about y by -turn.
        const double a = -static_cast<double>(extras.eyeTurnDegrees) * std::numbers::pi / 180;
        const fog::EyeVector point = {-4 * std::cos(a) + -3 * std::sin(a), 0,
                                      4 * std::sin(a) + -3 * std::cos(a)};
        for (const DistanceMode mode : {DistanceMode::EyePlaneAbsolute, DistanceMode::EyeRadial}) {
            const fog::ProbeDistances d = fog::DistancesAt(fog, mode, point);
            EXPECT_NEAR(d.Planar(), c.planar, 1e-6) << c.turn;
            EXPECT_NEAR(d.radial, 5.0, 1e-9) << c.turn;
            EXPECT_NEAR(d.radialF, std::exp(-(0.35f * 5.0) * (0.35f * 5.0)), 1e-9);
            EXPECT_NEAR(d.planarF, fog::FogFactor(fog, c.planar), 1e-6);
        }
        // And the plan's own eye agrees about where the cube is.
        const fog::PlanPoint seen = fog::WorldToEye(extras, {-4, -3});
        EXPECT_NEAR(seen.x, point.x, 1e-9);
        EXPECT_NEAR(seen.z, point.z, 1e-9);
    }
}

// A face seen off the view axis: the blend takes the distance the mode asks for.
TEST(FogProbe, TheBlendTakesTheDistanceTheViewUses) {
    const fog::FogState fog{fog::kLinear, 0, 0, 20, {}};
    // At eye distance 4 along (0.75, 0, -1): the point (3, 0, -4), 5 from the eye.
    const fog::FaceHit hit{0, 0, 4.0};
    const fog::EyeVector direction{0.75, 0, -1};
    const auto planar = fog::BlendAt(fog, hit, DistanceMode::EyePlaneAbsolute, direction);
    const auto radial = fog::BlendAt(fog, hit, DistanceMode::EyeRadial, direction);
    ASSERT_TRUE(planar && radial);
    EXPECT_DOUBLE_EQ(planar->f, 16.0 / 20.0);
    EXPECT_DOUBLE_EQ(radial->f, 15.0 / 20.0);
    EXPECT_DOUBLE_EQ(fog::BlendAt(fog, hit)->f, planar->f);
    // z_e = -4: (20 + 4) / 20 clamped, nothing fogged in front of the eye.
    EXPECT_EQ(fog::BlendAt(fog, hit, DistanceMode::EyePlane, direction)->f, 1.0);
    // The blue face in black fog: 255 · 0.8 = 204 and 255 · 0.75 = 191.25.
    EXPECT_EQ(fog::PredictedColor(fog, hit, DistanceMode::EyePlaneAbsolute, direction)[2], 204);
    EXPECT_EQ(fog::PredictedColor(fog, hit, DistanceMode::EyeRadial, direction)[2], 191);
}

} // namespace
