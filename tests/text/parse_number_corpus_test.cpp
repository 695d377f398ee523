// SPDX-License-Identifier: GPL-3.0-or-later
// Replays the fuzzer's saved corpus through the fuzzer's check, so every ./test.sh run holds
// ParseNumber to the same independent description without needing clang.

#include "parse_number_check.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ParseNumberCorpus, EverySavedInputAgreesWithTheDescription) {
    text::SetDecimalSeparator(',');
    int accepted = 0;
    int rejected = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BRUMALIS_FUZZ_CORPUS)) {
        const std::string input = Contents(entry.path());
        EXPECT_EQ(parse_number_check::Check(input), "") << entry.path().filename();
        try {
            text::ParseNumber(input);
            ++accepted;
        } catch (const text::ConversionError&) {
            ++rejected;
        }
    }
    // A corpus of only one kind would leave half of the check unexercised.
    EXPECT_GE(accepted, 10);
    EXPECT_GE(rejected, 10);
}

// The check is only as good as its description; these pin the parts a regular expression gets
// wrong most easily, so that a loose pattern cannot pass the corpus unnoticed.
struct Verdict {
    const char* name;
    const char* text;
    bool valid;
};

const Verdict kVerdicts[] = {
    {"CommaAlone", ",", true},
    {"EverythingOptionalButTheComma", "-,e-", true},
    {"SpacesSignTrailingComma", " +5, ", true},
    {"SignAlone", "-", false},
    {"ExponentWithoutMantissa", "e1", false},
    {"TwoCommas", "1,,", false},
    {"SpaceBeforeExponent", "1 e1", false},
    {"Exponent499AfterZero", "1e0499", true},
    {"Exponent500", "1e500", true},
    {"Exponent4999Overflows", "1e4999", false},
    {"Exponent5000", "1e5000", false},
    {"ZeroTimes4999", "0e4999", true},
    {"ZeroTimes5000", "0e5000", false},
    {"NegativeExponent4999", "1e-4999", true},
    {"Exponent4932", "1e4932", true},
    {"Exponent4933", "1e4933", false},
};

class CheckOfTheDescription : public ::testing::TestWithParam<Verdict> {};

TEST_P(CheckOfTheDescription, ClassifiesLikeTheRules) {
    const Verdict v = GetParam();
    parse_number_check::Match form;
    const std::string_view text(v.text);
    const bool formMatches =
        std::regex_match(text.begin(), text.end(), form, parse_number_check::AcceptedForm());
    const bool valid = formMatches &&
                       std::regex_match(parse_number_check::Group(form, 6),
                                        parse_number_check::ExponentDigitsWithin500()) &&
                       std::isfinite(parse_number_check::LibraryValue(form));
    EXPECT_EQ(valid, v.valid) << "'" << v.text << "'";
}

INSTANTIATE_TEST_SUITE_P(Rules, CheckOfTheDescription, ::testing::ValuesIn(kVerdicts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
