// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/track_bar.h"

#include "platform/controls/track_bar_access.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

namespace {
// Turns a slider's value changes and the end of a mouse or key action into one Change signal, so a
// handler must expect calls with an unchanged value. The base class handles each release first,
// and Change follows. Positions are translated to a number and a text by two stored functions, or
// stand for themselves where these are empty.
bool IsScrollKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}
} // namespace

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    InstallTrackBarAccess();
    connect(this, &QAbstractSlider::valueChanged, this, &TrackBar::Change);
}

void TrackBar::setThumbLength(int length) {
    if (length == thumbLength_)
        return;
    thumbLength_ = length;
    // A new length can alter the size hint as well as the drawing, so the layout is told too.
    updateGeometry();
    update();
}

void TrackBar::setShownValue(std::function<double(int)> number,
                             std::function<QString(int)> text) {
    number_ = std::move(number);
    text_ = std::move(text);
}

double TrackBar::shownNumber(int position) const {
    return number_ ? number_(position) : position;
}

QString TrackBar::shownText(int position) const {
    return text_ ? text_(position) : QString::number(position);
}

void TrackBar::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit Change();
}

void TrackBar::keyReleaseEvent(QKeyEvent* event) {
    QSlider::keyReleaseEvent(event);
    // A held key sends release events between its repeats; only the last, real one ends the
    // action.
    if (!event->isAutoRepeat() && IsScrollKey(event->key()))
        emit Change();
}

} // namespace platform
