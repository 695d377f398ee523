// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSlider>

namespace platform {

// A slider that reports every scroll notification as Change: each step of a drag, each
// key or page step, and once more when the action ends, whether or not the position moved.
class TrackBar : public QSlider {
    Q_OBJECT
    // Across the channel, in pixels; the program's style sizes the thumb from it.
    Q_PROPERTY(int thumbLength READ thumbLength WRITE setThumbLength)

public:
    explicit TrackBar(QWidget* parent = nullptr);

    int thumbLength() const { return thumbLength_; }
    void setThumbLength(int length);

signals:
    void Change();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    int thumbLength_ = 20;
};

} // namespace platform
