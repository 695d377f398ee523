// SPDX-License-Identifier: GPL-3.0-or-later
// The surface layer on Qt: a native child window over the widget, and a context on an
// X connection of its own (X11) or Qt's own context (everywhere else, and wherever the
// own one fails during the set-up).

#include "platform/gl_surface/qt_gl_surface.h"

#include "platform/gl_surface/own_glx_context.h"
#include "platform/gl_surface/view_window.h"
#include "platform/gl_surface/window_visibility.h"

#include <GL/gl.h>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QSurfaceFormat>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

struct RenderContext {
    RenderContext();
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // On X11 a context on a connection of its own (see own_glx_context.h); elsewhere, or
    // where that cannot be had, an ordinary one.
    std::unique_ptr<OwnGlxContext> own;
    std::unique_ptr<QOpenGLContext> ordinary;
    DeviceContext* boundTo = nullptr;
    // Until it has been current once, a failure of the own context may still give way to an
    // ordinary one: there is no state yet to lose.
    bool everCurrent = false;

    int ColorBits() const;
    bool WindowHoldsAlpha() const {
        return own != nullptr ? own->WindowHoldsAlpha() : ordinary->format().alphaBufferSize() > 0;
    }
    bool MakeCurrent(ViewWindow& window) {
        if (own == nullptr)
            return ordinary->makeCurrent(&window);
        // Qt would otherwise still take its own context for the current one.
        if (QOpenGLContext* current = QOpenGLContext::currentContext())
            current->doneCurrent();
        return own->MakeCurrent(window.Drawable());
    }
    bool IsCurrent() const {
        return own != nullptr ? own->IsCurrent()
                              : QOpenGLContext::currentContext() == ordinary.get();
    }
    void DoneCurrent() {
        if (!IsCurrent())
            return;
        if (own != nullptr)
            own->DoneCurrent();
        else
            ordinary->doneCurrent();
    }
    void Swap(ViewWindow& window) {
        if (own != nullptr)
            own->SwapBuffers(window.Drawable());
        else
            ordinary->swapBuffers(&window);
    }
};

struct DeviceContext {
    QPointer<QWidget> widget;
    QSurfaceFormat chosenFormat;
    int chosenIndex = 0;
    // The context ChoosePixelFormat made to learn the format, kept for wglCreateContext:
    // making a context costs a driver round of its own (a hidden window, a format query).
    std::unique_ptr<RenderContext> spare;
    // Set by SetPixelFormat: the native GL window and the widget that embeds it.
    QPointer<QWidget> container;
    QPointer<ViewWindow> window;
    QPointer<TopLevelWatch> topLevelWatch;
    RenderContext* current = nullptr;
    std::function<void()> renewed;
    std::function<void()> exposed;
};

namespace {

// The one pixel format this layer offers; ChoosePixelFormat answers with its index.
constexpr int kWindowFormatIndex = 1;

// Every context this layer has made and not yet deleted: few, so looking through them for the
// current one is cheap.
std::vector<RenderContext*> liveContexts;

QSurfaceFormat FormatFor(const PIXELFORMATDESCRIPTOR& request) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    const int channelBits = (request.cColorBits + 2) / 3;
    format.setRedBufferSize(channelBits);
    format.setGreenBufferSize(channelBits);
    format.setBlueBufferSize(channelBits);
    format.setAlphaBufferSize(request.cAlphaBits);
    format.setDepthBufferSize(request.cDepthBits);
    format.setStencilBufferSize(request.cStencilBits);
    format.setSwapBehavior((request.dwFlags & PFD_DOUBLEBUFFER) ? QSurfaceFormat::DoubleBuffer
                                                                : QSurfaceFormat::SingleBuffer);
    return format;
}

int ColorBits(const QSurfaceFormat& format) {
    return format.redBufferSize() + format.greenBufferSize() + format.blueBufferSize();
}

// Whether the device context's window has a native surface to draw on now.
bool HasSurface(const DeviceContext& dc) {
    return dc.window != nullptr && dc.window->handle() != nullptr && dc.window->Drawable() != 0 &&
           (dc.topLevelWatch == nullptr || !dc.topLevelWatch->Pending());
}

// A GLES or core-profile context would have no fixed-function fog to show.
bool IsDesktopCompatibility(const QOpenGLContext& context) {
    return !context.isOpenGLES() && context.format().profile() != QSurfaceFormat::CoreProfile;
}

