// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Grundriss": the scene seen from above (fog/ground_plan.h): the cubes' footprints at the
// frame's angle, the eye with its field of view, and the lines on which f is 0,9, 0,5, 0,1 and
// where every surface has vanished, for the fog and the distance mode the view has now. It
// repaints when told of a new fog, new further state or a new angle; Qt paints a widget at most
// once per turn of the event loop however often it is asked, and a picture of a few polygons,
// lines and circles takes far less than a frame. Below the plan it shows what the probe (the
// curve window's) finds: the point seen, marked on the plan, with its planar and its radial
// distance. A screen reader gets the contours' distances and the probe's as the pane's
// description.

#include "fog/fog_extras.h"
#include "fog/fog_probe.h"
#include "fog/fog_values.h"
#include "fog/ground_plan.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <optional>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace inspector {

class GroundPlanPane : public QWidget {
    Q_OBJECT

public:
    explicit GroundPlanPane(QWidget* parent = nullptr);

    void ShowFog(const fog::FogState& fog);
    void ShowExtras(const fog::FogExtras& extras);
    // The angle of the frame just drawn; a repaint only where it differs from the last.
    void ShowAngle(std::int32_t angle);
    // What the probe found at its pixel (none away from the view): the point seen, marked on
    // the plan, and its two distances below it.
    void ShowProbe(const std::optional<fog::ProbeSample>& sample);
    // The probe's lines below the plan.
    const QStringList& ProbeLines() const { return probeLines_; }

    // Where a point of the world's plane is painted, in the pane's pixels.
    QPointF ToPane(fog::PlanPoint world) const;
    // How many of the pane's pixels one unit of the world is.
    double PixelsPerUnit() const;
    // The pen of each contour level, and the footprints' fill.
    static QColor ContourColor(double level);
    static QColor FootprintColor();

    // Where the plan is painted, below its caption.
    QRectF PlanRect() const;
    // The boxes of the contours' labels in the last picture painted.
    const std::vector<QRectF>& PaintedLabels() const { return labels_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The world's rectangle the pane shows: the scene, and the eye wherever it stepped.
    struct Area {
        double left, right, near, far; // x from left to right, z from near (+) to far (-)
    };
    Area Shown() const;
    // The farthest the pane reaches from the eye, in fog distance.
    double Reach() const;
    void Describe();

    fog::FogState fog_ = fog::kDefaultFog;
    fog::FogExtras extras_ = fog::kDefaultExtras;
    std::int32_t angle_ = 0;
    std::vector<QRectF> labels_;
    QStringList probeLines_;
    std::optional<fog::EyeVector> probed_; // the point the probe sees, in eye space
};

} // namespace inspector
