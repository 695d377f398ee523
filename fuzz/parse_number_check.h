// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Judges one ParseNumber call against a description of the accepted form that shares no code
// with the scanner. The libFuzzer target and the corpus replay test both use it, separator ','.

#include "text/decimal_text.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace parse_number_check {

using Match = std::match_results<std::string_view::const_iterator>;

// Groups: 1 sign, 2 integer digits, 3 or 4 fraction digits, 5 exponent sign, 6 exponent digits.
inline const std::regex& AcceptedForm() {
    static const std::regex form(
        R"( *([+-]?)(?:([0-9]+)(?:,([0-9]*))?|,([0-9]*))(?:[eE]([+-]?)([0-9]*))? *)");
    return form;
}

// Digits are read until the exponent reaches 500, and the text ends its exponent there: after
// leading zeros at most three digits, or four when the first three are below 500.
inline const std::regex& ExponentDigitsWithin500() {
    static const std::regex digits(R"(0*(?:[1-9][0-9]{0,2}|[1-4][0-9]{3})?)");
    return digits;
}

// What FormatNumber may write: plain with 1 to 15 integer digits or "0," and no more than three
// zeros before the first significant digit; else one digit before the separator and an exponent.
inline const std::regex& FormattedForm() {
    static const std::regex form(
        R"(-?(?:[1-9][0-9]{0,14}(?:,[0-9]*[1-9])?|0|0,(?!0000)[0-9]*[1-9]))"
        R"(|-?[1-9](?:,[0-9]*[1-9])?E-?[1-9][0-9]*)");
    return form;
}

inline std::string Group(const Match& match, int index) {
    return match[index].matched ? match[index].str() : std::string();
}

// The same number written for the C library's own reader, which is the independent judge of
// value and overflow; its decimal point is whatever the C locale says.
inline long double LibraryValue(const Match& form) {
    std::string text = Group(form, 1) + "0" + Group(form, 2) + std::localeconv()->decimal_point +
                       Group(form, 3) + Group(form, 4) + "0e" + Group(form, 5) + "0" +
                       Group(form, 6);
    return std::strtold(text.c_str(), nullptr);
}

inline std::size_t SignificantDigits(std::string_view formatted) {
    const std::string_view mantissa = formatted.substr(0, formatted.find('E'));
    std::string digits;
    for (const char c : mantissa) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t last = digits.find_last_not_of('0');
    return first == std::string::npos ? 0 : last - first + 1;
}

// A value that ParseNumber accepted must come back unchanged through FormatNumber once it has
// been rounded to the digits that FormatNumber shows.
inline std::string CheckFormatted(long double value) {
    const std::string shown = text::FormatNumber(value);
    if (shown == "-0" || !std::regex_match(shown, FormattedForm()) ||
        SignificantDigits(shown) > 15) {
        return "FormatNumber wrote '" + shown + "'";
    }
    try {
        const std::string again = text::FormatNumber(text::ParseNumber(shown));
        if (again != shown) {
            return "FormatNumber wrote '" + shown + "', which reads back as '" + again + "'";
        }
    } catch (const text::ConversionError&) {
        return "ParseNumber rejected the formatted '" + shown + "'";
    }
    return {};
}

// Empty when ParseNumber agrees with the description, otherwise what went wrong.
inline std::string Check(std::string_view input) {
    std::optional<long double> parsed;
    try {
        parsed = text::ParseNumber(input);
    } catch (const text::ConversionError&) {
    }
    if (parsed && !std::isfinite(*parsed)) {
        return "ParseNumber returned a value that is not finite";
    }

    Match form;
    if (!std::regex_match(input.begin(), input.end(), form, AcceptedForm())) {
        return parsed ? "ParseNumber accepted a text outside the form" : "";
    }
    const std::string exponentDigits = Group(form, 6);
    if (!std::regex_match(exponentDigits, ExponentDigitsWithin500())) {
        return parsed ? "ParseNumber accepted exponent digits after the exponent reached 500" : "";
    }
    const long double expected = LibraryValue(form);
    if (std::isinf(expected)) {
        return parsed ? "ParseNumber accepted a value beyond the long double range" : "";
    }
    if (!parsed) {
        return "ParseNumber rejected a text of the form with a finite value";
    }
    const bool negativeText = Group(form, 1) == "-";
    if (static_cast<bool>(std::signbit(*parsed)) != negativeText) {
        return "the sign of the value differs from the sign of the text";
    }
    if (*parsed != expected || std::signbit(*parsed) != std::signbit(expected)) {
        return "ParseNumber's value differs from the correctly rounded one";
    }
    return CheckFormatted(*parsed);
}

} // namespace parse_number_check
