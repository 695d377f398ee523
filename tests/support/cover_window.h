// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Another program's window over part of the test display: on an X connection of its own, above
// every window there is, and out of a window manager's reach (override-redirect), so it stays
// exactly where it was put. Xlib stays inside.

#include <QRect>

class CoverWindow {
public:
    // Maps a window over `area` (in the display's pixels) and returns once the server has.
    explicit CoverWindow(QRect area);
    // Gone, and the server has heard of it, when this returns.
    ~CoverWindow();
    CoverWindow(const CoverWindow&) = delete;
    CoverWindow& operator=(const CoverWindow&) = delete;

    // The whole of the display's default screen.
    static QRect WholeScreen();

private:
    struct _XDisplay* display_;
    unsigned long window_ = 0;
};
