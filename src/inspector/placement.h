// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the curve window goes beside the main window, and in which of its two layouts: plain
// geometry, in the screen's logical coordinates, with no window in sight.

#include <QMargins>
#include <QRect>
#include <QSize>
#include <span>

namespace inspector {

// The chart beside its table (a wide, low window) or above it (a narrow, tall one).
enum class Arrangement { ChartBesideTable, ChartAboveTable };

// What the window's client area can be in one arrangement: never smaller than `least`, and no
// use being larger than `most`.
struct Shape {
    Arrangement arrangement;
    QSize least;
    QSize most;
};

struct Surroundings {
    QRect main;      // the main window with its frame; its view is on the left, its panel right
    QRect available; // the screen's area that panels and docks leave free
    QMargins frame;  // what the window manager draws around a client area
};

enum class Side { Right, Left, Below, Above, OverView };

struct Placement {
    Side side;
    Arrangement arrangement;
    QRect frame; // the window with its frame
};

// Into the free area beside the main window (right, left, below, above) with the most room
// that holds one of `shapes` (tried in order, the first that fits taken) with its frame, `gap`
// away from the main window, on the screen and grown towards the shape's `most` as far as the
// area allows. Where no area holds any, the narrowest at the screen's left edge: over the view's
// side of the main window, not its panel. `shapes` must not be empty.
Placement PlaceBeside(const Surroundings& around, std::span<const Shape> shapes, int gap = 8);

} // namespace inspector