// Whether a context's format gives what the request insists on. EGL's window surfaces are
// double-buffered unless asked otherwise, and Qt says so as the default behaviour.
bool Serves(const QSurfaceFormat& got, const QSurfaceFormat& asked) {
    return ColorBits(got) >= ColorBits(asked) &&
           (asked.swapBehavior() != QSurfaceFormat::DoubleBuffer ||
            got.swapBehavior() != QSurfaceFormat::SingleBuffer);
}

// The formats to ask Qt for, closest to the request first: the request's depth, then
// the usual ones below it. Asked for a depth buffer the system does not have (Mesa 25 offers
// none of 32 bits), Qt gives up double buffering for the window's visual before it
// gives up the depth, so the depth is lowered here, step by step, until both fit.
std::vector<QSurfaceFormat> FormatsToTry(const QSurfaceFormat& requested) {
    std::vector<QSurfaceFormat> formats{requested};
    for (const int depth : {24, 16}) {
        if (depth >= requested.depthBufferSize())
            continue;
        formats.push_back(requested);
        formats.back().setDepthBufferSize(depth);
    }
    return formats;
}

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Whether a context of `format` really draws double-buffered on `window`. Qt's GLX
// windows report the format asked for, whatever visual they were given; only the driver knows.
bool DrawsDoubleBuffered(QWindow& window, const QSurfaceFormat& format) {
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create() || !context.makeCurrent(&window))
        return false;
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    context.doneCurrent();
    return doubleBuffered == GL_TRUE;
}

// A Qt context for `format`, with the deepest depth buffer that keeps what the request
// insists on; null where none can, or where it would have no fixed-function fog to show.
// `format` ends as the one that was taken.
std::unique_ptr<RenderContext> OrdinaryDesktopContext(QSurfaceFormat& format) {
    for (const QSurfaceFormat& tried : FormatsToTry(format)) {
        auto rc = std::make_unique<RenderContext>();
        rc->ordinary = std::make_unique<QOpenGLContext>();
        rc->ordinary->setFormat(tried);
        if (!rc->ordinary->create() || !IsDesktopCompatibility(*rc->ordinary))
            return nullptr;
        if (Serves(rc->ordinary->format(), format)) {
            format = tried;
            return rc;
        }
    }
    return nullptr;
}

// Null off X11, or where a context cannot be had that way.
std::unique_ptr<RenderContext> OnOwnConnection(const PIXELFORMATDESCRIPTOR& request,
                                               std::uint32_t& error, const OwnGlxChoice& choice) {
    std::unique_ptr<OwnGlxContext> own = OwnGlxContext::Create(request, error, choice);
    if (own == nullptr)
        return nullptr;
    auto rc = std::make_unique<RenderContext>();
    rc->own = std::move(own);
    return rc;
}

// The request asks for no alpha bits, yet some platforms give the window some anyway (Qt's
// Wayland plugin asks for eight to draw its window decorations) and a compositor then shows
// whatever alpha the frame left, often the 0 a clear writes, as a hole. Set the back buffer's
// alpha to opaque before it is shown; colour and every piece of GL state stay as they were.
void MakeBackBufferOpaque() {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
}

