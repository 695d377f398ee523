// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of FormatNumber and ParseNumber with the separator ',' that the program uses, and with
// '.' to show that the separator is really the one set.

#include "text/decimal_text.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace {

using Limits = std::numeric_limits<long double>;

// The separator is shared by the whole process, so it is set again before each test and no test
// depends on what an earlier one left behind.
class CommaSeparator : public ::testing::Test {
protected:
    void SetUp() override { text::SetDecimalSeparator(','); }
};

// Equal including the sign of zero.
::testing::AssertionResult SameValue(long double actual, long double expected) {
    // 0.0 == -0.0 holds, so only the sign bits tell the two zeros apart. A NaN equals nothing, so
    // this cannot be used to expect one.
    if (actual == expected && std::signbit(actual) == std::signbit(expected)) {
        return ::testing::AssertionSuccess();
    }
    // FormatNumber writes -0.0 as "0", so without the added word a wrong zero would read "got 0,
    // expected 0".
    return ::testing::AssertionFailure()
           << "got " << text::FormatNumber(actual) << (std::signbit(actual) ? " (negative)" : "")
           << ", expected " << text::FormatNumber(expected);
}

struct ParseCase {
    const char* name;
    // A std::string rather than a C string, so that the cases with a NUL character keep what
    // follows it.
    std::string text;
    std::optional<long double> value; // none: the text is invalid
};

const std::optional<long double> kInvalid;

std::string Repeat(char c, std::size_t count) {
    return std::string(count, c);
}

