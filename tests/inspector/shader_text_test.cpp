// SPDX-License-Identifier: GPL-3.0-or-later
// The shader fog's plain logic: floats written as GLSL reads them back, compiler logs turned
// into the lines they name, and two frames compared.

#include "fog/fog_shader.h"
#include "inspector/frame_difference.h"
#include "inspector/shader_log.h"

#include <gtest/gtest.h>
#include <array>
#include <cstdlib>
#include <limits>

namespace {

struct FloatCase {
    float value;
    const char* text;
};

class GlslFloatTest : public testing::TestWithParam<FloatCase> {};

// Compares the text itself, so a different spelling of the same value fails too.
TEST_P(GlslFloatTest, ReadsBackAsTheSameFloat) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(fog::GlslFloat(c.value), c.text);
}

// Whole numbers need their ".0", since a bare 10 is an int in GLSL. Infinity has no literal there,
// so it is built from its bits; the negative one differs only in the sign bit.
INSTANTIATE_TEST_SUITE_P(
    Values, GlslFloatTest,
    testing::Values(FloatCase{0.35f, "0.35"}, FloatCase{10.0f, "10.0"}, FloatCase{0.0f, "0.0"},
                    FloatCase{-5.0f, "-5.0"}, FloatCase{1e20f, "1.0e+20"},
                    FloatCase{std::numeric_limits<float>::infinity(),
                              "uintBitsToFloat(0x7F800000u)"},
                    FloatCase{-std::numeric_limits<float>::infinity(),
                              "uintBitsToFloat(0xFF800000u)"}));

struct LogCase {
    const char* log;
    int line;
};

class ShaderLogTest : public testing::TestWithParam<LogCase> {};

// The count is asserted first because errors[0] would be out of bounds on an empty result.
TEST_P(ShaderLogTest, NamesTheLine) {
    const std::vector<inspector::ShaderError> errors = inspector::ShaderErrors(GetParam().log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, ShaderLogTest,
    testing::Values(LogCase{"0:12(5): error: syntax error, unexpected IDENTIFIER\n", 12},
                    LogCase{"0(7) : error C0000: syntax error\n", 7},
                    LogCase{"ERROR: 0:3: 'x' : undeclared identifier\n", 3},
                    LogCase{"error: linking failed\n", 0}));

// The first pixel differs only in its fourth byte, 0 against 9, and still counts as equal. Green
// 20 against 21 gets kStepShade, blue 30 against 27 gets 255 and sets the largest difference to 3.
TEST(FrameDifferenceTest, CountsStepsAndShadesOneStepApart) {
    // Three pixels: equal, one step apart in green, three steps apart in blue.
    const std::array<std::uint8_t, 12> a = {10, 20, 30, 0, 10, 20, 30, 0, 10, 20, 30, 0};
    const std::array<std::uint8_t, 12> b = {10, 20, 30, 9, 10, 21, 30, 0, 10, 20, 27, 0};
    const inspector::FrameDifference d = inspector::CompareFrames({a, 3, 1}, {b, 3, 1});
    EXPECT_EQ(d.largest, 3);
    EXPECT_EQ(d.differing, 2);
    EXPECT_EQ(d.shades, (std::vector<std::uint8_t>{0, inspector::kStepShade, 255}));
}

// Both frames hold the same eight bytes, so only width and height can tell them apart; -1 keeps
// this distinct from the 0 of equal frames.
TEST(FrameDifferenceTest, FramesOfDifferentSizesAreNotCompared) {
    const std::array<std::uint8_t, 8> a{};
    EXPECT_EQ(inspector::CompareFrames({a, 2, 1}, {a, 1, 2}).largest, -1);
}

} // namespace
