#pragma once

// The fog inspector beside the main window: a context menu on the view and shortcuts for the
// fog curve window, the fog as C code and the frame as a C program on the clipboard, the frame
// saved as a picture, the curve saved as a picture or a drawing, and the cubes held still. It
// only watches the view: it is told what ApplyFog hands to OpenGL, and it asks to see finished
// frames only while it needs them (the curve window open with the pointer over the view, or a
// picture to save), so otherwise it costs the frame loop nothing.

#include "inspector/frame_probe.h"
#include "view/fog_state.h"
#include "view/frame_observer.h"

#include <QImage>
#include <QObject>
#include <functional>
#include <optional>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace inspector {

class BesideMainWindow;
class FogCurveWindow;
class ShaderFog;

class Inspector : public QObject, public view::FrameObserver {
    Q_OBJECT

public:
    struct Hooks {
        // Starts (observer) or stops (null) showing the inspector each finished frame.
        std::function<void(view::FrameObserver*)> watchFrames;
        // Whether frames are being drawn at all.
        std::function<bool()> viewOpen;
        // Standbild: the cubes hold their angle (true) or turn on (false).
        std::function<void(bool)> freeze;
        // Turns the held cubes one degree on.
        std::function<void()> step;
        // While the cubes are held, a frame is drawn only when asked for: one more, please.
        std::function<void()> requestFrame;
        // The angle of the frame the view drew last.
        std::function<std::int32_t()> drawnAngle;
    };

    // `window` is the main window, `view` its render panel.
    Inspector(QWidget* window, QWidget* view, Hooks hooks);
    ~Inspector() override;

    // What ApplyFog has just handed to OpenGL.
    void FogApplied(const view::FogState& fog);
    void FrameFinished(std::int32_t angle) override;

    // The menu's entries, also reachable by their shortcuts from the whole main window.
    QAction* curveAction() const { return curveAction_; }
    QAction* copyAction() const { return copyAction_; }
    QAction* programAction() const { return programAction_; }
    QAction* saveAction() const { return saveAction_; }
    QAction* freezeAction() const { return freezeAction_; }
    QAction* stepAction() const { return stepAction_; }
    QAction* shaderAction() const { return shaderAction_; }
    QAction* copyShaderAction() const { return copyShaderAction_; }
    // Enabled while the curve window shows the curve.
    QAction* saveCurveAction() const { return saveCurveAction_; }
    // Null until the menu or the curve window is first needed.
    QMenu* menu() const { return menu_; }
    FogCurveWindow* curveWindow() const { return curveWindow_; }
    // Null until the curve window is first needed.
    BesideMainWindow* beside() const { return beside_; }
    const view::FogState& applied() const { return applied_; }
    // How many pixels of how many frames the probe has read so far.
    int probeReads() const { return probe_.reads(); }
    ShaderFog* shaderFog() const { return shaderFog_; }

    void ToggleCurveWindow();
    void CopyCommands();
    void CopyProgram();
    void SavePicture();
    void SaveCurve();
    void ToggleShaderWindow();
    void CopyShaders();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowMenu(const QPoint& globalPos);
    void CurveWindowShownOrHidden(bool visible);
    void PointerAt(const QPoint& globalPos);
    void PointerGone();
    void UpdateWatching();
    // What the curve window says of start and end texts that are not numbers.
    void UpdateInputNote();
    void AskAndSave(const QImage& frame);
    bool InView(QObject* object) const;

    QWidget* window_;
    QWidget* view_;
    Hooks hooks_;
    view::FogState applied_ = view::kDefaultFog;
    QAction* curveAction_;
    QAction* copyAction_;
    QAction* programAction_;
    QAction* saveAction_;
    QAction* freezeAction_;
    QAction* stepAction_;
    QAction* saveCurveAction_;
    QAction* shaderAction_;
    QAction* copyShaderAction_;
    QMenu* menu_ = nullptr;                 // both children of the main window
    FogCurveWindow* curveWindow_ = nullptr; // a top-level of its own, deleted with this
    BesideMainWindow* beside_ = nullptr;
    ShaderFog* shaderFog_;
    BesideMainWindow* shaderBeside_ = nullptr;
    QLineEdit* startEdit_ = nullptr;
    QLineEdit* endEdit_ = nullptr;
    QString inputNote_;
    FrameProbe probe_;
    bool pointerOverView_ = false;
    bool framePending_ = false;
    bool watching_ = false;
};

} // namespace inspector
