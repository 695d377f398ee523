// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/inspector_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <algorithm>

namespace inspector {

namespace {

QMargins FrameOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

constexpr Qt::DockWidgetArea kArea = Qt::LeftDockWidgetArea;

} // namespace

InspectorWindow::InspectorWindow(QWidget* mainWindow, std::vector<PaneEntry> panes)
    : QMainWindow(nullptr), main_(mainWindow), entries_(std::move(panes)) {
    setObjectName(QStringLiteral("InspectorWindow"));
    setWindowTitle(QStringLiteral("Nebel-Inspektor"));
    // A window of its own, not the main window's child: a click on the main window brings
    // that to the front, as with any two windows of a program. Closing it leaves the program
    // running; closing the main window ends it.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The panes are all it holds: without a central widget they share the whole window.
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    setDockNestingEnabled(true);
    docks_.resize(entries_.size(), nullptr);
    inFront_.resize(entries_.size(), false);
    for (const PaneEntry& entry : entries_) {
        auto* action = new QAction(entry.title, this);
        action->setCheckable(true);
        action->setShortcut(entry.key);
        action->setShortcutContext(Qt::WindowShortcut);
        const std::size_t pane = actions_.size();
        connect(action, &QAction::triggered, this, [this, pane] { Toggle(pane); });
        actions_.push_back(action);
    }
}

InspectorWindow::~InspectorWindow() {
    // The docks go after the actions they would tell of.
    for (QDockWidget* d : docks_)
        if (d != nullptr)
            disconnect(d, nullptr, this, nullptr);
}

QAction* InspectorWindow::paneAction(std::size_t pane) const {
    return actions_.at(pane);
}

QWidget* InspectorWindow::content(std::size_t pane) const {
    return docks_.at(pane) ? docks_[pane]->widget() : nullptr;
}

QDockWidget* InspectorWindow::dock(std::size_t pane) const {
    return docks_.at(pane);
}

bool InspectorWindow::PaneShown(std::size_t pane) const {
    return isVisible() && Kept(pane);
}

bool InspectorWindow::Kept(std::size_t pane) const {
    // Hidden by its key or its close button; a dock behind another's tab is not.
    return docks_.at(pane) != nullptr && !docks_[pane]->isHidden();
}

bool InspectorWindow::InFront(std::size_t pane) const {
    return PaneShown(pane) && inFront_[pane];
}

void InspectorWindow::Toggle(std::size_t pane) {
    if (!InFront(pane)) {
        ShowPane(pane);
        return;
    }
    const bool floating = docks_[pane]->isFloating();
    bool alone = true;
    for (std::size_t other = 0; other < docks_.size(); ++other)
        alone = alone && (other == pane || !Kept(other));
    if (alone && !floating)
        hide();
    else
        docks_[pane]->hide();
}

QDockWidget* InspectorWindow::Made(std::size_t pane) {
    if (docks_[pane])
        return docks_[pane];
    const PaneEntry& entry = entries_[pane];
    auto* d = new QDockWidget(entry.title, this);
    d->setObjectName(entry.objectName + QStringLiteral("Pane"));
    d->setWidget(entry.make());
    d->widget()->setObjectName(entry.objectName);
    // Narrow until it is arranged: a dock added to a shown window widens it by what it asks.
    entry.arrange(Arrangement::ChartAboveTable);
    d->setAllowedAreas(Qt::AllDockWidgetAreas);
    d->hide();
    docks_[pane] = d;
    // Told as it is hidden or shown, and as its tab comes to the front or goes behind.
    connect(d, &QDockWidget::visibilityChanged, this, [this, pane](bool visible) {
        inFront_[pane] = visible;
        UpdateActions();
        emit paneShownOrHidden(pane);
    });
    return d;
}

void InspectorWindow::ShowPane(std::size_t pane) {
    QDockWidget* d = Made(pane);
    if (!placed_ || !Kept(pane)) {
        // A pane shown for the first time, or again, is arranged in with the others shown
        // (a dock shown again would go back where it was, which the others may have taken).
        std::vector<std::size_t> panes = Docked();
        if (std::find(panes.begin(), panes.end(), pane) == panes.end())
            panes.push_back(pane);
        std::sort(panes.begin(), panes.end());
        const std::vector<PaneForms> forms = FormsOf(panes);
        const QRect at = isVisible() ? frameGeometry() : hiddenFrame_.value_or(frameGeometry());
        Apply(panes, forms,
              placed_ ? RearrangeInspector(Around(), at, forms, Chrome())
                      : PlaceInspector(Around(), forms, Chrome()));
        placed_ = true;
    }
    if (!isVisible()) {
        if (hiddenAt_)
            setGeometry(*hiddenAt_);
        show();
    }
    d->raise();
    raise();
    activateWindow();
    UpdateActions();
}

std::vector<std::size_t> InspectorWindow::Docked() const {
    std::vector<std::size_t> panes;
    for (std::size_t i = 0; i < docks_.size(); ++i)
        if (Kept(i) && !docks_[i]->isFloating())
            panes.push_back(i);
    return panes;
}

std::vector<PaneForms> InspectorWindow::FormsOf(const std::vector<std::size_t>& panes) {
    std::vector<PaneForms> forms;
    for (const std::size_t pane : panes) {
        PaneForms pf{entries_[pane].forms()};
        // The dock adds its frame around the content, at the sides as well.
        QWidget* inner = docks_[pane]->widget();
        const int sides = std::max(0, docks_[pane]->minimumSizeHint().width() -
                                          inner->minimumSizeHint().width());
        for (Shape& shape : pf.forms) {
            shape.least += QSize(sides, 0);
            shape.most += QSize(sides, 0);
        }
        forms.push_back(std::move(pf));
    }
    return forms;
}

PaneChrome InspectorWindow::Chrome() const {
    // A dock's title bar is its font's line and the style's margins above and below it.
    const int margin = style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, this);
    const int title = fontMetrics().height() + 2 * margin + 4;
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr,
                                               this);
    QTabBar bar;
    bar.setFont(font());
    bar.addTab(entries_.front().title);
    return {title, separator, bar.sizeHint().height()};
}

