// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/push_button.h"

#include <QKeyEvent>

namespace platform {

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {}

void PushButton::keyPressEvent(QKeyEvent* event) {
    // On the press, as the classic control does; Enter is not drawn pressed first as Space is.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
    }
    QPushButton::keyPressEvent(event);
}

} // namespace platform
