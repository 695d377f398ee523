// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gl_surface/window_visibility.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <vector>
#include <xcb/xproto.h>

namespace platform {

namespace {

// Qt selects visibility changes on its windows that take no input, as the view's
// does, and none on the top-level; the view's own window is also the one that matters, and
// the window manager's frame around the top-level changes nothing about what covers it.
// The events arrive on Qt's connection, and reading them there wakes the loop, whose
// next idle turn asks again.
class VisibilityWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit VisibilityWatch(QObject* parent) : QObject(parent) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    void Watch(QWindow& window) {
        std::erase_if(watched_, [](const Watched& w) { return w.window.isNull(); });
        if (std::any_of(watched_.begin(), watched_.end(),
                        [&](const Watched& w) { return w.window == &window; }))
            return;
        watched_.push_back({&window, false});
        window.installEventFilter(this);
    }

    bool FullyCovered(const QWindow& window) const {
        return std::any_of(watched_.begin(), watched_.end(),
                           [&](const Watched& w) { return w.window == &window && w.covered; });
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        // A window that comes into sight again is told so before it is told to paint.
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_VISIBILITY_NOTIFY)
            return false;
        const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
        if (Watched* w = Of(visibility->window))
            w->covered = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
        return false;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // A native window made or about to go: what was said of the one before says nothing
        // of the next, which may even come with the same id.
        if (event->type() == QEvent::PlatformSurface) {
            for (Watched& w : watched_)
                if (w.window == object)
                    w.covered = false;
        }
        return false;
    }

private:
    struct Watched {
        QPointer<QWindow> window;
        // What the server last said of its current native window.
        bool covered;
    };

    Watched* Of(xcb_window_t id) {
        for (Watched& w : watched_)
            if (!w.window.isNull() && w.window->handle() != nullptr && w.window->winId() == id)
                return &w;
        return nullptr;
    }

    std::vector<Watched> watched_;
};

QPointer<VisibilityWatch> theWatch;

} // namespace

void WatchVisibility(QWindow& window) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return;
    // Owned by the application, so that it goes before the event dispatcher does.
    if (theWatch.isNull())
        theWatch = new VisibilityWatch(QCoreApplication::instance());
    theWatch->Watch(window);
}

bool FullyCovered(const QWindow& window) {
    return !theWatch.isNull() && theWatch->FullyCovered(window);
}

} // namespace platform
