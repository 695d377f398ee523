// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The scene in a 440 x 440 top-level window of plain Xlib + GLX, drawn the way the program
// draws it, for the benchmark's reference programs. brumalis-bench starts such a program and
// drives it over its standard input and output, one line each way:
//   at start                  -> "first_frame_ms T" (process start to the first swapped frame)
//   "run S" (draw for S s)    -> "frames N seconds E", timed as RoundTimer times it
//   "quit" or end of input       (closes the window and exits)
// A set-up failure answers "error TEXT" and exits with 1.

namespace bench {

// Opens the window under `windowName`, answers the benchmark until it is done, and gives the
// exit code.
int RunGlxScene(const char* windowName);

} // namespace bench
