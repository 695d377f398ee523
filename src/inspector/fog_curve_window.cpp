// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/fog_curve_window.h"

#include "inspector/cube_table.h"
#include "inspector/fog_text.h"
#include "inspector/label_layout.h"
#include "inspector/probe_marker.h"
#include "inspector/quiet_label.h"
#include "inspector/read_pacing.h"
#include "fog/fog_curve.h"
#include "fog/fog_factor.h"

#include <GL/gl.h>
#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace inspector {

namespace {

constexpr std::array<std::int32_t, 3> kModes = {GL_EXP2, GL_EXP, GL_LINEAR};
constexpr std::array<Qt::PenStyle, 3> kModeLines = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
// Enough samples that linear fog's one-unit edges stay sharp at any window width.
constexpr int kSamples = 1001;
// Start and end stand on the axis as short ticks of this height.
constexpr double kTick = 0.06;
// Distances typed far outside the view are marked at the edge of what the axis can show.
constexpr double kAxisLow = -100.0;
constexpr double kAxisHigh = 200.0;
// How often the probe's findings are redrawn at most, in milliseconds: ten times a second is
// as often as anyone can read them, and each redraw costs the view's loop about a frame.
constexpr int kProbeRefreshMs = static_cast<int>(ReadPacing::kEveryMs);

QList<QPointF> Points(const std::vector<fog::CurvePoint>& curve) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(curve.size()));
    for (const fog::CurvePoint& p : curve)
        points.append(QPointF(p.z, p.f));
    return points;
}

QList<QPointF> Vertical(double z, double height) {
    return {QPointF(z, 0.0), QPointF(z, height)};
}

QLineSeries* AddLine(QChart* chart, const QString& objectName, const QColor& color, qreal width,
                     Qt::PenStyle style = Qt::SolidLine) {
    auto* series = new QLineSeries(chart);
    series->setObjectName(objectName);
    QPen pen(color, width, style);
    series->setPen(pen);
    chart->addSeries(series);
    return series;
}

// Axis labels written as the rest of the program writes numbers.
void Label(QCategoryAxis* axis, double low, double high, double step, int decimals) {
    for (const QString& label : axis->categoriesLabels())
        axis->remove(label);
    axis->setStartValue(low);
    axis->setRange(low, high);
    const double first = std::ceil(low / step) * step;
    for (double v = first; v <= high + 1e-9; v += step)
        axis->append(RoundedText(v, decimals), v);
}

} // namespace

