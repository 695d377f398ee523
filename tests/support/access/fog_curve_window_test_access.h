// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inspector/fog_curve_window.h"

namespace inspector {

// What the fog curve window shows and counts, for tests: its texts as a reader sees them, the
// probe's last sample, how often the curves were redrawn and how it is laid out.
class FogCurveWindowTestAccess {
public:
    explicit FogCurveWindowTestAccess(const FogCurveWindow& window) : window_(window) {}

    QString inputNoteText() const { return window_.inputNoteText(); }
    QString vanishingText() const { return window_.vanishingText(); }
    QString cubeTableText() const { return window_.cubeTableText(); }
    // The z axis to the far plane rather than only where the fog changes.
    QCheckBox* wholeRangeBox() const { return window_.wholeRange_; }
    // How often the curves were redrawn.
    int redraws() const { return window_.redraws_; }
    const std::optional<fog::ProbeSample>& probe() const { return window_.probe_; }
    Arrangement arrangement() const { return window_.arrangement_; }

private:
    const FogCurveWindow& window_;
};

inline FogCurveWindowTestAccess TestAccess(const FogCurveWindow& window) {
    return FogCurveWindowTestAccess(window);
}
inline FogCurveWindowTestAccess TestAccess(const FogCurveWindow* window) {
    return FogCurveWindowTestAccess(*window);
}

} // namespace inspector
