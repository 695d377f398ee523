#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace inspector {

// Where a window of `size` goes beside a main window whose frame is `main`, on a screen whose
// free area is `available`: to its right where that fits, else to its left, else as far right
// as the screen allows; top edges level, kept on the screen.
QPoint PlaceBeside(const QRect& main, const QSize& size, const QRect& available, int gap = 8);

} // namespace inspector
