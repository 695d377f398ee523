// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one way a test opens the main window: on a surface layer that forwards to the real one
// and writes down its calls, shown and waited for until the view is on screen. Each frame the
// program swaps is kept, read from the back buffer just before its swap.

#include "main_form_test_access.h"
#include "recording_surface.h"

#include <QImage>
#include <memory>

class TestView {
public:
    // The fog goes through OpenGL's entry points unless a test hands in its own.
    explicit TestView(const view::FogEntryPoints& fogEntryPoints = view::OpenGLFogEntryPoints());
    ~TestView();

    // Shows the window and waits until it is on screen and active; false if it never was.
    [[nodiscard]] bool Show();
    // Shows it and waits for the picture's own window as well. False when the view did not
    // open or its context is not current here. The first success logs the renderer.
    [[nodiscard]] bool Open();
    // Destroys the window, unclosed; the surface and what it wrote down stay.
    void Destroy();

    // The view's side in device pixels.
    int Side() const;
    // One frame of the program's own, as it was swapped.
    const QImage& DrawFrame();
    // The colour of one pixel of the next frame, at a place in the panel's own coordinates.
    QColor PixelOfNextFrame(QPoint at);
    // Sets the fog through the program, as a control would.
    void SetFog(const fog::FogState& fog);
    // Shows the fog curve window unless it shows already, and waits until it is on screen;
    // false if it never was.
    [[nodiscard]] bool ShowCurveWindow();

    RecordingSurface surface;
    std::unique_ptr<TMainForm> form;
    QImage lastFrame;
};
