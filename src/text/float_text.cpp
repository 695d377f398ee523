// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/float_text.h"

#include "text/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace text {

// The shortest digits of a float number at most nine, so FormatNumber's rounding to 15 keeps them
// all; non-finite values go there directly.
std::string FloatText(float value) {
    if (!std::isfinite(value))
        return FormatNumber(value);
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return FormatNumber(std::strtold(std::string(digits, end).c_str(), nullptr));
}

} // namespace text
