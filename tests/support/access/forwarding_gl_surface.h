// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gl_surface/gl_surface.h"

namespace platform {

// A surface layer that passes every call on to another one; wrappers that watch or bend
// one call (the tests' recording surface, the benchmark's frame counter) derive from it and
// override just that call.
class ForwardingGlSurface : public GlSurface {
public:
    explicit ForwardingGlSurface(GlSurface& next = NativeGlSurface()) : next_(next) {}

    HDC GetDC(QWidget* window) override { return next_.GetDC(window); }
    int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) override {
        return next_.ChoosePixelFormat(dc, request);
    }
    bool SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* request) override {
        return next_.SetPixelFormat(dc, format, request);
    }
    HGLRC wglCreateContext(HDC dc) override { return next_.wglCreateContext(dc); }
    bool wglMakeCurrent(HDC dc, HGLRC rc) override { return next_.wglMakeCurrent(dc, rc); }
    bool wglDeleteContext(HGLRC rc) override { return next_.wglDeleteContext(rc); }
    HGLRC wglGetCurrentContext() override { return next_.wglGetCurrentContext(); }
    int ReleaseDC(QWidget* window, HDC dc) override { return next_.ReleaseDC(window, dc); }
    bool SwapBuffers(HDC dc) override { return next_.SwapBuffers(dc); }
    bool Exposed(HDC dc) override { return next_.Exposed(dc); }
    GlFunction wglGetProcAddress(const char* name) override {
        return next_.wglGetProcAddress(name);
    }
    std::uint32_t GetLastError() override { return next_.GetLastError(); }
    void OnSurfaceRenewed(HDC dc, std::function<void()> renewed) override {
        next_.OnSurfaceRenewed(dc, std::move(renewed));
    }
    void OnExposed(HDC dc, std::function<void()> exposed) override {
        next_.OnExposed(dc, std::move(exposed));
    }

private:
    GlSurface& next_;
};

} // namespace platform
