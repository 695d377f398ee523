// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the GLX program's window stands, whether it covers the program's render panel, and
// where the pointer can rest clear of both programs' windows.

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <array>
#include <optional>

namespace bench {

// The GLX program puts its 440 x 440 window in the screen's bottom-right corner, counted in
// the screen's device pixels, as a rectangle in Qt's pixels, which are `scale`
// device pixels each.
inline QRectF GlxWindowIn(const QRect& screen, qreal scale) {
    constexpr int kSide = 440;
    const QRectF device(QPointF(screen.topLeft()) * scale, QSizeF(screen.size()) * scale);
    const QRectF glx(device.right() - kSide, device.bottom() - kSide, kSide, kSide);
    return {glx.topLeft() / scale, glx.size() / scale};
}

// Whether that window covers the panel; Qt gives `screen` and `panel` in its own
// pixels.
inline bool GlxWindowCoversPanel(const QRect& screen, qreal scale, const QRect& panel) {
    const QRectF glx = GlxWindowIn(screen, scale);
    const QRectF glxDevice(glx.topLeft() * scale, glx.size() * scale);
    const QRectF panelDevice(QPointF(panel.topLeft()) * scale, QSizeF(panel.size()) * scale);
    return glxDevice.intersects(panelDevice);
}

// A screen corner whose pointer image stays clear of the main window (`mainWindow`, its frame
// included) and of the GLX program's window, all in Qt's pixels; none where every
// corner is near one of them. An X server without a cursor plane (Xvfb, most VNC servers)
// draws the pointer into the screen's pixels: a window that shows a frame under it has the
// pointer taken off and drawn again around every frame, a cost the other window would not
// pay. Cursor images are at most 64 pixels on a side about their hot spot.
inline std::optional<QPoint> PointerRestClearOf(const QRect& screen, qreal scale,
                                                const QRect& mainWindow) {
    constexpr qreal kReach = 64;
    const QRectF glx = GlxWindowIn(screen, scale);
    const std::array corners{screen.topLeft(), screen.topRight(), screen.bottomLeft(),
                             screen.bottomRight()};
    for (const QPoint& corner : corners) {
        const QRectF reach(QPointF(corner) - QPointF(kReach, kReach),
                           QSizeF(2 * kReach, 2 * kReach));
        if (!reach.intersects(QRectF(mainWindow)) && !reach.intersects(glx))
            return corner;
    }
    return std::nullopt;
}

} // namespace bench
