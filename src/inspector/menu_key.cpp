// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/menu_key.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QShortcut>
#include <QWidget>

namespace inspector {

void OpenMenusWithShiftF10(QWidget& window) {
    auto* key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &window, [&window] {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr || target->window() != &window)
            target = &window;
        // Where the Menu key asks it: at the control, for the keyboard. A control that has no
        // menu of its own hands the request on to its parents, up to the window.
        const QPoint at = target->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QCoreApplication::sendEvent(target, &request);
    });
}

} // namespace inspector
