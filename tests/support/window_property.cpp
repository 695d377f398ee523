// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_property.h"

#include <X11/Xlib.h>

QList<unsigned long> WindowProperty32(Display* display, unsigned long window, const char* name,
                                      long most, unsigned long type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    QList<unsigned long> values;
    // The first False asks only for an atom that exists already, the second leaves the property on
    // the window.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, most, False, type,
                           &actualType, &format, &items, &after, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib gives 32-bit items as longs, 8 bytes each on 64-bit Linux, so they cannot be read
        // as 32-bit integers.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values = QList<unsigned long>(longs, longs + items);
    }
    // Freed whatever the format, also when nothing was copied.
    if (data != nullptr)
        XFree(data);
    return values;
}
