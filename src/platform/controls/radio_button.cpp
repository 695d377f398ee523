// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/radio_button.h"

#include <QKeyEvent>
#include <algorithm>

namespace platform {

RadioButton::RadioButton(QWidget* parent) : QRadioButton(parent) {
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked) {
            putTabStopOnChecked();
            emit Click();
        }
    });
}

QList<RadioButton*> RadioButton::group() const {
    if (parentWidget() == nullptr)
        return {const_cast<RadioButton*>(this)};
    return parentWidget()->findChildren<RadioButton*>(Qt::FindDirectChildrenOnly);
}

void RadioButton::putTabStopOnChecked() {
    const QList<RadioButton*> buttons = group();
    if (std::none_of(buttons.begin(), buttons.end(), [](auto* b) { return b->isChecked(); }))
        return;
    for (RadioButton* button : buttons) {
        const Qt::FocusPolicy policy = button->focusPolicy();
        button->setFocusPolicy(button->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                   : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

void RadioButton::focusInEvent(QFocusEvent* event) {
    // Qt hands the tab stop to the focused button, which a press that never became a click
    // leaves unchecked.
    QRadioButton::focusInEvent(event);
    putTabStopOnChecked();
}

void RadioButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    if ((!back && !forward) || parentWidget() == nullptr) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    // Qt moves only towards buttons that lie in the arrow's direction; the group here is
    // a column, and Left and Right would go nowhere.
    QList<RadioButton*> column;
    for (RadioButton* button : group())
        if (button->isVisible() && button->isEnabled())
            column.append(button);
    std::sort(column.begin(), column.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    const qsizetype here = column.indexOf(this);
    if (column.size() < 2 || here < 0) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    RadioButton* next = column[(here + (back ? column.size() - 1 : 1)) % column.size()];
    next->setFocus(Qt::TabFocusReason);
    next->click();
}

} // namespace platform
