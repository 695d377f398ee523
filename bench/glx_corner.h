// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the GLX program's window stands, and whether it covers the program's render panel.

#include <QRect>
#include <QRectF>

namespace bench {

// The GLX program puts its 440 x 440 window in the screen's bottom-right corner, counted in
// the screen's device pixels; Qt gives `screen` and `panel` in its own pixels, which
// are `scale` device pixels each.
inline bool GlxWindowCoversPanel(const QRect& screen, qreal scale, const QRect& panel) {
    constexpr int kSide = 440;
    const QRectF device(QPointF(screen.topLeft()) * scale, QSizeF(screen.size()) * scale);
    const QRectF glx(device.right() - kSide, device.bottom() - kSide, kSide, kSide);
    const QRectF panelDevice(QPointF(panel.topLeft()) * scale, QSizeF(panel.size()) * scale);
    return glx.intersects(panelDevice);
}

} // namespace bench
