// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/float_value.h"

#include <cmath>
#include <limits>

namespace fog {

float RoundToFloat(long double value) {
    constexpr float kMax = std::numeric_limits<float>::max();
    // Halfway between the largest float and 2^128, the next power of two: from here on,
    // rounding to nearest leaves the float range (a tie goes to 2^128, as the largest
    // float is odd).
    constexpr long double kOverflow = static_cast<long double>(kMax) + 0x1p103L;
    const float sign = std::signbit(value) ? -1.0f : 1.0f;
    const long double magnitude = std::fabs(value);
    if (magnitude >= kOverflow)
        return sign * std::numeric_limits<float>::infinity();
    if (magnitude > kMax)
        return sign * kMax;
    return static_cast<float>(value);
}

} // namespace fog
