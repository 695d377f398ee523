// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/system_colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <optional>

namespace platform {

namespace {

struct PaletteEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Windows' system colour indices, each with the palette colour that plays its part here.
constexpr std::array<std::optional<PaletteEntry>, 31> kSystemColors = {{
    PaletteEntry{QPalette::Active, QPalette::Button},          // scroll bar
    PaletteEntry{QPalette::Active, QPalette::Dark},            // desktop
    PaletteEntry{QPalette::Active, QPalette::Highlight},       // active caption
    PaletteEntry{QPalette::Inactive, QPalette::Mid},           // inactive caption
    PaletteEntry{QPalette::Active, QPalette::Window},          // menu
    PaletteEntry{QPalette::Active, QPalette::Base},            // window
    PaletteEntry{QPalette::Active, QPalette::WindowText},      // window frame
    PaletteEntry{QPalette::Active, QPalette::WindowText},      // menu text
    PaletteEntry{QPalette::Active, QPalette::Text},            // window text
    PaletteEntry{QPalette::Active, QPalette::HighlightedText}, // caption text
    PaletteEntry{QPalette::Active, QPalette::Window},          // active border
    PaletteEntry{QPalette::Inactive, QPalette::Window},        // inactive border
    PaletteEntry{QPalette::Active, QPalette::Dark},            // application workspace
    PaletteEntry{QPalette::Active, QPalette::Highlight},       // highlight
    PaletteEntry{QPalette::Active, QPalette::HighlightedText}, // highlight text
    PaletteEntry{QPalette::Active, QPalette::Window},          // button face: dialogs wear it
    PaletteEntry{QPalette::Active, QPalette::Dark},            // button shadow
    PaletteEntry{QPalette::Disabled, QPalette::Text},          // grey text
    PaletteEntry{QPalette::Active, QPalette::ButtonText},      // button text
    PaletteEntry{QPalette::Disabled, QPalette::WindowText},    // inactive caption text
    PaletteEntry{QPalette::Active, QPalette::Light},           // button highlight
    PaletteEntry{QPalette::Active, QPalette::Shadow},          // 3-D dark shadow
    PaletteEntry{QPalette::Active, QPalette::Midlight},        // 3-D light
    PaletteEntry{QPalette::Active, QPalette::ToolTipText},     // info text
    PaletteEntry{QPalette::Active, QPalette::ToolTipBase},     // info background
    std::nullopt,                                              // unused index
    PaletteEntry{QPalette::Active, QPalette::Link},            // hot-tracked item
    PaletteEntry{QPalette::Active, QPalette::Highlight},       // active caption gradient
    PaletteEntry{QPalette::Inactive, QPalette::Mid},           // inactive caption gradient
    PaletteEntry{QPalette::Active, QPalette::Highlight},       // highlighted menu item
    PaletteEntry{QPalette::Active, QPalette::Window},          // menu bar
}};

} // namespace

TColor ResolveColor(TColor color) {
    if (!IsSystemColor(color))
        return color & 0xFFFFFF;
    const std::size_t index = color & 0xFF;
    if (index >= kSystemColors.size() || !kSystemColors[index])
        return clBlack;
    const PaletteEntry entry = *kSystemColors[index];
    return ColorValueOf(QGuiApplication::palette().color(entry.group, entry.role));
}

TColor ColorValueOf(const QColor& color) {
    const QColor rgb = color.toRgb();
    return RGB(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
               static_cast<std::uint8_t>(rgb.blue()));
}

} // namespace platform
