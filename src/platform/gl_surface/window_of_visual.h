// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// On X11, a native window of the program's own with a visual of its choosing, laid over the
// whole of a Qt window as its child.
//
// Qt makes its ordinary windows with the screen's default visual, or for OpenGL with
// a visual of its own choosing; neither need be the one of the framebuffer configuration the
// view asked for, and OpenGL draws on a window only with its visual's configuration. A child
// window made with exactly that visual lets the context have the configuration asked for.
//
// The child is made on Qt's X connection, so that what the server says of it (its
// exposures) reaches Qt's event reader and wakes the loop like any other event. It
// takes no input: Qt window it lies in takes none either (it is transparent for
// input), and the server never looks for the pointer's window inside one that takes none.
// What covers it is told to Qt window it lies in: the server reckons a window's
// visibility without its children.

#include <QAbstractNativeEventFilter>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>

class QWindow;

namespace platform {

class WindowOfVisual final : public QAbstractNativeEventFilter {
public:
    // Null off X11 or where the colormap for `visual` cannot be made.
    static std::unique_ptr<WindowOfVisual> For(std::uint32_t visual);
    ~WindowOfVisual() override;

    WindowOfVisual(const WindowOfVisual&) = delete;
    WindowOfVisual& operator=(const WindowOfVisual&) = delete;

    // Makes the child anew in `parent`'s current native window, `size` device pixels large.
    // A child made before went with the native window it was in. False where the server
    // refused it.
    bool PlaceIn(const QWindow& parent, QSize size);
    void Resize(QSize size);
    // The native window it lay in goes, or has gone, and the child with it.
    void Forget() { window_ = 0; }
    // The native window, 0 before it is placed.
    std::uint32_t Id() const { return window_; }

    // Told when part of the child must be drawn again.
    std::function<void()> exposed;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

private:
    WindowOfVisual(std::uint32_t visual, unsigned long colormap);

    std::uint32_t visual_;
    unsigned long colormap_;
    std::uint32_t window_ = 0;
};

} // namespace platform