FogCurveWindow::FogCurveWindow() {
    setObjectName(QStringLiteral("FogCurveWindow"));
    setWindowTitle(QStringLiteral("Nebelkurve"));

    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignBottom);
    // Each curve's legend entry a stretch of its own line, dashes and dots included.
    chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    QFont titleFont = chart_->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    chart_->setTitleFont(titleFont);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    const std::array<QString, 3> names = {QStringLiteral("exp2"), QStringLiteral("exp"),
                                          QStringLiteral("linear")};
    for (std::size_t i = 0; i < modes_.size(); ++i)
        modes_[i] = AddLine(chart_, names[i], Qt::gray, 1.0);
    vanishing_ =
        AddLine(chart_, QStringLiteral("vanishing"), QColor(120, 120, 120), 1.5, Qt::DashLine);
    start_ = AddLine(chart_, QStringLiteral("start"), QColor(0, 140, 0), 4.0);
    end_ = AddLine(chart_, QStringLiteral("end"), QColor(200, 0, 0), 4.0);
    cubes_ = new QScatterSeries(chart_);
    cubes_->setObjectName(QStringLiteral("cubes"));
    cubes_->setName(QStringLiteral("Würfel 1 … 7"));
    cubes_->setMarkerSize(9.0);
    cubes_->setColor(QColor(0, 64, 128));
    chart_->addSeries(cubes_);

    auto* x = new QCategoryAxis;
    x->setTitleText(QStringLiteral("Abstand z"));
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    auto* y = new QCategoryAxis;
    y->setTitleText(QStringLiteral("Nebelfaktor f"));
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    Label(y, 0.0, 1.0, 0.2, 1);
    chart_->addAxis(x, Qt::AlignBottom);
    chart_->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart_->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    for (std::size_t i = 0; i < cubeNumbers_.size(); ++i) {
        cubeNumbers_[i] = new QGraphicsSimpleTextItem(QString::number(i + 1), chart_);
        cubeNumbers_[i]->setBrush(QColor(0, 64, 128));
    }
    for (QGraphicsSimpleTextItem*& text : markTexts_)
        text = new QGraphicsSimpleTextItem(chart_);
    markTexts_[0]->setBrush(QColor(90, 90, 90));
    markTexts_[1]->setBrush(start_->pen().color());
    markTexts_[2]->setBrush(end_->pen().color());
    marker_ = std::make_unique<ProbeMarker>(chart_, cubes_);
    connect(chart_, &QChart::plotAreaChanged, this, [this] { PlaceLabels(); });
    connect(chart_, &QChart::geometryChanged, this, [this] { FitTitle(); });
    refresh_.setSingleShot(true);
    connect(&refresh_, &QTimer::timeout, this, [this] { DrawProbe(); });

    chartView_ = new QChartView(chart_);
    chartView_->setRenderHint(QPainter::Antialiasing);
    // No item keeps a picture of itself (QGraphicsItem's cache modes): a kept picture is drawn
    // anew only when its own item asks to be repainted, and the chart's curves and axis texts
    // change what they draw without asking, so kept pictures showed earlier fogs. A new
    // reading moves the probe's mark and nothing else, and the view repaints only the strips
    // it leaves and enters.
    // A picture has no text a screen reader could name it by; the view and the viewport that
    // takes its focus both read as the curve.
    for (QWidget* picture : {static_cast<QWidget*>(chartView_), chartView_->viewport()})
        picture->setAccessibleName(QStringLiteral("Nebelkurve"));

    // A screen reader finds the table as one, with its headings (cube_table.h).
    cubeTable_ = new CubeTable;
    tableHeading_ = cubeTable_->caption();
    for (int row = 0; row < CubeTable::kRows; ++row)
        rowNames_[static_cast<std::size_t>(row)] = cubeTable_->rowHeading(row);
    for (int i = 0; i < CubeTable::kCubes; ++i) {
        tableNumbers_[static_cast<std::size_t>(i)] = cubeTable_->cubeHeading(i);
        for (int row = 0; row < CubeTable::kRows; ++row)
            cubeCells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(i)] =
                cubeTable_->cell(row, i);
    }

    vanishingLabel_ = new QLabel;
    vanishingLabel_->setObjectName(QStringLiteral("vanishingLabel"));
    vanishingLabel_->setWordWrap(true);

    top_ = new QBoxLayout(QBoxLayout::TopToBottom);
    top_->addWidget(chartView_, 1);
    top_->addWidget(cubeTable_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top_, 1);
    wholeRange_ = new QCheckBox(QStringLiteral("ganzer Bereich"), this);
    wholeRange_->setObjectName(QStringLiteral("wholeRange"));
    wholeRange_->setToolTip(QStringLiteral("Die z-Achse bis zur fernen Ebene (z = 100)"));
    connect(wholeRange_, &QCheckBox::toggled, this, [this] { ShowFog(fog_); });
    auto* vanishingRow = new QHBoxLayout;
    vanishingRow->addWidget(vanishingLabel_, 1);
    vanishingRow->addWidget(wholeRange_, 0, Qt::AlignTop);
    layout->addLayout(vanishingRow);
    // Empty most of the time, and then passed by by a screen reader (quiet_label.h).
    inputLabel_ = new QuietLabel(this);
    inputLabel_->setObjectName(QStringLiteral("inputNote"));
    inputLabel_->setTextFormat(Qt::PlainText);
    inputLabel_->setWordWrap(true);
    inputLabel_->setStyleSheet(QStringLiteral("color: #a00000"));
    layout->addWidget(inputLabel_);
    Arrange(Arrangement::ChartAboveTable);

    ShowFog(fog::kDefaultFog);
    redraws_ = 0;
    ShowProbe(std::nullopt);
}

void FogCurveWindow::ShowInputNote(const QString& note) {
    inputLabel_->setText(note);
}

QString FogCurveWindow::inputNoteText() const {
    return inputLabel_->text();
}

FogCurveWindow::~FogCurveWindow() = default;

