// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace platform {

// A colour as the controls hold it: 0x00BBGGRR, or, with the top bit set, a reference to
// the system colour whose index is in the low byte.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor kSystemColorFlag = 0x80000000;
constexpr int COLOR_BTNFACE = 15;
constexpr TColor clBtnFace = kSystemColorFlag | COLOR_BTNFACE;

constexpr bool IsSystemColor(TColor color) {
    return (color & kSystemColorFlag) != 0;
}
constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return TColor{red} | (TColor{green} << 8) | (TColor{blue} << 16);
}

} // namespace platform
