// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/view_window.h"

#include <QExposeEvent>
#include <QPlatformSurfaceEvent>
#include <QWidget>

namespace platform {

void ViewWindow::exposeEvent(QExposeEvent* event) {
    told_ = true;
    // Hiding the window also brings an expose event: that sets told_ but asks for no drawing.
    if (exposed && isExposed())
        exposed();
    QWindow::exposeEvent(event);
}

bool ViewWindow::event(QEvent* event) {
    if (event->type() == QEvent::PlatformSurface) {
        const auto type = static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType();
        const std::function<void()>& tell =
            type == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed ? surfaceGoing : surfaceMade;
        if (tell)
            tell();
        // Nothing is heard yet of a new surface.
        if (type == QPlatformSurfaceEvent::SurfaceCreated)
            told_ = false;
    }
    return QWindow::event(event);
}

TopLevelWatch::TopLevelWatch(QWidget& topLevel, ViewWindow& window, QObject* owner)
    : QObject(owner), topLevel_(&topLevel), window_(&window) {
    topLevel.installEventFilter(this);
}

bool TopLevelWatch::eventFilter(QObject* watched, QEvent* event) {
    // While pending_ is set, further id changes fold into the one renewal already queued.
    if (watched == topLevel_ && event->type() == QEvent::WinIdChange && !pending_ &&
        window_ != nullptr && window_->handle() != nullptr) {
        pending_ = true;
        // destroy() in Renew can report the same surface again, so this handler must bear a second
        // call.
        if (window_->surfaceGoing)
            window_->surfaceGoing();
        // Queued, so it runs from the event loop after the top-level's change, and is dropped if
        // this watch dies first.
        QMetaObject::invokeMethod(
            this, [this] { Renew(); }, Qt::QueuedConnection);
    }
    return false;
}

void TopLevelWatch::Renew() {
    if (window_ != nullptr) {
        // create() does nothing while a native window exists, and destroy() also hides the window,
        // hence this order and the show().
        window_->destroy();
        window_->create();
        window_->show();
    }
    pending_ = false;
}

} // namespace platform