// The limits are those of a long double with a 64-bit mantissa. An exponent stops taking digits
// once it is 500 or more: 4999 is still read whole (4, 49, 499, 4999), but 5000 stops at 500 and
// the last 0 is left over, which makes the text invalid even for a zero mantissa. At the lower end
// the smallest denormal is about 3.6e-4951, so 2e-4951, more than half of it, rounds up to it, and
// 1e-4951 rounds to zero.
const ParseCase kParseCases[] = {
    // Spaces, and only character 32.
    {"Bare", "3", 3.0L},
    {"SpacesAround", " 3 ", 3.0L},
    {"SpaceAfter", "3 ", 3.0L},
    {"SpaceBefore", " 3", 3.0L},
    {"ManySpaces", "     -2,5     ", -2.5L},
    {"TabAfter", "3\t", kInvalid},
    {"TabBefore", "\t3", kInvalid},
    {"NewlineAfter", "3\n", kInvalid},
    {"CarriageReturnAfter", "3\r", kInvalid},
    {"NoBreakSpaceUtf8", std::string("\xC2\xA0") + "3", kInvalid},
    {"NoBreakSpaceLatin1", "3\xA0", kInvalid},
    {"NulAfter", std::string{'3', '\0'}, kInvalid},
    {"NulInside", std::string{'1', '\0', '2'}, kInvalid},
    {"SpaceInsideDigits", "1 2", kInvalid},
    {"SpaceAfterSign", "- 1", kInvalid},
    {"SpaceBeforeExponent", "3 e1", kInvalid},
    {"SpaceInsideExponent", "3e 1", kInvalid},
    {"Empty", "", kInvalid},
    {"SpaceOnly", " ", kInvalid},
    {"SpacesOnly", "    ", kInvalid},

    // Sign.
    {"Plus", "+3", 3.0L},
    {"Minus", "-3", -3.0L},
    {"MinusAlone", "-", kInvalid},
    {"PlusAlone", "+", kInvalid},
    {"MinusWithSpaces", " - ", kInvalid},
    {"TwoSigns", "+-3", kInvalid},
    {"TwoMinus", "--3", kInvalid},
    {"SignAfterDigits", "3-", kInvalid},
    {"MinusZero", "-0", -0.0L},

    // Mantissa: digits with at most one ',' anywhere.
    {"Comma", "2,5", 2.5L},
    {"Point", "2.5", kInvalid},
    {"CommaAlone", ",", 0.0L},
    {"MinusCommaAlone", "-,", -0.0L},
    {"PlusCommaAlone", "+,", 0.0L},
    {"TrailingComma", "5,", 5.0L},
    {"LeadingComma", ",5", 0.5L},
    {"TwoCommas", "1,2,3", kInvalid},
    {"CommaComma", ",,", kInvalid},
    {"ThousandsPoint", "1.000,5", kInvalid},
    {"ThousandsComma", "1,000,5", kInvalid},
    {"Letters", "12abc", kInvalid},
    {"Hex", "0x10", kInvalid},
    {"InfinityWord", "INF", kInvalid},
    {"NanWord", "NAN", kInvalid},
    {"LeadingZeros", "007", 7.0L},
    {"ZerosOnly", "000,000", 0.0L},
    {"ThirtyFive", "0,35", 0.35L},
    {"OneTenth", "0,1", 0.1L},
    {"ManyFractionDigits", "123456789,123456789", 123456789.123456789L},
    {"BeyondSixtyFourBits", "123456789012345678901234567890", 123456789012345678901234567890.0L},
    {"TenThousandDigitsOfZero", Repeat('0', 10000) + "1", 1.0L},
    {"HundredThousandDigits", Repeat('1', 100000), kInvalid},

    // Exponent: mark, optional sign, digits that may be missing.
    {"ExponentLower", "3e1", 30.0L},
    {"ExponentUpper", "3E1", 30.0L},
    {"ExponentNegative", "3E-1", 0.3L},
    {"ExponentPlus", "3e+2", 300.0L},
    {"ExponentNoDigits", "3e", 3.0L},
    {"ExponentUpperNoDigits", "3E ", 3.0L},
    {"ExponentPlusNoDigits", "3e+", 3.0L},
    {"ExponentMinusNoDigits", "3e-", 3.0L},
    {"CommaWithExponent", ",e1", 0.0L},
    {"TrailingCommaWithExponent", "5,e1", 50.0L},
    {"LeadingCommaWithExponent", ",5e1", 5.0L},
    {"MinusCommaEmptyExponent", "-,e-", -0.0L},
    {"ExponentWithoutMantissa", "e5", kInvalid},
    {"SignedExponentWithoutMantissa", "-e5", kInvalid},
    {"MarkAlone", "E", kInvalid},
    {"CommaInExponent", "3e1,5", kInvalid},
    {"TwoExponents", "3e1e1", kInvalid},
    {"TwoMarks", "3ee1", kInvalid},
    {"TwoExponentSigns", "3e+-1", kInvalid},
    {"FractionShiftedByExponent", "1234,5e-2", 12.345L},

    // Exponent digits are read until the exponent reaches 500.
    {"Exponent499", "1e499", 1e499L},
    {"Exponent500", "1e500", 1e500L},
    {"Exponent4999Overflows", "1e4999", kInvalid},
    {"Exponent5000", "1e5000", kInvalid},
    {"Exponent50000", "1e50000", kInvalid},
    {"ExponentLeadingZeros", "1e0000000499", 1e499L},
    {"NegativeExponentLeadingZeros", "1e-0000000499", 1e-499L},
    {"FiveDigitExponentAfterZeros", "1e000012345", kInvalid},
    {"NegativeExponent5000", "1e-5000", kInvalid},
    {"ZeroWithExponent5000", "0e5000", kInvalid},
    {"ZeroWithExponent4999", "0e4999", 0.0L},
    {"NegativeExponent4999Underflows", "1e-4999", 0.0L},
    {"FractionDigitsOffsetExponent", "," + Repeat('0', 4999) + "1e4999", 0.1L},
    {"IntegerDigitsOffsetExponent", "1" + Repeat('0', 5000) + "e-4999", 10.0L},

    // The range of long double: overflow is invalid, underflow gives zero or a denormal.
    {"Exponent400", "1e400", 1e400L},
    {"Exponent4932", "1e4932", 1e4932L},
    {"Exponent4933", "1e4933", kInvalid},
    {"NegativeExponent4933", "-1e4933", kInvalid},
    {"OverflowThroughDigits", "10000e4929", kInvalid},
    {"LargeThroughFraction", "0,0001e4936", 1e4932L},
    {"Largest", "1,18973149535723176502e4932", Limits::max()},
    {"JustBelowOverflow", "1,189731495357231765053e4932", Limits::max()},
    {"JustAboveOverflow", "1,189731495357231765054e4932", kInvalid},
    {"Denormal", "1e-4950", 1e-4950L},
    {"RoundsToSmallestDenormal", "2e-4951", Limits::denorm_min()},
    {"NegativeSmallestDenormal", "-2e-4951", -Limits::denorm_min()},
    {"RoundsToZero", "1e-4951", 0.0L},
    {"NegativeRoundsToNegativeZero", "-1e-4951", -0.0L},
};

