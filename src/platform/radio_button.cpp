/*
 * Turns a radio button's becoming checked, by mouse, key or code, into Click, and lets the arrow
 * keys walk its usable siblings in position order, wrapping at the ends.
 */
#include "platform/radio_button.h"

#include <QKeyEvent>
#include <algorithm>

namespace platform {

RadioButton::RadioButton(QWidget* parent) : QRadioButton(parent) {
    // The button losing the check toggles too; the test keeps it silent.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            emit Click();
    });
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
    QList<RadioButton*> group;
    for (RadioButton* button :
         parentWidget()->findChildren<RadioButton*>(Qt::FindDirectChildrenOnly))
        if (button->isVisible() && button->isEnabled())
            group.append(button);
    std::sort(group.begin(), group.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    const qsizetype here = group.indexOf(this);
    if (group.size() < 2 || here < 0) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    // Adding size - 1 steps back without going negative: of three buttons, Up from 0 gives (0 + 2)
    // % 3 = 2, and Down from 2 gives 0.
    RadioButton* next = group[(here + (back ? group.size() - 1 : 1)) % group.size()];
    next->setFocus(Qt::TabFocusReason);
    next->click();
}

} // namespace platform
