#pragma once

// The fog inspector beside the main window: a context menu on the view and shortcuts for the
// fog curve window, the fog as C code on the clipboard, the frame saved as a picture and the
// curve saved as a picture or a drawing. It only watches the view: it is told what ApplyFog hands
// to OpenGL, and it asks to see finished frames only while it needs them (the curve window open
// with the pointer over the view, or a picture to save), so otherwise it costs the frame loop
// nothing.

#include "inspector/frame_probe.h"
#include "view/fog_state.h"
#include "view/frame_observer.h"

#include <QImage>
#include <QObject>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace inspector {

class FogCurveWindow;

class Inspector : public QObject, public view::FrameObserver {
    Q_OBJECT

public:
    struct Hooks {
        // Starts (observer) or stops (null) showing the inspector each finished frame.
        std::function<void(view::FrameObserver*)> watchFrames;
        // Whether frames are being drawn at all.
        std::function<bool()> viewOpen;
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
    QAction* saveAction() const { return saveAction_; }
    // Enabled while the curve window shows the curve.
    QAction* saveCurveAction() const { return saveCurveAction_; }
    // Null until the menu or the curve window is first needed.
    QMenu* menu() const { return menu_; }
    FogCurveWindow* curveWindow() const { return curveWindow_; }
    const view::FogState& applied() const { return applied_; }
    // How many pixels of how many frames the probe has read so far.
    int probeReads() const { return probe_.reads(); }

    void ToggleCurveWindow();
    void CopyCommands();
    void SavePicture();
    void SaveCurve();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowMenu(const QPoint& globalPos);
    void CurveWindowShownOrHidden(bool visible);
    void PointerAt(const QPoint& globalPos);
    void PointerGone();
    void UpdateWatching();
    void AskAndSave(const QImage& frame);
    bool InView(QObject* object) const;

    QWidget* window_;
    QWidget* view_;
    Hooks hooks_;
    view::FogState applied_ = view::kDefaultFog;
    QAction* curveAction_;
    QAction* copyAction_;
    QAction* saveAction_;
    QAction* saveCurveAction_;
    QMenu* menu_ = nullptr; // both children of the main window
    FogCurveWindow* curveWindow_ = nullptr;
    FrameProbe probe_;
    bool pointerOverView_ = false;
    bool framePending_ = false;
    bool watching_ = false;
};

} // namespace inspector
