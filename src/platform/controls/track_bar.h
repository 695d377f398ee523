// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSlider>
#include <functional>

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

    // What a position stands for, as a number and as the text the window shows for it. A
    // screen reader is given these rather than the position itself (track_bar_access.cpp);
    // the number is taken to grow evenly with the position. Unset, both are the position.
    void setShownValue(std::function<double(int)> number, std::function<QString(int)> text);
    double shownNumber(int position) const;
    QString shownText(int position) const;

signals:
    void Change();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    int thumbLength_ = 20;
    std::function<double(int)> number_;
    std::function<QString(int)> text_;
};

} // namespace platform
