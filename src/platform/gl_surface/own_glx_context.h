// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// On X11, the view's rendering context lives on an X connection of its own.
//
// Mesa's software renderer asks the X server two questions on every frame (the window's size,
// and a sync after it has copied the picture in), and waits for the answers. On Qt's
// connection those answers are read by Qt's event thread and handed on to the GUI
// thread, one thread switch more per answer than a program of its own would need; on a busy
// machine that costs a few hundredths of the frame rate. On a connection nobody else reads,
// the GUI thread reads the answers itself.
//
// The context is made current, swapped and released on that connection alone, not handed to
// Qt: a Qt context wrapping it would make the driver set up its screen a second
// time on Qt's connection, some 20 ms of the program's start-up. The view's window is
// therefore not one Qt makes for OpenGL either (that would set the screen up too):
// it is an ordinary window, and the picture goes into a child window of the program's own
// (window_of_visual.h) made with the visual of the very configuration the context was made
// for: OpenGL draws on a window only with its visual's configuration, and Qt's
// visual need not be the one whose configuration the request asks for.
//
// Every request that can fail runs inside an X error trap, so a failure carries the X error
// code instead of vanishing into Qt's error handler.

#include "platform/gl_surface/gl_surface.h"
#include "platform/gl_surface/pixel_format_choice.h"

#include <cstdint>
#include <memory>

namespace platform {

// Whether the view tries a connection of its own at all, and which window its context is
// first made current on: wherever Qt draws through GLX, and on the view's window, for the
// program. A surface layer made with another choice (the tests') runs the view on Qt's
// context, or sees the X server refuse the first glXMakeCurrent and the view fall back.
class OwnGlxChoice {
public:
    virtual ~OwnGlxChoice() = default;
    virtual bool Wanted() const { return true; }
    virtual std::uintptr_t FirstWindow(std::uintptr_t window) const { return window; }
};
// The program's choice, the defaults above.
const OwnGlxChoice& ProgramOwnGlxChoice();

class OwnGlxContext {
public:
    // A connection of its own with a context for the window configuration that has exactly
    // the sizes of `request`, or else the closest one (which it names on standard error).
    // Null where the platform is not X11 with GLX, where Qt was told to draw its
    // OpenGL some other way (or none), where `choice` wants none, or where any step fails; `error`
    // then holds the X error code, if there was one.
    static std::unique_ptr<OwnGlxContext> Create(const PIXELFORMATDESCRIPTOR& request,
                                                 std::uint32_t& error, const OwnGlxChoice& choice);
    ~OwnGlxContext();

    OwnGlxContext(const OwnGlxContext&) = delete;
    OwnGlxContext& operator=(const OwnGlxContext&) = delete;

    // Of the context's configuration.
    FramebufferSizes Sizes() const;
    // The visual a window needs for the context to draw on it.
    std::uint32_t Visual() const;
    // Whether the window's pixels hold alpha, which a compositor may show.
    bool WindowHoldsAlpha() const;

    // On a native window of Visual().
    bool MakeCurrent(std::uintptr_t window);
    // Releases the context where it is the thread's current one.
    void DoneCurrent();
    bool IsCurrent() const;
    void SwapBuffers(std::uintptr_t window);
    // An OpenGL function by name, as GLX hands it out (glXGetProcAddressARB).
    static void (*ProcAddress(const char* name))();
    // The X error code of the last failed call, 0 where it failed without one.
    std::uint32_t Error() const { return error_; }

private:
    struct Connection;
    OwnGlxContext(std::unique_ptr<Connection> connection, const OwnGlxChoice& choice);

    std::unique_ptr<Connection> connection_;
    const OwnGlxChoice& choice_;
    std::uint32_t error_ = 0;
    bool triedCurrent_ = false;
};

} // namespace platform