void FogCurveWindow::ShowFog(const fog::FogState& fog) {
    fog_ = fog;
    const bool linear = fog.fogMode == GL_LINEAR;
    // Where the fog changes, unless the whole depth is asked for; linear marks typed beyond
    // that widen the axis so that they still show.
    double low = 0.0;
    double high = wholeRange_->isChecked() ? fog::kFarDistance : fog::ChangingUpTo(fog);
    if (linear) {
        for (const double v : {double{fog.fogStart}, double{fog.fogEnd}}) {
            if (std::isfinite(v)) {
                low = std::min(low, std::max(v, kAxisLow));
                high = std::max(high, std::min(v, kAxisHigh));
            }
        }
    }
    auto* x = qobject_cast<QCategoryAxis*>(chart_->axes(Qt::Horizontal).value(0));
    const double span = high - low;
    Label(x, low, high, span > 200 ? 50.0 : span > 100 ? 20.0 : 10.0, 0);

    for (std::size_t i = 0; i < kModes.size(); ++i) {
        const fog::FogState mode = fog::WithMode(fog, kModes[i]);
        QLineSeries* series = modes_[i];
        series->replace(Points(fog::SampleFogCurve(mode, 0.0, fog::kFarDistance, kSamples)));
        const bool current = kModes[i] == fog.fogMode;
        // Told apart by their line, in the plot and in the legend, the current one also bold.
        series->setPen(QPen(current ? QColor(0, 64, 128) : QColor(120, 120, 120),
                            current ? 3.0 : 1.5, kModeLines[i]));
        series->setName(QString::fromLatin1(i == 0 ? "GL_EXP2" : i == 1 ? "GL_EXP" : "GL_LINEAR"));
        // The current mode's equation with today's numbers heads the plot.
        if (current)
            title_ = FormulaText(mode);
    }
    // Another mode number than the three draws every curve grey.
    if (std::find(kModes.begin(), kModes.end(), fog.fogMode) == kModes.end())
        title_ = FormulaText(fog);
    QList<QPointF> cubePoints;
    const std::array<double, 7> distances = fog::CubeDistances();
    for (std::size_t i = 0; i < distances.size(); ++i) {
        const double f = fog::FogFactor(fog, distances[i]);
        cubePoints.append(QPointF(distances[i], f));
        cubeCells_[0][i]->setText(DistanceText(distances[i]));
        cubeCells_[1][i]->setText(FactorText(f));
    }
    cubes_->replace(cubePoints);

    FitTitle();
    // Where even a full-contrast surface has rounded away into the fog colour (fog_factor.h).
    const std::optional<fog::VanishingMark> hidden = fog::MarkOfVanishing(fog);
    if (hidden) {
        vanishing_->replace(Vertical(hidden->z, 1.0));
        vanishing_->setName(
            QStringLiteral("unsichtbar %1 z = %2")
                .arg(hidden->fromHereOn ? QStringLiteral("ab") : QStringLiteral("bis"),
                     DistanceText(hidden->z)));
        vanishingLabel_->setText(vanishing_->name() + QStringLiteral(" (255 · f < ½)"));
    } else {
        vanishing_->clear();
        vanishing_->setName(QString());
        vanishingLabel_->setText(kNothingVanishes);
    }
    vanishing_->setVisible(hidden.has_value());

    const auto mark = [&](QLineSeries* series, float value, const char* what) {
        series->setVisible(linear);
        if (!linear) {
            series->clear();
            return;
        }
        series->replace(Vertical(std::clamp(double{value}, low, high), kTick));
        series->setName(QStringLiteral("%1 %2").arg(QString::fromUtf8(what), FloatText(value)));
    };
    mark(start_, fog.fogStart, "Start s =");
    mark(end_, fog.fogEnd, "Ende e =");
    // The legend names the curves and the cubes; the marks carry their own text.
    for (QLineSeries* mark : {vanishing_, start_, end_})
        for (QLegendMarker* marker : chart_->legend()->markers(mark))
            marker->setVisible(false);
    ShowCubesInLegend();

    // What the picture shows, for whoever cannot see it: the title as one line of plain text,
    // not as the chart breaks it where it is narrow.
    for (QWidget* picture : {static_cast<QWidget*>(chartView_), chartView_->viewport()})
        picture->setAccessibleDescription(title_ + QStringLiteral(". ") + vanishingLabel_->text());
    PlaceLabels();
    ++redraws_;
}

