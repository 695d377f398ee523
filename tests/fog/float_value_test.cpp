// SPDX-License-Identifier: GPL-3.0-or-later
// Storing a long double as a 32-bit float: nearest float inside the range, an infinity of
// the value's sign beyond it, and no undefined cast on the way.

#include "fog/float_value.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace {

// Runs fog::RoundToFloat over a table of long double inputs and compares each result with the
// expected float through its bit pattern. Comparing bits tells -0.0 from 0.0, which == treats as
// equal, so the sign of an underflowed value is checked too. NaN has many bit patterns and
// therefore gets a test of its own.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

struct FloatCase {
    const char* name;
    long double value;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FloatCase's namespace;
// failures then print the case's name instead of raw bytes.
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
// Held as long double so that the sums in the table are not themselves rounded to float.
constexpr long double kMaxL = kMax;
// One unit in the last place of the largest float is 2^104.
constexpr long double kHalfUlpAtMax = 0x1p103L;

// Ties go to the even neighbour. The largest float has an odd significand, so halfway above it
// rounds up to 2^128, which is infinity; 2^-150, halfway between 0 and 2^-149, rounds down to 0.
// The just-below-halfway input spans bits 127 to 64, so it needs a long double with at least 64
// significant bits.
const FloatCase kCases[] = {
    {"TypedOneE39", 1e39L, kInf},
    {"TypedMinusOneE39", -1e39L, -kInf},
    {"TypedOneE400", 1e400L, kInf},
    {"TypedMinusOneE400", -1e400L, -kInf},
    {"LargestLongDouble", std::numeric_limits<long double>::max(), kInf},
    {"Infinity", std::numeric_limits<long double>::infinity(), kInf},
    {"MinusInfinity", -std::numeric_limits<long double>::infinity(), -kInf},
    {"LargestFloat", kMaxL, kMax},
    {"MinusLargestFloat", -kMaxL, -kMax},
    {"QuarterUlpAboveLargestRoundsDown", kMaxL + kHalfUlpAtMax / 2, kMax},
    {"JustBelowHalfwayRoundsDown", kMaxL + kHalfUlpAtMax - 0x1p64L, kMax},
    {"HalfwayToTwoTo128RoundsToInfinity", kMaxL + kHalfUlpAtMax, kInf},
    {"MinusHalfwayRoundsToMinusInfinity", -(kMaxL + kHalfUlpAtMax), -kInf},
    {"Zero", 0.0L, 0.0f},
    {"NegativeZeroKeepsItsSign", -0.0L, -0.0f},
    {"PointThirtyFive", 0.35L, 0.35f},
    {"Ten", 10.0L, 10.0f},
    {"SmallestNormal", std::numeric_limits<float>::min(), std::numeric_limits<float>::min()},
    {"LargestDenormal", 0x1p-126L - 0x1p-149L, 0x1p-126f - 0x1p-149f},
    {"SmallestDenormal", 0x1p-149L, 0x1p-149f},
    {"MinusSmallestDenormal", -0x1p-149L, -0x1p-149f},
    {"HalfTheSmallestDenormalRoundsToEvenZero", 0x1p-150L, 0.0f},
    {"ThreeQuartersOfTheSmallestDenormalRoundsUp", 0x1.8p-150L, 0x1p-149f},
    {"TypedOneEMinus400UnderflowsToZero", 1e-400L, 0.0f},
    {"TypedMinusOneEMinus400KeepsTheSign", -1e-400L, -0.0f},
};

class RoundToFloatCase : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RoundToFloatCase, GivesTheNearestFloatOrAnInfinityOfTheSign) {
    EXPECT_EQ(Bits(fog::RoundToFloat(GetParam().value)), Bits(GetParam().expected));
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Values, RoundToFloatCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundToFloat, NaNStaysNaN) {
    EXPECT_TRUE(std::isnan(fog::RoundToFloat(std::numeric_limits<long double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(fog::RoundToFloat(-std::numeric_limits<long double>::quiet_NaN())));
}

} // namespace
