#pragma once

// On X11, the view's rendering context lives on an X connection of its own.
//
// Mesa's software renderer asks the X server two questions on every frame (the window's size,
// and a sync after it has copied the picture in), and waits for the answers. On the toolkit's
// connection those answers are read by the toolkit's event thread and handed on to the GUI
// thread, one thread switch more per answer than a program of its own would need; on a busy
// machine that costs a few hundredths of the frame rate. On a connection nobody else reads,
// the GUI thread reads the answers itself.
//
// The context is made current, swapped and released on that connection alone, not handed to
// the toolkit: a toolkit context wrapping it would make the driver set up its screen a second
// time on the toolkit's connection, some 20 ms of the program's start-up. The view's window is
// therefore not one the toolkit makes for OpenGL either (that would set the screen up too).

#include <memory>

class QSurfaceFormat;
class QWindow;

namespace platform {

class OwnGlxContext {
public:
    // A desktop compatibility context for `format` on a connection of its own; null where the
    // platform is not X11 with GLX, where the toolkit was told to draw its OpenGL some other
    // way (or none), or where any step fails, so the caller can make an ordinary one.
    static std::unique_ptr<OwnGlxContext> Create(const QSurfaceFormat& format);
    // `own` itself when `window` was made with the visual of its configuration, else a context
    // for the window's visual on the same connection; null where none can be made.
    static std::unique_ptr<OwnGlxContext> FitTo(std::unique_ptr<OwnGlxContext> own,
                                                const QWindow& window);
    ~OwnGlxContext();

    OwnGlxContext(const OwnGlxContext&) = delete;
    OwnGlxContext& operator=(const OwnGlxContext&) = delete;

    // Of the context's configuration.
    int ColorBits() const;
    int AlphaBits() const;

    bool MakeCurrent(const QWindow& window);
    // Releases the context where it is the thread's current one.
    void DoneCurrent();
    bool IsCurrent() const;
    void SwapBuffers(const QWindow& window);

private:
    struct Connection;
    explicit OwnGlxContext(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

} // namespace platform
