// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the inspector window holds its shown panes: side by side, stacked or tabbed together,
// each pane in one of its forms, and what client size that takes with the window's own
// chrome (each dock's title bar, the splitters between docks, the tab bar of tabbed ones).
// Plain geometry, in logical pixels, with no window in sight.

#include "inspector/placement.h"

#include <QSize>
#include <span>
#include <vector>

namespace inspector {

enum class Grouping { SideBySide, Stacked, Tabbed };

// A pane's forms, the one it prefers first (Shape::arrangement names the form).
struct PaneForms {
    std::vector<Shape> forms;
};

// What the inspector window draws around and between its panes.
struct PaneChrome {
    int title = 0;     // a dock's title bar
    int separator = 0; // between two docks side by side or stacked
    int tabBar = 0;    // below tabbed docks
};

struct PaneLayout {
    Grouping grouping;
    std::vector<Arrangement> forms; // one for each shown pane, in their order
    QSize least;                    // the window's client area at the least
    QSize most;                     // and past which it is no use growing
};

// Every layout of `panes`, side by side first, then stacked, then tabbed, each grouping with
// the panes' preferred forms first. `panes` must not be empty.
std::vector<PaneLayout> LayoutsOf(std::span<const PaneForms> panes, const PaneChrome& chrome);

// The room each pane gets in a window whose client area is `client`, laid out as `layout`:
// the least each form needs, and what is left over shared out towards each form's most.
std::vector<QSize> PaneSizes(std::span<const PaneForms> panes, const PaneChrome& chrome,
                             const PaneLayout& layout, QSize client);

struct InspectorPlacement {
    Side side;
    PaneLayout layout;
    QRect frame; // the window with its frame
};

// Where the inspector window goes when it is first shown: beside the main window where the
// screen has the most room for one of the layouts of `panes` (PlaceBeside), or over the
// view's side where none fits anywhere.
InspectorPlacement PlaceInspector(const Surroundings& around, std::span<const PaneForms> panes,
                                  const PaneChrome& chrome, int gap = 8);

// The window already on the screen at `frame` takes a new set of panes: it keeps its corner
// and grows, where it must, into the free area beside the main window it lies in (or into
// nothing but its own frame where it lies in none), moving only as far as that area needs.
InspectorPlacement RearrangeInspector(const Surroundings& around, const QRect& frame,
                                      std::span<const PaneForms> panes, const PaneChrome& chrome,
                                      int gap = 8);

} // namespace inspector
