#include "display_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <bit>
#include <memory>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using Connection = std::unique_ptr<Display, DisplayCloser>;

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
    const Connection display(XOpenDisplay(nullptr));
    if (!display)
        return {};
    const auto previous = XSetErrorHandler(&IgnoreXErrors);
    XWindowAttributes attributes{};
    XImage* shot = nullptr;
    if (XGetWindowAttributes(display.get(), window, &attributes) &&
        attributes.map_state == IsViewable)
        shot = XGetImage(display.get(), window, 0, 0, static_cast<unsigned>(attributes.width),
                         static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    XSync(display.get(), False);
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

void RequestClose(unsigned long window) {
    const Connection display(XOpenDisplay(nullptr));
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display.get(), window, False, NoEventMask, &event);
    XFlush(display.get());
}
