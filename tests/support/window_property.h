// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the X server keeps on a window for the window manager and task bars to read
// (_NET_CLIENT_LIST, _NET_FRAME_EXTENTS, _NET_WM_ICON, …). Xlib stays inside: its macros clash
// with names in Qt.

#include <QList>

struct _XDisplay;

// Up to `most` values of the window's 32-bit property `name` of type `type` (0, Xlib's
// AnyPropertyType, for any); Xlib hands such values over as longs. Empty where the window has
// none, or none of that type and format.
QList<unsigned long> WindowProperty32(_XDisplay* display, unsigned long window, const char* name,
                                      long most, unsigned long type = 0);
