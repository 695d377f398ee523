#include "platform/qt_gl_surface.h"

#include "platform/own_glx_context.h"
#include "platform/window_visibility.h"

#include <GL/gl.h>
#include <QExposeEvent>
#include <QOpenGLContext>
#include <QPointer>
#include <QSurfaceFormat>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <memory>

namespace platform {

namespace {

// The native window the view draws on. Some platforms (Wayland) tell a child window that it is
// exposed only once it has shown a frame, so until it has heard anything it counts as seen.
class ViewWindow final : public QWindow {
public:
    bool Seen() const { return isExposed() || !told_; }

protected:
    void exposeEvent(QExposeEvent* event) override {
        told_ = true;
        QWindow::exposeEvent(event);
    }

private:
    bool told_ = false;
};

} // namespace

struct RenderContext {
    // On X11 a context on a connection of its own (see own_glx_context.h); elsewhere, or
    // where that cannot be had, an ordinary one.
    std::unique_ptr<OwnGlxContext> own;
    std::unique_ptr<QOpenGLContext> ordinary;
    DeviceContext* boundTo = nullptr;

    int ColorBits() const;
    int AlphaBits() const {
        return own != nullptr ? own->AlphaBits() : ordinary->format().alphaBufferSize();
    }
    bool MakeCurrent(QWindow& window) {
        if (own == nullptr)
            return ordinary->makeCurrent(&window);
        // The toolkit would otherwise still take its own context for the current one.
        if (QOpenGLContext* current = QOpenGLContext::currentContext())
            current->doneCurrent();
        return own->MakeCurrent(window);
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
    void Swap(QWindow& window) {
        if (own != nullptr)
            own->SwapBuffers(window);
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
    RenderContext* current = nullptr;
};

namespace {

// The one pixel format this layer offers; ChoosePixelFormat answers with its index.
constexpr int kWindowFormatIndex = 1;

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

// The context on a connection of its own made current last (the toolkit knows nothing of
// it); released with the thread's current context.
RenderContext* lastOwnMadeCurrent = nullptr;

// A GLES or core-profile context would have no fixed-function fog to show.
bool IsDesktopCompatibility(const QOpenGLContext& context) {
    return !context.isOpenGLES() && context.format().profile() != QSurfaceFormat::CoreProfile;
}

// A toolkit context for `format`; null where none can be made, or where it would have no
// fixed-function fog to show.
std::unique_ptr<RenderContext> OrdinaryDesktopContext(const QSurfaceFormat& format) {
    auto rc = std::make_unique<RenderContext>();
    rc->ordinary = std::make_unique<QOpenGLContext>();
    rc->ordinary->setFormat(format);
    if (!rc->ordinary->create() || !IsDesktopCompatibility(*rc->ordinary))
        return nullptr;
    return rc;
}

// Null off X11, or where a context cannot be had that way.
std::unique_ptr<RenderContext> OnOwnConnection(const QSurfaceFormat& format) {
    std::unique_ptr<OwnGlxContext> own = OwnGlxContext::Create(format);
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

} // namespace

int RenderContext::ColorBits() const {
    return own != nullptr ? own->ColorBits() : platform::ColorBits(ordinary->format());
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
    const QSurfaceFormat format = FormatFor(*request);
    auto probe = OnOwnConnection(format);
    if (probe == nullptr || probe->ColorBits() < 24) {
        probe = OrdinaryDesktopContext(format);
        if (probe == nullptr || probe->ColorBits() < 24)
            return Fail(0);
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

    auto window = std::make_unique<ViewWindow>();
    // A context on a connection of its own draws on any window of its visual; a window the
    // toolkit made for OpenGL would have the driver set up its screen on the toolkit's
    // connection too.
    const bool ownContext = dc->spare != nullptr && dc->spare->own != nullptr;
    window->setSurfaceType(ownContext ? QSurface::RasterSurface : QSurface::OpenGLSurface);
    window->setFormat(dc->chosenFormat);
    // Clicks and keys belong to the form underneath, not to the picture.
    window->setFlags(Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    WatchVisibility(*window);
    window->create();
    if (window->handle() == nullptr || ColorBits(window->format()) < 24)
        return Fail(0);

    ViewWindow* raw = window.release();
    QWidget* container = QWidget::createWindowContainer(raw, dc->widget);
    container->setFocusPolicy(Qt::NoFocus);
    container->setGeometry(dc->widget->rect());
    container->show();
    dc->container = container;
    dc->window = raw;
    return true;
}

HGLRC QtGlSurface::wglCreateContext(HDC dc) {
    if (dc == nullptr || dc->window == nullptr) {
        Fail(EINVAL);
        return nullptr;
    }
    // The window was made for the format the spare was made for; on a connection of its own
    // the spare may still need the configuration of the very visual the window was given.
    if (dc->spare != nullptr && dc->spare->own != nullptr) {
        dc->spare->own = OwnGlxContext::FitTo(std::move(dc->spare->own), *dc->window);
        if (dc->spare->own != nullptr)
            return dc->spare.release();
        // The window was made for a context of that kind; no ordinary one can draw on it.
        dc->spare.reset();
        Fail(0);
        return nullptr;
    }
    if (dc->spare != nullptr)
        return dc->spare.release();
    auto rc = OrdinaryDesktopContext(dc->window->requestedFormat());
    if (rc == nullptr)
        Fail(0);
    return rc.release();
}

bool QtGlSurface::wglMakeCurrent(HDC dc, HGLRC rc) {
    if (rc == nullptr) {
        if (QOpenGLContext* current = QOpenGLContext::currentContext())
            current->doneCurrent();
        if (lastOwnMadeCurrent != nullptr)
            lastOwnMadeCurrent->DoneCurrent();
        lastOwnMadeCurrent = nullptr;
        if (dc != nullptr)
            dc->current = nullptr;
        return true;
    }
    if (dc == nullptr || dc->window == nullptr)
        return Fail(EINVAL);
    if (!rc->MakeCurrent(*dc->window))
        return Fail(0);
    if (rc->own != nullptr)
        lastOwnMadeCurrent = rc;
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
    if (lastOwnMadeCurrent == rc)
        lastOwnMadeCurrent = nullptr;
    if (rc->boundTo != nullptr && rc->boundTo->current == rc)
        rc->boundTo->current = nullptr;
    delete rc;
    return true;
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
    delete dc->container.data();
    delete dc;
    return 1;
}

bool QtGlSurface::SwapBuffers(HDC dc) {
    if (dc == nullptr || dc->current == nullptr)
        return Fail(EINVAL);
    RenderContext& context = *dc->current;
    if (context.AlphaBits() > 0 && context.IsCurrent())
        MakeBackBufferOpaque();
    context.Swap(*dc->window);
    return true;
}

bool QtGlSurface::Exposed(HDC dc) {
    if (dc == nullptr || dc->window == nullptr || dc->widget.isNull())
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

} // namespace platform