// Takes SetUp from CommaSeparator and the parameter from gtest, so each row of the table is read
// with ',' as the separator.
class ParseNumberCase : public CommaSeparator, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseNumberCase, GivesValueOrRejects) {
    const ParseCase& c = GetParam();
    // Asks whether a value is there, not whether it is non-zero: a row that expects 0.0L takes
    // this branch too.
    if (c.value) {
        EXPECT_TRUE(SameValue(text::ParseNumber(c.text), *c.value));
    } else {
        // Another type of exception fails the case as well, so a stray error from the standard
        // library does not pass for a rejection.
        EXPECT_THROW(text::ParseNumber(c.text), text::ConversionError);
    }
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// characters gtest accepts, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Grammar, ParseNumberCase, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Catching std::runtime_error and then casting checks two things at once: that callers who know
// only the base class can catch the error, and that it really is a ConversionError.
TEST_F(CommaSeparator, ConversionErrorQuotesTheText) {
    try {
        text::ParseNumber("1.5");
        FAIL() << "'1.5' was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(dynamic_cast<const text::ConversionError*>(&error), nullptr);
        EXPECT_NE(std::string(error.what()).find("'1.5'"), std::string::npos) << error.what();
    }
}

struct FormatCase {
    const char* name;
    long double value;
    const char* text;
};

// The rows fix the layout: at most 15 significant digits, halves to even, and plain notation from
// 0,0001 up to below 1E15. The notation is chosen after rounding: 999999999999999.6 rounds to
// sixteen digits and becomes 1E15, while 999999999999999.4 stays plain. The sign is dropped for
// zero and NaN but kept for infinity.
const FormatCase kFormatCases[] = {
    {"ThirtyFive", 0.35L, "0,35"},
    {"Ten", 10.0L, "10"},
    {"MinusTwoAndAHalf", -2.5L, "-2,5"},
    {"FiveHundredths", 0.05L, "0,05"},
    {"Half", 0.5L, "0,5"},
    {"One", 1.0L, "1"},
    {"Zero", 0.0L, "0"},
    {"NegativeZero", -0.0L, "0"},
    {"WidenedFloat", static_cast<long double>(0.35f), "0,349999994039536"},
    {"OneThird", 1.0L / 3, "0,333333333333333"},
    {"TwoThirdsRoundsUp", 2.0L / 3, "0,666666666666667"},
    {"HalfwayRoundsToEvenDown", 12345678901234.25L, "12345678901234,2"},
    {"HalfwayRoundsToEvenUp", 12345678901234.75L, "12345678901234,8"},
    {"IntegerZerosKept", 1e14L, "100000000000000"},
    {"FifteenNines", 999999999999999.0L, "999999999999999"},
    {"RoundsDownBelowTenToFifteen", 999999999999999.4L, "999999999999999"},
    {"RoundsUpToTenToFifteen", 999999999999999.6L, "1E15"},
    {"TenToFifteen", 1e15L, "1E15"},
    {"LargeWithDigits", 123456789012345678.0L, "1,23456789012346E17"},
    {"NegativeLarge", -2.5e20L, "-2,5E20"},
    {"SmallestPlain", 0.0001L, "0,0001"},
    {"RoundsUpToSmallestPlain", 0.00009999999999999999L, "0,0001"},
    {"NegativeSmallPlain", -0.00123L, "-0,00123"},
    {"BelowPlain", 0.000099999L, "9,9999E-5"},
    {"SmallScientific", 1.5e-5L, "1,5E-5"},
    {"HundredDigitExponent", 1e100L, "1E100"},
    {"NegativeHundredDigitExponent", -1e-100L, "-1E-100"},
    {"Largest", Limits::max(), "1,18973149535723E4932"},
    {"SmallestDenormal", Limits::denorm_min(), "3,64519953188247E-4951"},
    {"NotANumber", Limits::quiet_NaN(), "NAN"},
    {"NegativeNotANumber", -Limits::quiet_NaN(), "NAN"},
    {"Infinity", Limits::infinity(), "INF"},
    {"NegativeInfinity", -Limits::infinity(), "-INF"},
};

class FormatNumberCase : public CommaSeparator, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatNumberCase, WritesShortestText) {
    EXPECT_EQ(text::FormatNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Layout, FormatNumberCase, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel shows spinner positions divided by 10 and slider positions divided by 100.
std::string FixedPointText(int numerator, int denominator, int fractionWidth) {
    // The sign is written apart, because / and % on a negative number would put a minus in both
    // parts, or lose it from the whole part: -5 / 10 is 0.
    const int magnitude = std::abs(numerator);
    std::string text = numerator < 0 ? "-" : "";
    text += std::to_string(magnitude / denominator);
    std::string fraction = std::to_string(magnitude % denominator);
    // Restores the zeros that to_string drops: 5 of 100 gives "5", padded to "05", so the text is
    // 0,05 and not 0,5. The denominator must be 10 to the power of fractionWidth, or the
    // subtraction could wrap around.
    fraction.insert(0, static_cast<std::size_t>(fractionWidth) - fraction.size(), '0');
    // 50 of 100 gives "50" and then "5". For a whole number nothing is left, and the separator is
    // left out as well.
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (!fraction.empty()) {
        text += ',' + fraction;
    }
    return text;
}

// The expected text is built from integers alone, so it shows whether the binary error of a
// quotient such as 1 / 10 ever reaches the output.
TEST_F(CommaSeparator, TenthsAreShownWithAtMostOneDigit) {
    for (int p = -1000; p <= 1000; ++p) {
        EXPECT_EQ(text::FormatNumber(static_cast<long double>(p) / 10), FixedPointText(p, 10, 1))
            << "p = " << p;
    }
}

TEST_F(CommaSeparator, HundredthsAreShownWithAtMostTwoDigits) {
    for (int p = 0; p <= 100; ++p) {
        EXPECT_EQ(text::FormatNumber(static_cast<long double>(p) / 100), FixedPointText(p, 100, 2))
            << "p = " << p;
    }
}

// A number with up to 15 significant digits, written canonically and in a freely chosen
// equivalent way.
struct Written {
    // The text FormatNumber must give back, character for character.
    std::string canonical;
    // The same value with optional spaces, plus sign, zeros, and another place for the separator.
    std::string variant;
};

// Digits d with n = |d| significant digits, scaled so that the value lies in
// [10^(order - 1), 10^order).
Written Write(bool negative, const std::string& digits, int order, std::mt19937& random) {
    // The value is 0,digits times 10^order, so a positive order counts the digits before the
    // separator. The examples below use the digits 125.
    const int n = static_cast<int>(digits.size());
    const std::string sign = negative ? "-" : "";
    std::string canonical = sign;
    // The same bounds as FormatNumber's plain range: order -3 still gives 0,000125, and order -4
    // gives 1,25E-5. The exponent is order - 1 because one digit stands before the separator.
    if (order > 15 || order < -3) {
        canonical += digits.substr(0, 1);
        if (n > 1) {
            canonical += ',' + digits.substr(1);
        }
        canonical += 'E' + std::to_string(order - 1);
    } else if (order >= n) {
        // A whole number, filled up with zeros: order 5 gives 12500.
        canonical += digits + std::string(static_cast<std::size_t>(order - n), '0');
    } else if (order > 0) {
        // The separator falls between the digits: order 2 gives 12,5.
        canonical += digits.substr(0, static_cast<std::size_t>(order)) + ',' +
                     digits.substr(static_cast<std::size_t>(order));
    } else {
        // Here order is from -3 to 0, and each step below 0 adds a zero after the separator: order
        // -1 gives 0,0125.
        canonical += "0," + std::string(static_cast<std::size_t>(-order), '0') + digits;
    }

    // A number from 0 to below - 1.
    const auto pick = [&](int below) { return static_cast<int>(random() % below); };
    std::string variant = std::string(static_cast<std::size_t>(pick(3)), ' ');
    // A plus may be left out, a minus may not, so only positive numbers have a choice here.
    variant += negative ? "-" : (pick(2) ? "+" : "");
    variant += std::string(static_cast<std::size_t>(pick(3)), '0');
    // Put the separator somewhere in or around the digits and let the exponent make up for it.
    const int separatorAt = pick(n + 1);
    // separatorAt runs from 0 to n, so the separator may also come before the first digit or after
    // the last. The zeros added at the end do not change the value.
    variant += digits.substr(0, static_cast<std::size_t>(separatorAt)) + ',' +
               digits.substr(static_cast<std::size_t>(separatorAt)) +
               std::string(static_cast<std::size_t>(pick(3)), '0');
    // Order 2 with the separator in front gives ",125e2", and with it behind gives "125,e-1"; both
    // are 12,5.
    const int exponent = order - separatorAt;
    // to_string already writes the minus of a negative exponent, so a plus is offered only from 0
    // upwards.
    variant += (pick(2) ? 'e' : 'E') + std::string(exponent >= 0 && pick(2) ? "+" : "") +
               std::to_string(exponent);
    variant += std::string(static_cast<std::size_t>(pick(3)), ' ');
    return {canonical, variant};
}

std::string RandomDigits(std::mt19937& random) {
    // From 1 to 15 digits, as FormatNumber writes no more than 15 and a longer text could not come
    // back unchanged.
    const int count = 1 + static_cast<int>(random() % 15);
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + random() % 10);
    }
    // No zero at either end, or the text would not be canonical.
    digits.front() = static_cast<char>('1' + random() % 9);
    // With a single digit this overwrites the one set just before, which still leaves it non-zero.
    digits.back() = static_cast<char>('1' + random() % 9);
    return digits;
}

