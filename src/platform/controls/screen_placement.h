// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// Where a window whose frame is laid out at `frame` goes on a screen whose free area is
// `available`: where it is when it fits, otherwise moved just enough to lie on it. A frame
// larger than the area keeps its top-left corner, caption and first controls, on the screen.
QPoint KeptOnScreen(const QRect& frame, const QRect& available);

// Moves a window not yet shown to its laid-out frame position `laidOut`, or as near to it as
// the screen there allows. The frame is not known before the window manager draws it, so
// `outerSize`, the laid-out size with frame and title bar, stands in for it.
void PlaceOnScreen(QWidget& window, QPoint laidOut, QSize outerSize);

} // namespace platform
