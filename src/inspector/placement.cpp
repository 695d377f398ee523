// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/placement.h"

#include <algorithm>
#include <array>
#include <optional>

namespace inspector {

namespace {

QSize Framed(const QSize& client, const QMargins& frame) {
    return client.grownBy(frame);
}

bool Holds(const QRect& area, const QSize& size) {
    return area.width() >= size.width() && area.height() >= size.height();
}

// As large as `shape` wants, as far as `area` allows, never below its least.
QSize SizeIn(const QRect& area, const Shape& shape, const QMargins& frame) {
    return Framed(shape.most, frame).boundedTo(area.size()).expandedTo(Framed(shape.least, frame));
}

// `start` moved just enough for `length` to lie inside [low, high]; the low edge wins.
int Within(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high + 1 - length));
}

QRect InArea(const Area& area, const QRect& main, const QSize& size) {
    const QRect& r = area.rect;
    switch (area.side) {
    case Side::Right:
        return {QPoint(r.left(), Within(main.top(), size.height(), r.top(), r.bottom())), size};
    case Side::Left:
        return {QPoint(r.right() + 1 - size.width(),
                       Within(main.top(), size.height(), r.top(), r.bottom())),
                size};
    case Side::Below:
        return {QPoint(Within(main.left(), size.width(), r.left(), r.right()), r.top()), size};
    case Side::Above:
        return {QPoint(Within(main.left(), size.width(), r.left(), r.right()),
                       r.bottom() + 1 - size.height()),
                size};
    case Side::OverView:
        break;
    }
    return {r.topLeft(), size};
}

} // namespace

std::array<Area, 4> FreeAreas(const QRect& main, const QRect& available, int gap) {
    const QRect a = available;
    return {{
        {Side::Right, QRect(QPoint(main.right() + 1 + gap, a.top()), a.bottomRight())},
        {Side::Left, QRect(a.topLeft(), QPoint(main.left() - 1 - gap, a.bottom()))},
        {Side::Below, QRect(QPoint(a.left(), main.bottom() + 1 + gap), a.bottomRight())},
        {Side::Above, QRect(a.topLeft(), QPoint(a.right(), main.top() - 1 - gap))},
    }};
}

Placement PlaceBeside(const Surroundings& around, std::span<const Shape> shapes, int gap) {
    std::optional<Placement> best;
    long long bestRoom = -1;
    for (const Area& area : FreeAreas(around.main, around.available, gap)) {
        const long long room = static_cast<long long>(std::max(0, area.rect.width())) *
                               std::max(0, area.rect.height());
        if (room <= bestRoom)
            continue;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const Shape& shape = shapes[i];
            if (!Holds(area.rect, Framed(shape.least, around.frame)))
                continue;
            const QSize size = SizeIn(area.rect, shape, around.frame);
            best = Placement{area.side, shape.arrangement, InArea(area, around.main, size), i};
            bestRoom = room;
            break;
        }
    }
    if (best)
        return *best;

    // No free area is large enough: the narrowest shape at the screen's left edge, over the
    // view's side, so that it covers as little of the view as it can and none of the panel.
    const auto narrowestAt =
        std::min_element(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) {
            // Of those as narrow, the lowest, which leaves most of it on the screen.
            return a.least.width() != b.least.width() ? a.least.width() < b.least.width()
                                                      : a.least.height() < b.least.height();
        });
    const Shape& narrowest = *narrowestAt;
    const QRect& a = around.available;
    const QSize least = Framed(narrowest.least, around.frame);
    const QSize size(least.width(),
                     std::max(least.height(),
                              std::min(Framed(narrowest.most, around.frame).height(), a.height())));
    const QPoint at(a.left(), Within(around.main.top(), size.height(), a.top(), a.bottom()));
    return {Side::OverView, narrowest.arrangement, QRect(at, size),
            static_cast<std::size_t>(narrowestAt - shapes.begin())};
}

} // namespace inspector
