// SPDX-License-Identifier: GPL-3.0-or-later
#include "gl_view_state.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QWindow>
#include <algorithm>

// After Qt's headers: Xlib's macros would rename some of their members.
#include <GL/glx.h>

// Recognises the picture's window by its click-through flag alone, and finds a current rendering
// context by asking both Qt and GLX, since neither need know of a context the other made current.
bool IsViewWindow(const QWindow& window) {
    return window.flags().testFlag(Qt::WindowTransparentForInput);
}

QWindow* ShownViewWindow() {
    const QWindowList windows = QGuiApplication::allWindows();
    const auto found = std::find_if(windows.begin(), windows.end(), [](const QWindow* w) {
        return IsViewWindow(*w) && w->isExposed();
    });
    return found == windows.end() ? nullptr : *found;
}

const char* CurrentContextKind() {
    // Qt is asked first: when Qt itself works through GLX, its context is GLX's current one too
    // and would otherwise be reported as "own".
    if (QOpenGLContext::currentContext() != nullptr)
        return "toolkit";
    return glXGetCurrentContext() != nullptr ? "own" : "none";
}

bool AnyGlContextCurrent() {
    return QOpenGLContext::currentContext() != nullptr || glXGetCurrentContext() != nullptr;
}
