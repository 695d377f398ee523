// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/fog_scales.h"

#include <cmath>
#include <limits>

namespace fog {

int PositionOfDistance(long double distance) {
    // nearbyint rounds in the current mode, which the program never changes from
    // round-to-nearest-even.
    const long double rounded = std::nearbyint(distance * 10.0L);
    if (std::isnan(rounded))
        return 0;
    if (rounded >= static_cast<long double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<long double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

} // namespace fog
