// SPDX-License-Identifier: GPL-3.0-or-later
// The curve window's two layouts, so that it fits beside the main window on any screen: the
// chart beside its table where the free area is wide and low, above it where it is narrow.

#include "inspector/fog_curve_window.h"

#include "inspector/cube_table.h"
#include "inspector/input_note.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QScatterSeries>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

namespace inspector {

namespace {

// Below these the curves and their labels run into each other.
constexpr QSize kLeastChartBeside(400, 260);
// The narrow chart's title takes two lines, which the plot must spare and still leave its
// axis title whole.
constexpr QSize kLeastChartAbove(330, 250);
// Past this the chart shows nothing more, it only takes room from the screen.
constexpr QSize kMostChart(640, 380);

QSize LeastChart(Arrangement arrangement) {
    return arrangement == Arrangement::ChartBesideTable ? kLeastChartBeside : kLeastChartAbove;
}

// What the chart keeps free either side of its title beyond its margins.
constexpr double kTitleSlack = 12.0;

// The height `label` needs to show `text` in lines `width` wide.
int HeightFor(const QLabel& label, const QString& text, int width) {
    return label.fontMetrics()
        .boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text)
        .height();
}

} // namespace

const QString FogCurveWindow::kNothingVanishes =
    QStringLiteral("Bis zur fernen Ebene (z = 100) bleibt 255 · f ≥ ½: nichts verschwindet ganz im "
                   "Nebel.");

void FogCurveWindow::ReserveTextRoom() {
    // As wide as the window's contents are at their narrowest in this arrangement.
    vanishingLabel_->setMinimumHeight(0);
    inputLabel_->setMinimumHeight(0);
    // The table's sizes are kept by the layout that holds it, which the window's own
    // invalidation does not reach.
    top_->invalidate();
    layout()->invalidate();
    const QMargins margins = layout()->contentsMargins();
    const int width = layout()->minimumSize().width() - margins.left() - margins.right();
    const int spacing = std::max(0, layout()->spacing());
    vanishingLabel_->setMinimumHeight(HeightFor(
        *vanishingLabel_, kNothingVanishes, width - spacing - wholeRange_->sizeHint().width()));
    // A note on each distance, with a number of the kind typed into a classroom's panel.
    const QString notes = InputNote(QStringLiteral("Start"), QStringLiteral("12.75"), 12.0f) +
                          QLatin1Char('\n') +
                          InputNote(QStringLiteral("Ende"), QStringLiteral("100.5"), 100.0f);
    inputLabel_->setMinimumHeight(HeightFor(*inputLabel_, notes, width));
}

void FogCurveWindow::FitTitle() {
    // The chart's own margins, the frame its background draws, and the title's inner spacing.
    const QMargins margins = chart_->margins();
    qreal left = 0, top = 0, right = 0, bottom = 0;
    chart_->getContentsMargins(&left, &top, &right, &bottom);
    const double room =
        chart_->size().width() - margins.left() - margins.right() - left - right - kTitleSlack;
    QString shown = title_;
    // The equation first, then its values: "GL_EXP2: f = e^-(d·z)²" over "d = 0,35".
    const qsizetype values = title_.indexOf(QStringLiteral(", "));
    if (values > 0 && QFontMetricsF(chart_->titleFont()).horizontalAdvance(title_) > room)
        shown = title_.left(values) + QStringLiteral("<br>") + title_.mid(values + 2);
    if (chart_->title() != shown)
        chart_->setTitle(shown);
}

void FogCurveWindow::Arrange(Arrangement arrangement) {
    arrangement_ = arrangement;
    // A grid keeps its rows and columns once made, so each arrangement gets a fresh one.
    delete table_;
    table_ = new QGridLayout(cubeTable_);
    table_->setContentsMargins(0, 0, 0, 0);
    // Its sizes come from the cells of this arrangement alone: the grid of the last one leaves
    // no least size behind on the table.
    table_->setSizeConstraint(QLayout::SetNoConstraint);
    // Spaced as a grid inside the window's layouts is, not as one of a widget's own.
    table_->setSpacing(top_->spacing());
    const bool beside = arrangement == Arrangement::ChartBesideTable;
    // The heading on a line of its own, so that it does not widen the first column.
    table_->addWidget(tableHeading_, 0, 0, 1, beside ? 3 : 8);
    for (std::size_t row = 0; row < 2; ++row) {
        const int r = static_cast<int>(row);
        table_->addWidget(rowNames_[row], beside ? 1 : r + 2, beside ? r + 1 : 0);
        for (std::size_t i = 0; i < 7; ++i) {
            const int cube = static_cast<int>(i);
            if (beside)
                table_->addWidget(cubeCells_[row][i], cube + 2, r + 1);
            else
                table_->addWidget(cubeCells_[row][i], r + 2, cube + 1);
        }
    }
    for (std::size_t i = 0; i < 7; ++i) {
        const int cube = static_cast<int>(i);
        table_->addWidget(tableNumbers_[i], beside ? cube + 2 : 1, beside ? 0 : cube + 1);
    }
    // The window's layout measures the table by the sizes it keeps of it: they are new.
    cubeTable_->updateGeometry();
    top_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    chartView_->setMinimumSize(LeastChart(arrangement));
    ShowCubesInLegend();
    ReserveTextRoom();
}

// In the narrow layout four entries would each be cut to a stump; the cubes' dots carry their
// numbers, with the table of them just below, and leave the legend to the three curves.
void FogCurveWindow::ShowCubesInLegend() {
    for (QLegendMarker* marker : chart_->legend()->markers(cubes_))
        marker->setVisible(arrangement_ == Arrangement::ChartBesideTable);
}

Shape FogCurveWindow::ShapeOf(Arrangement arrangement) {
    const Arrangement current = arrangement_;
    Arrange(arrangement);
    const auto total = [this] {
        // Each layout keeps its sizes until told otherwise, the inner one too.
        top_->invalidate();
        QLayout* all = layout();
        all->invalidate();
        QSize size = all->totalMinimumSize();
        // Wrapped texts need more lines the narrower the window is.
        if (all->hasHeightForWidth())
            size.setHeight(std::max(size.height(), all->totalHeightForWidth(size.width())));
        return size;
    };
    const QSize least = total();
    chartView_->setMinimumSize(kMostChart);
    const QSize most = total();
    Arrange(current);
    return {arrangement, least, most};
}

} // namespace inspector
