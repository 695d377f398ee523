#include "platform/own_glx_context.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QSurfaceFormat>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <optional>

// After the toolkit's headers: Xlib's macros would rename some of their members.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

VisualID VisualIdOf(Display* display, GLXFBConfig config) {
    int visualId = 0;
    if (glXGetFBConfigAttrib(display, config, GLX_VISUAL_ID, &visualId) != Success)
        return 0;
    return static_cast<VisualID>(visualId);
}

} // namespace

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
        visual = VisualIdOf(display, config);
        return true;
    }
};

namespace {

// The way a window of `visual` holds its pixels, for comparing two visuals.
struct PixelLayout {
    int depth = 0;
    int visualClass = 0;
    unsigned long red = 0, green = 0, blue = 0;
    bool operator==(const PixelLayout&) const = default;
};

std::optional<PixelLayout> LayoutOf(Display* display, VisualID visual) {
    XVisualInfo wanted{};
    wanted.visualid = visual;
    int count = 0;
    XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    if (info == nullptr)
        return std::nullopt;
    const PixelLayout layout{info->depth, info->c_class, info->red_mask, info->green_mask,
                             info->blue_mask};
    XFree(info);
    return layout;
}

// The renderer copies its picture into the window as an image of the window's depth, so a
// context draws on any window whose visual holds pixels as the context's own visual does.
bool SameLayout(Display* display, VisualID a, VisualID b) {
    if (a == b)
        return a != 0;
    const std::optional<PixelLayout> first = LayoutOf(display, a);
    return first && first == LayoutOf(display, b);
}

// The best configuration that fits and can draw on windows of `visual`; null where none can.
GLXFBConfig BestConfigFor(Display* display, const int* wanted, VisualID visual) {
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    if (configs == nullptr)
        return nullptr;
    GLXFBConfig config = nullptr;
    for (int i = 0; i < count && config == nullptr; ++i)
        if (SameLayout(display, VisualIdOf(display, configs[i]), visual))
            config = configs[i];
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

// A window configuration with at least the sizes the format asks for, for windows of
// `visual`.
GLXFBConfig ConfigFor(Display* display, const QSurfaceFormat& format, VisualID visual) {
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
    return BestConfigFor(display, wanted, visual);
}

// The toolkit makes a window that is not its own OpenGL surface on the screen's default
// visual, or one that holds pixels alike.
VisualID ScreenVisual(Display* display) {
    return XVisualIDFromVisual(DefaultVisual(display, DefaultScreen(display)));
}

VisualID VisualOfWindow(Display* display, const QWindow& window) {
    XWindowAttributes attributes{};
    if (window.handle() == nullptr ||
        XGetWindowAttributes(display, static_cast<Window>(window.winId()), &attributes) == 0)
        return 0;
    return XVisualIDFromVisual(attributes.visual);
}

} // namespace

std::unique_ptr<OwnGlxContext> OwnGlxContext::Create(const QSurfaceFormat& format) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr || !ToolkitUsesGlx())
        return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(DisplayString(x11->display()));
    if (connection->display == nullptr ||
        !connection->MakeContext(
            ConfigFor(connection->display, format, ScreenVisual(connection->display))))
        return nullptr;
    return std::unique_ptr<OwnGlxContext>(new OwnGlxContext(std::move(connection)));
}

std::unique_ptr<OwnGlxContext> OwnGlxContext::FitTo(std::unique_ptr<OwnGlxContext> own,
                                                    const QWindow& window) {
    if (own == nullptr)
        return nullptr;
    Connection& connection = *own->connection_;
    const VisualID visual = VisualOfWindow(connection.display, window);
    if (SameLayout(connection.display, visual, connection.visual))
        return own;
    // The toolkit picked a visual of another kind for the window: a context that suits it.
    connection.DestroyContext();
    if (visual == 0 ||
        !connection.MakeContext(ConfigFor(connection.display, window.format(), visual)))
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
