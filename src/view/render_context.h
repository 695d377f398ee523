// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Opening and closing the OpenGL view on the render panel: its device context, its pixel
// format and its rendering context, the fixed state every frame relies on, and the panel's
// caption. The main window owns one; its FormShow and FormClose call into it.

#include "platform/controls/panel.h"
#include "platform/gl_surface/gl_surface.h"
#include "view/fog.h"

#include <functional>

namespace view {

class RenderContext {
public:
    // `frameWanted` runs where the surface needs a new frame: shown again, or made anew.
    RenderContext(platform::GlSurface& surface, ViewFog& fog,
                  std::function<void()> frameWanted);

    // On `screen`, the device context, its pixel format and a rendering context made current
    // on it, with the view's fixed state: false where the view was open already. A failed
    // step gives back what it got and throws the step's message with the platform's error
    // code.
    bool Open(platform::Panel& screen);
    // The rest once the fog is in: the caption, and the surface's news from now on.
    void Opened();
    // Gives everything back, where the view is open.
    void Close();
    // The view's context current on this thread, made so again where anything else made
    // another one current meanwhile, and the view set up anew on a new native surface; false
    // while the view is closed or has no surface to draw on.
    bool MakeCurrent();
    // Whether a frame drawn now could be seen at all.
    bool Exposed() const;
    void SwapBuffers();

    // The view's own fields, by the names the form's code reads them.
    bool glReady = false;
    platform::HGLRC hRC = nullptr;
    platform::HDC hDC = nullptr;

private:
    // Viewport, projection, modelview and depth test, for the panel's size in device pixels.
    void SetUpViewState();
    void QueryFogExtras();
    [[noreturn]] void FailSetup(const char* step);

    platform::GlSurface& surface_;
    platform::Panel* screen_ = nullptr; // the panel of the last Open
    // Its further state's offer is the context's, asked anew with every context.
    ViewFog& fog_;
    std::function<void()> frameWanted_;
    // Set when the view's window got a new native surface: before the next frame or fog
    // change, the view is set up on it again with the fog it had.
    bool surfaceRenewed_ = false;
};

} // namespace view