class RoundTrip : public CommaSeparator {
protected:
    // Both bounds are included. They are orders as Write takes them, one more than the exponent in
    // scientific notation.
    void ExpectRoundTrips(int lowestOrder, int highestOrder) {
        // A fixed seed, so a failure comes back when the same test program runs again.
        std::mt19937 random(20240607);
        std::uniform_int_distribution<int> order(lowestOrder, highestOrder);
        for (int i = 0; i < 20000; ++i) {
            const Written w = Write(random() % 2 == 0, RandomDigits(random), order(random), random);
            // Checks reading and writing together; the tables above check each alone, so an error
            // in one that the other undoes would show there.
            EXPECT_EQ(text::FormatNumber(text::ParseNumber(w.canonical)), w.canonical);
            EXPECT_EQ(text::FormatNumber(text::ParseNumber(w.variant)), w.canonical) << "from " << w.variant;
        }
    }
};

TEST_F(RoundTrip, PlainTextsComeBackCanonical) {
    // Exactly the orders for which Write uses no exponent.
    ExpectRoundTrips(-3, 15);
}

// Orders outside the plain range, kept away from the denormals (which lose digits) and from
// the overflow.
TEST_F(RoundTrip, ScientificTextsComeBackCanonical) {
    // The lowest values are about 1E-4931, still above the smallest normal number, near 3,4E-4932.
    ExpectRoundTrips(-4930, -4);
    // The highest values stay below 1E4932, and the largest long double is about 1,19E4932. A
    // variant's exponent is at most 4932 here, and no lower than -4945 above, so it is read whole.
    ExpectRoundTrips(16, 4932);
}

