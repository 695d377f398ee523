// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/beside_main_window.h"

#include "inspector/fog_curve_window.h"
#include "inspector/placement.h"

#include <QEvent>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <array>

namespace inspector {

namespace {

QMargins FrameOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

BesideMainWindow::BesideMainWindow(QWidget* mainWindow, FogCurveWindow* curveWindow,
                                   QObject* parent)
    : QObject(parent), main_(mainWindow), curve_(curveWindow) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), curve_);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, curve_, &QWidget::close);
    main_->installEventFilter(this);
    curve_->installEventFilter(this);
}

void BesideMainWindow::Show() {
    if (!userPlaced_) {
        Place();
    } else {
        // Mapped again, a window moved by its frame would come back with its client area
        // where its frame was: it is given back its client area.
        curve_->setGeometry(userClient_);
        sentTo_.append(userFrame_);
    }
    curve_->show();
}

void BesideMainWindow::Place() {
    const QScreen* screen = main_->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    // Until the curve window has been framed once, the main window's frame stands in for its.
    const QMargins own = FrameOf(*curve_);
    const QMargins frame = own.isNull() ? FrameOf(*main_) : own;
    // The wide layout first: the chart is taller beside its table than above it.
    const std::array<Shape, 2> shapes = {curve_->ShapeOf(Arrangement::ChartBesideTable),
                                         curve_->ShapeOf(Arrangement::ChartAboveTable)};
    const Placement placement = PlaceBeside({main_->frameGeometry(), available, frame}, shapes);
    curve_->Arrange(placement.arrangement);
    curve_->resize(placement.frame.size().shrunkBy(frame));
    curve_->move(placement.frame.topLeft());
    sentTo_.append(placement.frame.topLeft());
    mainAt_ = main_->frameGeometry().topLeft();
}

void BesideMainWindow::Follow() {
    const QRect mainFrame = main_->frameGeometry();
    const QRect target = curve_->frameGeometry().translated(mainFrame.topLeft() - mainAt_);
    const QScreen* screen = main_->screen();
    if (screen == nullptr || !screen->availableGeometry().contains(target) ||
        target.intersects(mainFrame)) {
        Place();
        return;
    }
    curve_->move(target.topLeft());
    sentTo_.append(target.topLeft());
    mainAt_ = mainFrame.topLeft();
}

bool BesideMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == main_) {
        if (event->type() == QEvent::Move && curve_->isVisible() && !userPlaced_)
            Follow();
    } else if (watched == curve_ && event->type() == QEvent::Hide && userPlaced_) {
        userClient_ = curve_->geometry();
    } else if (watched == curve_ && event->type() == QEvent::Move && event->spontaneous() &&
               curve_->isVisible()) {
        const QPoint at = curve_->frameGeometry().topLeft();
        const qsizetype sent = sentTo_.indexOf(at);
        if (sent < 0) {
            userPlaced_ = true;
            userFrame_ = at;
            sentTo_.clear();
        } else {
            sentTo_.remove(0, sent + 1);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace inspector
