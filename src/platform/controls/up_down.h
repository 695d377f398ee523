// SPDX-License-Identifier: GPL-3.0-or-later
// The up-down spinner: a pair of arrows that step a bounded signed 16-bit position.
// It has no edit of its own; whoever owns it keeps any text in step from its Click handler.
#pragma once

#include <QMetaType>
#include <QWidget>
#include <cstdint>

class QToolButton;

namespace platform {

enum class UpDownArrow { Up, Down };

// The arrows are two auto-repeating tool buttons, which press, hold, repeat and draw
// themselves; the spinner keeps the position, its range and step, and the arrow keys.
class UpDown : public QWidget {
    Q_OBJECT
    // Declared in this order so that a form sets the range before the position, which the
    // range clamps.
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)
    Q_PROPERTY(int position READ position WRITE setPosition)

public:
    explicit UpDown(QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int increment() const { return increment_; }
    int position() const { return position_; }

    // Range ends are limited to what a position can hold. A new range pulls the position
    // inside it without a Click.
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    // Only the size of the step counts; the arrow gives the direction.
    void setIncrement(int increment);
    // Clamped to the range; never emits Click.
    void setPosition(int position);

    // What a screen reader calls the two arrows ("Start erhöhen", "Start verringern"): drawn
    // as arrows, they have no text to be named by.
    void setArrowNames(const QString& up, const QString& down);

    QSize sizeHint() const override;

signals:
    // Emitted once the position has moved, so the handler can read position() back.
    void Click(QObject* Sender, platform::UpDownArrow Button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QToolButton* button(UpDownArrow arrow) const;
    int limitOf(UpDownArrow arrow) const;
    bool canStep(UpDownArrow arrow) const;
    void step(UpDownArrow arrow);
    // An arrow that cannot step is disabled, which also ends a hold on it.
    void updateArrows();
    void letGo();

    std::int16_t minimum_ = 0;
    std::int16_t maximum_ = 100;
    int increment_ = 1;
    std::int16_t position_ = 0;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace platform

// A metatype rather than Q_ENUM_NS: Q_NAMESPACE may appear only once per namespace, and
// the other platform headers share this one.
Q_DECLARE_METATYPE(platform::UpDownArrow)