void FogCurveWindow::ShowProbe(const std::optional<fog::ProbeSample>& sample) {
    probe_ = sample;
    // A pointer moving over the view brings a sample with each frame read. The latest one is
    // shown at most every kProbeRefreshMs, and always in the end.
    if (shown_.isValid() && shown_.elapsed() < kProbeRefreshMs) {
        if (!refresh_.isActive())
            refresh_.start(kProbeRefreshMs - static_cast<int>(shown_.elapsed()));
        return;
    }
    DrawProbe();
}

void FogCurveWindow::DrawProbe() {
    refresh_.stop();
    shown_.start();
    const std::optional<fog::ProbeSample>& sample = probe_;
    // Only the probe's own mark changes.
    if (marker_->Show(sample ? sample->eyeDistance : std::nullopt))
        PlaceLabels();
}

QString FogCurveWindow::vanishingText() const {
    return vanishingLabel_->text();
}

QString FogCurveWindow::cubeTableText() const {
    QStringList rows;
    for (const auto& row : cubeCells_) {
        QStringList cells;
        for (const QLabel* cell : row)
            cells.append(cell->text());
        rows.append(cells.join(QLatin1Char('\t')));
    }
    return rows.join(QLatin1Char('\n'));
}

void FogCurveWindow::PlaceLabels() {
    // Each text wants a place by what it names: a cube's number above and right of its dot, a
    // mark's text at the top of its mark (start and end above their ticks on the axis). The
    // current curve, the other texts and the plot's edges decide where it can go.
    std::vector<QGraphicsSimpleTextItem*> texts;
    std::vector<QRectF> wanted;
    const auto want = [&](QGraphicsSimpleTextItem* text, QPointF at) {
        texts.push_back(text);
        wanted.push_back(QRectF(at, text->boundingRect().size()));
    };
    const QList<QPointF> points = cubes_->points();
    for (qsizetype i = 0; i < points.size() && i < 7; ++i) {
        const QPointF at = chart_->mapToPosition(points[i], cubes_);
        want(cubeNumbers_[static_cast<std::size_t>(i)], at + QPointF(4.0, -18.0));
    }
    const std::array<QLineSeries*, 3> marks = {vanishing_, start_, end_};
    const std::array<double, 4> lift = {24.0, 16.0, 30.0, 40.0}; // the last the probe's
    const auto wantBeside = [&](QGraphicsSimpleTextItem* text, QPointF top, bool onAxis,
                                double lifted) {
        const double y = onAxis ? top.y() - lifted : chart_->plotArea().top() + lifted - 20.0;
        // Near the plot's right edge a text goes to the left of its mark.
        double x = top.x() + 4.0;
        if (x + text->boundingRect().width() > chart_->plotArea().right())
            x = top.x() - 4.0 - text->boundingRect().width();
        want(text, QPointF(x, y));
    };
    for (std::size_t i = 0; i < marks.size(); ++i) {
        QGraphicsSimpleTextItem* text = markTexts_[i];
        const QList<QPointF> line = marks[i]->points();
        if (!marks[i]->isVisible() || line.size() != 2) {
            text->setVisible(false);
            continue;
        }
        text->setText(marks[i]->name());
        wantBeside(text, chart_->mapToPosition(line[1], marks[i]), i == 1 || i == 2, lift[i]);
    }
    if (const std::optional<QPointF> top = marker_->Place())
        wantBeside(marker_->text(), *top, false, lift[3]);
    QPolygonF curve;
    for (std::size_t i = 0; i < kModes.size(); ++i)
        if (kModes[i] == fog_.fogMode)
            for (const QPointF& p : modes_[i]->points())
                curve.append(chart_->mapToPosition(p, modes_[i]));
    const std::vector<std::optional<QRectF>> placed =
        LayOutLabels(wanted, chart_->plotArea(), curve);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i]->setVisible(placed[i].has_value());
        if (placed[i])
            texts[i]->setPos(placed[i]->topLeft());
    }
}

void FogCurveWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void FogCurveWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit visibilityChanged(false);
}

} // namespace inspector