// The native window over the device context's widget, made anew: a context on a connection
// of its own draws on a window of the program's own with its configuration's visual
// (`ownVisual`) inside an ordinary one, Qt's context on a window Qt made for
// OpenGL. False where the window has no native surface or too few colours.
bool MakeViewWindow(DeviceContext& dc, std::uint32_t ownVisual) {
    const bool forOwnContext = ownVisual != 0;
    delete dc.container.data();
    std::unique_ptr<ViewWindow> window;
    // A window Qt makes for OpenGL gets a visual of its own choosing, which may give
    // up double buffering where the context for the same format did not: such a window is
    // made again with the next format.
    const std::vector<QSurfaceFormat> formats = forOwnContext
                                                    ? std::vector<QSurfaceFormat>{dc.chosenFormat}
                                                    : FormatsToTry(dc.chosenFormat);
    for (const QSurfaceFormat& format : formats) {
        window = std::make_unique<ViewWindow>();
        window->setSurfaceType(forOwnContext ? QSurface::RasterSurface : QSurface::OpenGLSurface);
        window->setFormat(format);
        // Clicks and keys belong to the form underneath, not to the picture.
        window->setFlags(Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
        WatchVisibility(*window);
        if (forOwnContext && !window->DrawWithVisual(ownVisual))
            return false;
        // The driver reads a window's size when the context is first made current on it and
        // again only after a swap, so the window has the widget's size from the start.
        window->resize(dc.widget->size());
        window->create();
        if (window->handle() != nullptr && window->Drawable() != 0 &&
            ColorBits(window->format()) >= ColorBits(format) &&
            (forOwnContext || !OnX11() || DrawsDoubleBuffered(*window, format))) {
            dc.chosenFormat = format;
            break;
        }
        window.reset();
    }
    if (window == nullptr)
        return false;

    ViewWindow* raw = window.release();
    // Before the surface goes, the context lets go of it; Qt makes windows anew
    // (a top-level's flags changed, say), and drawing on a window that is gone would crash.
    raw->surfaceGoing = [&dc] {
        if (dc.current != nullptr)
            dc.current->DoneCurrent();
    };
    raw->surfaceMade = [&dc] {
        if (dc.window != nullptr && dc.window->Drawable() == 0)
            std::fprintf(stderr, "brumalis: the view's new window could not be made\n");
        if (dc.renewed)
            dc.renewed();
    };
    raw->exposed = [&dc] {
        if (dc.exposed)
            dc.exposed();
    };
    QWidget* container = QWidget::createWindowContainer(raw, dc.widget);
    dc.topLevelWatch = new TopLevelWatch(*dc.widget->window(), *raw, container);
    container->setFocusPolicy(Qt::NoFocus);
    container->setGeometry(dc.widget->rect());
    container->show();
    dc.container = container;
    dc.window = raw;
    return true;
}

// A failed step on the connection of its own gives way to Qt's context on a window
// Qt makes for it. Says so on standard error, with the X error where there was one:
// the program keeps working, but whoever looks into why it is slower can see why.
bool FallBackToToolkit(DeviceContext& dc, RenderContext& rc, const char* step) {
    std::fprintf(stderr,
                 "brumalis: the view's own X connection failed at %s (X error %u); drawing "
                 "through the toolkit's OpenGL context instead\n",
                 step, rc.own->Error());
    rc.own.reset();
    if (!MakeViewWindow(dc, 0))
        return false;
    std::unique_ptr<RenderContext> ordinary = OrdinaryDesktopContext(dc.chosenFormat);
    if (ordinary == nullptr)
        return false;
    rc.ordinary = std::move(ordinary->ordinary);
    return true;
}

} // namespace

RenderContext::RenderContext() {
    liveContexts.push_back(this);
}

RenderContext::~RenderContext() {
    liveContexts.erase(std::remove(liveContexts.begin(), liveContexts.end(), this),
                       liveContexts.end());
}

int RenderContext::ColorBits() const {
    return own != nullptr ? own->Sizes().ColorBits() : platform::ColorBits(ordinary->format());
}

bool QtGlSurface::Fail(std::uint32_t code) {
    lastError_ = code;
    return false;
}

HDC QtGlSurface::GetDC(QWidget* window) {
    if (window == nullptr) {
        Fail(EINVAL);
        return nullptr;
    }
    auto* dc = new DeviceContext;
    dc->widget = window;
    return dc;
}

int QtGlSurface::ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    if (dc == nullptr || request == nullptr || request->nSize != sizeof(PIXELFORMATDESCRIPTOR) ||
        request->nVersion != 1)
        return Fail(EINVAL);
    const std::uint32_t needed = PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW;
    if ((request->dwFlags & needed) != needed || request->iPixelType != PFD_TYPE_RGBA ||
        request->iLayerType != PFD_MAIN_PLANE)
        return Fail(EINVAL);
    // The closest format is whatever a context made for the request turns out to have;
    // where the windowing system has no OpenGL at all, no context can be made.
    QSurfaceFormat format = FormatFor(*request);
    std::uint32_t ownError = 0;
    auto probe = OnOwnConnection(*request, ownError, ownGlx_);
    if (probe == nullptr) {
        probe = OrdinaryDesktopContext(format);
        if (probe == nullptr)
            return Fail(ownError);
    }
    dc->chosenFormat = format;
    dc->chosenIndex = kWindowFormatIndex;
    dc->spare = std::move(probe);
    return kWindowFormatIndex;
}

bool QtGlSurface::SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* /*request*/) {
    // Like a window's pixel format, the surface is set once per device context.
    if (dc == nullptr || dc->widget.isNull() || format != dc->chosenIndex || dc->window != nullptr)
        return Fail(EINVAL);
    const bool ownContext = dc->spare != nullptr && dc->spare->own != nullptr;
    const QSurfaceFormat asked = dc->chosenFormat;
    if (ownContext) {
        if (!MakeViewWindow(*dc, dc->spare->own->Visual()) &&
            !FallBackToToolkit(*dc, *dc->spare, "the window of its configuration's visual"))
            return Fail(0);
        return true;
    }
    if (!MakeViewWindow(*dc, 0))
        return Fail(0);
    // A window that took other sizes than the spare was made for needs a context of its kind.
    if (!ownContext && dc->chosenFormat != asked)
        dc->spare.reset();
    return true;
}

