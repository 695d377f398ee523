// SPDX-License-Identifier: GPL-3.0-or-later
// The scene drawn by a plain Xlib + GLX window, shared by the benchmark's reference programs.

#include "glx_scene.h"

#include "process_clock.h"
#include "round_timer.h"
#include "view/cube_scene.h"
#include "view/fog_state.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The program's render panel is 440 x 440.
constexpr int kSide = 440;

// Handles that Open fills in together and Close releases. FrameLoop only borrows them by
// reference, so the struct has to outlive the loop.
struct GlxWindow {
    Display* display = nullptr;
    Window window = 0;
    GLXContext context = nullptr;
};

// The X connection is left open here: the end of the process drops it, and the server then frees
// the window.
[[noreturn]] void Fail(const char* text) {
    std::printf("error %s\n", text);
    std::fflush(stdout);
    std::exit(1);
}

// The program's pixel format request, as a GLX visual: double-buffered RGBA, 8 bits a
// channel, a 32-bit depth buffer where there is one and 24 bits otherwise.
XVisualInfo* ChooseVisual(Display* display) {
    for (int depthBits : {32, 24}) {
        // GLX_RGBA and GLX_DOUBLEBUFFER stand alone, the sizes take the value after them, and None
        // ends the list. Sizes are minimums, so 32 has to be tried before 24.
        int attributes[] = {
            GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8,   GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE,
            8,        GLX_DEPTH_SIZE,   depthBits,    None};
        if (XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes))
            return visual;
    }
    return nullptr;
}

GlxWindow Open(const char* name) {
    GlxWindow w;
    w.display = XOpenDisplay(nullptr);
    if (w.display == nullptr)
        Fail("cannot open the X display");
    XVisualInfo* visual = ChooseVisual(w.display);
    if (visual == nullptr)
        Fail("glXChooseVisual found no double-buffered RGBA visual");

    // In the screen's far corner, clear of the main window's render panel: a covered window
    // would have less to copy on every swap.
    const int screen = DefaultScreen(w.display);
    const Window root = RootWindow(w.display, screen);
    XSetWindowAttributes attributes{};
    // A window whose visual differs from the root's needs a colormap made for that visual, and a
    // border pixel of its own, or XCreateWindow fails with BadMatch.
    attributes.colormap = XCreateColormap(w.display, root, visual->visual, AllocNone);
    attributes.event_mask = StructureNotifyMask | ExposureMask;
    attributes.background_pixel = 0;
    attributes.border_pixel = 0;
    // A 1920 x 1080 screen gives (1480, 640). A side under 440 gives a negative value, which the
    // window's creation raises to 0.
    const int x = DisplayWidth(w.display, screen) - kSide;
    const int y = DisplayHeight(w.display, screen) - kSide;
    w.window = XCreateWindow(w.display, root, x < 0 ? 0 : x, y < 0 ? 0 : y, kSide, kSide, 0,
                             visual->depth, InputOutput, visual->visual,
                             CWColormap | CWEventMask | CWBackPixel | CWBorderPixel, &attributes);
    XSizeHints hints{};
    // Equal minimum and maximum ask the window manager to keep the size, since the view is set up
    // once for kSide and resizes are not followed.
    hints.flags = PPosition | PMinSize | PMaxSize;
    hints.x = x;
    hints.y = y;
    hints.min_width = hints.max_width = kSide;
    hints.min_height = hints.max_height = kSide;
    XSetWMNormalHints(w.display, w.window, &hints);
    XStoreName(w.display, w.window, name);
    XMapWindow(w.display, w.window);

    w.context = glXCreateContext(w.display, visual, nullptr, True);
    // The window and the context both took their format from the visual, so it can go only now.
    XFree(visual);
    if (w.context == nullptr)
        Fail("glXCreateContext failed");
    if (!glXMakeCurrent(w.display, w.window, w.context))
        Fail("glXMakeCurrent failed");
    return w;
}

void Close(GlxWindow& w) {
    // The context is released first, because destroying a current one is put off until it is no
    // longer current.
    glXMakeCurrent(w.display, None, nullptr);
    glXDestroyContext(w.display, w.context);
    XDestroyWindow(w.display, w.window);
    XCloseDisplay(w.display);
}

// The window's frame loop: its events, then the program's frame and the swap.
class FrameLoop {
public:
    explicit FrameLoop(GlxWindow& w) : w_(w) {}

    // The clock is read before each frame, so the last one may end after the round does. At a
    // steady 100 frames a second, Run(0.25) draws 25 frames; the first 5 fill the 0.05 s of
    // settling, and the result is 20 frames in 0.20 s.
    bench::LoopRound Run(double seconds) {
        bench::RoundTimer timer;
        timer.Start(seconds);
        const auto start = bench::RoundTimer::Clock::now();
        while (std::chrono::duration<double>(bench::RoundTimer::Clock::now() - start).count() <
               seconds) {
            DrawFrame();
            timer.FrameShown();
        }
        return timer.Result();
    }

    void DrawFrame() {
        // Events are taken off and dropped, only to keep the queue from growing.
        while (XPending(w_.display) > 0) {
            XEvent event;
            XNextEvent(w_.display, &event);
        }
        // The angle moves on per frame, not by time, and carries over from round to round.
        angle_ = view::NextAngle(angle_);
        view::DrawCubes(angle_, fog::kDefaultFog.fogColor);
        glXSwapBuffers(w_.display, w_.window);
    }

private:
    GlxWindow& w_;
    std::int32_t angle_ = 0;
};

} // namespace

namespace bench {

int RunGlxScene(const char* windowName) {
    GlxWindow w = Open(windowName);
    // The GL calls from here on need the context that Open made current.
    view::SetUpViewState(kSide, kSide);
    glEnable(GL_FOG);
    view::ApplyFog(fog::kDefaultFog);

    FrameLoop loop(w);
    loop.DrawFrame();
    std::printf("first_frame_ms %.1f\n", bench::MillisecondsSinceProcessStart());
    // Output to a pipe is held back in a buffer, so without the flush the benchmark would wait for
    // a line that never came.
    std::fflush(stdout);

    char line[64];
    double seconds = 0;
    // Waiting for a line blocks, so nothing is drawn between rounds. End of input or a line that
    // is not a run command, such as "quit", ends the loop.
    while (std::fgets(line, sizeof line, stdin) != nullptr &&
           std::sscanf(line, "run %lf", &seconds) == 1) {
        const bench::LoopRound round = loop.Run(seconds);
        std::printf("frames %ld seconds %.6f\n", round.frames, round.seconds);
        std::fflush(stdout);
    }
    Close(w);
    return 0;
}

} // namespace bench
