// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The native window the view's picture is drawn into, and what tells it that its native
// surface goes or comes: its own platform-surface events, and a top-level window made anew.

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <functional>

class QWidget;

namespace platform {

// Some platforms (Wayland) tell a child window that it is exposed only once it has shown a
// frame, so until it has heard anything on its current surface it counts as seen.
class ViewWindow final : public QWindow {
public:
    bool Seen() const { return isExposed() || !told_; }

    // Told before the native surface goes and after a new one is made.
    std::function<void()> surfaceGoing;
    std::function<void()> surfaceMade;
    // Told when part of the window must be drawn again.
    std::function<void()> exposed;

protected:
    void exposeEvent(QExposeEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool told_ = false;
};

// A top-level window made anew takes its native child windows with it on the server, while
// the toolkit may go on taking the embedded view's window for alive. So when the top-level's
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