class PointSeparator : public ::testing::Test {
protected:
    void SetUp() override { text::SetDecimalSeparator('.'); }
    // Puts back the separator the program uses, since the setting outlasts the test.
    void TearDown() override { text::SetDecimalSeparator(','); }
};

TEST_F(PointSeparator, IsTheOnlyOneReadOrWritten) {
    EXPECT_EQ(text::DecimalSeparator(), '.');
    EXPECT_TRUE(SameValue(text::ParseNumber("2.5"), 2.5L));
    // The separator alone counts as a mantissa of zero, and the minus survives as the sign of that
    // zero.
    EXPECT_TRUE(SameValue(text::ParseNumber("-.e1"), -0.0L));
    EXPECT_TRUE(SameValue(text::ParseNumber(".5E1"), 5.0L));
    // Setting '.' replaces ',' rather than adding to it, so a comma is now an invalid character,
    // even alone.
    EXPECT_THROW(text::ParseNumber("2,5"), text::ConversionError);
    EXPECT_THROW(text::ParseNumber(","), text::ConversionError);
    EXPECT_EQ(text::FormatNumber(2.5L), "2.5");
    EXPECT_EQ(text::FormatNumber(1.5e-5L), "1.5E-5");

    // Changed in the middle of the test to show that the next call already follows the new
    // setting.
    text::SetDecimalSeparator(',');
    EXPECT_EQ(text::DecimalSeparator(), ',');
    EXPECT_EQ(text::FormatNumber(2.5L), "2,5");
}

} // namespace
