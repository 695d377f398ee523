// SPDX-License-Identifier: GPL-3.0-or-later
// The curve window's two layouts, so that it fits beside the main window on any screen: the
// chart beside its table where the free area is wide and low, above it where it is narrow.

#include "inspector/fog_curve_window.h"

#include <QBoxLayout>
#include <QChartView>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

namespace inspector {

namespace {

// Below these the curves and their labels run into each other.
constexpr QSize kLeastChartBeside(400, 260);
constexpr QSize kLeastChartAbove(330, 220);
// Past this the chart shows nothing more, it only takes room from the screen.
constexpr QSize kMostChart(640, 380);

QSize LeastChart(Arrangement arrangement) {
    return arrangement == Arrangement::ChartBesideTable ? kLeastChartBeside : kLeastChartAbove;
}

} // namespace

void FogCurveWindow::Arrange(Arrangement arrangement) {
    arrangement_ = arrangement;
    // A grid keeps its rows and columns once made, so each arrangement gets a fresh one.
    delete table_;
    table_ = new QGridLayout;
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
    top_->addLayout(table_);
    top_->setAlignment(table_, Qt::AlignTop);
    top_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    chartView_->setMinimumSize(LeastChart(arrangement));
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
