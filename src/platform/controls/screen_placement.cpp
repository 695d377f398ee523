// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

// One axis: past the far edge moves back, and the near edge wins over the far one.
int KeptOnAxis(int start, int length, int areaStart, int areaLength) {
    // With start 1800, length 300 and an area from 0 to 1920, the overhang is 180 and start
    // becomes 1620. A length of 2000 gives start -80, which the last line lifts to 0.
    const int pastFarEdge = start + length - (areaStart + areaLength);
    if (pastFarEdge > 0)
        start -= pastFarEdge;
    return std::max(start, areaStart);
}

} // namespace

QPoint KeptOnScreen(const QRect& frame, const QRect& available) {
    // With no area to fit into, the laid-out corner stands.
    if (available.isEmpty())
        return frame.topLeft();
    return {KeptOnAxis(frame.x(), frame.width(), available.x(), available.width()),
            KeptOnAxis(frame.y(), frame.height(), available.y(), available.height())};
}

void PlaceOnScreen(QWidget& window, QPoint laidOut, QSize outerSize) {
    QScreen* screen = QGuiApplication::screenAt(laidOut);
    // A corner that lies on no screen is judged against the primary one.
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    // The larger value counts in width and in height separately.
    const QSize frame = window.frameGeometry().size().expandedTo(outerSize);
    window.move(screen != nullptr ? KeptOnScreen(QRect(laidOut, frame), screen->availableGeometry())
                                  : laidOut);
}

} // namespace platform
