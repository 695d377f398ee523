// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The probe's mark on the fog curve: a vertical line at the distance under the pointer, and
// its text. Plain items on the chart, moved without touching a series, the legend or the
// axes, so that a new reading repaints the strips they leave and enter and lays nothing out.

#include <QPointF>
#include <optional>

class QAbstractSeries;
class QChart;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace inspector {

class ProbeMarker {
public:
    // `reference` is any series on the chart's z and f axes.
    ProbeMarker(QChart* chart, QAbstractSeries* reference);

    // At distance `z` (to the tenth its text shows), or gone for none. Returns whether that
    // moves it, and so whether it is to be placed again.
    bool Show(std::optional<double> z);
    // The line where the distance now stands on the plot; its text's place is the label
    // layout's. Returns the line's top, or none where the plot does not show it.
    std::optional<QPointF> Place();

    QGraphicsSimpleTextItem* text() const { return text_; }
    QGraphicsLineItem* line() const { return line_; }

private:
    QChart* chart_;
    QAbstractSeries* reference_;
    QGraphicsLineItem* line_;
    QGraphicsSimpleTextItem* text_;
    std::optional<double> z_;
};

} // namespace inspector
