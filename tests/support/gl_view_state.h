// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a test asks of the view from outside: which native window the picture is drawn into,
// and whether a rendering context is current on this thread, whether Qt made it or
// (on X11) the view made it on an X connection of its own.

class QWindow;

// The picture's own window: it lets clicks and keys through to the form underneath.
bool IsViewWindow(const QWindow& window);
// The picture's own window once it is on screen; null before.
QWindow* ShownViewWindow();
bool AnyGlContextCurrent();
// Which kind of context is current here: "toolkit" (a QOpenGLContext), "own" (made on an X
// connection of the view's own, which Qt knows nothing of), or "none".
const char* CurrentContextKind();
