// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// X errors of the calls made on one connection, caught where they happen. Xlib's error
// handler is one for the whole process, and Qt's swallows every error it is given,
// so a failed request on our own connection would otherwise leave no trace but a false.

#include <X11/Xlib.h>

namespace platform {

class XErrorTrap {
public:
    // Earlier requests on `display` are answered first, so their errors are not counted.
    explicit XErrorTrap(Display* display);
    // Waits for the answers, then puts the previous handler back.
    ~XErrorTrap();

    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // The code of the first error since the trap was set (after waiting for the answers to
    // every request sent so far); 0 when there was none.
    int Code();

private:
    Display* display_;
    XErrorHandler previous_;
    int outerCode_;
    Display* outerDisplay_;
    unsigned long answeredUpTo_ = 0;
};

} // namespace platform
