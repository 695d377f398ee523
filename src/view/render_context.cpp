// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and closing the OpenGL view on the render panel.

#include "view/render_context.h"

#include "view/cube_scene.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace view {

namespace {

// A double-buffered RGBA window surface with 24 colour and 32 depth bits; every other field,
// alpha, accumulation, stencil and auxiliary buffers included, stays zero.
platform::PIXELFORMATDESCRIPTOR PixelFormatRequest() {
    platform::PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof(request);
    request.nVersion = 1;
    request.dwFlags =
        platform::PFD_SUPPORT_OPENGL | platform::PFD_DRAW_TO_WINDOW | platform::PFD_DOUBLEBUFFER;
    request.iPixelType = platform::PFD_TYPE_RGBA;
    request.cColorBits = 24;
    request.cDepthBits = 32;
    request.iLayerType = platform::PFD_MAIN_PLANE;
    return request;
}

// The panel's size in device pixels, so the picture stays sharp on a high-DPI screen.
QSize DevicePixels(const QWidget& widget) {
    const qreal scale = widget.devicePixelRatioF();
    return {qRound(widget.width() * scale), qRound(widget.height() * scale)};
}

} // namespace

RenderContext::RenderContext(platform::GlSurface& surface, ViewFog& fog,
                             std::function<void()> frameWanted)
    : surface_(surface), fog_(fog), frameWanted_(std::move(frameWanted)) {}

bool RenderContext::Open(platform::Panel& screen) {
    if (glReady)
        return false;
    screen_ = &screen;
    const platform::PIXELFORMATDESCRIPTOR request = PixelFormatRequest();

    hDC = surface_.GetDC(screen_);
    const int format = surface_.ChoosePixelFormat(hDC, &request);
    if (format == 0)
        FailSetup("ChoosePixelFormat failed ");
    if (!surface_.SetPixelFormat(hDC, format, &request))
        FailSetup("SetPixelFormat failed ");
    hRC = surface_.wglCreateContext(hDC);
    if (hRC == nullptr)
        FailSetup("wglCreateContext failed ");
    if (!surface_.wglMakeCurrent(hDC, hRC))
        FailSetup("wglMakeCurrent failed ");

    SetUpViewState();
    QueryFogExtras();
    glReady = true;
    return true;
}

void RenderContext::Opened() {
    screen_->setCaption(QStringLiteral("OpenGL is ready to render!"));
    surfaceRenewed_ = false;
    surface_.OnSurfaceRenewed(hDC, [this] {
        surfaceRenewed_ = true;
        frameWanted_();
    });
    surface_.OnExposed(hDC, [this] { frameWanted_(); });
}

void RenderContext::QueryFogExtras() {
    // The view's context is current: its own functions, whichever kind of context it is.
    fog_.QueryExtras([this](const char* name) -> GlFunction {
        return surface_.wglGetProcAddress(name);
    });
}

void RenderContext::SetUpViewState() {
    const QSize pixels = DevicePixels(*screen_);
    view::SetUpViewState(pixels.width(), pixels.height());
}

bool RenderContext::MakeCurrent() {
    if (!glReady)
        return false;
    // A second window's OpenGL, a chart drawn with OpenGL: any of them may have made its own
    // context current since the view last drew.
    if (surface_.wglGetCurrentContext() != hRC && !surface_.wglMakeCurrent(hDC, hRC))
        return false;
    if (surfaceRenewed_) {
        // Where the context had to be made anew for the new surface, nothing of its state is
        // left; the fog fields and the angle are the form's, so the picture goes on as it was.
        surfaceRenewed_ = false;
        SetUpViewState();
        QueryFogExtras();
        glEnable(GL_FOG);
        fog_.Apply();
    }
    return true;
}

bool RenderContext::Exposed() const {
    return glReady && surface_.Exposed(hDC);
}

void RenderContext::SwapBuffers() {
    surface_.SwapBuffers(hDC);
}

void RenderContext::FailSetup(const char* step) {
    // Read the code before giving anything back, which may set another.
    const std::uint32_t code = surface_.GetLastError();
    if (hRC != nullptr)
        surface_.wglDeleteContext(hRC);
    if (hDC != nullptr)
        surface_.ReleaseDC(screen_, hDC);
    hRC = nullptr;
    hDC = nullptr;
    throw std::runtime_error(step + std::to_string(code));
}

void RenderContext::Close() {
    if (!glReady)
        return;
    surface_.OnSurfaceRenewed(hDC, nullptr);
    surface_.OnExposed(hDC, nullptr);
    surface_.wglMakeCurrent(hDC, nullptr);
    surface_.wglDeleteContext(hRC);
    surface_.ReleaseDC(screen_, hDC);
    glReady = false;
    screen_->setCaption(QStringLiteral("OpenGL is not initialized!"));
}

} // namespace view
