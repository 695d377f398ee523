// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_surface.h"

#include "test_gl_surface.h"

#include <GL/gl.h>

// Overrides the steps of setting up a rendering context so that each logs its name first, then
// either returns its failure value without reaching the real layer or forwards the call. A forced
// failure sets a flag that makes GetLastError return the chosen code, and the flag stays up until
// a later step that can be made to fail goes through. Contexts are counted by what the real layer
// returned, so a forced failure leaves the counts alone.
bool RecordingSurface::Failing(Step step) {
    if (failing_ != step)
        return false;
    failed_ = true;
    return true;
}

RecordingSurface::RecordingSurface() : ForwardingGlSurface(TestGlSurface()) {}

platform::HDC RecordingSurface::GetDC(QWidget* window) {
    calls << QStringLiteral("GetDC");
    if (Failing(Step::GetDC))
        return nullptr;
    platform::HDC dc = ForwardingGlSurface::GetDC(window);
    // Adds 1 for a real handle and 0 for null, so a failed call leaves nothing to release.
    outstandingDCs += dc != nullptr;
    failed_ = false;
    return dc;
}

int RecordingSurface::ChoosePixelFormat(platform::HDC dc,
                                        const platform::PIXELFORMATDESCRIPTOR* request) {
    calls << QStringLiteral("ChoosePixelFormat");
    if (Failing(Step::ChoosePixelFormat))
        return 0;
    failed_ = false;
    return ForwardingGlSurface::ChoosePixelFormat(dc, request);
}

bool RecordingSurface::SetPixelFormat(platform::HDC dc, int format,
                                      const platform::PIXELFORMATDESCRIPTOR* request) {
    calls << QStringLiteral("SetPixelFormat");
    if (Failing(Step::SetPixelFormat))
        return false;
    failed_ = false;
    return ForwardingGlSurface::SetPixelFormat(dc, format, request);
}

platform::HGLRC RecordingSurface::wglCreateContext(platform::HDC dc) {
    calls << QStringLiteral("wglCreateContext");
    if (Failing(Step::CreateContext))
        return nullptr;
    failed_ = false;
    platform::HGLRC rc = ForwardingGlSurface::wglCreateContext(dc);
    outstandingRCs += rc != nullptr;
    return rc;
}

bool RecordingSurface::wglMakeCurrent(platform::HDC dc, platform::HGLRC rc) {
    calls << (rc ? QStringLiteral("wglMakeCurrent") : QStringLiteral("wglMakeCurrent(null)"));
    // A null `rc` never reaches Failing, so letting go of the context works even when MakeCurrent
    // is the chosen step. It still clears the flag below, so the error code has to be read before
    // the release.
    if (rc != nullptr && Failing(Step::MakeCurrent))
        return false;
    failed_ = false;
    return ForwardingGlSurface::wglMakeCurrent(dc, rc);
}

bool RecordingSurface::wglDeleteContext(platform::HGLRC rc) {
    calls << QStringLiteral("wglDeleteContext");
    // Leaves `failed_` as it is, so deleting a context after a forced failure does not lose the
    // error code.
    const bool deleted = ForwardingGlSurface::wglDeleteContext(rc);
    outstandingRCs -= deleted;
    return deleted;
}

int RecordingSurface::ReleaseDC(QWidget* window, platform::HDC dc) {
    calls << QStringLiteral("ReleaseDC");
    const int released = ForwardingGlSurface::ReleaseDC(window, dc);
    // Subtracts the result itself, so the count relies on the layer returning 1 for a released
    // context and 0 otherwise.
    outstandingDCs -= released;
    return released;
}

bool RecordingSurface::SwapBuffers(platform::HDC dc) {
    ++swaps;
    // Calling an empty std::function would throw.
    if (beforeSwap)
        beforeSwap();
    return ForwardingGlSurface::SwapBuffers(dc);
}

std::uint32_t RecordingSurface::GetLastError() {
    return failed_ ? failCode_ : ForwardingGlSurface::GetLastError();
}

QImage ReadBackBuffer(int width, int height) {
    QImage image(width, height, QImage::Format_RGBA8888);
    glReadBuffer(GL_BACK);
    // Four bytes a pixel make every row a multiple of 4, which matches QImage's own row layout, so
    // the pixels can be read straight into its memory.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // OpenGL delivers the bottom row first; QImage starts at the top.
    return image.mirrored();
}
