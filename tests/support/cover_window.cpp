// SPDX-License-Identifier: GPL-3.0-or-later
#include "cover_window.h"

#include <X11/Xlib.h>

// Puts a plain white window on the display through Xlib and takes it away again with the object.
// The connection opened here is held until the destructor; if none can be had, the object stays
// empty and the destructor does nothing.
CoverWindow::CoverWindow(QRect area) : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr)
        return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(display_, DefaultScreen(display_));
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), area.x(), area.y(),
                            static_cast<unsigned>(area.width()),
                            static_cast<unsigned>(area.height()), 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display_, window_);
    // Once the server answers, it has told every window below what now covers it.
    XSync(display_, False);
}

CoverWindow::~CoverWindow() {
    if (display_ == nullptr)
        return;
    XDestroyWindow(display_, window_);
    XSync(display_, False);
    XCloseDisplay(display_);
}

// Needs no object, so it opens a connection just for the question; without a display the rectangle
// is empty.
QRect CoverWindow::WholeScreen() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return {};
    const int screen = DefaultScreen(display);
    // Built from a size: 1280 pixels across give a width() of 1280, though right() is 1279.
    const QRect whole(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
    XCloseDisplay(display);
    return whole;
}
