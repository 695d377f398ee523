// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/panel.h"

#include <QPalette>

namespace platform {

namespace {

// Sets up a QLabel as a sunken panel and recolours it by writing single roles into a copy of its
// palette, which leaves the other roles as they were.
void SetRole(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

} // namespace

Panel::Panel(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    // Without this a plain QLabel leaves its background unpainted, and the colour would not show.
    setAutoFillBackground(true);
}

void Panel::setColor(const QColor& color) {
    SetRole(*this, backgroundRole(), color);
}

void Panel::setCaptionColor(const QColor& color) {
    SetRole(*this, foregroundRole(), color);
}

} // namespace platform
