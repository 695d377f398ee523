// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual X display the suite runs on (scripts/private-display.sh) lets every client in,
// however soon it comes after the last one left. Tests do just that: a test closes the one
// connection it had and starts the program, or the program ends and the next one starts. An X
// server that resets once its last client is gone turns such a newcomer away while it resets,
// and the test then finds no window where the program shows one.

#include <gtest/gtest.h>

// Xlib last: it defines macros (None, Bool) that clash with names in GoogleTest.
#include <X11/Xlib.h>

namespace {

// Enough turns that a server which resets between clients, and so refuses one newcomer in
// eight or more, is all but sure to refuse one of them.
constexpr int kTurns = 200;

TEST(PrivateDisplay, LetsInAClientThatComesJustAfterTheLastOneLeft) {
    for (int turn = 0; turn < kTurns; ++turn) {
        Display* const display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "turned away on connection " << turn + 1;
        XCloseDisplay(display);
    }
}

} // namespace
