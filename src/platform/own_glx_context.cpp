#include "platform/own_glx_context.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QSurfaceFormat>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>

// After the toolkit's headers: Xlib's macros would rename some of their members.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace platform {

struct OwnGlxContext::Connection {
    Display* display = nullptr;
    GLXContext context = nullptr;
    GLXFBConfig config = nullptr;
    // The visual of the context's configuration: the windows it can draw on have it.
    VisualID visual = 0;

    ~Connection() {
        DestroyContext();
        if (display != nullptr)
            XCloseDisplay(display);
    }
    void DestroyContext() {
        if (context != nullptr) {
            if (glXGetCurrentContext() == context)
                glXMakeCurrent(display, None, nullptr);
            glXDestroyContext(display, context);
        }
        context = nullptr;
        config = nullptr;
        visual = 0;
    }
    int Attribute(int attribute) const {
        int value = 0;
        if (config == nullptr ||
            glXGetFBConfigAttrib(display, config, attribute, &value) != Success)
            return 0;
        return value;
    }
    bool MakeContext(GLXFBConfig config) {
        if (config == nullptr)
            return false;
        // A context of the classic kind: desktop OpenGL with the compatibility profile.
        context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
        if (context == nullptr)
            return false;
        this->config = config;
        visual = static_cast<VisualID>(Attribute(GLX_VISUAL_ID));
        return true;
    }
};

namespace {

// The best configuration that fits, preferring one of the screen's default visual: the
// toolkit makes a window without OpenGL of its own on that visual, and a context of another
// would have to be made again for it.
GLXFBConfig BestConfig(Display* display, const int* wanted) {
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    if (configs == nullptr)
        return nullptr;
    const VisualID screenVisual =
        XVisualIDFromVisual(DefaultVisual(display, DefaultScreen(display)));
    GLXFBConfig config = count > 0 ? configs[0] : nullptr;
    for (int i = 0; i < count; ++i) {
        int visualId = 0;
        if (glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &visualId) == Success &&
            static_cast<VisualID>(visualId) == screenVisual) {
            config = configs[i];
            break;
        }
    }
    XFree(configs);
    return config;
}

// Where the toolkit was told to draw OpenGL otherwise than through GLX, or not at all, the
// program does not either.
bool ToolkitUsesGlx() {
    const QByteArray integration = qgetenv("QT_XCB_GL_INTEGRATION");
    return integration.isEmpty() || integration == "xcb_glx";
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
    return BestConfig(display, wanted);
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
    return BestConfig(display, wanted);
}

} // namespace

std::unique_ptr<OwnGlxContext> OwnGlxContext::Create(const QSurfaceFormat& format) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr || !ToolkitUsesGlx())
        return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(DisplayString(x11->display()));
    if (connection->display == nullptr ||
        !connection->MakeContext(ConfigFor(connection->display, format)))
        return nullptr;
    return std::unique_ptr<OwnGlxContext>(new OwnGlxContext(std::move(connection)));
}

std::unique_ptr<OwnGlxContext> OwnGlxContext::FitTo(std::unique_ptr<OwnGlxContext> own,
                                                    const QWindow& window) {
    if (own == nullptr)
        return nullptr;
    Connection& connection = *own->connection_;
    if (VisualOfWindow(connection.display, window) == connection.visual)
        return own;
    // The toolkit picked another visual for the window: a context of that configuration.
    connection.DestroyContext();
    if (!connection.MakeContext(ConfigOfWindow(connection.display, window)))
        return nullptr;
    return own;
}

OwnGlxContext::OwnGlxContext(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

OwnGlxContext::~OwnGlxContext() = default;

int OwnGlxContext::ColorBits() const {
    return connection_->Attribute(GLX_RED_SIZE) + connection_->Attribute(GLX_GREEN_SIZE) +
           connection_->Attribute(GLX_BLUE_SIZE);
}

int OwnGlxContext::AlphaBits() const {
    return connection_->Attribute(GLX_ALPHA_SIZE);
}

bool OwnGlxContext::MakeCurrent(const QWindow& window) {
    return glXMakeCurrent(connection_->display, static_cast<GLXDrawable>(window.winId()),
                          connection_->context) == True;
}

void OwnGlxContext::DoneCurrent() {
    if (IsCurrent())
        glXMakeCurrent(connection_->display, None, nullptr);
}

bool OwnGlxContext::IsCurrent() const {
    return connection_->context != nullptr && glXGetCurrentContext() == connection_->context;
}

void OwnGlxContext::SwapBuffers(const QWindow& window) {
    glXSwapBuffers(connection_->display, static_cast<GLXDrawable>(window.winId()));
}

} // namespace platform
