// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/probe_picture.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <cmath>

namespace inspector {

namespace {

// Half the view's 440 pixels: the cubes still apart, the pane narrow enough to stand beside
// the other panes.
constexpr int kSide = 220;

} // namespace

ProbePicture::ProbePicture(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Fixed both ways, so a layout never stretches the widget away from the one size its picture
    // is scaled for.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Bild mit dem Zeiger"));
    setToolTip(QStringLiteral("Das letzte Bild der Ansicht, verkleinert, mit einem Kreuz, wo der "
                              "Zeiger liest; die Pfeiltasten bewegen ihn (Umschalt: 10 Pixel)."));
}

QSize ProbePicture::sizeHint() const {
    // Two logical pixels on each side stay free for the focus frame; paintEvent insets the picture
    // by the same two.
    return {kSide + 4, kSide + 4};
}

QSize ProbePicture::minimumSizeHint() const {
    return sizeHint();
}

// Maps the pixel's centre, not its corner: from 440 to 220, pixel 439 gives 439.5 · 0.5 = 219.75,
// so 219, the last one inside. `frameSide` is a divisor and must not be 0.
QPoint ProbePicture::Scaled(QPoint at, int frameSide, int pictureSide) {
    const double scale = static_cast<double>(pictureSide) / frameSide;
    return {static_cast<int>(std::floor((at.x() + 0.5) * scale)),
            static_cast<int>(std::floor((at.y() + 0.5) * scale))};
}

void ProbePicture::Show(const QImage& frame, std::optional<QPoint> at) {
    // Scaled in device pixels, so the picture stays sharp: at a ratio of 1.5 the side is 330.
    const int side = qRound(kSide * devicePixelRatioF());
    if (frame.isNull()) {
        shown_ = QImage();
        update();
        return;
    }
    // Scaling yields a new image, so the cross never touches the caller's frame. In RGB32 setPixel
    // takes a colour; in an indexed format it would take a palette index.
    shown_ = frame.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 .convertToFormat(QImage::Format_RGB32);
    if (at) {
        const QPoint c = Scaled(*at, frame.width(), side);
        // Whole pixels, not smoothed: the cross's own colours and nothing between. The edges
        // first, either side of each arm, then the arms; the middle stays the probe's pixel.
        const auto set = [this](QPoint p, QRgb color) {
            // Near the border parts of the cross fall outside the image, where setPixel is not
            // valid; they are dropped.
            if (shown_.rect().contains(p))
                shown_.setPixel(p, color);
        };
        for (int d = -kArm; d <= kArm; ++d) {
            if (d == 0)
                continue;
            for (const int side : {-1, 1}) {
                set(QPoint(c.x() + d, c.y() + side), kCrossEdge);
                set(QPoint(c.x() + side, c.y() + d), kCrossEdge);
            }
        }
        for (int d = -kArm; d <= kArm; ++d) {
            if (d == 0)
                continue;
            set(QPoint(c.x() + d, c.y()), kCross);
            set(QPoint(c.x(), c.y() + d), kCross);
        }
    }
    update();
}

void ProbePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    if (!shown_.isNull()) {
        QImage image = shown_;
        // The ratio goes on a copy: it makes 330 device pixels cover 220 logical ones at 1.5,
        // while `shown_` keeps its pixels as Show left them.
        image.setDevicePixelRatio(devicePixelRatioF());
        painter.drawImage(inner.topLeft(), image);
    } else {
        painter.fillRect(inner, palette().color(QPalette::Button));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void ProbePicture::keyPressEvent(QKeyEvent* event) {
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        emit stepAsked(-step, 0);
        // Returning without the base class leaves the event accepted, so an arrow key does not
        // travel on to the parent widget.
        return;
    case Qt::Key_Right:
        emit stepAsked(step, 0);
        return;
    case Qt::Key_Up:
        emit stepAsked(0, -step);
        return;
    case Qt::Key_Down:
        emit stepAsked(0, step);
        return;
    default:
        // The base class ignores keys it has no use for, which lets them reach the parent.
        QWidget::keyPressEvent(event);
    }
}

} // namespace inspector
