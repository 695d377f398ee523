// SPDX-License-Identifier: GPL-3.0-or-later
// The eye's modelview and the ground fog's coordinate, against numbers worked out by hand.

#include "fog/eye.h"
#include "fog/ground_fog.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double kTolerance = 1e-9;
const double kHalfRoot2 = std::sqrt(0.5);

fog::FogExtras Eye(float turn, float forward) {
    fog::FogExtras extras;
    extras.eyeTurnDegrees = turn;
    extras.eyeForward = forward;
    return extras;
}

TEST(EyeModelView, IsTheIdentityAtTheStart) {
    const fog::EyeMatrix m = fog::EyeModelView(fog::kDefaultExtras);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[static_cast<std::size_t>(i)], i % 5 == 0 ? 1.0 : 0.0) << i;
    EXPECT_TRUE(fog::EyeAtStart(fog::kDefaultExtras));
    EXPECT_FALSE(fog::EyeAtStart(Eye(30, 0)));
    EXPECT_FALSE(fog::EyeAtStart(Eye(0, -2)));
}

// A point of the scene, and where the turned and stepped eye sees it.
struct Case {
    float turn, forward;
    fog::EyeVector scene, eye;
};

TEST(EyeModelView, PutsScenePointsWhereTheTurnedEyeSeesThem) {
    const Case cases[] = {
        // Turned 90° left, what lay to the left (-x) lies straight ahead.
        {90, 0, {-5, 0, 0}, {0, 0, -5}},
        // ... and what lay ahead now lies to the right.
        {90, 0, {0, 0, -5}, {5, 0, 0}},
        // 30° left: a point 10 units along the turned line of sight.
        {30, 0, {-5, 0, -10 * std::cos(M_PI / 6)}, {0, 0, -10}},
        // Turned right: a point to the front right comes to lie ahead.
        {-45, 0, {kHalfRoot2 * 4, 1, -kHalfRoot2 * 4}, {0, 1, -4}},
        // A step forward brings what is ahead nearer; heights stay.
        {0, 3, {0, 2, -8}, {0, 2, -5}},
        {0, -2, {1, 0, -3}, {1, 0, -5}},
        // Turned and stepped: the step goes along the turned line of sight.
        {90, 2, {-5, 0, 0}, {0, 0, -3}},
    };
    for (const Case& c : cases) {
        const fog::EyeVector got = fog::SceneToEye(Eye(c.turn, c.forward), c.scene);
        EXPECT_NEAR(got.x, c.eye.x, 1e-6) << c.turn << "° " << c.forward;
        EXPECT_NEAR(got.y, c.eye.y, 1e-6) << c.turn << "° " << c.forward;
        EXPECT_NEAR(got.z, c.eye.z, 1e-6) << c.turn << "° " << c.forward;
    }
}

TEST(EyeModelView, TheEyeStandsAtItsOwnOrigin) {
    for (const auto& extras : {Eye(30, 4), Eye(-60, -3), Eye(12.5f, 1)}) {
        const fog::EyeVector at = fog::SceneToEye(extras, fog::EyePosition(extras));
        EXPECT_NEAR(at.x, 0.0, kTolerance);
        EXPECT_NEAR(at.z, 0.0, kTolerance);
        const fog::EyeVector p = fog::EyePosition(extras);
        const fog::EyeVector d = fog::EyeDirection(extras);
        const fog::EyeVector ahead =
            fog::SceneToEye(extras, {p.x + 7 * d.x, p.y + 7 * d.y, p.z + 7 * d.z});
        EXPECT_NEAR(ahead.x, 0.0, kTolerance);
        EXPECT_NEAR(ahead.z, -7.0, kTolerance);
    }
}

struct CornerCase {
    fog::Vertex corner;
    double height;
};

TEST(GroundFog, ACornersHeightIsItsTiltedY) {
    // By hand: turn about x by 45°, then about z by 45°.
    const CornerCase cases[] = {
        {{1, 1, 1}, kHalfRoot2},
        {{-1, -1, 1}, -kHalfRoot2 - 1},
        {{1, 1, -1}, kHalfRoot2 + 1},
        {{-1, -1, -1}, -kHalfRoot2},
        {{1, -1, 1}, kHalfRoot2 - 1},
    };
    for (const CornerCase& c : cases) {
        EXPECT_NEAR(fog::CornerHeight(c.corner), c.height, 1e-6)
            << c.corner.x << " " << c.corner.y << " " << c.corner.z;
        const double depth = fog::kGroundFogTop - c.height;
        EXPECT_NEAR(fog::GroundFogCoord(c.corner), depth > 0 ? fog::kGroundFogPerDepth * depth : 0.0,
                    1e-5);
    }
    EXPECT_EQ(fog::GroundFogCoord({1, 1, -1}), 0.0f);
}

} // namespace
