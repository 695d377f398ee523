// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gl_surface/x_error_trap.h"

namespace platform {

namespace {

// The trap in force; traps nest, each restoring the one it replaced.
Display* trappedDisplay = nullptr;
int trappedCode = 0;
XErrorHandler passedOn = nullptr;

int Trap(Display* display, XErrorEvent* error) {
    if (display != trappedDisplay)
        return passedOn != nullptr ? passedOn(display, error) : 0;
    if (trappedCode == 0)
        trappedCode = error->error_code;
    return 0;
}

} // namespace

XErrorTrap::XErrorTrap(Display* display)
    : display_(display), outerCode_(trappedCode), outerDisplay_(trappedDisplay) {
    XSync(display_, False);
    trappedDisplay = display_;
    trappedCode = 0;
    previous_ = XSetErrorHandler(&Trap);
    passedOn = previous_ == &Trap ? passedOn : previous_;
}

XErrorTrap::~XErrorTrap() {
    // Nothing to wait for where Code() has just waited and nothing was sent since.
    if (XNextRequest(display_) != answeredUpTo_)
        XSync(display_, False);
    XSetErrorHandler(previous_);
    trappedDisplay = outerDisplay_;
    // An inner trap's error is also one of the outer trap's calls.
    trappedCode = outerCode_ != 0 ? outerCode_ : trappedCode;
}

int XErrorTrap::Code() {
    XSync(display_, False);
    answeredUpTo_ = XNextRequest(display_);
    return trappedCode;
}

} // namespace platform
