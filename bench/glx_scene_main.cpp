// SPDX-License-Identifier: GPL-3.0-or-later
// brumalis-bench-glx: the scene drawn by a plain Xlib + GLX program, with no Qt, as the
// bar for the program's own frame rate and start-up.

#include "glx_scene.h"

int main() {
    return bench::RunGlxScene("brumalis-bench-glx");
}
