// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fog_curve_window_test_access.h"
#include "shader_fog_test_access.h"
#include "inspector/inspector.h"
#include "inspector_window_test_access.h"
#include "inspector/probe_pane.h"

namespace inspector {

// The fog inspector's private state, for tests and the benchmark: its actions, its windows
// and panes once made, the fog it was told of last, how much the probe has read and the shader twin.
class InspectorTestAccess {
public:
    explicit InspectorTestAccess(Inspector& inspector) : inspector_(inspector) {}

    QAction* curveAction() const { return inspector_.curveAction_; }
    QAction* copyAction() const { return inspector_.copyAction_; }
    QAction* programAction() const { return inspector_.programAction_; }
    QAction* saveAction() const { return inspector_.saveAction_; }
    QAction* freezeAction() const { return inspector_.freezeAction_; }
    QAction* stepAction() const { return inspector_.stepAction_; }
    QAction* saveCurveAction() const { return inspector_.saveCurveAction_; }
    QAction* shaderAction() const { return inspector_.shaderAction_; }
    QAction* copyShaderAction() const { return inspector_.copyShaderAction_; }
    QAction* planAction() const { return inspector_.planAction_; }
    // Null until "Grundriss" is first shown.
    GroundPlanPane* planPane() const { return inspector_.planPane_; }
    // What the window tells of the fog's further state once it is in OpenGL.
    void TellExtras(const fog::FogExtras& extras) const { inspector_.ExtrasApplied(extras); }
    // Null until the menu or the curve window is first needed.
    QMenu* menu() const { return inspector_.menu_; }
    FogCurveWindow* curveWindow() const { return inspector_.curveWindow_; }
    QAction* probeAction() const { return inspector_.probeAction_; }
    // The one window of panes, made with the inspector, shown on the first pane's key.
    InspectorWindow* window() const { return inspector_.inspectorWindow_; }
    // Null until the Zeiger pane is first shown.
    ProbePane* probePane() const { return inspector_.probePane_; }
    const fog::FogState& applied() const { return inspector_.applied_; }
    // How many pixels of how many frames the probe has read so far.
    int probeReads() const { return inspector_.probe_.reads(); }
    // The pixel the probe reads, counted from the bottom-left as OpenGL counts.
    QPoint probeAimed() const { return inspector_.probe_.Aimed(); }
    void ToggleCurveWindow() const { inspector_.ToggleCurveWindow(); }
    void ToggleShaderWindow() const { inspector_.ToggleShaderWindow(); }
    void ToggleProbePane() const { inspector_.ToggleProbePane(); }
    // Null until the Shader-Nebel window is first needed.
    ShaderFog* shaderFog() const { return inspector_.shaderFog_; }

private:
    Inspector& inspector_;
};

} // namespace inspector
