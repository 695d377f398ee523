// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/chart_file.h"

#include "inspector/picture_file.h"
#include "inspector/whole_file.h"

#include <QBuffer>
#include <QChart>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace inspector {

namespace {

// Draws the chart with the marks and numbers placed over it, which are items of its own. The
// window keeps no pictures of its items, so each draws itself: a drawing's text stays text and
// its lines stay lines.
bool Render(const QChart& chart, QPaintDevice& device, const QSizeF& size) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    chart.scene()->render(&painter, QRectF(QPointF(0, 0), size), chart.sceneBoundingRect());
    return painter.end();
}

qreal PixelRatio(const QChart& chart) {
    const QList<QGraphicsView*> views = chart.scene()->views();
    return views.isEmpty() ? 1.0 : views.constFirst()->devicePixelRatioF();
}

} // namespace

ChartFormat ChartFormatFor(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0
               ? ChartFormat::Svg
               : ChartFormat::Png;
}

QString EncodeChart(const QChart& chart, ChartFormat format, QByteArray& bytes) {
    bytes.clear();
    if (chart.scene() == nullptr || chart.size().isEmpty())
        return QStringLiteral("die Kurve wird nicht angezeigt");
    const QSizeF size = chart.size();
    if (format == ChartFormat::Png) {
        const qreal ratio = PixelRatio(chart);
        QImage image((size * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        if (!Render(chart, image, size))
            return QStringLiteral("die Kurve ließ sich nicht zeichnen");
        return EncodePng(image, bytes);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size.toSize());
    // CSS pixels, as browsers and drawing programs read the size in millimetres it writes.
    svg.setResolution(96);
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    svg.setTitle(chart.title());
    svg.setDescription(QStringLiteral("Nebelkurve aus Brumalis"));
    if (!Render(chart, svg, size) || buffer.size() == 0)
        return QStringLiteral("SVG konnte nicht erzeugt werden");
    return {};
}

QString WriteChart(const QChart& chart, const QString& path) {
    QByteArray bytes;
    const QString failure = EncodeChart(chart, ChartFormatFor(path), bytes);
    if (!failure.isEmpty())
        return failure;
    return WriteWholeFile(path, bytes);
}

} // namespace inspector
