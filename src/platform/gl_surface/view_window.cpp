// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gl_surface/view_window.h"

#include "platform/gl_surface/window_of_visual.h"

#include <QExposeEvent>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <cmath>

namespace platform {

// Keeps the view's drawable in step with the native surface under it. Qt's platform-surface events
// drop or place the optional X11 child and then run the owner's callbacks, so Drawable() is
// already current inside them. When the top-level's native id changes, the watch reports the
// surface as going at once and rebuilds the window from a queued call.
ViewWindow::ViewWindow() = default;

// Defined here because the unique_ptr needs the complete WindowOfVisual to delete it.
ViewWindow::~ViewWindow() = default;

bool ViewWindow::DrawWithVisual(std::uint32_t visual) {
    inner_ = WindowOfVisual::For(visual);
    if (inner_ == nullptr)
        return false;
    // Reads the callback at call time, so it may be set or replaced after this.
    inner_->exposed = [this] {
        if (exposed)
            exposed();
    };
    return true;
}

std::uintptr_t ViewWindow::Drawable() const {
    if (inner_ != nullptr)
        return inner_->Id();
    // The handle is checked first because winId() would create the native window. With a child, 0
    // means it is not placed.
    return handle() != nullptr ? static_cast<std::uintptr_t>(winId()) : 0;
}

void ViewWindow::SurfaceGoing() {
    if (inner_ != nullptr)
        inner_->Forget();
    if (surfaceGoing)
        surfaceGoing();
}

QSize ViewWindow::DevicePixels() const {
    const qreal scale = devicePixelRatio();
    // Rounds to the nearest pixel: width 101 at scale 1.25 gives 126.
    return {static_cast<int>(std::lround(width() * scale)),
            static_cast<int>(std::lround(height() * scale))};
}

void ViewWindow::exposeEvent(QExposeEvent* event) {
    told_ = true;
    if (exposed && isExposed())
        exposed();
    QWindow::exposeEvent(event);
}

void ViewWindow::resizeEvent(QResizeEvent* event) {
    if (inner_ != nullptr)
        inner_->Resize(DevicePixels());
    QWindow::resizeEvent(event);
}

bool ViewWindow::event(QEvent* event) {
    if (event->type() == QEvent::PlatformSurface) {
        const auto type = static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType();
        if (type == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
            SurfaceGoing();
        } else {
            // The child goes into the new surface before anyone is told of it, so that it is
            // there to be drawn on; a child that cannot be had leaves nothing to draw on.
            if (inner_ != nullptr && !inner_->PlaceIn(*this, DevicePixels()))
                inner_->Forget();
            if (surfaceMade)
                surfaceMade();
            // Nothing is heard yet of a new surface.
            told_ = false;
        }
    }
    return QWindow::event(event);
}

TopLevelWatch::TopLevelWatch(QWidget& topLevel, ViewWindow& window, QObject* owner)
    : QObject(owner), topLevel_(&topLevel), window_(&window) {
    topLevel.installEventFilter(this);
}

bool TopLevelWatch::eventFilter(QObject* watched, QEvent* event) {
    // While a renewal is pending, further id changes are ignored, so one rebuild serves them all.
    if (watched == topLevel_ && event->type() == QEvent::WinIdChange && !pending_ &&
        window_ != nullptr && window_->handle() != nullptr) {
        pending_ = true;
        window_->SurfaceGoing();
        QMetaObject::invokeMethod(
            this, [this] { Renew(); }, Qt::QueuedConnection);
    }
    return false;
}

void TopLevelWatch::Renew() {
    if (window_ != nullptr) {
        // destroy() sends its own surface event, so surfaceGoing can run twice per renewal and
        // must tolerate that.
        window_->destroy();
        window_->create();
        window_->show();
    }
    pending_ = false;
}

} // namespace platform
