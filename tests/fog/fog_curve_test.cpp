// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers behind the fog curve window: where a surface vanishes, the samples, the cubes'
// distances, and the fog set-up written as C.

#include "fog/fog_commands.h"
#include "fog/fog_curve.h"
#include "fog/fog_factor.h"
#include "fog/projection.h"
#include "fog_contrast.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct Vanishing {
    const char* name;
    fog::FogState fog;
    // Where 255 · f < 1/2 between z = 0 and the far plane, so that even white in black fog is
    // stored as the fog colour; none where some surface still shows.
    std::optional<fog::DistanceRange> hidden;
};

constexpr double kFar = fog::kFarDistance;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Each edge follows from the mode's equation by hand: e^-(d z) = 1/510 at z = ln 510 / d;
// linear fog is at 1/510 a 510th of the way from the end back to the start.
const double kLn510 = std::log(510.0);
const Vanishing kVanishing[] = {
    {"exp2 default", {fog::kExp2, 0.35f, 0, 10, {}}, {{std::sqrt(kLn510) / 0.35f, kFar}}},
    {"exp 0.35", {fog::kExp, 0.35f, 0, 10, {}}, {{kLn510 / 0.35f, kFar}}},
    {"exp density 1", {fog::kExp, 1.0f, 0, 10, {}}, {{kLn510, kFar}}},
    {"exp 0.05 still shows at the far plane", {fog::kExp, 0.05f, 0, 10, {}}, std::nullopt},
    {"density 0 never fogs", {fog::kExp2, 0.0f, 0, 10, {}}, std::nullopt},
    {"negative density clears", {fog::kExp, -0.5f, 0, 10, {}}, std::nullopt},
    {"linear 0 to 10", {fog::kLinear, 0.35f, 0, 10, {}}, {{10.0 - 10.0 / 510.0, kFar}}},
    {"linear 0 to 200 ends beyond the far plane", {fog::kLinear, 0.35f, 0, 200, {}}, std::nullopt},
    // The fog is thickest near the eye and clears with distance: the near cubes vanish.
    {"linear end 5 before start 12 hides the near distances",
     {fog::kLinear, 0.35f, 12, 5, {}},
     {{0.0, 5.0 + 7.0 / 510.0}}},
    {"linear end 10 before start 20", {fog::kLinear, 0.35f, 20, 10, {}}, {{0.0, 10.0 + 10.0 / 510.0}}},
    {"linear from 0 to a negative end is clear", {fog::kLinear, 0.35f, 0, -10, {}}, std::nullopt},
    {"linear both negative, start nearer", {fog::kLinear, 0.35f, -20, -10, {}}, {{0.0, kFar}}},
    {"linear both negative, end nearer, is clear", {fog::kLinear, 0.35f, -10, -20, {}}, std::nullopt},
    // Mesa's ramp for start = end: all fog up to the end, clear one unit beyond.
    {"linear start = end hides up to the end",
     {fog::kLinear, 0.35f, 10, 10, {}},
     {{0.0, 10.0 + 1.0 / 510.0}}},
    {"linear start = end beyond the far plane", {fog::kLinear, 0.35f, 150, 150, {}}, {{0.0, kFar}}},
    // An infinite start makes the quotient 0; an infinite end makes it infinity over infinity,
    // which Mesa clamps to 0 as well.
    {"linear from minus infinity", {fog::kLinear, 0.35f, -kInfinity, 10, {}}, {{0.0, kFar}}},
    {"linear to infinity", {fog::kLinear, 0.35f, 0, kInfinity, {}}, {{0.0, kFar}}},
    {"another mode number leaves the colour", {0x1234, 1.0f, 0, 10, {}}, std::nullopt},
};

class InvisibleRange : public testing::TestWithParam<Vanishing> {};

