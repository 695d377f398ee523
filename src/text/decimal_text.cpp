// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/decimal_text.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale>

namespace text {

namespace {

// -1 until the separator is first needed or set.
constexpr int kSeparatorNotChosen = -1;
std::atomic<int> chosenSeparator{kSeparatorNotChosen};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A locale whose decimal point is not one plain character (or would clash with the grammar)
// gets '.', the same as an unavailable locale.
bool UsableSeparator(char c) {
    return c > ' ' && c < 127 && !IsDigit(c) && c != '+' && c != '-' && c != 'e' && c != 'E';
}

char LocaleDecimalPoint() {
    try {
        const char point = std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
        if (UsableSeparator(point)) {
            return point;
        }
    } catch (const std::runtime_error&) {
        // The environment names a locale this system does not have.
    }
    return '.';
}

// Values from 10^4933 up are certainly infinite, values below 10^-4951 certainly zero: the largest
// long double is about 1.19e4932 and the smallest denormal about 3.65e-4951.
constexpr std::int64_t kFirstOverflowingPowerOfTen = 4933;
constexpr std::int64_t kUnderflowingPowerOfTen = -4951;

} // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error("'" + std::string(text) + "' is not a valid floating point value") {}

void SetDecimalSeparator(char separator) {
    chosenSeparator.store(static_cast<unsigned char>(separator));
}

char DecimalSeparator() {
    int separator = chosenSeparator.load();
    if (separator == kSeparatorNotChosen) {
        // A concurrent SetDecimalSeparator wins over the locale.
        chosenSeparator.compare_exchange_strong(separator,
                                                static_cast<unsigned char>(LocaleDecimalPoint()));
        separator = chosenSeparator.load();
    }
    return static_cast<char>(separator);
}

std::string FormatNumber(long double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0) {
        return "0";
    }

    // std::to_chars rounds correctly and, unlike printf, ignores the C locale (Qt sets it from
    // the environment). The result looks like "-1.23450000000000e-05".
    std::array<char, 40> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, 14);
    std::string_view rounded(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));

    const bool negative = rounded.front() == '-';
    if (negative) {
        rounded.remove_prefix(1);
    }
    std::string digits(1, rounded[0]);
    digits.append(rounded.substr(2, 14));
    digits.erase(digits.find_last_not_of('0') + 1); // the first digit is never 0

    const std::size_t exponentMark = rounded.find('e');
    const bool negativeExponent = rounded[exponentMark + 1] == '-';
    int exponent = 0;
    std::from_chars(rounded.data() + exponentMark + 2, rounded.data() + rounded.size(), exponent);
    if (negativeExponent) {
        exponent = -exponent;
    }

    const char separator = DecimalSeparator();
    std::string text = negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(exponent);
    } else if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits;
            text.append(integerDigits - digits.size(), '0');
        } else {
            text.append(digits, 0, integerDigits);
            text += separator;
            text.append(digits, integerDigits);
        }
    } else {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

long double ParseNumber(std::string_view text) {
    const char separator = DecimalSeparator();
    std::size_t at = 0;
    const auto skip = [&](auto accepts) {
        const std::size_t from = at;
        while (at < text.size() && accepts(text[at])) {
            ++at;
        }
        return text.substr(from, at - from);
    };
    const auto isSpace = [](char c) { return c == ' '; };
    const auto isSign = [&] { return at < text.size() && (text[at] == '+' || text[at] == '-'); };

    skip(isSpace);
    const bool negative = isSign() && text[at] == '-';
    if (isSign()) {
        ++at;
    }
    const std::string_view integerDigits = skip(IsDigit);
    std::string_view fractionDigits;
    const bool hasSeparator = at < text.size() && text[at] == separator;
    if (hasSeparator) {
        ++at;
        fractionDigits = skip(IsDigit);
    }
    if (integerDigits.empty() && !hasSeparator) {
        throw ConversionError(text);
    }

    // Never more than 4999, so the arithmetic below cannot overflow.
    std::int64_t exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativeExponent = isSign() && text[at] == '-';
        if (isSign()) {
            ++at;
        }
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            if (exponent >= 500) {
                throw ConversionError(text);
            }
            exponent = exponent * 10 + (text[at] - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    skip(isSpace);
    if (at != text.size()) {
        throw ConversionError(text);
    }

    // From here on the value is the integer in `digits` times 10^powerOfTen, without zeros at
    // either end, so the library sees neither a separator nor the C locale's idea of one.
    std::string digits;
    digits.reserve(integerDigits.size() + fractionDigits.size() + 8);
    digits.append(integerDigits).append(fractionDigits);
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == std::string::npos) {
        return negative ? -0.0L : 0.0L;
    }
    const std::size_t lastSignificant = digits.find_last_not_of('0');
    const auto trailingZeros = static_cast<std::int64_t>(digits.size() - 1 - lastSignificant);
    digits.erase(lastSignificant + 1);
    digits.erase(0, firstSignificant);
    const std::int64_t powerOfTen =
        exponent - static_cast<std::int64_t>(fractionDigits.size()) + trailingZeros;

    // The value lies in [10^(order - 1), 10^order).
    const std::int64_t order = powerOfTen + static_cast<std::int64_t>(digits.size());
    if (order - 1 >= kFirstOverflowingPowerOfTen) {
        throw ConversionError(text);
    }
    if (order <= kUnderflowingPowerOfTen) {
        return negative ? -0.0L : 0.0L;
    }

    digits += 'e';
    digits += std::to_string(powerOfTen);
    char* end = nullptr;
    const long double magnitude = std::strtold(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size() || std::isinf(magnitude)) {
        throw ConversionError(text);
    }
    return negative ? -magnitude : magnitude;
}

} // namespace text
