// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gl_surface/window_of_visual.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <xcb/xproto.h>

// After Qt's headers: Xlib's macros would rename some of their members.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

namespace {

Display* ToolkitDisplay() {
    if (qGuiApp == nullptr)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

Visual* VisualOf(Display* display, std::uint32_t id) {
    XVisualInfo wanted{};
    wanted.visualid = id;
    int count = 0;
    XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    if (info == nullptr)
        return nullptr;
    Visual* visual = info->visual;
    XFree(info);
    return visual;
}

int DepthOf(Display* display, std::uint32_t id) {
    XVisualInfo wanted{};
    wanted.visualid = id;
    int count = 0;
    XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    if (info == nullptr)
        return 0;
    const int depth = info->depth;
    XFree(info);
    return depth;
}

// The server refuses a window of zero size.
unsigned int Side(int pixels) {
    return static_cast<unsigned int>(std::max(pixels, 1));
}

} // namespace

std::unique_ptr<WindowOfVisual> WindowOfVisual::For(std::uint32_t visual) {
    Display* display = ToolkitDisplay();
    Visual* found = display != nullptr ? VisualOf(display, visual) : nullptr;
    if (found == nullptr)
        return nullptr;
    // A window whose visual differs from its parent's needs a colormap of that visual.
    const Colormap colormap =
        XCreateColormap(display, DefaultRootWindow(display), found, AllocNone);
    if (colormap == None)
        return nullptr;
    return std::unique_ptr<WindowOfVisual>(new WindowOfVisual(visual, colormap));
}

WindowOfVisual::WindowOfVisual(std::uint32_t visual, unsigned long colormap)
    : visual_(visual), colormap_(colormap) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowOfVisual::~WindowOfVisual() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
    // The window itself goes with the native window it lies in; the colormap outlives any
    // window, so it is given back here.
    if (Display* display = ToolkitDisplay()) {
        XFreeColormap(display, colormap_);
        XFlush(display);
    }
}

bool WindowOfVisual::PlaceIn(const QWindow& parent, QSize size) {
    window_ = 0;
    Display* display = ToolkitDisplay();
    Visual* visual = display != nullptr ? VisualOf(display, visual_) : nullptr;
    if (visual == nullptr || parent.handle() == nullptr)
        return false;
    XSetWindowAttributes attributes{};
    attributes.colormap = colormap_;
    // A parent of another visual has no pixel values that would fit this window's border or
    // background, so both are given; the background is the panel's black.
    attributes.border_pixel = 0;
    attributes.background_pixel = 0;
    attributes.event_mask = ExposureMask;
    const Window window =
        XCreateWindow(display, static_cast<Window>(parent.winId()), 0, 0, Side(size.width()),
                      Side(size.height()), 0, DepthOf(display, visual_), InputOutput, visual,
                      CWColormap | CWBorderPixel | CWBackPixel | CWEventMask, &attributes);
    if (window == None)
        return false;
    XMapWindow(display, window);
    // The view's context draws on it through another connection, which must find it made:
    // a round trip here has the server make it first.
    XSync(display, False);
    window_ = static_cast<std::uint32_t>(window);
    return true;
}

void WindowOfVisual::Resize(QSize size) {
    Display* display = ToolkitDisplay();
    if (display == nullptr || window_ == 0)
        return;
    XResizeWindow(display, window_, Side(size.width()), Side(size.height()));
    XSync(display, False);
}

bool WindowOfVisual::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (window_ == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_EXPOSE)
        return false;
    const auto* expose = static_cast<const xcb_expose_event_t*>(message);
    // The last of a series says that all of it has come.
    if (expose->window == window_ && expose->count == 0 && exposed)
        exposed();
    return false;
}

} // namespace platform
