// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/up_down.h"

#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

std::int16_t toInt16(qint64 value) {
    return static_cast<std::int16_t>(std::clamp<qint64>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType type) {
    auto* arrow = new QToolButton(parent);
    arrow->setArrowType(type);
    // The spinner takes the focus and the arrow keys; the arrows are for the mouse.
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Held down, an arrow steps again after the delay and the rate of the style's spin boxes.
    arrow->setAutoRepeat(true);
    arrow->setAutoRepeatDelay(
        parent->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, parent));
    arrow->setAutoRepeatInterval(
        parent->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, parent));
    return arrow;
}

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(makeArrow(this, Qt::UpArrow)), down_(makeArrow(this, Qt::DownArrow)) {
    // A tab stop for the arrow keys, but a click on an arrow leaves the focus where it was, so
    // that typing goes on into the edit the user was in.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    // On the press and on every repeat, not on the release: pressed() is what a held
    // auto-repeating button emits each time round.
    connect(up_, &QToolButton::pressed, this, [this] { step(UpDownArrow::Up); });
    connect(down_, &QToolButton::pressed, this, [this] { step(UpDownArrow::Down); });
    updateArrows();
}

void UpDown::setMinimum(int minimum) {
    minimum_ = toInt16(minimum);
    setPosition(position_);
    updateArrows();
}

void UpDown::setMaximum(int maximum) {
    maximum_ = toInt16(maximum);
    setPosition(position_);
    updateArrows();
}

void UpDown::setIncrement(int increment) {
    increment_ = increment;
    updateArrows();
}

void UpDown::setPosition(int position) {
    const auto [low, high] = std::minmax(minimum_, maximum_);
    position_ = toInt16(std::clamp<qint64>(position, low, high));
    updateArrows();
}

QSize UpDown::sizeHint() const {
    // What the classic control takes beside a one-line edit.
    return {25, 24};
}

QToolButton* UpDown::button(UpDownArrow arrow) const {
    return arrow == UpDownArrow::Up ? up_ : down_;
}

int UpDown::limitOf(UpDownArrow arrow) const {
    return arrow == UpDownArrow::Up ? maximum_ : minimum_;
}

bool UpDown::canStep(UpDownArrow arrow) const {
    return increment_ != 0 && position_ != limitOf(arrow);
}

void UpDown::step(UpDownArrow arrow) {
    if (!canStep(arrow))
        return;
    // Towards the arrow's end of the range, which for a reversed range means downwards.
    const qint64 limit = limitOf(arrow);
    const qint64 size = std::abs(static_cast<qint64>(increment_));
    const qint64 next =
        limit > position_ ? std::min(position_ + size, limit) : std::max(position_ - size, limit);
    position_ = static_cast<std::int16_t>(next);
    updateArrows();
    emit Click(this, arrow);
}

void UpDown::updateArrows() {
    for (UpDownArrow arrow : {UpDownArrow::Up, UpDownArrow::Down})
        button(arrow)->setEnabled(canStep(arrow));
}

void UpDown::letGo() {
    // setDown(false) also stops the repeat.
    up_->setDown(false);
    down_->setDown(false);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        step(UpDownArrow::Up);
        break;
    case Qt::Key_Down:
        step(UpDownArrow::Down);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void UpDown::focusOutEvent(QFocusEvent* event) {
    // Focus gone to a dialog or another control: the release may never come to the arrow.
    letGo();
    QWidget::focusOutEvent(event);
}

bool UpDown::event(QEvent* event) {
    // Another window active, a dialog say: the release goes there, not to the arrow, and a
    // spinner without the focus has no focus to lose on the way.
    if (event->type() == QEvent::WindowDeactivate)
        letGo();
    return QWidget::event(event);
}

void UpDown::setArrowNames(const QString& up, const QString& down) {
    up_->setAccessibleName(up);
    down_->setAccessibleName(down);
}

void UpDown::hideEvent(QHideEvent* event) {
    letGo();
    QWidget::hideEvent(event);
}

} // namespace platform
