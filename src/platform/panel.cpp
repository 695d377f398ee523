/*
 * Paints a filled, captioned frame widget: a setter asks for a repaint only when its value
 * differs, and paintEvent lays down fill, caption and bevel in that order.
 */
#include "platform/panel.h"

#include <QPainter>
#include <QPalette>

namespace platform {

Panel::Panel(QWidget* parent)
    : QFrame(parent), color_(palette().color(QPalette::Button)),
      captionColor_(palette().color(QPalette::ButtonText)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void Panel::setCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void Panel::setColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void Panel::setCaptionColor(const QColor& color) {
    if (color == captionColor_)
        return;
    captionColor_ = color;
    update();
}

void Panel::paintEvent(QPaintEvent* event) {
    {
        // The inner scope ends this painter before QFrame::paintEvent opens its own, since a
        // widget takes one active painter at a time.
        QPainter painter(this);
        painter.fillRect(rect(), color_);
        if (!caption_.isEmpty()) {
            painter.setPen(captionColor_);
            painter.setFont(font());
            painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
        }
    }
    QFrame::paintEvent(event);
}

} // namespace platform
