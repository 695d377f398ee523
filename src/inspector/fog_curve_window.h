// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The "Nebelkurve" pane of the inspector window: the fog factor over eye distance for the fog
// OpenGL has now, the other two modes for comparison, where the cubes stand on it, where a
// surface vanishes, and on the curve, where the probe's pixel is.

#include "inspector/placement.h"
#include "fog/fog_probe.h"
#include "fog/fog_values.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QBoxLayout;
class QChart;
class QChartView;
class QCheckBox;
class QGraphicsSimpleTextItem;
class QGridLayout;
class QLabel;
class QLineSeries;
class QScatterSeries;

namespace inspector {

class CubeTable;
class ProbeMarker;

class FogCurveWindow : public QWidget {
    Q_OBJECT

public:
    // The longest thing it says of where surfaces vanish.
    static const QString kNothingVanishes;

    FogCurveWindow();
    ~FogCurveWindow() override;

    // Beside the curve, what became of a start or end text that is not a number; nothing for
    // an empty note.
    void ShowInputNote(const QString& note);
    // Redraws every curve and mark for `fog`.
    void ShowFog(const fog::FogState& fog);
    // The probe's latest sample, or none while it is not over the view, marked on the curve
    // at once or, while the last mark is still fresh, a moment later.
    void ShowProbe(const std::optional<fog::ProbeSample>& sample);

    QChart* chart() const { return chart_; }

    // The chart beside or above the table; the pane's least and most useful sizes in either,
    // measured from its own layout (fog_curve_arrangement.cpp).
    void Arrange(Arrangement arrangement);
    Shape ShapeOf(Arrangement arrangement);

signals:
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class FogCurveWindowTestAccess; // tests read what the window shows

    QString inputNoteText() const;
    QString vanishingText() const;
    // The cube table's z row and f row, cells separated by tabs, rows by a line break.
    QString cubeTableText() const;

    void PlaceLabels();
    // The chart's title on one line, or on two where one would be cut off.
    void FitTitle();
    void ShowCubesInLegend();
    // Room for the longest texts the window shows below the chart, so that it keeps its size
    // whichever it shows.
    void ReserveTextRoom();
    void DrawProbe();

    QChart* chart_ = nullptr;
    QChartView* chartView_ = nullptr;
    std::array<QLineSeries*, 3> modes_{}; // GL_EXP2, GL_EXP, GL_LINEAR
    QScatterSeries* cubes_ = nullptr;
    QLineSeries* vanishing_ = nullptr;
    QLineSeries* start_ = nullptr;
    QLineSeries* end_ = nullptr;
    std::array<QGraphicsSimpleTextItem*, 7> cubeNumbers_{};
    // What the vertical marks stand for, written beside them: vanishing, start, end.
    std::array<QGraphicsSimpleTextItem*, 3> markTexts_{};
    std::unique_ptr<ProbeMarker> marker_;
    CubeTable* cubeTable_ = nullptr;
    std::array<std::array<QLabel*, 7>, 2> cubeCells_{}; // z, f
    QLabel* tableHeading_ = nullptr;
    std::array<QLabel*, 7> tableNumbers_{};
    std::array<QLabel*, 2> rowNames_{}; // z, f
    QBoxLayout* top_ = nullptr;         // the chart and the table, above the texts
    QGridLayout* table_ = nullptr;
    Arrangement arrangement_ = Arrangement::ChartAboveTable;
    QLabel* vanishingLabel_ = nullptr;
    QLabel* inputLabel_ = nullptr;
    QCheckBox* wholeRange_ = nullptr;
    fog::FogState fog_ = fog::kDefaultFog;
    QString title_; // the current mode's equation with today's values
    std::optional<fog::ProbeSample> probe_;
    QElapsedTimer shown_;
    QTimer refresh_;
    int redraws_ = 0;
};

} // namespace inspector
