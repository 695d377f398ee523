// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A surface layer that forwards to the real one, writes down every call, keeps count of the
// device and rendering contexts still out, and can make one chosen step fail.

#include "forwarding_gl_surface.h"

#include <QImage>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <functional>

class RecordingSurface : public platform::ForwardingGlSurface {
public:
    // On the tests' surface layer (test_gl_surface.h).
    RecordingSurface();

    enum class Step { None, GetDC, ChoosePixelFormat, SetPixelFormat, CreateContext, MakeCurrent };

    // The chosen step fails as the platform would, and GetLastError then gives `code`.
    void FailAt(Step step, std::uint32_t code) {
        failing_ = step;
        failCode_ = code;
    }
    // Runs before each swap, while the finished frame is still in the back buffer.
    std::function<void()> beforeSwap;

    QStringList calls;
    int outstandingDCs = 0;
    int outstandingRCs = 0;
    int swaps = 0;

    platform::HDC GetDC(QWidget* window) override;
    int ChoosePixelFormat(platform::HDC dc,
                          const platform::PIXELFORMATDESCRIPTOR* request) override;
    bool SetPixelFormat(platform::HDC dc, int format,
                        const platform::PIXELFORMATDESCRIPTOR* request) override;
    platform::HGLRC wglCreateContext(platform::HDC dc) override;
    bool wglMakeCurrent(platform::HDC dc, platform::HGLRC rc) override;
    bool wglDeleteContext(platform::HGLRC rc) override;
    int ReleaseDC(QWidget* window, platform::HDC dc) override;
    bool SwapBuffers(platform::HDC dc) override;
    std::uint32_t GetLastError() override;

private:
    bool Failing(Step step);

    Step failing_ = Step::None;
    std::uint32_t failCode_ = 0;
    bool failed_ = false;
};

Q_DECLARE_METATYPE(RecordingSurface::Step)

// The back buffer of the current context as an image, top row first.
QImage ReadBackBuffer(int width, int height);
