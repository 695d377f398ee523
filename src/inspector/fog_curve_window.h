// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tool window beside the main window: the fog factor over eye distance for the fog
// OpenGL has now, the other two modes for comparison, where the cubes stand on it, where a
// surface vanishes, and what the probe finds under the pointer.

#include "inspector/placement.h"
#include "fog/fog_probe.h"
#include "fog/fog_values.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QAction;
class QBoxLayout;
class QChart;
class QChartView;
class QCheckBox;
class QGraphicsSimpleTextItem;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineSeries;
class QScatterSeries;

namespace inspector {

class CubeTable;
class ProbeMarker;
class ProbeView;

class FogCurveWindow : public QWidget {
    Q_OBJECT

public:
    // The longest thing it says of where surfaces vanish.
    static const QString kNothingVanishes;

    FogCurveWindow();
    ~FogCurveWindow() override;

    // Buttons for holding the cubes still and turning them a degree, with their keys.
    void AddFrameControls(QAction* freeze, QAction* step);
    // Beside the curve, what became of a start or end text that is not a number; nothing for
    // an empty note.
    void ShowInputNote(const QString& note);
    // Redraws every curve and mark for `fog`.
    void ShowFog(const fog::FogState& fog);
    // The probe's latest sample, or none while the pointer is not over the view; shown at once
    // or, while the last one is still fresh, a moment later.
    void ShowProbe(const std::optional<fog::ProbeSample>& sample);

    QChart* chart() const { return chart_; }

    // The chart beside or above the table; the window's least and most useful client sizes
    // in either, measured from its own layout (fog_curve_arrangement.cpp).
    void Arrange(Arrangement arrangement);
    Shape ShapeOf(Arrangement arrangement);

signals:
    void visibilityChanged(bool visible);
    // The arrow keys in the probe's findings ask the probe to move this far over the picture.
    void probeStepAsked(int dx, int dy);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class FogCurveWindowTestAccess; // tests read what the window shows

    QString inputNoteText() const;
    QString vanishingText() const;
    QString probeText() const;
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
    ProbeView* probeView_ = nullptr;
    QLabel* readSwatch_ = nullptr;
    QLabel* predictedSwatch_ = nullptr;
    QHBoxLayout* probeRow_ = nullptr;
    std::optional<fog::ProbeSample> probe_;
    QElapsedTimer shown_;
    QTimer refresh_;
    int redraws_ = 0;
};

} // namespace inspector
