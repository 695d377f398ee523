// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: the OpenGL view on the left, the fog control panel on the right, and
// all of the program's state. The layout and the controls' wiring live in main.ui; the
// view's methods are in view/, the control panel's handlers in fog_panel.cpp.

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
#include "view/fog_extras_gl.h"
#include "view/fog_state.h"
#include "view/view_commands.h"
#include "view/view_observer.h"

#include <QWidget>
#include <cstdint>

namespace inspector {
class Inspector;
}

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
    [[noreturn]] void FailSetup(const char* step);
    // The view's context current on this thread, made so again where anything else made
    // another one current meanwhile, and the view set up anew on a new native surface; false
    // while the view is closed or has no surface to draw on.
    bool MakeViewCurrent();
    // What the inspector may ask of the view. Standbild: while frozen the cubes keep their
    // angle, and the loop sleeps until something asks for a frame (a fog change, a new
    // exposure, a step, the inspector).
    void WatchFrames(bool watch) override;
    bool ViewOpen() const override;
    void Freeze(bool frozen) override;
    void StepAngle() override;
    void RequestFrame() override;
    std::int32_t DrawnAngle() const override;
    // The fog's further state (fog_extras_window.cpp).
    void SetFogExtras(const fog::FogExtras& extras) override;
    view::FogExtrasOffer FogExtrasOffered() const override;
    // What the view's context offers of it, asked each time the context is new.
    void QueryFogExtras();
    // Viewport, projection, modelview and depth test: the fixed state every frame relies on.
    void SetUpViewState();
    // The start and the end pair behave alike: an edit and a spinner that the handlers keep
    // in step, and the distance they drive.
    void RangeSpinnerClicked(const platform::UpDown& spinner, QLineEdit& edit, float& distance);
    void RangeEditChanged(const QLineEdit& edit, platform::UpDown& spinner, float& distance,
                          float fallback, int fallbackPosition);
    // What a screen reader reads of the view: the fog it shows.
    void DescribeView();

    platform::GlSurface& surface_;
    const view::FogEntryPoints fogEntryPoints_;

    bool glReady = false;
    platform::HGLRC hRC = nullptr;
    platform::HDC hDC = nullptr;
    std::int32_t angle = 0;
    fog::FogState fog;
    fog::FogExtras extras_;
    view::FogExtrasGl extrasGl_;
    // Set when the view's window got a new native surface: before the next frame or fog
    // change, the view is set up on it again with the fog it had.
    bool surfaceRenewed_ = false;
    bool frozen_ = false;
    bool frameWanted_ = false;

    // The fog inspector beside the window, told of fog changes, and of finished frames only
    // while it watches them.
    inspector::Inspector* inspector_ = nullptr;
    view::ViewObserver* observer_ = nullptr;
    bool framesWatched_ = false;
};

extern TMainForm* MainForm;
