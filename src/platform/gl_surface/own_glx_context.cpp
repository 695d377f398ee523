// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gl_surface/own_glx_context.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <bit>
#include <cstdio>
#include <optional>
#include <vector>

// After Qt's headers: Xlib's macros would rename some of their members.
#include "platform/gl_surface/x_error_trap.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

namespace {

// Where Qt was told to draw OpenGL otherwise than through GLX, or not at all, the
// program does not either.
bool QtUsesGlx() {
    // An unset variable reads as empty and counts as GLX; any value other than xcb_glx does not.
    const QByteArray integration = qgetenv("QT_XCB_GL_INTEGRATION");
    return integration.isEmpty() || integration == "xcb_glx";
}

int Attribute(Display* display, GLXFBConfig config, int attribute) {
    // A null configuration and a failed query both give 0, so a caller cannot tell them from an
    // attribute that is really 0.
    int value = 0;
    if (config == nullptr || glXGetFBConfigAttrib(display, config, attribute, &value) != Success)
        return 0;
    return value;
}

FramebufferSizes SizesOf(Display* display, GLXFBConfig config) {
    FramebufferSizes sizes;
    sizes.doubleBuffered = Attribute(display, config, GLX_DOUBLEBUFFER) != 0;
    sizes.red = Attribute(display, config, GLX_RED_SIZE);
    sizes.green = Attribute(display, config, GLX_GREEN_SIZE);
    sizes.blue = Attribute(display, config, GLX_BLUE_SIZE);
    sizes.alpha = Attribute(display, config, GLX_ALPHA_SIZE);
    sizes.depth = Attribute(display, config, GLX_DEPTH_SIZE);
    sizes.stencil = Attribute(display, config, GLX_STENCIL_SIZE);
    // One total for the four channels: 16 bits in each give 64.
    sizes.accum = Attribute(display, config, GLX_ACCUM_RED_SIZE) +
                  Attribute(display, config, GLX_ACCUM_GREEN_SIZE) +
                  Attribute(display, config, GLX_ACCUM_BLUE_SIZE) +
                  Attribute(display, config, GLX_ACCUM_ALPHA_SIZE);
    sizes.auxBuffers = Attribute(display, config, GLX_AUX_BUFFERS);
    sizes.samples = Attribute(display, config, GLX_SAMPLES);
    return sizes;
}

// The configuration for `request` among those that draw RGBA into a window of a true-colour
// visual, one of which a window of the program's own can be made with: exactly the sizes
// asked for where there is one, else the closest, which standard error then names. Null
// where the server has none of these at all.
GLXFBConfig ConfigFor(Display* display, const PIXELFORMATDESCRIPTOR& request) {
    // Sizes are left out on purpose of the choice below: GLX takes most of them as minimums and
    // would drop near misses before ClosestConfiguration could weigh them.
    const int wanted[] = {GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_X_RENDERABLE,
                          True,
                          GLX_X_VISUAL_TYPE,
                          GLX_TRUE_COLOR,
                          GLX_DOUBLEBUFFER,
                          static_cast<int>(GLX_DONT_CARE),
                          None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    if (configs == nullptr)
        return nullptr;
    // The two lists grow in step, so an index found in sizes also fits usable.
    std::vector<GLXFBConfig> usable;
    std::vector<FramebufferSizes> sizes;
    for (int i = 0; i < count; ++i) {
        // Without an X visual no window can be created to match the configuration.
        if (Attribute(display, configs[i], GLX_VISUAL_ID) == 0)
            continue;
        usable.push_back(configs[i]);
        sizes.push_back(SizesOf(display, configs[i]));
    }
    // This frees the array only; the handles copied out of it stay valid while the display is
    // open.
    XFree(configs);
    const std::optional<std::size_t> closest = ClosestConfiguration(sizes, request);
    if (!closest)
        return nullptr;
    if (!IsExactly(sizes[*closest], request))
        std::fprintf(stderr,
                     "brumalis: no OpenGL configuration on this display has exactly the sizes "
                     "the view asks for; taking the closest: %s\n",
                     Describe(sizes[*closest]).c_str());
    return usable[*closest];
}

// More bits in the visual's pixels than its colour masks cover are alpha.
bool HoldsAlpha(Display* display, VisualID visual) {
    XVisualInfo wanted{};
    wanted.visualid = visual;
    int count = 0;
    XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    if (info == nullptr)
        return false;
    // Three masks of 8 bits make 24 colour bits, so a visual of depth 32 holds alpha and one of
    // depth 24 does not.
    const int colorDepth = std::popcount(info->red_mask) + std::popcount(info->green_mask) +
                           std::popcount(info->blue_mask);
    const bool alpha = info->depth > colorDepth;
    XFree(info);
    return alpha;
}

} // namespace

// Owns an X connection and the GLX context made on it. The context stays null until MakeContext
// succeeds, and the configuration and visual are filled in only then. The context must go before
// the display closes, which is the destructor's order.
struct OwnGlxContext::Connection {
    Display* display = nullptr;
    GLXContext context = nullptr;
    GLXFBConfig config = nullptr;
    VisualID visual = 0;
    // Whether windows of that visual hold alpha in their pixels.
    bool visualHoldsAlpha = false;

