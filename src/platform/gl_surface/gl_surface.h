// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The device-context and rendering-context operations the view is written against.
// The real implementation (QtGlSurface) puts a native OpenGL window over a widget; tests
// swap in a wrapper that fails any single step or records what was called.

#include <cstdint>
#include <functional>

class QWidget;

namespace platform {

// Opaque handles; only the layer that made them knows what they point to.
struct DeviceContext;
struct RenderContext;
using HDC = DeviceContext*;
using HGLRC = RenderContext*;

constexpr std::uint32_t PFD_DOUBLEBUFFER = 0x00000001;
constexpr std::uint32_t PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr std::uint32_t PFD_SUPPORT_OPENGL = 0x00000020;
constexpr std::uint8_t PFD_TYPE_RGBA = 0;
constexpr std::uint8_t PFD_MAIN_PLANE = 0;

// The classic 40-byte pixel format request, field for field.
struct PIXELFORMATDESCRIPTOR {
    std::uint16_t nSize;
    std::uint16_t nVersion;
    std::uint32_t dwFlags;
    std::uint8_t iPixelType;
    std::uint8_t cColorBits;
    std::uint8_t cRedBits;
    std::uint8_t cRedShift;
    std::uint8_t cGreenBits;
    std::uint8_t cGreenShift;
    std::uint8_t cBlueBits;
    std::uint8_t cBlueShift;
    std::uint8_t cAlphaBits;
    std::uint8_t cAlphaShift;
    std::uint8_t cAccumBits;
    std::uint8_t cAccumRedBits;
    std::uint8_t cAccumGreenBits;
    std::uint8_t cAccumBlueBits;
    std::uint8_t cAccumAlphaBits;
    std::uint8_t cDepthBits;
    std::uint8_t cStencilBits;
    std::uint8_t cAuxBuffers;
    std::uint8_t iLayerType;
    std::uint8_t bReserved;
    std::uint32_t dwLayerMask;
    std::uint32_t dwVisibleMask;
    std::uint32_t dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

class GlSurface {
public:
    virtual ~GlSurface() = default;

    // A device context for the client area of `window`; null on failure.
    virtual HDC GetDC(QWidget* window) = 0;
    // Index (from 1) of the closest supported pixel format, 0 on failure.
    virtual int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) = 0;
    virtual bool SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* request) = 0;
    virtual HGLRC wglCreateContext(HDC dc) = 0;
    // With a null context, releases whatever context is current on this thread.
    virtual bool wglMakeCurrent(HDC dc, HGLRC rc) = 0;
    virtual bool wglDeleteContext(HGLRC rc) = 0;
    // The rendering context current on this thread, where it is one of this layer's; null
    // where none is, or another one (a second window's OpenGL, say). A cheap question.
    virtual HGLRC wglGetCurrentContext() = 0;
    // 1 when the device context was given back, 0 otherwise.
    virtual int ReleaseDC(QWidget* window, HDC dc) = 0;
    virtual bool SwapBuffers(HDC dc) = 0;
    // Whether anything shown on `dc` can be seen now: false while its window is minimised,
    // hidden or, where the platform says so, fully covered.
    virtual bool Exposed(HDC dc) = 0;
    // An OpenGL function of the context current on this thread, by name (an extension's or a
    // later version's, which no header may link to); null where there is none such.
    using GlFunction = void (*)();
    virtual GlFunction wglGetProcAddress(const char* name) = 0;
    // The error code of the call that failed last; 0 where the platform gave none.
    virtual std::uint32_t GetLastError() = 0;
    // `renewed` runs each time the window of `dc` has been given a new native surface (the
    // Qt makes windows anew, for one when a top-level window's flags change). The
    // rendering context was released before the old surface went; on the new one it is not
    // current yet, and where it had to be made anew it has none of its old state.
    virtual void OnSurfaceRenewed(HDC dc, std::function<void()> renewed) = 0;
    // `exposed` runs each time the platform says that part of `dc`'s window must be drawn
    // again (it was covered, or shown anew).
    virtual void OnExposed(HDC dc, std::function<void()> exposed) = 0;
};

// The process's real surface layer.
GlSurface& NativeGlSurface();

} // namespace platform
