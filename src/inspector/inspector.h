// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fog inspector beside the main window: a context menu on the view and shortcuts for the
// panes of its window "Nebel-Inspektor" (the fog curve, the probe, Shader-Nebel), the fog as C
// code and the frame as a C program on the clipboard, the frame saved as a picture, the curve
// saved as a picture or a drawing, the cubes held still, and the shaders on the clipboard; the
// panes "Grundriss" (the scene from above with the fog's contours) and "Weitere
// Nebelparameter" (OpenGL's other fog state and the eye) beside them. It only watches the
// view: it is told what ApplyFog hands to OpenGL, and it asks to see finished frames only
// while it needs them (the curve or the probe shown with the probe over the view, the probe's
// picture shown, a picture to save, Shader-Nebel or Grundriss shown), so otherwise it costs
// the frame loop nothing.

#include "inspector/frame_probe.h"
#include "fog/fog_extras.h"
#include "fog/fog_values.h"
#include "view/view_commands.h"
#include "view/view_observer.h"

#include <QImage>
#include <QObject>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace inspector {

class FogCurveWindow;
class FurtherFogPane;
class GroundPlanPane;
class InspectorWindow;
class ProbePane;
class ShaderFog;

class Inspector : public QObject, public view::ViewObserver {
    Q_OBJECT

public:
    // `window` is the main window, `view` its render panel, `commands` what the window does
    // for its observer.
    Inspector(QWidget* window, QWidget* view, view::ViewCommands& commands);
    ~Inspector() override;

    void FogApplied(const fog::FogState& fog) override;
    void RangeTextsChanged(const std::string& start, const std::string& end) override;
    void FrameFinished(std::int32_t angle) override;
    void ExtrasApplied(const fog::FogExtras& extras) override;

    void ToggleCurveWindow();
    void CopyCommands();
    void CopyProgram();
    void SavePicture();
    void SaveCurve();
    void ToggleShaderWindow();
    void ToggleProbePane();
    void TogglePlanPane();
    void ToggleFurtherFogPane();
    void CopyShaders();

    // The window's panes, in the order of its table.
    enum Pane : std::size_t { kCurvePane, kProbePane, kShaderPane, kPlanPane, kFurtherFogPane };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class InspectorTestAccess; // tests and the benchmark look inside

    void ShowMenu(const QPoint& globalPos);
    void PaneShownOrHidden();
    // Whether the curve or the probe's findings are in sight, which the probe serves.
    bool ProbeWanted() const;
    bool PictureWanted() const;
    void PointerAt(const QPoint& globalPos);
    // The probe moved by keys from where it last was (the view's middle where it was not).
    void StepProbe(int dx, int dy);
    void PointerGone();
    void UpdateWatching();
    // What the curve window says of start and end texts that are not numbers.
    void UpdateInputNote();
    void AskAndSave(const QImage& frame);
    bool InView(QObject* object) const;

    QWidget* window_;
    QWidget* view_;
    view::ViewCommands& commands_;
    fog::FogState applied_ = fog::kDefaultFog;
    fog::FogExtras extrasApplied_ = fog::kDefaultExtras;
    // The menu's entries, also reachable by their shortcuts from the whole main window.
    QAction* curveAction_;
    QAction* copyAction_;
    QAction* programAction_;
    QAction* saveAction_;
    QAction* freezeAction_;
    QAction* stepAction_;
    QAction* saveCurveAction_;              // enabled while the curve window shows the curve
    QAction* shaderAction_;
    QAction* probeAction_;
    QAction* planAction_;
    QAction* furtherFogAction_;
    QAction* copyShaderAction_;
    QMenu* menu_ = nullptr;                 // a child of the main window
    ShaderFog* shaderFog_;
    InspectorWindow* inspectorWindow_;      // a top-level of its own, deleted with this
    FogCurveWindow* curveWindow_ = nullptr; // the panes' contents, once made
    ProbePane* probePane_ = nullptr;
    GroundPlanPane* planPane_ = nullptr;
    FurtherFogPane* furtherFog_ = nullptr;
    // The range edits' texts as the panel last told them.
    QString startText_;
    QString endText_;
    QString inputNote_;
    FrameProbe probe_;
    bool pointerOverView_ = false;
    QPoint probeAt_; // in the view, while pointerOverView_
    bool framePending_ = false;
    bool watching_ = false;
    bool probing_ = false; // whether the curve or the probe's findings are in sight
    bool pictureDue_ = false; // the probe's picture to be drawn from the next frame
};

} // namespace inspector
