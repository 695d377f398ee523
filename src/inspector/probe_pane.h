// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The "Zeiger" pane: what the probe finds under the pointer or where the keys took it (the
// pixel's colour as the frame has it and as the fog equation gives it, and the arithmetic of
// the blend), a small copy of the frame with a cross on that pixel, and the buttons that hold
// the cubes still and turn them a degree.

#include "inspector/placement.h"
#include "fog/fog_probe.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

class QAction;
class QHBoxLayout;
class QLabel;

namespace inspector {

class ProbePicture;
class ProbeView;

class ProbePane : public QWidget {
    Q_OBJECT

public:
    ProbePane();

    // Buttons for holding the cubes still and turning them a degree, with their keys.
    void AddFrameControls(QAction* freeze, QAction* step);
    // The probe's latest sample, or none while it is not over the view; shown at once or,
    // while the last one is still fresh, a moment later.
    void ShowProbe(const std::optional<fog::ProbeSample>& sample);
    // The view's last frame (top row first) and the probe's pixel in it, where it has one.
    void ShowFrame(const QImage& frame, std::optional<QPoint> at);
    // The cross moved on the last frame shown, or taken off it.
    void MoveCross(std::optional<QPoint> at);

    QString probeText() const;
    const std::optional<fog::ProbeSample>& probe() const { return probe_; }
    ProbePicture* picture() const { return picture_; }
    ProbeView* findings() const { return findings_; }

    // One form only: it is as small as its findings let it be.
    std::vector<Shape> Forms() const;

signals:
    // The arrow keys on the findings or the picture ask the probe to move this far.
    void probeStepAsked(int dx, int dy);

private:
    void DrawProbe();

    ProbePicture* picture_;
    ProbeView* findings_;
    QLabel* readSwatch_;
    QLabel* predictedSwatch_;
    QHBoxLayout* row_;
    std::optional<fog::ProbeSample> probe_;
    QImage frame_;
    QElapsedTimer shown_;
    QTimer refresh_;
};

} // namespace inspector