TEST_P(InvisibleRange, IsWhereTheFactorIsBelowHalfAStep) {
    const Vanishing& c = GetParam();
    const std::optional<fog::DistanceRange> got = fog::InvisibleRange(c.fog);
    ASSERT_EQ(got.has_value(), c.hidden.has_value());
    if (got) {
        EXPECT_NEAR(got->from, c.hidden->from, 1e-4);
        EXPECT_NEAR(got->to, c.hidden->to, 1e-4);
    }
    // And it agrees with the curve the window draws, point for point, away from the edge.
    for (const fog::CurvePoint& p : fog::SampleFogCurve(c.fog, 0.0, kFar, 4001)) {
        const bool inside = got && p.z >= got->from - 1e-4 && p.z <= got->to + 1e-4;
        const bool nearEdge =
            got && (std::abs(p.z - got->from) < 1e-4 || std::abs(p.z - got->to) < 1e-4);
        if (!nearEdge) {
            EXPECT_EQ(255.0 * p.f < 0.5, inside) << "at z = " << p.z << ", f = " << p.f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, InvisibleRange, testing::ValuesIn(kVanishing),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

struct Mark {
    const char* name;
    fog::FogState fog;
    std::optional<fog::VanishingMark> mark;
};

// The edges above, rounded to a tenth away from where surfaces still show.
const Mark kMarks[] = {
    {"exp2 0.35 from 7.13 on", {fog::kExp2, 0.35f, 0, 10, {}}, {{7.2, true}}},
    {"exp 0.35 from 17.81 on", {fog::kExp, 0.35f, 0, 10, {}}, {{17.9, true}}},
    {"exp 1 from 6.23 on", {fog::kExp, 1.0f, 0, 10, {}}, {{6.3, true}}},
    {"linear 0 to 10 from 9.98 on", {fog::kLinear, 0.35f, 0, 10, {}}, {{10.0, true}}},
    {"linear -20 to 20 from 19.92 on", {fog::kLinear, 0.35f, -20, 20, {}}, {{20.0, true}}},
    {"linear 20 to 10 up to 10.02", {fog::kLinear, 0.35f, 20, 10, {}}, {{10.0, false}}},
    {"linear 12 to 5 up to 5.01", {fog::kLinear, 0.35f, 12, 5, {}}, {{5.0, false}}},
    {"all hidden from the eye on", {fog::kLinear, 0.35f, -20, -10, {}}, {{0.0, true}}},
    {"exp 0.05 hides nothing", {fog::kExp, 0.05f, 0, 10, {}}, std::nullopt},
};

class MarkOfVanishing : public testing::TestWithParam<Mark> {};

TEST_P(MarkOfVanishing, RoundsToATenthWhereTheStatementHolds) {
    const Mark& c = GetParam();
    const std::optional<fog::VanishingMark> got = fog::MarkOfVanishing(c.fog);
    ASSERT_EQ(got.has_value(), c.mark.has_value());
    if (!got)
        return;
    EXPECT_NEAR(got->z, c.mark->z, 1e-9);
    EXPECT_EQ(got->fromHereOn, c.mark->fromHereOn);
}

INSTANTIATE_TEST_SUITE_P(Modes, MarkOfVanishing, testing::ValuesIn(kMarks), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

struct Trace {
    const char* name;
    fog::Rgb01 surface;
    fog::TFogColor fog;
    double f;
    bool vanished;
};

// Worked out by hand: the blend's distance to the fog colour is f times the surface's, in
// steps of 255 it rounds to none below one half.
const Trace kTraces[] = {
    {"white in black fog at 0.49 of a step", {1, 1, 1}, {0, 0, 0, 0}, 0.49 / 255.0, true},
    {"white in black fog at 0.51 of a step", {1, 1, 1}, {0, 0, 0, 0}, 0.51 / 255.0, false},
    {"white in black fog below one step but above half",
     {1, 1, 1},
     {0, 0, 0, 0},
     0.9 / 255.0,
     false},
    // Grey fog halves the largest difference: 0.9 steps of f are 0.45 of a channel's.
    {"white in mid-grey fog", {1, 1, 1}, {0.5f, 0.5f, 0.5f, 0}, 0.9 / 255.0, true},
    // Against #4080c0 a black face differs most in blue, by 192/255.
    {"black in #4080c0 at f = 0.0025",
     {0, 0, 0},
     {64 / 255.f, 128 / 255.f, 192 / 255.f, 0},
     0.0025,
     true},
    {"black in #4080c0 at f = 0.0027",
     {0, 0, 0},
     {64 / 255.f, 128 / 255.f, 192 / 255.f, 0},
     0.0027,
     false},
    {"the fog colour itself never shows", {0.2, 0.4, 1}, {0.2f, 0.4f, 1.0f, 0}, 1.0, true},
};

class Vanished : public testing::TestWithParam<Trace> {};

TEST_P(Vanished, WhenTheLargestDifferenceRoundsToNoStep) {
    const Trace& c = GetParam();
    EXPECT_EQ(fog::Vanished(c.f, Contrast(c.surface, c.fog)), c.vanished);
}

INSTANTIATE_TEST_SUITE_P(Colors, Vanished, testing::ValuesIn(kTraces), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

struct Span {
    const char* name;
    fog::FogState fog;
    double end;
};

// A quarter beyond where the fog stops changing, at least to 35 (the last cube stands at 33),
// at most to the far plane.
const Span kSpans[] = {
    {"exp2 default changes up to 6.7, so the cubes decide", {fog::kExp2, 0.35f, 0, 10, {}}, 35.0},
    // Where e^-(d z) is a step above its value at the far plane.
    {"exp 0.1 changes up to 55.3",
     {fog::kExp, 0.1f, 0, 10, {}},
     -1.25 * std::log(1.0 / 255.0 + std::exp(-0.1f * kFar)) / 0.1f},
    {"exp 0.05 still changes at the far plane", {fog::kExp, 0.05f, 0, 10, {}}, kFar},
    {"density 0 never changes", {fog::kExp2, 0.0f, 0, 10, {}}, 35.0},
    {"linear 0 to 40 changes up to just before 40",
     {fog::kLinear, 0.35f, 0, 40, {}},
     1.25 * (40.0 - 40.0 / 255.0)},
    {"linear 0 to 200 changes all the way", {fog::kLinear, 0.35f, 0, 200, {}}, kFar},
    {"linear clearing from 5 to 30 changes up to just before 30",
     {fog::kLinear, 0.35f, 30, 5, {}},
     1.25 * (30.0 - 25.0 / 255.0)},
};

class ChangingUpTo : public testing::TestWithParam<Span> {};

TEST_P(ChangingUpTo, EndsAQuarterPastTheLastChange) {
    const Span& c = GetParam();
    EXPECT_NEAR(fog::ChangingUpTo(c.fog), c.end, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Modes, ChangingUpTo, testing::ValuesIn(kSpans), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

TEST(FogCurve, SamplesRunFromEndToEndWithTheFactorAtEach) {
    const fog::FogState fog{fog::kLinear, 0.35f, 0, 10, {}};
    const auto points = fog::SampleFogCurve(fog, 0.0, 100.0, 1001);
    ASSERT_EQ(points.size(), 1001u);
    EXPECT_EQ(points.front().z, 0.0);
    EXPECT_EQ(points.back().z, 100.0);
    EXPECT_DOUBLE_EQ(points[50].z, 5.0);
    EXPECT_DOUBLE_EQ(points[50].f, 0.5);
    EXPECT_EQ(points.back().f, 0.0);
}

TEST(FogCurve, CubesStandThreeToThirtyThreeAlongTheViewAxis) {
    const std::array<double, 7> want = {3, 8, 13, 18, 23, 28, 33};
    EXPECT_EQ(fog::CubeDistances(), want);
}

TEST(Projection, DepthZeroIsTheNearPlaneAndOneTheBackground) {
    EXPECT_DOUBLE_EQ(*fog::EyeDistanceOfDepth(0.0), 1.0);
    EXPECT_NEAR(*fog::EyeDistanceOfDepth(1.0 - 1e-9), 100.0, 1e-3);
    EXPECT_FALSE(fog::EyeDistanceOfDepth(1.0));
    // A ray through the top-right pixel leans almost 45 degrees both ways.
    const fog::EyeVector corner = fog::EyeRayThroughPixel(439, 439, 440, 440);
    EXPECT_NEAR(corner.x, 1.0, 0.01);
    EXPECT_NEAR(corner.y, 1.0, 0.01);
    EXPECT_EQ(corner.z, -1.0);
}

struct Literal {
    float value;
    const char* text;
};

class FloatLiteral : public testing::TestWithParam<Literal> {};

TEST_P(FloatLiteral, IsValidCAndReadsBackAsTheSameFloat) {
    const std::string text = fog::FloatLiteral(GetParam().value);
    EXPECT_EQ(text, GetParam().text);
    if (std::isfinite(GetParam().value)) {
        ASSERT_EQ(text.back(), 'f');
        char* end = nullptr;
        const float back = std::strtof(text.c_str(), &end);
        EXPECT_EQ(std::string(end), "f");
        EXPECT_EQ(back, GetParam().value);
        EXPECT_EQ(std::signbit(back), std::signbit(GetParam().value));
    }
}

INSTANTIATE_TEST_SUITE_P(Values, FloatLiteral,
                         testing::Values(Literal{0.35f, "0.35f"}, Literal{10.0f, "10.0f"},
                                         Literal{0.0f, "0.0f"}, Literal{-0.0f, "-0.0f"},
                                         Literal{-2.5f, "-2.5f"}, Literal{51.0f / 255.0f, "0.2f"},
                                         Literal{1.0f / 3.0f, "0.33333334f"},
                                         Literal{1e-5f, "1e-05f"}, Literal{3e20f, "3e+20f"},
                                         Literal{1234567.0f, "1234567.0f"},
                                         Literal{HUGE_VALF, "INFINITY"},
                                         Literal{-HUGE_VALF, "-INFINITY"}));

TEST(FogCommands, NameEveryValueOnceInTheOrderALearnerTypesThem) {
    const fog::FogState fog{fog::kLinear, 0.35f, -2.5f, 10.0f, {0.2f, 0.4f, 1.0f, 0.0f}};
    EXPECT_EQ(fog::FogCommands(fog),
              R"(glClearColor(0.2f, 0.4f, 1.0f, 0.0f); /* Hintergrund in der Nebelfarbe */
glEnable(GL_FOG);                     /* Nebel an */
glFogi(GL_FOG_MODE, GL_LINEAR);       /* f = (e - z) / (e - s), z: Abstand vor dem Auge */
glFogf(GL_FOG_START, -2.5f);          /* s: Start (nur bei GL_LINEAR) */
glFogf(GL_FOG_END, 10.0f);            /* e: Ende (nur bei GL_LINEAR) */
glFogf(GL_FOG_DENSITY, 0.35f);        /* d: Dichte (nur bei GL_EXP, GL_EXP2) */
{
    GLfloat fogColor[4] = {0.2f, 0.4f, 1.0f, 0.0f}; /* Nebelfarbe: Rot, Grün, Blau, Alpha */
    glFogfv(GL_FOG_COLOR, fogColor);                /* f * Fläche + (1 - f) * Nebel, f auf 0 bis 1 begrenzt */
}
)");
}

} // namespace
