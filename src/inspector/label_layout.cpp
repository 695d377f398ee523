// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/label_layout.h"

#include <QLineF>
#include <algorithm>
#include <array>

namespace inspector {

// Places text boxes greedily: each label in turn takes the first of nine shifted spots that lies
// inside the area, clear of the curve and of the labels placed before it. The curve test narrows
// the polyline to segments near the box's columns and passes each to the segment test. That test
// asks for a contained end point before it tries the edges, since a segment wholly inside crosses
// none.
bool SegmentMeetsRect(QPointF a, QPointF b, const QRectF& rect) {
    if (rect.contains(a) || rect.contains(b))
        return true;
    const std::array<QLineF, 4> edges = {
        QLineF(rect.topLeft(), rect.topRight()), QLineF(rect.topRight(), rect.bottomRight()),
        QLineF(rect.bottomRight(), rect.bottomLeft()), QLineF(rect.bottomLeft(), rect.topLeft())};
    const QLineF segment(a, b);
    return std::any_of(edges.begin(), edges.end(), [&](const QLineF& edge) {
        return segment.intersects(edge) == QLineF::BoundedIntersection;
    });
}

namespace {

bool OnCurve(const QRectF& rect, const QPolygonF& curve) {
    // Only the segments that reach into the rectangle's columns can meet it.
    const auto byX = [](const QPointF& p, qreal x) { return p.x() < x; };
    // Needs the points in order of x. For points at 0, 10, 20 and 30 and a box from 12 to 18 it
    // finds 20, and the step back to 10 brings in the segment that spans the box.
    auto first = std::lower_bound(curve.begin(), curve.end(), rect.left(), byX);
    if (first != curve.begin())
        --first;
    for (auto p = first; p != curve.end() && std::next(p) != curve.end(); ++p) {
        if (p->x() > rect.right())
            break;
        if (SegmentMeetsRect(*p, *std::next(p), rect))
            return true;
    }
    return false;
}

} // namespace

std::vector<std::optional<QRectF>> LayOutLabels(const std::vector<QRectF>& preferred,
                                                const QRectF& area, const QPolygonF& curve) {
    std::vector<std::optional<QRectF>> placed;
    placed.reserve(preferred.size());
    for (const QRectF& wanted : preferred) {
        const qreal h = wanted.height();
        const qreal w = wanted.width();
        const std::array<QPointF, 9> shifts = {
            QPointF(0, 0),      QPointF(0, h),       QPointF(0, -h),
            QPointF(0, 2 * h),  QPointF(0, -2 * h),  QPointF(-w - 8, 0),
            QPointF(-w - 8, h), QPointF(-w - 8, -h), QPointF(0, 3 * h)};
        std::optional<QRectF> chosen;
        for (const QPointF& shift : shifts) {
            const QRectF at = wanted.translated(shift);
            const bool free =
                area.contains(at) && !OnCurve(at, curve) &&
                std::none_of(placed.begin(), placed.end(), [&](const std::optional<QRectF>& other) {
                    return other && other->intersects(at);
                });
            if (free) {
                chosen = at;
                break;
            }
        }
        // An unplaced label still takes a slot, so results and wishes share their indices.
        placed.push_back(chosen);
    }
    return placed;
}

} // namespace inspector
