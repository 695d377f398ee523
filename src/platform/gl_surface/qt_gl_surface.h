// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gl_surface/gl_surface.h"
#include "platform/gl_surface/own_glx_context.h"

namespace platform {

// The device context of a widget is a native OpenGL window laid exactly over it; the
// rendering context is a QOpenGLContext with a desktop compatibility profile, since the
// view relies on fixed-function fog.
class QtGlSurface final : public GlSurface {
public:
    // `ownGlx` says whether the view's own X connection is tried (own_glx_context.h).
    explicit QtGlSurface(const OwnGlxChoice& ownGlx = ProgramOwnGlxChoice()) : ownGlx_(ownGlx) {}

    HDC GetDC(QWidget* window) override;
    int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) override;
    bool SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* request) override;
    HGLRC wglCreateContext(HDC dc) override;
    bool wglMakeCurrent(HDC dc, HGLRC rc) override;
    bool wglDeleteContext(HGLRC rc) override;
    HGLRC wglGetCurrentContext() override;
    int ReleaseDC(QWidget* window, HDC dc) override;
    bool SwapBuffers(HDC dc) override;
    bool Exposed(HDC dc) override;
    GlFunction wglGetProcAddress(const char* name) override;
    std::uint32_t GetLastError() override;
    void OnSurfaceRenewed(HDC dc, std::function<void()> renewed) override;
    void OnExposed(HDC dc, std::function<void()> exposed) override;

private:
    bool Fail(std::uint32_t code);

    const OwnGlxChoice& ownGlx_;
    std::uint32_t lastError_ = 0;
};

} // namespace platform
