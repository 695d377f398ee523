// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/beside_main_window.h"

#include "inspector/placement.h"

#include <QEvent>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <array>

namespace inspector {

namespace {

// Each margin is the gap between the outer and the client rectangle: a frame at (100, 100) around
// a client area at (104, 130) gives left 4 and top 30. Equal rectangles give null margins, which
// Place takes as not framed yet.
QMargins FrameOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

BesideMainWindow::BesideMainWindow(QWidget* mainWindow, QWidget* toolWindow, Arranging arranging,
                                   QObject* parent)
    : QObject(parent), main_(mainWindow), tool_(toolWindow), arranging_(std::move(arranging)) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), tool_);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, tool_, &QWidget::close);
    // One filter serves both windows: the main window's moves drive Follow, the tool window's own
    // moves and hiding tell where the user left it.
    main_->installEventFilter(this);
    tool_->installEventFilter(this);
}

void BesideMainWindow::Show() {
    if (!userPlaced_) {
        Place();
    } else {
        // Mapped again, a window moved by its frame would come back with its client area
        // where its frame was: it is given back its client area.
        tool_->setGeometry(userClient_);
        sentTo_.append(userFrame_);
    }
    tool_->show();
}

void BesideMainWindow::Place() {
    const QScreen* screen = main_->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    // Until the curve window has been framed once, the main window's frame stands in for its.
    const QMargins own = FrameOf(*tool_);
    const QMargins frame = own.isNull() ? FrameOf(*main_) : own;
    const std::vector<Shape> shapes = arranging_.shapes();
    const std::vector<QRect> taken = arranging_.taken ? arranging_.taken() : std::vector<QRect>{};
    const Surroundings around{main_->frameGeometry(), available, frame};
    Placement placement = PlaceBeside(around, shapes, 8, taken);
    // A second try with the scrolled shapes, made only when the first would cover the view and the
    // caller supplies such shapes.
    if (placement.side == Side::OverView && arranging_.scrolledShapes)
        placement = PlaceBeside(around, arranging_.scrolledShapes(), 8, taken);
    arranging_.arrange(placement.arrangement);
    // resize() counts the client area but move() the frame's corner, so the frame comes off the
    // size only: 408 by 334 with margins 4, 30, 4, 4 leaves 400 by 300.
    tool_->resize(placement.frame.size().shrunkBy(frame));
    tool_->move(placement.frame.topLeft());
    sentTo_.append(placement.frame.topLeft());
    mainAt_ = main_->frameGeometry().topLeft();
}

void BesideMainWindow::Follow() {
    const QRect mainFrame = main_->frameGeometry();
    // The main window going from (100, 100) to (130, 90) takes a tool window at (700, 100) to
    // (730, 90).
    const QRect target = tool_->frameGeometry().translated(mainFrame.topLeft() - mainAt_);
    const QScreen* screen = main_->screen();
    const std::vector<QRect> taken = arranging_.taken ? arranging_.taken() : std::vector<QRect>{};
    const bool onAnother = std::any_of(taken.begin(), taken.end(),
                                       [&](const QRect& other) { return target.intersects(other); });
    if (screen == nullptr || !screen->availableGeometry().contains(target) ||
        target.intersects(mainFrame) || onAnother) {
        Place();
        return;
    }
    tool_->move(target.topLeft());
    sentTo_.append(target.topLeft());
    mainAt_ = mainFrame.topLeft();
}

bool BesideMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == main_) {
        if (event->type() == QEvent::Move && tool_->isVisible() && !userPlaced_)
            Follow();
    } else if (watched == tool_ && event->type() == QEvent::Hide && userPlaced_) {
        // Read while hiding, because Show needs it to put the window back.
        userClient_ = tool_->geometry();
    } else if (watched == tool_ && event->type() == QEvent::Move && event->spontaneous() &&
               tool_->isVisible()) {
        const QPoint at = tool_->frameGeometry().topLeft();
        const qsizetype sent = sentTo_.indexOf(at);
        if (sent < 0) {
            userPlaced_ = true;
            userFrame_ = at;
            sentTo_.clear();
        } else {
            // Earlier places still waiting are overtaken by this report: with A, B and C sent, a
            // report of B leaves only C.
            sentTo_.remove(0, sent + 1);
        }
    }
    // The base class returns false, so both windows still handle their events.
    return QObject::eventFilter(watched, event);
}

} // namespace inspector
