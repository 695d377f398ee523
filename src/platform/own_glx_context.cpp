#include "platform/own_glx_context.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtGui/qopenglcontext_platform.h>
#include <algorithm>

// After the toolkit's headers: Xlib's macros would rename some of their members.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace platform {

struct OwnGlxContext::Connection {
    Display* display = nullptr;
    GLXContext context = nullptr;
    // The visual of the context's configuration: the windows it can draw on have it.
    VisualID visual = 0;

    ~Connection() {
        DestroyContext();
        if (display != nullptr)
            XCloseDisplay(display);
    }
    void DestroyContext() {
        if (context != nullptr)
            glXDestroyContext(display, context);
        context = nullptr;
        visual = 0;
    }
    bool MakeContext(GLXFBConfig config) {
        if (config == nullptr)
            return false;
        context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
        int visualId = 0;
        if (context != nullptr &&
            glXGetFBConfigAttrib(display, config, GLX_VISUAL_ID, &visualId) == Success)
            visual = static_cast<VisualID>(visualId);
        return context != nullptr;
    }
};

namespace {

GLXFBConfig FirstConfig(Display* display, const int* wanted) {
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    const GLXFBConfig config = (configs != nullptr && count > 0) ? configs[0] : nullptr;
    if (configs != nullptr)
        XFree(configs);
    return config;
}

int AtLeast(int bits) {
    return std::max(bits, 0);
}

// A window configuration with at least the sizes the format asks for.
GLXFBConfig ConfigFor(Display* display, const QSurfaceFormat& format) {
    const int wanted[] = {GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_X_RENDERABLE,
                          True,
                          GLX_DOUBLEBUFFER,
                          format.swapBehavior() != QSurfaceFormat::SingleBuffer,
                          GLX_RED_SIZE,
                          AtLeast(format.redBufferSize()),
                          GLX_GREEN_SIZE,
                          AtLeast(format.greenBufferSize()),
                          GLX_BLUE_SIZE,
                          AtLeast(format.blueBufferSize()),
                          GLX_ALPHA_SIZE,
                          AtLeast(format.alphaBufferSize()),
                          GLX_DEPTH_SIZE,
                          AtLeast(format.depthBufferSize()),
                          GLX_STENCIL_SIZE,
                          AtLeast(format.stencilBufferSize()),
                          None};
    return FirstConfig(display, wanted);
}

VisualID VisualOfWindow(Display* display, const QWindow& window) {
    XWindowAttributes attributes{};
    if (window.handle() == nullptr ||
        XGetWindowAttributes(display, static_cast<Window>(window.winId()), &attributes) == 0)
        return 0;
    return XVisualIDFromVisual(attributes.visual);
}

// The configuration of the visual the toolkit made `window` with.
GLXFBConfig ConfigOfWindow(Display* display, const QWindow& window) {
    const VisualID visual = VisualOfWindow(display, window);
    if (visual == 0)
        return nullptr;
    const QSurfaceFormat format = window.format();
    const int wanted[] = {GLX_VISUAL_ID,
                          static_cast<int>(visual),
                          GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_DOUBLEBUFFER,
                          format.swapBehavior() != QSurfaceFormat::SingleBuffer,
                          GLX_DEPTH_SIZE,
                          AtLeast(format.depthBufferSize()),
                          None};
    return FirstConfig(display, wanted);
}

} // namespace

std::unique_ptr<OwnGlxContext> OwnGlxContext::Create(const QSurfaceFormat& format) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr)
        return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(DisplayString(x11->display()));
    if (connection->display == nullptr ||
        !connection->MakeContext(ConfigFor(connection->display, format)))
        return nullptr;
    std::unique_ptr<OwnGlxContext> own(new OwnGlxContext(std::move(connection)));
    if (!own->Adopt())
        return nullptr;
    return own;
}

std::unique_ptr<OwnGlxContext> OwnGlxContext::FitTo(std::unique_ptr<OwnGlxContext> own,
                                                    const QWindow& window) {
    if (own == nullptr)
        return nullptr;
    Connection& connection = *own->connection_;
    if (VisualOfWindow(connection.display, window) == connection.visual)
        return own;
    // The toolkit picked another visual for the window: a context of that configuration.
    own->context_.reset();
    connection.DestroyContext();
    if (!connection.MakeContext(ConfigOfWindow(connection.display, window)) || !own->Adopt())
        return nullptr;
    return own;
}

OwnGlxContext::OwnGlxContext(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

OwnGlxContext::~OwnGlxContext() {
    if (context_ != nullptr && QOpenGLContext::currentContext() == context_.get())
        context_->doneCurrent();
    context_.reset();
}

bool OwnGlxContext::Adopt() {
    context_.reset(QNativeInterface::QGLXContext::fromNative(connection_->context));
    return context_ != nullptr && context_->isValid();
}

void OwnGlxContext::SwapBuffers(const QWindow& window) {
    glXSwapBuffers(connection_->display, static_cast<GLXDrawable>(window.winId()));
}

} // namespace platform
