#include "platform/own_glx_context.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtGui/qopenglcontext_platform.h>

// After the toolkit's headers: Xlib's macros would rename some of their members.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace platform {

struct OwnGlxContext::Connection {
    Display* display = nullptr;
    GLXContext context = nullptr;

    ~Connection() {
        if (context != nullptr)
            glXDestroyContext(display, context);
        if (display != nullptr)
            XCloseDisplay(display);
    }
};

namespace {

// The frame buffer configuration of the window's own visual, as the toolkit chose it for the
// window's format.
GLXFBConfig ConfigOfWindow(Display* display, Window window, const QSurfaceFormat& format) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0)
        return nullptr;
    const int wanted[] = {GLX_VISUAL_ID,
                          static_cast<int>(XVisualIDFromVisual(attributes.visual)),
                          GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_DOUBLEBUFFER,
                          format.swapBehavior() != QSurfaceFormat::SingleBuffer,
                          GLX_DEPTH_SIZE,
                          format.depthBufferSize() > 0 ? format.depthBufferSize() : 0,
                          None};
    int count = 0;
    GLXFBConfig* configs =
        glXChooseFBConfig(display, XScreenNumberOfScreen(attributes.screen), wanted, &count);
    GLXFBConfig config = (configs != nullptr && count > 0) ? configs[0] : nullptr;
    if (configs != nullptr)
        XFree(configs);
    return config;
}

} // namespace

std::unique_ptr<OwnGlxContext> OwnGlxContext::Create(const QWindow& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr || window.handle() == nullptr)
        return nullptr;

    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(DisplayString(x11->display()));
    if (connection->display == nullptr)
        return nullptr;
    const auto xWindow = static_cast<Window>(window.winId());
    const GLXFBConfig config = ConfigOfWindow(connection->display, xWindow, window.format());
    if (config == nullptr)
        return nullptr;
    connection->context =
        glXCreateNewContext(connection->display, config, GLX_RGBA_TYPE, nullptr, True);
    if (connection->context == nullptr)
        return nullptr;

    std::unique_ptr<OwnGlxContext> own(new OwnGlxContext(std::move(connection)));
    own->context_.reset(QNativeInterface::QGLXContext::fromNative(own->connection_->context));
    if (own->context_ == nullptr || !own->context_->isValid())
        return nullptr;
    return own;
}

OwnGlxContext::OwnGlxContext(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

OwnGlxContext::~OwnGlxContext() {
    if (QOpenGLContext::currentContext() == context_.get())
        context_->doneCurrent();
    context_.reset();
}

void OwnGlxContext::SwapBuffers(const QWindow& window) {
    glXSwapBuffers(connection_->display, static_cast<GLXDrawable>(window.winId()));
}

} // namespace platform
