// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/own_glx_context.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <bit>

// After the toolkit's headers: Xlib's macros would rename some of their members.
#include "platform/x_error_trap.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

namespace {

// Lets the suite run the view on the toolkit's context ("off"), and prove that a failure of
// this path anywhere in the set-up falls back to it: "fail-current" makes the first
// glXMakeCurrent go to a window that does not exist, which the X server refuses.
QByteArray TestSwitch() {
    static const QByteArray value = qgetenv("BRUMALIS_TEST_OWN_GLX");
    return value;
}

// Where the toolkit was told to draw OpenGL otherwise than through GLX, or not at all, the
// program does not either.
bool ToolkitUsesGlx() {
    const QByteArray integration = qgetenv("QT_XCB_GL_INTEGRATION");
    return (integration.isEmpty() || integration == "xcb_glx") && TestSwitch() != "off";
}

int Attribute(Display* display, GLXFBConfig config, int attribute) {
    int value = 0;
    if (config == nullptr || glXGetFBConfigAttrib(display, config, attribute, &value) != Success)
        return 0;
    return value;
}

int ColorBitsOf(Display* display, GLXFBConfig config) {
    return Attribute(display, config, GLX_RED_SIZE) + Attribute(display, config, GLX_GREEN_SIZE) +
           Attribute(display, config, GLX_BLUE_SIZE);
}

// The configuration the server made for `visual`: each visual that OpenGL can draw on has
// exactly one. Null where it has none, or where that one cannot serve the view: a
// double-buffered RGBA window surface with a depth buffer and at least `colorBits`.
GLXFBConfig ConfigOfVisual(Display* display, VisualID visual, int colorBits) {
    const int wanted[] = {GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_X_RENDERABLE,
                          True,
                          GLX_DOUBLEBUFFER,
                          True,
                          GLX_DEPTH_SIZE,
                          1,
                          None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    if (configs == nullptr)
        return nullptr;
    GLXFBConfig config = nullptr;
    for (int i = 0; i < count && config == nullptr; ++i)
        if (static_cast<VisualID>(Attribute(display, configs[i], GLX_VISUAL_ID)) == visual &&
            ColorBitsOf(display, configs[i]) >= colorBits)
            config = configs[i];
    XFree(configs);
    return config;
}

// More bits in the visual's pixels than its colour masks cover are alpha.
bool HoldsAlpha(Display* display, VisualID visual) {
    XVisualInfo wanted{};
    wanted.visualid = visual;
    int count = 0;
    XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    if (info == nullptr)
        return false;
    const int colorDepth = std::popcount(info->red_mask) + std::popcount(info->green_mask) +
                           std::popcount(info->blue_mask);
    const bool alpha = info->depth > colorDepth;
    XFree(info);
    return alpha;
}

} // namespace

struct OwnGlxContext::Connection {
    Display* display = nullptr;
    GLXContext context = nullptr;
    GLXFBConfig config = nullptr;
    VisualID visual = 0;
    // Whether windows of that visual hold alpha in their pixels.
    bool visualHoldsAlpha = false;
    int colorBits = 0;

    ~Connection() {
        DestroyContext();
        if (display != nullptr)
            XCloseDisplay(display);
    }
    void DestroyContext() {
        if (context != nullptr) {
            XErrorTrap trap(display);
            if (glXGetCurrentContext() == context)
                glXMakeCurrent(display, None, nullptr);
            glXDestroyContext(display, context);
        }
        context = nullptr;
        config = nullptr;
        visual = 0;
    }
    // A context of the classic kind, desktop OpenGL with the compatibility profile, for the
    // configuration of `visual`; 0 on success, else the X error code or -1 without one.
    int MakeContext(VisualID forVisual) {
        XErrorTrap trap(display);
        const GLXFBConfig chosen = ConfigOfVisual(display, forVisual, colorBits);
        if (chosen == nullptr)
            return trap.Code() != 0 ? trap.Code() : -1;
        context = glXCreateNewContext(display, chosen, GLX_RGBA_TYPE, nullptr, True);
        if (const int code = trap.Code(); code != 0 || context == nullptr) {
            if (context != nullptr)
                glXDestroyContext(display, context);
            context = nullptr;
            return code != 0 ? code : -1;
        }
        config = chosen;
        visual = forVisual;
        visualHoldsAlpha = HoldsAlpha(display, forVisual);
        return 0;
    }
    // The visual the window was made with; 0 where it cannot be read.
    VisualID VisualOfWindow(const QWindow& window) {
        if (window.handle() == nullptr)
            return 0;
        // The toolkit made the window on its own connection; a round trip there makes sure the
        // server has made it before this connection asks about it. (The toolkit happens to sync
        // after creating a window as well, but nothing promises that it always will.)
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            XSync(x11->display(), False);
        XErrorTrap trap(display);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, static_cast<Window>(window.winId()), &attributes) == 0 ||
            trap.Code() != 0)
            return 0;
        return XVisualIDFromVisual(attributes.visual);
    }
};

std::unique_ptr<OwnGlxContext> OwnGlxContext::Create(int colorBits, std::uint32_t& error) {
    error = 0;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr || !ToolkitUsesGlx())
        return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(DisplayString(x11->display()));
    if (connection->display == nullptr)
        return nullptr;
    connection->colorBits = colorBits;
    // The toolkit gives an ordinary window without alpha the screen's default visual; FitTo
    // makes sure of it once the window exists.
    Display* display = connection->display;
    const int code = connection->MakeContext(
        XVisualIDFromVisual(DefaultVisual(display, DefaultScreen(display))));
    if (code != 0) {
        error = code > 0 ? static_cast<std::uint32_t>(code) : 0;
        return nullptr;
    }
    return std::unique_ptr<OwnGlxContext>(new OwnGlxContext(std::move(connection)));
}

bool OwnGlxContext::FitTo(const QWindow& window) {
    Connection& connection = *connection_;
    const VisualID visual = connection.VisualOfWindow(window);
    if (visual != 0 && visual == connection.visual)
        return true;
    connection.DestroyContext();
    const int code = visual == 0 ? -1 : connection.MakeContext(visual);
    error_ = code > 0 ? static_cast<std::uint32_t>(code) : 0;
    return code == 0;
}

OwnGlxContext::OwnGlxContext(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

OwnGlxContext::~OwnGlxContext() = default;

int OwnGlxContext::ColorBits() const {
    return ColorBitsOf(connection_->display, connection_->config);
}

bool OwnGlxContext::WindowHoldsAlpha() const {
    return connection_->visualHoldsAlpha;
}

bool OwnGlxContext::MakeCurrent(const QWindow& window) {
    Connection& connection = *connection_;
    if (connection.context == nullptr)
        return false;
    auto drawable = static_cast<GLXDrawable>(window.winId());
    if (!triedCurrent_ && TestSwitch() == "fail-current")
        drawable = 0x1FFFFFFF; // no client's window ids reach this high
    triedCurrent_ = true;
    XErrorTrap trap(connection.display);
    const bool made = glXMakeCurrent(connection.display, drawable, connection.context) == True;
    const int code = trap.Code();
    error_ = static_cast<std::uint32_t>(code);
    if (made && code == 0)
        return true;
    if (made)
        glXMakeCurrent(connection.display, None, nullptr);
    return false;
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
