// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/probe_marker.h"

#include "inspector/fog_text.h"

#include <QChart>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <cmath>

namespace inspector {

namespace {
// Draws a vertical line on a chart at a given distance and keeps a text item for it. Show rounds
// and stores the distance and reports a change; Place then turns the stored value into plot
// positions, so it has to follow each Show that returned true.
const QColor kColor(230, 120, 0);
// Above the curves and the cubes' marks.
constexpr qreal kOnTop = 100.0;
} // namespace

ProbeMarker::ProbeMarker(QChart* chart, QAbstractSeries* reference)
    : chart_(chart), reference_(reference), line_(new QGraphicsLineItem(chart)),
      text_(new QGraphicsSimpleTextItem(chart)) {
    line_->setPen(QPen(kColor, 2.0));
    text_->setBrush(kColor);
    line_->setZValue(kOnTop);
    text_->setZValue(kOnTop);
    line_->hide();
    text_->hide();
}

bool ProbeMarker::Show(std::optional<double> z) {
    // Where its text writes it: readings a hair apart change nothing on the plot.
    if (z)
        z = std::round(*z * 10.0) / 10.0;
    // 6.72 and 6.68 both round to 6.7, so the second changes nothing; two empty values compare
    // equal as well.
    if (z == z_)
        return false;
    z_ = z;
    if (z_)
        text_->setText(QStringLiteral("Zeiger z = %1").arg(DistanceText(*z_)));
    return true;
}

std::optional<QPointF> ProbeMarker::Place() {
    const QRectF plot = chart_->plotArea();
    const QPointF bottom = chart_->mapToPosition(QPointF(z_.value_or(0.0), 0.0), reference_);
    const QPointF top = chart_->mapToPosition(QPointF(z_.value_or(0.0), 1.0), reference_);
    // A distance outside the axis range maps beside the plot area, and that hides line and text
    // alike. On the plot only the line is made visible here.
    const bool onPlot = z_ && bottom.x() >= plot.left() && bottom.x() <= plot.right();
    line_->setVisible(onPlot);
    if (!onPlot) {
        text_->hide();
        return std::nullopt;
    }
    line_->setLine(QLineF(bottom, top));
    return top;
}

} // namespace inspector
