// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A colour taken apart, as tests compare and name colours: the bytes of a colour value, and
// three bytes as a text.

#include "fog/fog_probe.h"
#include "platform/controls/color_value.h"

#include <QString>
#include <cstdint>

constexpr std::uint8_t RedOf(platform::TColor color) {
    return color & 0xFF;
}
constexpr std::uint8_t GreenOf(platform::TColor color) {
    return (color >> 8) & 0xFF;
}
constexpr std::uint8_t BlueOf(platform::TColor color) {
    return (color >> 16) & 0xFF;
}

// "(105, 105, 0)"
inline QString BytesText(const fog::Bytes& color) {
    return QStringLiteral("(%1, %2, %3)").arg(color[0]).arg(color[1]).arg(color[2]);
}