HGLRC QtGlSurface::wglCreateContext(HDC dc) {
    if (dc == nullptr || dc->window == nullptr) {
        Fail(EINVAL);
        return nullptr;
    }
    if (dc->spare == nullptr) {
        auto rc = OrdinaryDesktopContext(dc->chosenFormat);
        if (rc == nullptr)
            Fail(0);
        return rc.release();
    }
    // The window was made for the configuration the spare was made for.
    return dc->spare.release();
}

bool QtGlSurface::wglMakeCurrent(HDC dc, HGLRC rc) {
    if (rc == nullptr) {
        if (QOpenGLContext* current = QOpenGLContext::currentContext())
            current->doneCurrent();
        // One on a connection of its own, which Qt knows nothing of.
        if (HGLRC current = wglGetCurrentContext())
            current->DoneCurrent();
        if (dc != nullptr)
            dc->current = nullptr;
        return true;
    }
    if (dc == nullptr || !HasSurface(*dc))
        return Fail(EINVAL);
    if (!rc->MakeCurrent(*dc->window)) {
        if (rc->own == nullptr)
            return Fail(0);
        const std::uint32_t code = rc->own->Error();
        if (rc->everCurrent || !FallBackToToolkit(*dc, *rc, "glXMakeCurrent") ||
            !rc->MakeCurrent(*dc->window))
            return Fail(code);
    }
    rc->everCurrent = true;
    if (rc->boundTo != nullptr && rc->boundTo != dc)
        rc->boundTo->current = nullptr;
    rc->boundTo = dc;
    dc->current = rc;
    return true;
}

bool QtGlSurface::wglDeleteContext(HGLRC rc) {
    if (rc == nullptr)
        return Fail(EINVAL);
    rc->DoneCurrent();
    if (rc->boundTo != nullptr && rc->boundTo->current == rc)
        rc->boundTo->current = nullptr;
    delete rc;
    return true;
}

HGLRC QtGlSurface::wglGetCurrentContext() {
    for (RenderContext* rc : liveContexts)
        if (rc->IsCurrent())
            return rc;
    return nullptr;
}

GlSurface::GlFunction QtGlSurface::wglGetProcAddress(const char* name) {
    // Each kind of context hands out its own functions: GLX's for the own one, Qt's (which
    // may be EGL's) for the ordinary one.
    HGLRC current = wglGetCurrentContext();
    if (current == nullptr || name == nullptr)
        return nullptr;
    if (current->own != nullptr)
        return OwnGlxContext::ProcAddress(name);
    return current->ordinary->getProcAddress(name);
}

int QtGlSurface::ReleaseDC(QWidget* window, HDC dc) {
    if (dc == nullptr || dc->widget != window) {
        Fail(EINVAL);
        return 0;
    }
    if (dc->current != nullptr) {
        dc->current->DoneCurrent();
        dc->current->boundTo = nullptr;
    }
    // The container owns the native window; without one, nothing was embedded yet.
    if (dc->window != nullptr)
        dc->window->surfaceGoing = dc->window->surfaceMade = dc->window->exposed = nullptr;
    delete dc->container.data();
    delete dc;
    return 1;
}

bool QtGlSurface::SwapBuffers(HDC dc) {
    if (dc == nullptr || dc->current == nullptr || !HasSurface(*dc))
        return Fail(EINVAL);
    RenderContext& context = *dc->current;
    if (!context.IsCurrent())
        return Fail(EINVAL);
    if (context.WindowHoldsAlpha())
        MakeBackBufferOpaque();
    context.Swap(*dc->window);
    return true;
}

bool QtGlSurface::Exposed(HDC dc) {
    if (dc == nullptr || dc->widget.isNull() || !HasSurface(*dc))
        return false;
    // A window manager that minimises the form on X11 unmaps the top-level window only, and
    // the view's own window is never told; a Wayland compositor that stops showing the view
    // tells the view's window only. Ask both.
    const QWindow* topLevel = dc->widget->window()->windowHandle();
    return dc->window->Seen() && !FullyCovered(*dc->window) && topLevel != nullptr &&
           topLevel->isExposed();
}

std::uint32_t QtGlSurface::GetLastError() {
    return lastError_;
}

void QtGlSurface::OnSurfaceRenewed(HDC dc, std::function<void()> renewed) {
    if (dc != nullptr)
        dc->renewed = std::move(renewed);
}

void QtGlSurface::OnExposed(HDC dc, std::function<void()> exposed) {
    if (dc != nullptr)
        dc->exposed = std::move(exposed);
}

} // namespace platform
