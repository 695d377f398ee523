// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the texts on the fog curve go: each as near its own place as can be, never on another
// text, never on the curve, never outside the plot.

#include <QPolygonF>
#include <QRectF>
#include <optional>
#include <vector>

namespace inspector {

// Places the labels in order, each at its preferred rectangle or else at the first free one of
// a few tried around it (a line lower or higher, or to the left); a label with no free place
// is left out. `curve` is a polyline with its points in order of x.
std::vector<std::optional<QRectF>> LayOutLabels(const std::vector<QRectF>& preferred,
                                                const QRectF& area, const QPolygonF& curve);

// Whether the segment from `a` to `b` touches `rect`.
bool SegmentMeetsRect(QPointF a, QPointF b, const QRectF& rect);

} // namespace inspector
