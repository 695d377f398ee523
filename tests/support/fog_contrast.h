// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How far a colour lies from the fog colour: the contrast the vanishing rule (fog::Vanished)
// weighs, as the tests work it out. Plain C++, for the tests without a display too.

#include "fog/fog_factor.h"
#include "fog/fog_values.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// The largest difference between `color` and the fog colour in any channel, 0..1.
inline double Contrast(const fog::Rgb01& color, const fog::TFogColor& fogColor) {
    const fog::Rgb01 fogRgb = {fogColor.red, fogColor.green, fogColor.blue};
    double largest = 0.0;
    for (std::size_t i = 0; i < color.size(); ++i)
        largest = std::max(largest, std::abs(color[i] - fogRgb[i]));
    return largest;
}
