// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a window goes beside the main window, and in which of the shapes it can take: plain
// geometry, in the screen's logical coordinates, with no window in sight.

#include <QMargins>
#include <QRect>
#include <QSize>
#include <array>
#include <cstddef>
#include <span>

namespace inspector {

// A pane's two forms: wide and low (the chart beside its table, the twin beside the editors)
// or narrow and tall (the chart above its table, the twin above the editors).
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
    QRect frame;           // the window with its frame
    std::size_t shape = 0; // which of the shapes it was given it takes
};

struct Area {
    Side side;
    QRect rect;
};

// The four free strips around the main window, `gap` away from it, each as long as the
// screen.
std::array<Area, 4> FreeAreas(const QRect& main, const QRect& available, int gap);

// Into the free area beside the main window (right, left, below, above) with the most room
// that holds one of `shapes` (tried in order, the first that fits taken) with its frame, `gap`
// away from the main window, on the screen and grown towards the shape's `most` as far as the
// area allows. Where no area holds any, the narrowest (of those, the lowest) at the screen's
// left edge: over the view's side of the main window, not its panel. `shapes` must not be
// empty.
Placement PlaceBeside(const Surroundings& around, std::span<const Shape> shapes, int gap = 8);

} // namespace inspector
