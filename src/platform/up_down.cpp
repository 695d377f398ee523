#include "platform/up_down.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

std::int16_t toInt16(qint64 value) {
    return static_cast<std::int16_t>(std::clamp<qint64>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

} // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent), m_repeat(this) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&m_repeat, &QTimer::timeout, this, &UpDown::repeatStep);
}

void UpDown::setMinimum(int minimum) {
    m_minimum = toInt16(minimum);
    applyRange();
}

void UpDown::setMaximum(int maximum) {
    m_maximum = toInt16(maximum);
    applyRange();
}

void UpDown::setIncrement(int increment) {
    m_increment = increment;
    update();
}

void UpDown::setPosition(int position) {
    const auto [low, high] = std::minmax(m_minimum, m_maximum);
    const std::int16_t clamped = toInt16(std::clamp<qint64>(position, low, high));
    if (clamped == m_position)
        return;
    m_position = clamped;
    // An arrow may have reached or left its limit.
    update();
}

void UpDown::applyRange() {
    setPosition(m_position);
    update();
}

QSize UpDown::sizeHint() const {
    // What the classic control takes beside a one-line edit.
    return {25, 24};
}

QRect UpDown::arrowRect(UpDownArrow arrow) const {
    const int upHeight = height() / 2;
    if (arrow == UpDownArrow::Up)
        return {0, 0, width(), upHeight};
    return {0, upHeight, width(), height() - upHeight};
}

std::optional<UpDownArrow> UpDown::arrowAt(QPoint point) const {
    for (UpDownArrow arrow : {UpDownArrow::Up, UpDownArrow::Down}) {
        if (arrowRect(arrow).contains(point))
            return arrow;
    }
    return std::nullopt;
}

int UpDown::limitOf(UpDownArrow arrow) const {
    return arrow == UpDownArrow::Up ? m_maximum : m_minimum;
}

bool UpDown::canStep(UpDownArrow arrow) const {
    return m_increment != 0 && m_position != limitOf(arrow);
}

void UpDown::step(UpDownArrow arrow) {
    if (!canStep(arrow))
        return;
    // Towards the arrow's end of the range, which for a reversed range means downwards.
    const qint64 limit = limitOf(arrow);
    const qint64 size = std::abs(static_cast<qint64>(m_increment));
    const qint64 next = limit > m_position ? std::min(m_position + size, limit)
                                           : std::max(m_position - size, limit);
    m_position = static_cast<std::int16_t>(next);
    update();
    emit Click(this, arrow);
}

void UpDown::repeatStep() {
    m_repeat.setInterval(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this));
    if (m_held)
        step(*m_held);
}

void UpDown::endHold() {
    m_repeat.stop();
    if (m_held) {
        m_held.reset();
        update();
    }
}

void UpDown::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (UpDownArrow arrow : {UpDownArrow::Up, UpDownArrow::Down}) {
        // Keeps the focus state from the widget, so that each style shows focus on the arrows
        // the way it does on its buttons (Fusion after keyboard use, the Windows style never).
        QStyleOptionButton bevel;
        bevel.initFrom(this);
        bevel.rect = arrowRect(arrow);
        bevel.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
        bevel.features = QStyleOptionButton::None;
        if (!isEnabled() || !canStep(arrow)) {
            bevel.state &= ~QStyle::State_Enabled;
            bevel.palette.setCurrentColorGroup(QPalette::Disabled);
        } else if (m_held == arrow) {
            bevel.state |= QStyle::State_Sunken;
        }
        if (!(bevel.state & QStyle::State_Sunken))
            bevel.state |= QStyle::State_Raised;
        painter.drawControl(QStyle::CE_PushButtonBevel, bevel);
        // The plain arrows rather than the spin ones: styles size spin arrows to fill the
        // button, far heavier than a spin box's at this size.
        painter.drawPrimitive(arrow == UpDownArrow::Up ? QStyle::PE_IndicatorArrowUp
                                                       : QStyle::PE_IndicatorArrowDown,
                              bevel);
    }
}

void UpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const std::optional<UpDownArrow> arrow = arrowAt(event->position().toPoint());
    if (!arrow)
        return;
    // Armed before stepping: the Click handler may end the hold, for example by moving focus.
    m_held = arrow;
    m_repeat.start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this));
    update();
    step(*arrow);
}

void UpDown::mouseMoveEvent(QMouseEvent* event) {
    if (m_held && arrowAt(event->position().toPoint()) != m_held)
        endHold();
}

void UpDown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        endHold();
    else
        QWidget::mouseReleaseEvent(event);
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

void UpDown::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void UpDown::focusOutEvent(QFocusEvent* event) {
    // Losing focus to a dialog or another window means the release may never come here.
    endHold();
    update();
    QWidget::focusOutEvent(event);
}

void UpDown::hideEvent(QHideEvent* event) {
    endHold();
    QWidget::hideEvent(event);
}

void UpDown::changeEvent(QEvent* event) {
    // A disabled widget gets no mouse release.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        endHold();
    QWidget::changeEvent(event);
}

} // namespace platform
