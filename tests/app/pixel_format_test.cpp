// SPDX-License-Identifier: GPL-3.0-or-later
// The view's own context on X11 has the buffer sizes the program asks for: 8 bits each of red,
// green and blue, no alpha, a 32-bit depth buffer and no stencil, read from the context itself
// once it draws on the view's window. Where the display has no 32-bit depth buffer at all
// (Mesa 25's software renderer offers none), the deepest it has below that.

#include "gl_view_state.h"
#include "test_main.h"
#include "test_view.h"

#include <GL/gl.h>
#include <QTest>
#include <algorithm>

// After Qt's headers: Xlib's macros would rename some of their members.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

// The deepest depth buffer, up to `most` bits, of the display's double-buffered RGBA
// configurations that draw into windows; asked on a connection of the test's own.
int DeepestWindowDepthUpTo(int most) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return -1;
    const int wanted[] = {GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_X_RENDERABLE,
                          True,
                          GLX_DOUBLEBUFFER,
                          True,
                          None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    int deepest = -1;
    for (int i = 0; i < count; ++i) {
        int depth = 0, visual = 0;
        glXGetFBConfigAttrib(display, configs[i], GLX_DEPTH_SIZE, &depth);
        glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &visual);
        if (visual != 0 && depth <= most)
            deepest = std::max(deepest, depth);
    }
    if (configs != nullptr)
        XFree(configs);
    XCloseDisplay(display);
    return deepest;
}

GLint Get(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

} // namespace

class PixelFormatTest : public QObject {
    Q_OBJECT

private slots:
    void viewContextHasTheSizesAskedFor();
};

void PixelFormatTest::viewContextHasTheSizesAskedFor() {
    TestView v;
    QVERIFY(v.Open());
    QCOMPARE(CurrentContextKind(), "own");
    // Read at a frame, so the sizes are those of the context drawing on the view's window.
    v.DrawFrame();
    const int depth = DeepestWindowDepthUpTo(32);
    QVERIFY2(depth >= 24, "the display has no window configuration with a 24-bit depth buffer");
    QCOMPARE(Get(GL_RED_BITS), 8);
    QCOMPARE(Get(GL_GREEN_BITS), 8);
    QCOMPARE(Get(GL_BLUE_BITS), 8);
    QCOMPARE(Get(GL_ALPHA_BITS), 0);
    QCOMPARE(Get(GL_DEPTH_BITS), depth);
    QCOMPARE(Get(GL_STENCIL_BITS), 0);
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    QVERIFY(doubleBuffered);
    qInfo("red %d green %d blue %d alpha %d depth %d stencil %d", Get(GL_RED_BITS),
          Get(GL_GREEN_BITS), Get(GL_BLUE_BITS), Get(GL_ALPHA_BITS), Get(GL_DEPTH_BITS),
          Get(GL_STENCIL_BITS));
}

BRUMALIS_TEST_MAIN(PixelFormatTest)
#include "pixel_format_test.moc"
