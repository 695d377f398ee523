// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/frame_difference.h"

#include <algorithm>
#include <cstdlib>

namespace inspector {

// Compares two frames pixel by pixel and records how many differ, by how much at most, and a shade
// for each. Frames of unequal size, or with fewer than four bytes per pixel, return the result
// untouched. The fourth byte is ignored.
FrameDifference CompareFrames(const PixelRows& a, const PixelRows& b) {
    FrameDifference out;
    const std::size_t pixels =
        a.width > 0 && a.height > 0 ? static_cast<std::size_t>(a.width) * a.height : 0;
    if (a.width != b.width || a.height != b.height || a.bytes.size() < pixels * 4 ||
        b.bytes.size() < pixels * 4)
        return out;
    out.largest = 0;
    out.shades.assign(pixels, 0);
    for (std::size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (std::size_t channel = 0; channel < 3; ++channel)
            worst = std::max(worst, std::abs(int{a.bytes[p * 4 + channel]} -
                                             int{b.bytes[p * 4 + channel]}));
        if (worst == 0)
            continue;
        ++out.differing;
        out.largest = std::max(out.largest, worst);
        // Channel differences of 0, 1 and 0 get kStepShade; a difference of 2 or more gets 255.
        out.shades[p] = worst == 1 ? kStepShade : 255;
    }
    return out;
}

} // namespace inspector
