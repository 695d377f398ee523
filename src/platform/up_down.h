// The up-down spinner: a pair of arrows that step a bounded signed 16-bit position.
// It has no edit of its own; whoever owns it keeps any text in step from its Click handler.
#pragma once

#include <QMetaType>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace platform {

enum class UpDownArrow { Up, Down };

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

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int increment() const { return m_increment; }
    int position() const { return m_position; }

    // Range ends are limited to what a position can hold. A new range pulls the position
    // inside it without a Click.
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    // Only the size of the step counts; the arrow gives the direction.
    void setIncrement(int increment);
    // Clamped to the range; never emits Click.
    void setPosition(int position);

    QSize sizeHint() const override;

signals:
    // Emitted once the position has moved, so the handler can read position() back.
    void Click(QObject* Sender, platform::UpDownArrow Button);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Also receives the second press of a double click, which QWidget passes on as a press.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect arrowRect(UpDownArrow arrow) const;
    std::optional<UpDownArrow> arrowAt(QPoint point) const;
    int limitOf(UpDownArrow arrow) const;
    bool canStep(UpDownArrow arrow) const;
    void applyRange();
    void step(UpDownArrow arrow);
    void repeatStep();
    void endHold();

    std::int16_t m_minimum = 0;
    std::int16_t m_maximum = 100;
    int m_increment = 1;
    std::int16_t m_position = 0;
    // The arrow the mouse holds down, while it stays over that arrow.
    std::optional<UpDownArrow> m_held;
    QTimer m_repeat;
};

} // namespace platform

// A metatype rather than Q_ENUM_NS: Q_NAMESPACE may appear only once per namespace, and
// the other platform headers share this one.
Q_DECLARE_METATYPE(platform::UpDownArrow)
