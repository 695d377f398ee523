// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The native window the view's picture is drawn into, and what tells it that its native
// surface goes or comes: its own platform-surface events, and a top-level window made anew.

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace platform {

class WindowOfVisual;

// Some platforms (Wayland) tell a child window that it is exposed only once it has shown a
// frame, so until it has heard anything on its current surface it counts as seen.
class ViewWindow final : public QWindow {
public:
    ViewWindow();
    ~ViewWindow() override;

    bool Seen() const { return isExposed() || !told_; }

    // On X11, draws into a child window of `visual` over the whole of this one, from the next
    // native surface on (call it before the window is made). False where it cannot be had.
    bool DrawWithVisual(std::uint32_t visual);
    // The native window to draw into: that child where there is one, else this window's own.
    std::uintptr_t Drawable() const;

    // Told before the native surface goes and after a new one is made.
    std::function<void()> surfaceGoing;
    std::function<void()> surfaceMade;
    // Told when part of the window must be drawn again.
    std::function<void()> exposed;

    // The native surface goes now, or has gone on the server already.
    void SurfaceGoing();

protected:
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QSize DevicePixels() const;

    bool told_ = false;
    std::unique_ptr<WindowOfVisual> inner_;
};

// A top-level window made anew takes its native child windows with it on the server, while
// Qt may go on taking the embedded view's window for alive. So when the top-level's
// native window changes, the view's window lets go of its surface at once, and is made anew
// once the top-level is done, which tells it as any new surface does.
class TopLevelWatch final : public QObject {
public:
    TopLevelWatch(QWidget& topLevel, ViewWindow& window, QObject* owner);
    // Whether the view's window waits to be made anew.
    bool Pending() const { return pending_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Renew();

    QPointer<QWidget> topLevel_;
    QPointer<ViewWindow> window_;
    bool pending_ = false;
};

} // namespace platform
