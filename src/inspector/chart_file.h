// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QChart;

namespace inspector {

enum class ChartFormat { Png, Svg };

// SVG for a name ending in .svg, PNG for any other.
ChartFormat ChartFormatFor(const QString& path);
// The chart as it stands on screen, at its size there (a PNG in device pixels, so that it is
// as sharp as the window; an SVG in its own coordinates, for slides and worksheets). Returns
// the reason on failure, else empty.
QString EncodeChart(const QChart& chart, ChartFormat format, QByteArray& bytes);
// Writes it to `path`, all or nothing (see WriteWholeFile).
QString WriteChart(const QChart& chart, const QString& path);

} // namespace inspector
