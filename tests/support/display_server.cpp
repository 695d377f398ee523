// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <bit>

namespace {

// One connection for the whole test process: opening one per look would, polled, use up the
// server's client slots faster than it frees them.
Display* Connection() {
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

// A window may vanish or leave the screen while we look at it; that is a failed grab, not the
// end of the test.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// One channel of a pixel, scaled to 8 bits whatever its mask.
int Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const unsigned long top = mask >> std::countr_zero(mask);
    return static_cast<int>(value * 255 / top);
}

} // namespace

QImage GrabFromDisplay(unsigned long window) {
    Display* const display = Connection();
    if (display == nullptr)
        return {};
    const auto previous = XSetErrorHandler(&IgnoreXErrors);
    XWindowAttributes attributes{};
    XImage* shot = nullptr;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
        shot = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                         static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (shot == nullptr)
        return {};
    QImage image(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            line[x] = qRgb(Channel(pixel, shot->red_mask), Channel(pixel, shot->green_mask),
                           Channel(pixel, shot->blue_mask));
        }
    }
    XDestroyImage(shot);
    return image;
}

unsigned long ShownWindowNamed(const QString& title) {
    Display* const display = Connection();
    if (display == nullptr)
        return 0;
    const auto previous = XSetErrorHandler(&IgnoreXErrors);
    Window found = 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // With no window manager the top-level windows are the root's own children.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes{};
            if (XFetchName(display, children[i], &name) && name != nullptr &&
                QString::fromLocal8Bit(name) == title &&
                XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found = children[i];
            if (name != nullptr)
                XFree(name);
        }
    }
    if (children != nullptr)
        XFree(children);
    XSync(display, False);
    XSetErrorHandler(previous);
    return found;
}

void RequestClose(unsigned long window) {
    Display* const display = Connection();
    if (display == nullptr)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void MoveOnDisplay(unsigned long window, QPoint to) {
    Display* const display = Connection();
    if (display == nullptr)
        return;
    XMoveWindow(display, window, to.x(), to.y());
    XFlush(display);
}