Surroundings InspectorWindow::Around() const {
    const QScreen* screen = main_->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    // Until the window has been framed once, the main window's frame stands in for its own.
    const QMargins own = FrameOf(*this);
    return {main_->frameGeometry(), available, own.isNull() ? FrameOf(*main_) : own};
}

void InspectorWindow::Apply(const std::vector<std::size_t>& panes,
                            const std::vector<PaneForms>& forms,
                            const InspectorPlacement& placement) {
    lastPlacement_ = placement;
    if (panes.empty())
        return;
    const PaneLayout& layout = placement.layout;
    // A shown window takes its new place and size first, in one move, and holds that size
    // while its docks are taken out and put back: a dock added to a shown window would grow it
    // where it stands, and the window manager would show it so, half off the screen, until the
    // move at the end.
    const bool shown = isVisible();
    if (shown) {
        const QMargins frame = Around().frame;
        const QSize client = placement.frame.size().shrunkBy(frame);
        // Moved and sized first: a least size set before would grow it where it stands.
        setGeometry(QRect(placement.frame.topLeft() + QPoint(frame.left(), frame.top()), client));
        setMinimumSize(client);
        setMaximumSize(client);
    }
    for (std::size_t i = 0; i < panes.size(); ++i) {
        entries_[panes[i]].arrange(layout.forms[i]);
        // The dock keeps the sizes its content had in the form before until told otherwise.
        QDockWidget* d = docks_[panes[i]];
        for (QLayout* inner : d->widget()->findChildren<QLayout*>())
            inner->invalidate();
        // A pane that paints itself has no layout of its own.
        if (QLayout* own = d->widget()->layout())
            own->invalidate();
        d->widget()->updateGeometry();
        d->layout()->invalidate();
        d->updateGeometry();
    }
    // What the new forms ask of the layouts around them is told by posted events: they go
    // first, so that the docks are measured as they now are.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QMainWindow::layout()->invalidate();
    // Laid out afresh: each dock taken out and put back as the layout has it.
    QList<QDockWidget*> docks;
    for (const std::size_t pane : panes)
        docks.append(docks_[pane]);
    for (QDockWidget* d : docks)
        if (dockWidgetArea(d) != Qt::NoDockWidgetArea)
            removeDockWidget(d);
    addDockWidget(kArea, docks.front());
    docks.front()->show();
    for (qsizetype i = 1; i < docks.size(); ++i) {
        switch (layout.grouping) {
        case Grouping::SideBySide:
            splitDockWidget(docks[i - 1], docks[i], Qt::Horizontal);
            break;
        case Grouping::Stacked:
            splitDockWidget(docks[i - 1], docks[i], Qt::Vertical);
            break;
        case Grouping::Tabbed:
            tabifyDockWidget(docks.front(), docks[i]);
            break;
        }
        docks[i]->show();
    }
    const QMargins frame = Around().frame;
    const QSize client = placement.frame.size().shrunkBy(frame);
    const std::vector<QSize> sizes = PaneSizes(forms, Chrome(), layout, client);
    QList<int> along;
    for (const QSize& size : sizes)
        along.append(layout.grouping == Grouping::SideBySide ? size.width() : size.height());
    if (layout.grouping != Grouping::Tabbed)
        resizeDocks(docks, along,
                    layout.grouping == Grouping::SideBySide ? Qt::Horizontal : Qt::Vertical);
    // A dock added to a shown window grows it by what the dock asks for: that is done first,
    // and the window given its size after.
    QMainWindow::layout()->activate();
    if (isVisible() || hiddenFrame_) {
        // Framed once, the window goes by its client area, in one move: mapped again it is
        // placed by that, and shown, a move and a resize apart would show it half done.
        const QMargins frame = Around().frame;
        setGeometry(QRect(placement.frame.topLeft() + QPoint(frame.left(), frame.top()), client));
    } else {
        resize(client);
        move(placement.frame.topLeft());
    }
    if (shown) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    hiddenAt_.reset();
    hiddenFrame_.reset();
}


void InspectorWindow::UpdateActions() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        actions_[i]->setChecked(PaneShown(i));
}

void InspectorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    UpdateActions();
    for (std::size_t i = 0; i < docks_.size(); ++i)
        if (docks_[i])
            emit paneShownOrHidden(i);
}

void InspectorWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    if (!event->spontaneous()) {
        hiddenAt_ = geometry();
        hiddenFrame_ = frameGeometry();
    }
    UpdateActions();
    for (std::size_t i = 0; i < docks_.size(); ++i)
        if (docks_[i])
            emit paneShownOrHidden(i);
}

void InspectorWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace inspector
