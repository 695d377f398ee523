// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/classic_palette.h"

#include <QStyle>
#include <QStyleFactory>
#include <memory>

namespace platform {

QPalette ClassicPalette() {
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    QPalette palette = windows->standardPalette();
    // A colour the palette only inherits would be filled in from the desktop's palette.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(g, r, palette.brush(g, r));
        }
    return palette;
}

} // namespace platform
