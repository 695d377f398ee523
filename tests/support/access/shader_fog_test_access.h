// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inspector/shader_fog.h"
#include "inspector/shader_fog_window.h"
#include "inspector/twin_view.h"
#include "signal_count.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace inspector {

// The Shader-Nebel window's controls and texts, for tests to work and read.
class ShaderFogWindowTestAccess {
public:
    explicit ShaderFogWindowTestAccess(const ShaderFogWindow& window) : window_(window) {}

    QPlainTextEdit* vertexEdit() const { return window_.vertexEdit_; }
    QPlainTextEdit* fragmentEdit() const { return window_.fragmentEdit_; }
    QLabel* proofLabel() const { return window_.proof_; }
    QLabel* errorLabel() const { return window_.errors_; }
    QLabel* noteLabel() const { return window_.note_; }
    QLabel* buildingLabel() const { return window_.building_; }
    // Null where the twin has its picture.
    QLabel* failureLabel() const { return window_.failure_; }
    QLabel* differencePicture() const { return window_.differencePicture_; }
    QCheckBox* differenceToggle() const { return window_.difference_; }
    QRadioButton* eyePlaneButton() const { return window_.eyePlane_; }
    QRadioButton* radialButton() const { return window_.radial_; }
    QRadioButton* perFragmentButton() const { return window_.perFragment_; }
    QRadioButton* perVertexButton() const { return window_.perVertex_; }
    QRadioButton* distancePerVertexButton() const { return window_.distancePerVertex_; }
    QPushButton* resetButton() const { return window_.reset_; }

private:
    const ShaderFogWindow& window_;
};

// The shader fog's proof and its twin, for tests and the benchmark.
class ShaderFogTestAccess {
public:
    explicit ShaderFogTestAccess(const ShaderFog& fog) : fog_(fog) {}

    // The largest difference of the last comparison, -1 before the first.
    int largestDifference() const { return fog_.largest_; }
    // Comparisons of the view's frame with the twin's since first asked.
    int comparisons() const { return SignalCount(fog_, &ShaderFog::compared, "comparisons"); }
    // Whether the next frame of the view is to be kept and compared.
    bool comparisonDue() const { return fog_.comparisonDue_; }
    // Null where no core-profile context could be had, or before the window was first needed.
    TwinView* twin() const { return fog_.twin_; }

private:
    const ShaderFog& fog_;
};

// What the twin picture has drawn.
class TwinViewTestAccess {
public:
    explicit TwinViewTestAccess(const TwinView& twin) : twin_(twin) {}

    bool hasProgram() const { return twin_.drawing_ != nullptr; }
    // The angle of the last frame kept to be compared, and of the last frame drawn.
    std::optional<std::int32_t> keptAngle() const { return twin_.keptAngle_; }
    std::optional<std::int32_t> lastAngle() const { return twin_.lastAngle_; }
    // Frames drawn since first asked.
    int frames() const { return SignalCount(twin_, &TwinView::drawn, "frames"); }

private:
    const TwinView& twin_;
};

inline ShaderFogWindowTestAccess TestAccess(const ShaderFogWindow& window) {
    return ShaderFogWindowTestAccess(window);
}
inline ShaderFogWindowTestAccess TestAccess(const ShaderFogWindow* window) {
    return ShaderFogWindowTestAccess(*window);
}
inline ShaderFogTestAccess TestAccess(const ShaderFog& fog) {
    return ShaderFogTestAccess(fog);
}
inline ShaderFogTestAccess TestAccess(const ShaderFog* fog) {
    return ShaderFogTestAccess(*fog);
}
inline TwinViewTestAccess TestAccess(const TwinView& twin) {
    return TwinViewTestAccess(twin);
}
inline TwinViewTestAccess TestAccess(const TwinView* twin) {
    return TwinViewTestAccess(*twin);
}

} // namespace inspector
