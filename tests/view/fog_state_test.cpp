// SPDX-License-Identifier: GPL-3.0-or-later
// The fog state without a window: its defaults, the colour conversion, the control scales,
// and the exact calls ApplyFog hands to OpenGL, seen through a recording stand-in.

#include "platform/controls/color_value.h"
#include "fog/fog_scales.h"
#include "view/fog_state.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using fog::FogState;
using fog::TFogColor;

// Checks the fog state by its values, mostly as bit patterns, because a float comparison would
// find NaN unequal to itself and the two zeros equal. For ApplyFog, CallsOf empties theLog, runs
// the function with kRecorder, whose entries append a Call for each call received, and returns the
// log to be compared with ExpectedCalls. The other tests check the default fog, the conversion
// from colour values and the conversion between distances and spinner positions, from tables of
// cases and from loops over whole ranges.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// One call as the stand-in saw it. Values are kept as bit patterns, so that a NaN, an
// infinity or a negative zero must arrive exactly as it was stored.
struct Call {
    // The entry point takes part in the comparison, so the right value sent through the wrong
    // function still fails.
    enum class Entry { Fogf, Fogfv };
    Entry entry;
    GLenum pname;
    std::vector<std::uint32_t> values;

    bool operator==(const Call&) const = default;
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it in failure messages. The bits
// are shown as floats again, so two NaNs with different patterns can look alike there.
void PrintTo(const Call& call, std::ostream* os) {
    *os << (call.entry == Call::Entry::Fogf ? "glFogf(" : "glFogfv(") << "0x" << std::hex
        << call.pname << std::dec;
    for (std::uint32_t bits : call.values)
        *os << ", " << std::bit_cast<float>(bits);
    *os << ")";
}

Call Fogf(GLenum pname, float value) {
    return {Call::Entry::Fogf, pname, {Bits(value)}};
}

Call Fogfv(GLenum pname, TFogColor color) {
    return {Call::Entry::Fogfv,
            pname,
            {Bits(color.red), Bits(color.green), Bits(color.blue), Bits(color.alpha)}};
}

// The entry points are plain function pointers, so the stand-in writes into a static log.
std::vector<Call> theLog;

// Lambdas without captures convert to plain function pointers; one that captured a local log would
// not fit these entries.
const view::FogEntryPoints kRecorder{
    [](GLenum pname, GLfloat param) { theLog.push_back(Fogf(pname, param)); },
    [](GLenum pname, const GLfloat* params) {
        // Four floats are read, so the caller's pointer must reach that many. They are copied at
        // once, and the caller's array need not outlive the call.
        theLog.push_back(Fogfv(pname, TFogColor{params[0], params[1], params[2], params[3]}));
    },
};

std::vector<Call> CallsOf(const FogState& fog, int times = 1) {
    // Clearing first keeps the calls of earlier tests out of the result, and returning a copy
    // keeps it intact when the log is reused.
    theLog.clear();
    for (int i = 0; i < times; ++i)
        view::ApplyFog(fog, kRecorder);
    return theLog;
}

struct ApplyCase {
    // The name becomes part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    FogState fog;
    // The mode goes through glFogf, so it is expected as a float. The tables write the number out,
    // such as 9729.0f for GL_LINEAR, and floats hold integers of this size exactly.
    float modeAsFloat;
};

void PrintTo(const ApplyCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr float kInf = std::numeric_limits<float>::infinity();

const ApplyCase kApplyCases[] = {
    {"DefaultExp2", fog::kDefaultFog, 2049.0f},
    {"Exp", {GL_EXP, 0.5f, 0.0f, 10.0f, {}}, 2048.0f},
    {"Linear", {GL_LINEAR, 0.35f, 2.5f, 17.5f, {}}, 9729.0f},
    {"ColourChannelsInOrder", {GL_EXP2, 0.35f, 0.0f, 10.0f, {0.25f, 0.5f, 0.75f, 0.0f}}, 2049.0f},
    {"WhiteColour", {GL_EXP2, 0.35f, 0.0f, 10.0f, {1.0f, 1.0f, 1.0f, 0.0f}}, 2049.0f},
    // Odd values are OpenGL's business, not the program's.
    {"StartBeyondEnd", {GL_LINEAR, 0.35f, 20.0f, 5.0f, {}}, 9729.0f},
    {"StartEqualsEnd", {GL_LINEAR, 0.35f, 7.0f, 7.0f, {}}, 9729.0f},
    {"NegativeDistances", {GL_LINEAR, 0.35f, -50.0f, -0.5f, {}}, 9729.0f},
    {"NegativeZeroStart", {GL_LINEAR, 0.35f, -0.0f, 10.0f, {}}, 9729.0f},
    {"DensityZero", {GL_EXP, 0.0f, 0.0f, 10.0f, {}}, 2048.0f},
    {"DensityAboveOne", {GL_EXP, 3.5f, 0.0f, 10.0f, {}}, 2048.0f},
    {"NegativeDensity", {GL_EXP2, -0.25f, 0.0f, 10.0f, {}}, 2049.0f},
    {"InfiniteEnd", {GL_LINEAR, 0.35f, 0.0f, kInf, {}}, 9729.0f},
    {"MinusInfiniteStart", {GL_LINEAR, 0.35f, -kInf, 10.0f, {}}, 9729.0f},
    {"InfiniteDensity", {GL_EXP, kInf, 0.0f, 10.0f, {}}, 2048.0f},
    {"NaNDensity", {GL_EXP, std::numeric_limits<float>::quiet_NaN(), 0.0f, 10.0f, {}}, 2048.0f},
};

class ApplyFogCalls : public ::testing::TestWithParam<ApplyCase> {};

// Vectors compare element by element, so the order here is part of what is required: colour, mode,
// density, start, end.
std::vector<Call> ExpectedCalls(const ApplyCase& c) {
    return {Fogfv(GL_FOG_COLOR, c.fog.fogColor), Fogf(GL_FOG_MODE, c.modeAsFloat),
            Fogf(GL_FOG_DENSITY, c.fog.fogDensity), Fogf(GL_FOG_START, c.fog.fogStart),
            Fogf(GL_FOG_END, c.fog.fogEnd)};
}

TEST_P(ApplyFogCalls, AreColorModeDensityStartEndWithTheStoredValues) {
    EXPECT_EQ(CallsOf(GetParam().fog), ExpectedCalls(GetParam()));
}

// Applying the same state twice must send all five calls twice, ten in total; an ApplyFog that
// skipped unchanged values would fail.
TEST_P(ApplyFogCalls, RepeatInFullWhenAppliedAgain) {
    std::vector<Call> twice = ExpectedCalls(GetParam());
    // The copy is needed because a vector may not be given a range of its own elements to insert.
    const std::vector<Call> once = twice;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(CallsOf(GetParam().fog, 2), twice);
}

INSTANTIATE_TEST_SUITE_P(FogStates, ApplyFogCalls, ::testing::ValuesIn(kApplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultFog, IsExp2WithTheFloatNearestPoint35BlackAndZeroToTen) {
    EXPECT_EQ(fog::kDefaultFog.fogMode, GL_EXP2);
    EXPECT_EQ(Bits(fog::kDefaultFog.fogDensity), 0x3EB33333u);
    // That pattern is the float nearest 0.35, not merely one close to it: each neighbour lies
    // further from 0.35.
    const float density = fog::kDefaultFog.fogDensity;
    // The long double literal keeps the error from being measured against a 0.35 already rounded
    // to float, which would make it zero.
    const long double error = std::fabs(density - 0.35L);
    EXPECT_LT(error, std::fabs(std::nextafter(density, 1.0f) - 0.35L));
    EXPECT_LT(error, std::fabs(std::nextafter(density, 0.0f) - 0.35L));
    EXPECT_EQ(Bits(fog::kDefaultFog.fogStart), Bits(0.0f));
    EXPECT_EQ(Bits(fog::kDefaultFog.fogEnd), Bits(10.0f));
    const TFogColor black = fog::kDefaultFog.fogColor;
    // Comparing with zero bits also rules out a negative zero, which would pass as equal to 0.0f.
    EXPECT_EQ((std::vector<std::uint32_t>{Bits(black.red), Bits(black.green), Bits(black.blue),
                                          Bits(black.alpha)}),
              (std::vector<std::uint32_t>(4, 0u)));
}

TEST(DefaultFog, IsWhatTheControlsStartingPositionsGive) {
    // Slider 35, start spinner 0, end spinner 100.
    EXPECT_EQ(Bits(static_cast<float>(fog::DensityOfPosition(35))),
              Bits(fog::kDefaultFog.fogDensity));
    EXPECT_EQ(Bits(static_cast<float>(fog::DistanceOfPosition(0))),
              Bits(fog::kDefaultFog.fogStart));
    // Spinner positions are tenths, so 100 stands for a distance of 10. The result is narrowed to
    // float first, as the state stores floats.
    EXPECT_EQ(Bits(static_cast<float>(fog::DistanceOfPosition(100))),
              Bits(fog::kDefaultFog.fogEnd));
}

struct ColorCase {
    const char* name;
    platform::TColor color;
    TFogColor expected;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.name;
}

// The quotient is formed in long double and narrowed to float once at the end. Byte(255) is
// exactly 1, and Byte(0x20) is 32 / 255, about 0.125.
float Byte(int byte) {
    return static_cast<float>(byte / 255.0L);
}

const ColorCase kColorCases[] = {
    {"Black", platform::clBlack, {0.0f, 0.0f, 0.0f, 0.0f}},
    {"WhiteIsExactlyOne", platform::clWhite, {1.0f, 1.0f, 1.0f, 0.0f}},
    {"LowByteIsRed", 0x0000FF, {1.0f, 0.0f, 0.0f, 0.0f}},
    {"MiddleByteIsGreen", 0x00FF00, {0.0f, 1.0f, 0.0f, 0.0f}},
    {"HighByteIsBlue", 0xFF0000, {0.0f, 0.0f, 1.0f, 0.0f}},
    {"MixedBytesKeepTheirChannels", 0x804020, {Byte(0x20), Byte(0x40), Byte(0x80), 0.0f}},
    {"OneStepAboveBlack", 0x010101, {Byte(1), Byte(1), Byte(1), 0.0f}},
    {"OneStepBelowWhite", 0xFEFEFE, {Byte(254), Byte(254), Byte(254), 0.0f}},
};

class FogColorOfValue : public ::testing::TestWithParam<ColorCase> {};

TEST_P(FogColorOfValue, GivesEachByteOver255WithAlphaZero) {
    const TFogColor got = fog::FogColorOf(GetParam().color);
    const TFogColor& want = GetParam().expected;
    EXPECT_EQ(Bits(got.red), Bits(want.red));
    EXPECT_EQ(Bits(got.green), Bits(want.green));
    EXPECT_EQ(Bits(got.blue), Bits(want.blue));
    // Alpha is checked against a fixed positive zero, not against the table, so the alpha written
    // in a ColorCase has no effect.
    EXPECT_EQ(Bits(got.alpha), Bits(0.0f));
}

INSTANTIATE_TEST_SUITE_P(ColorValues, FogColorOfValue, ::testing::ValuesIn(kColorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FogColorOf, EveryByteOfEveryChannelIsTheFloatNearestByteOver255) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        const TFogColor red = fog::FogColorOf(platform::RGB(b, 0, 0));
        const TFogColor green = fog::FogColorOf(platform::RGB(0, b, 0));
        const TFogColor blue = fog::FogColorOf(platform::RGB(0, 0, b));
        ASSERT_EQ(Bits(red.red), Bits(Byte(byte))) << byte;
        ASSERT_EQ(Bits(green.green), Bits(Byte(byte))) << byte;
        ASSERT_EQ(Bits(blue.blue), Bits(Byte(byte))) << byte;
        // The six channels that were given no colour must add up to nothing, which shows that a
        // byte does not spill into its neighbours.
        ASSERT_EQ(red.green + red.blue + green.red + green.blue + blue.red + blue.green, 0.0f)
            << byte;
        // The combined bits are zero only if each alpha is positive zero; a single negative zero
        // would leave the sign bit set.
        ASSERT_EQ(Bits(red.alpha) | Bits(green.alpha) | Bits(blue.alpha), 0u) << byte;
    }
}

struct PositionCase {
    const char* name;
    long double distance;
    int position;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr long double kInfL = std::numeric_limits<long double>::infinity();

// The tie rows use 2.25, 0.25 and 0.75, which binary holds exactly, so ten times them is a true
// half: 22.5 goes to 22 and 7.5 to 8. At the upper end, 214748364.7 gives 2147483647, the largest
// 32-bit int, and a tenth more would overflow it, so the result must stay there.
const PositionCase kPositionCases[] = {
    {"Zero", 0.0L, 0},
    {"NegativeZero", -0.0L, 0},
    {"WholeTenths", 1.5L, 15},
    {"HalfRoundsDownToEven", 2.25L, 22},
    {"HalfRoundsDownToZero", 0.25L, 2},
    {"HalfRoundsUpToEven", 0.75L, 8},
    {"NegativeHalfRoundsToEven", -2.25L, -22},
    {"NegativeHalfRoundsUpToEven", -0.75L, -8},
    {"BelowHalfRoundsDown", 2.24L, 22},
    {"AboveHalfRoundsUp", 2.26L, 23},
    {"ExponentForm", 3e1L, 300},
    {"LargestPosition", 214748364.7L, kMaxInt},
    {"JustPastLargestSaturates", 214748364.8L, kMaxInt},
    {"SmallestPosition", -214748364.8L, kMinInt},
    {"HugeSaturates", 1e30L, kMaxInt},
    {"HugeNegativeSaturates", -1e30L, kMinInt},
    {"LargestLongDoubleSaturates", std::numeric_limits<long double>::max(), kMaxInt},
    {"InfinitySaturates", kInfL, kMaxInt},
    {"MinusInfinitySaturates", -kInfL, kMinInt},
    // No number at all: the spinner goes to its neutral position.
    {"NaNGivesZero", std::numeric_limits<long double>::quiet_NaN(), 0},
};

class PositionOfDistanceCase : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionOfDistanceCase, IsTenTimesRoundedHalfToEvenAndSaturated) {
    EXPECT_EQ(fog::PositionOfDistance(GetParam().distance), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Distances, PositionOfDistanceCase, ::testing::ValuesIn(kPositionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Most tenths have no exact binary form, so 1.7 times ten may miss 17 slightly; the rounding has
// to bring it back. The loop covers distances from -100 to 100.
TEST(PositionOfDistance, EverySpinnerPositionSurvivesTheRoundTrip) {
    // Whatever the end spinner can show, typing its text back must land on the same step.
    for (int position = -1000; position <= 1000; ++position)
        ASSERT_EQ(fog::PositionOfDistance(fog::DistanceOfPosition(position)), position);
}

} // namespace
