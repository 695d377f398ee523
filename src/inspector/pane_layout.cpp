// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/pane_layout.h"

#include <algorithm>
#include <numeric>

namespace inspector {

namespace {

// Adds up the panes' sizes for one grouping: along its direction, across it the largest.
QSize Combined(Grouping grouping, const std::vector<QSize>& sizes, const PaneChrome& chrome) {
    // With n panes there are n - 1 gaps between them, so a single pane pays for no separator.
    const int n = static_cast<int>(sizes.size());
    int width = 0;
    int height = 0;
    for (const QSize& size : sizes) {
        switch (grouping) {
        case Grouping::SideBySide:
            width += size.width();
            height = std::max(height, size.height());
            break;
        case Grouping::Stacked:
            width = std::max(width, size.width());
            // Stacked docks each put their title bar into the height, whereas side by side the
            // bars lie in one row and are added once below.
            height += size.height() + chrome.title;
            break;
        case Grouping::Tabbed:
            width = std::max(width, size.width());
            height = std::max(height, size.height());
            break;
        }
    }
    // With a title of 20 and a separator of 4, panes of 300x200 and 400x250 take 704x270 side by
    // side and 400x494 stacked.
    switch (grouping) {
    case Grouping::SideBySide:
        return {width + chrome.separator * (n - 1), height + chrome.title};
    case Grouping::Stacked:
        return {width, height + chrome.separator * (n - 1)};
    case Grouping::Tabbed:
        return {width, height + chrome.title + (n > 1 ? chrome.tabBar : 0)};
    }
    return {width, height};
}

// The result refers into `pane`, which must outlive it. A form the pane does not have falls back
// to its preferred one, so `forms` must hold at least one entry.
const Shape& FormOf(const PaneForms& pane, Arrangement form) {
    for (const Shape& shape : pane.forms)
        if (shape.arrangement == form)
            return shape;
    return pane.forms.front();
}

// `total` shared out along one direction: each its least, the rest in proportion to how much
// more each could use, and what none can use to the last.
std::vector<int> Shared(int total, const std::vector<int>& least, const std::vector<int>& most) {
    std::vector<int> sizes = least;
    const int spare = total - std::accumulate(least.begin(), least.end(), 0);
    // Where the total does not even cover the least sizes, these are returned unreduced and their
    // sum exceeds `total`.
    if (spare <= 0 || sizes.empty())
        return sizes;
    long long wanted = 0;
    for (std::size_t i = 0; i < least.size(); ++i)
        wanted += std::max(0, most[i] - least[i]);
    // A `wanted` of 0 skips the loop, which also keeps the division below from dividing by zero;
    // the whole spare then goes to the last pane.
    int given = 0;
    for (std::size_t i = 0; i < least.size() && wanted > 0; ++i) {
        const long long more = std::max(0, most[i] - least[i]);
        // For a total of 1000, least 200 and 300, most 400 and 900, the spare 500 splits over a
        // wanted 800 into 125 and 375, giving 325 and 675. The cap at `more` matters once the
        // spare exceeds `wanted`.
        const int share = static_cast<int>(std::min<long long>(more, spare * more / wanted));
        sizes[i] += share;
        given += share;
    }
    // Also takes up what the integer division rounded away, so the sizes add up to exactly
    // `total`.
    sizes.back() += spare - given;
    return sizes;
}

QSize Framed(const QSize& client, const QMargins& frame) {
    return client.grownBy(frame);
}

// Compares extents only, not positions; an area with no width or height left holds no real window.
bool Holds(const QRect& area, const QSize& size) {
    return area.width() >= size.width() && area.height() >= size.height();
}

// `high` is the last pixel inside, as QRect::right() gives it, hence the + 1: start 900, length
// 400 in 0 to 1199 becomes 800. If the length exceeds the range, the low edge wins.
int Within(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high + 1 - length));
}

} // namespace

std::vector<PaneLayout> LayoutsOf(std::span<const PaneForms> panes, const PaneChrome& chrome) {
    std::vector<PaneLayout> layouts;
    const std::size_t n = panes.size();
    // For one pane the three groupings would come to the same size, so a single one is enough.
    const std::vector<Grouping> groupings =
        n > 1 ? std::vector{Grouping::SideBySide, Grouping::Stacked, Grouping::Tabbed}
              : std::vector{Grouping::SideBySide};
    for (const Grouping grouping : groupings) {
        // Every choice of forms, counted as an odometer counts: the last pane's turns first.
        std::vector<std::size_t> choice(n, 0);
        // Two panes with 2 and 3 forms run through (0,0), (0,1), (0,2), (1,0) and so on, 6 layouts
        // for each grouping. Callers take the order as preference.
        while (true) {
            PaneLayout layout{grouping, {}, {}, {}};
            std::vector<QSize> least;
            std::vector<QSize> most;
            for (std::size_t i = 0; i < n; ++i) {
                const Shape& shape = panes[i].forms[choice[i]];
                layout.forms.push_back(shape.arrangement);
                least.push_back(shape.least);
                // A form whose most is below its least counts as fixed at its least, so a layout's
                // most never falls below its least.
                most.push_back(shape.most.expandedTo(shape.least));
            }
            layout.least = Combined(grouping, least, chrome);
            layout.most = Combined(grouping, most, chrome);
            layouts.push_back(layout);
            // A pane past its last form goes back to its first and carries to the pane before it;
            // when the carry leaves the first pane, every choice has been seen.
            std::size_t turning = n;
            while (turning > 0 && ++choice[turning - 1] == panes[turning - 1].forms.size())
                choice[--turning] = 0;
            if (turning == 0)
                break;
        }
    }
    return layouts;
}

