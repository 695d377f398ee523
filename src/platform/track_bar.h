#pragma once

#include <QSlider>

namespace platform {

// A slider that reports every scroll notification as Change: each step of a drag, each
// key or page step, and once more when the action ends, whether or not the position moved.
class TrackBar : public QSlider {
    Q_OBJECT

public:
    explicit TrackBar(QWidget* parent = nullptr);

signals:
    void Change();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace platform
