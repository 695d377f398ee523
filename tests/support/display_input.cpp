// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <memory>

namespace {

// Sends made-up mouse and key events over a connection opened for each call and closed on return
// by this deleter, which unique_ptr skips for null. Without a display the calls do nothing.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using Connection = std::unique_ptr<Display, DisplayCloser>;

} // namespace

void ClickOnDisplay(QPoint global, unsigned int button) {
    const Connection display(XOpenDisplay(nullptr));
    if (!display)
        return;
    // The pointer moves first, as button events carry no position; -1 keeps it on its current
    // screen.
    XTestFakeMotionEvent(display.get(), -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(display.get(), button, True, CurrentTime);
    XTestFakeButtonEvent(display.get(), button, False, CurrentTime);
    XSync(display.get(), False);
}

void PressKeyOnDisplay(unsigned long keysym) {
    const Connection display(XOpenDisplay(nullptr));
    if (!display)
        return;
    const KeyCode code = XKeysymToKeycode(display.get(), keysym);
    XTestFakeKeyEvent(display.get(), code, True, CurrentTime);
    XTestFakeKeyEvent(display.get(), code, False, CurrentTime);
    XSync(display.get(), False);
}