    ~Connection() {
        if (context != nullptr) {
            // Scoped to this block, so that the trap ends while the display is still open.
            XErrorTrap trap(display);
            // GLX puts off destroying a context that is current, so it is released first.
            if (glXGetCurrentContext() == context)
                glXMakeCurrent(display, None, nullptr);
            glXDestroyContext(display, context);
        }
        if (display != nullptr)
            XCloseDisplay(display);
    }
    // A context of the classic kind, desktop OpenGL with the compatibility profile, for the
    // configuration closest to `request`; 0 on success, else the X error code or -1 without
    // one.
    int MakeContext(const PIXELFORMATDESCRIPTOR& request) {
        // Set before the search, so that X errors from choosing a configuration and from creating
        // the context are both caught.
        XErrorTrap trap(display);
        const GLXFBConfig chosen = ConfigFor(display, request);
        if (chosen == nullptr)
            return trap.Code() != 0 ? trap.Code() : -1;
        context = glXCreateNewContext(display, chosen, GLX_RGBA_TYPE, nullptr, True);
        // GLX can hand back a context although the server reported an error, so both are checked.
        // Resetting the pointer keeps the destructor from destroying the context a second time.
        if (const int code = trap.Code(); code != 0 || context == nullptr) {
            if (context != nullptr)
                glXDestroyContext(display, context);
            context = nullptr;
            return code != 0 ? code : -1;
        }
        config = chosen;
        visual = static_cast<VisualID>(Attribute(display, chosen, GLX_VISUAL_ID));
        visualHoldsAlpha = HoldsAlpha(display, visual);
        return 0;
    }
};

const OwnGlxChoice& ProgramOwnGlxChoice() {
    // Built on the first call and shared afterwards, so the reference holds for the rest of the
    // process.
    static const OwnGlxChoice choice;
    return choice;
}

std::unique_ptr<OwnGlxContext> OwnGlxContext::Create(const PIXELFORMATDESCRIPTOR& request,
                                                     std::uint32_t& error,
                                                     const OwnGlxChoice& choice) {
    // Cleared first, so a null result with error 0 means that there is no X error code to report,
    // as when GLX is not wanted here.
    error = 0;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The order counts: on a platform other than X11 the interface is null and must not be asked
    // for its display.
    if (x11 == nullptr || x11->display() == nullptr || !QtUsesGlx() || !choice.Wanted())
        return nullptr;
    auto connection = std::make_unique<Connection>();
    // A second connection to the server Qt is using, found by its display name; Connection closes
    // it on each failure below.
    connection->display = XOpenDisplay(DisplayString(x11->display()));
    if (connection->display == nullptr)
        return nullptr;
    const int code = connection->MakeContext(request);
    if (code != 0) {
        // MakeContext's -1 carries no X error and becomes 0, while a code such as 8 is passed on
        // as it is.
        error = code > 0 ? static_cast<std::uint32_t>(code) : 0;
        return nullptr;
    }
    return std::unique_ptr<OwnGlxContext>(new OwnGlxContext(std::move(connection), choice));
}

OwnGlxContext::OwnGlxContext(std::unique_ptr<Connection> connection, const OwnGlxChoice& choice)
    : connection_(std::move(connection)), choice_(choice) {}

// Defaulted here because unique_ptr needs the complete Connection to delete it.
OwnGlxContext::~OwnGlxContext() = default;

FramebufferSizes OwnGlxContext::Sizes() const {
    // Describes the configuration taken, which may be only the closest to the request.
    return SizesOf(connection_->display, connection_->config);
}

std::uint32_t OwnGlxContext::Visual() const {
    return static_cast<std::uint32_t>(connection_->visual);
}

bool OwnGlxContext::WindowHoldsAlpha() const {
    return connection_->visualHoldsAlpha;
}

bool OwnGlxContext::MakeCurrent(std::uintptr_t window) {
    Connection& connection = *connection_;
    if (connection.context == nullptr || window == 0)
        return false;
    // Only the first attempt goes through FirstWindow. The flag is set before the outcome is
    // known, so a retry after a failure uses the window itself.
    const auto drawable =
        static_cast<GLXDrawable>(triedCurrent_ ? window : choice_.FirstWindow(window));
    triedCurrent_ = true;
    XErrorTrap trap(connection.display);
    const bool made = glXMakeCurrent(connection.display, drawable, connection.context) == True;
    const int code = trap.Code();
    // Overwritten by each attempt that gets this far, with 0 after a success; the early return
    // above leaves the previous value.
    error_ = static_cast<std::uint32_t>(code);
    if (made && code == 0)
        return true;
    // The call reported success but the server raised an error. Releasing the context keeps
    // IsCurrent in agreement with the false returned here.
    if (made)
        glXMakeCurrent(connection.display, None, nullptr);
    return false;
}

void OwnGlxContext::DoneCurrent() {
    // A context of someone else's that is current on this thread is left alone.
    if (IsCurrent())
        glXMakeCurrent(connection_->display, None, nullptr);
}

bool OwnGlxContext::IsCurrent() const {
    // Without the null test, a missing context would equal the null that GLX returns when nothing
    // is current.
    return connection_->context != nullptr && glXGetCurrentContext() == connection_->context;
}

void OwnGlxContext::SwapBuffers(std::uintptr_t window) {
    glXSwapBuffers(connection_->display, static_cast<GLXDrawable>(window));
}

void (*OwnGlxContext::ProcAddress(const char* name))() {
    // GLX addresses do not depend on the context, so none need be current for this call.
    return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}

} // namespace platform
