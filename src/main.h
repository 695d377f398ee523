// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: the OpenGL view on the left, the fog control panel on the right, and
// all of the program's state. The layout and the controls' wiring live in main.ui; the
// view's parts are companions it owns, in view/ (fog, render context, scene), the control
// panel's handlers in fog_panel.cpp.

// Xlib's macros would rename the form's members (Screen above all) behind our back.
#if defined(Screen) || defined(None) || defined(Bool) || defined(Status)
#error "X11 headers must stay out of any file that includes the main window"
#endif

#include "platform/application/application_events.h"
#include "platform/application/close_action.h"
#include "platform/controls/color_value.h"
#include "platform/gl_surface/gl_surface.h"
#include "platform/controls/up_down.h"
#include "ui_main.h"
#include "view/fog.h"
#include "view/fog_state.h"
#include "view/render_context.h"
#include "view/scene.h"
#include "view/view_commands.h"
#include "view/view_observer.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class TMainForm : public QWidget, public Ui::TMainForm, private view::ViewCommands {
    Q_OBJECT

public:
    // The surface layer and the fog's OpenGL entry points are the platform's unless a test
    // hands in its own.
    explicit TMainForm(platform::GlSurface& surface = platform::NativeGlSurface(),
                       const view::FogEntryPoints& fogEntryPoints = view::OpenGLFogEntryPoints(),
                       QWidget* parent = nullptr);
    ~TMainForm() override;

    platform::ApplicationEvents* ApplicationEvents1 = nullptr;

public slots:
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender, platform::CloseAction& Action);
    void ApplicationEvents1Idle(QObject* Sender, bool& Done);

    void rbExp2Click();
    void rbExpClick();
    void rbLinearClick();
    void udFogStartClick(QObject* Sender, platform::UpDownArrow Button);
    void udFogEndClick(QObject* Sender, platform::UpDownArrow Button);
    void edFogStartChange();
    void edFogEndChange();
    void btnColorClick();
    void tbFogDensChange();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend struct TMainFormTestAccess; // tests and the benchmark look inside

    fog::TFogColor ColorToGL(platform::TColor color) const;
    void DrawScene();
    void ApplyFog();
    void InitFog();
    // What the inspector may ask of the view.
    void WatchFrames(bool watch) override;
    bool ViewOpen() const override;
    void Freeze(bool frozen) override;
    void StepAngle() override;
    void RequestFrame() override;
    std::int32_t DrawnAngle() const override;
    // The fog's further state (view_handlers.cpp).
    void SetFogExtras(const fog::FogExtras& extras) override;
    view::FogExtrasOffer FogExtrasOffered() const override;
    // The watcher, while it watches frames; null otherwise.
    view::ViewObserver* FrameWatcher() const;
    // The start and the end pair behave alike: an edit and a spinner that the handlers keep
    // in step, and the distance they drive.
    void RangeSpinnerClicked(const platform::UpDown& spinner, QLineEdit& edit, float& distance);
    void RangeEditChanged(const QLineEdit& edit, platform::UpDown& spinner, float& distance,
                          float fallback, int fallbackPosition);
    // The watcher learns what the range edits say, numbers or not.
    void TellRangeTexts();
    // What a screen reader reads of the view: the fog it shows.
    void DescribeView();

    // The view's parts: the fog (fogMode, fogDensity, fogStart, fogEnd, fogColor), the render
    // context (glReady, hRC, hDC) and the scene (angle).
    view::ViewFog fog;
    view::RenderContext context_;
    view::Scene scene_;

    // The watcher of the view (the fog inspector), told of fog changes, and of finished frames
    // only while it watches them; observer_ is the one told, the watcher unless a test puts
    // another in its place.
    std::unique_ptr<view::ViewObserver> watcher_;
    view::ViewObserver* observer_ = nullptr;
    bool framesWatched_ = false;
};

extern TMainForm* MainForm;