// `panes` must be those the layout was made from, in the same order, since `layout.forms` is read
// by the same index.
std::vector<QSize> PaneSizes(std::span<const PaneForms> panes, const PaneChrome& chrome,
                             const PaneLayout& layout, QSize client) {
    const std::size_t n = panes.size();
    std::vector<int> leastWidths, mostWidths, leastHeights, mostHeights;
    for (std::size_t i = 0; i < n; ++i) {
        const Shape& shape = FormOf(panes[i], layout.forms[i]);
        leastWidths.push_back(shape.least.width());
        mostWidths.push_back(shape.most.width());
        leastHeights.push_back(shape.least.height());
        mostHeights.push_back(shape.most.height());
    }
    const int separators = chrome.separator * static_cast<int>(n - 1);
    std::vector<QSize> sizes;
    switch (layout.grouping) {
    case Grouping::SideBySide: {
        // Takes off the chrome that Combined added, so a client of the layout's least size gives
        // each pane exactly its least width.
        const std::vector<int> widths =
            Shared(client.width() - separators, leastWidths, mostWidths);
        for (const int width : widths)
            sizes.emplace_back(width, client.height() - chrome.title);
        break;
    }
    case Grouping::Stacked: {
        const std::vector<int> heights = Shared(
            client.height() - separators - chrome.title * static_cast<int>(n), leastHeights,
            mostHeights);
        for (const int height : heights)
            sizes.emplace_back(client.width(), height);
        break;
    }
    case Grouping::Tabbed:
        // Tabbed panes lie on top of each other, so each gets the full room rather than a share.
        for (std::size_t i = 0; i < n; ++i)
            sizes.emplace_back(client.width(),
                               client.height() - chrome.title - (n > 1 ? chrome.tabBar : 0));
        break;
    }
    return sizes;
}

InspectorPlacement PlaceInspector(const Surroundings& around, std::span<const PaneForms> panes,
                                  const PaneChrome& chrome, int gap) {
    const std::vector<PaneLayout> layouts = LayoutsOf(panes, chrome);
    std::vector<Shape> shapes;
    // Each layout poses as one shape, pushed in step with `layouts`, because the index PlaceBeside
    // returns is used to find the layout again. The arrangement given here is only the first
    // pane's and does not identify it.
    for (const PaneLayout& layout : layouts)
        shapes.push_back({layout.forms.front(), layout.least, layout.most});
    const Placement placed = PlaceBeside(around, shapes, gap);
    return {placed.side, layouts[placed.shape], placed.frame};
}

InspectorPlacement RearrangeInspector(const Surroundings& around, const QRect& frame,
                                      std::span<const PaneForms> panes, const PaneChrome& chrome,
                                      int gap) {
    // Stays as it is when the window's centre lies in no free area. Areas overlap at the screen's
    // corners, and there the later one in FreeAreas' order is taken.
    Area room{Side::OverView, frame};
    for (const Area& area : FreeAreas(around.main, around.available, gap))
        if (area.rect.contains(frame.center()))
            room = {area.side, area.rect.intersected(around.available)};
    // The first layout that fits wins, so side by side with preferred forms goes before stacked
    // and tabbed.
    for (const PaneLayout& layout : LayoutsOf(panes, chrome)) {
        const QSize least = Framed(layout.least, around.frame);
        if (!Holds(room.rect, least))
            continue;
        // Never smaller than it is, where its area allows; as large as the panes can use.
        const QSize size = Framed(layout.most, around.frame)
                               .expandedTo(frame.size())
                               .boundedTo(room.rect.size())
                               .expandedTo(least);
        // The size is already bounded to the room, so both edges can be kept: in a room from 1000
        // to 1919, a left edge at 1500 with width 600 moves to 1320.
        const QPoint at(Within(frame.left(), size.width(), room.rect.left(), room.rect.right()),
                        Within(frame.top(), size.height(), room.rect.top(), room.rect.bottom()));
        return {room.side, layout, QRect(at, size)};
    }
    // The area it lies in is too small for these panes: placed afresh, as when first shown.
    return PlaceInspector(around, panes, chrome, gap);
}

} // namespace inspector
