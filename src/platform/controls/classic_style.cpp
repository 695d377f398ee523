// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/classic_style.h"

#include "platform/controls/track_bar.h"

#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <algorithm>

namespace platform {

namespace {

// The classic thumb is half as wide as it is long, so that the default of 21 is 11 wide.
int ThumbWidth(int thumbLength) {
    // The division rounds down first, so 20 and 21 both give 11, and a length of 0 still gives 1.
    return thumbLength / 2 + 1;
}

} // namespace

ClassicStyle::ClassicStyle(QStyle* base) : QProxyStyle(base) {}

// Answers three slider metrics for a TrackBar and leaves the others to the base style;
// subControlRect builds the thumb from the same three, so size and place agree.
int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    const auto* bar = qobject_cast<const TrackBar*>(widget);
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // A null widget or option fails its cast too, so the rectangle below is read only from a real
    // slider option.
    if (bar == nullptr || slider == nullptr)
        return QProxyStyle::pixelMetric(metric, option, widget);
    // A thumb's length runs across the channel, its width along it. Without tick marks the
    // thumb sits in the middle of the control.
    const int across =
        slider->orientation == Qt::Horizontal ? slider->rect.height() : slider->rect.width();
    // Capped at the control's own extent, which keeps the centring offset from going negative: a
    // thumbLength of 21 in a bar 15 high gives 15, and a width of 8.
    const int length = std::min(bar->thumbLength(), across);
    switch (metric) {
    case PM_SliderControlThickness:
        return length;
    case PM_SliderLength:
        return ThumbWidth(length);
    case PM_SliderTickmarkOffset:
        // A thumb of 21 in a bar 31 high starts at 5. With tick marks the base style decides the
        // offset.
        if (slider->tickPosition == QSlider::NoTicks)
            return (across - length) / 2;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect ClassicStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || subControl != SC_SliderHandle || slider == nullptr ||
        qobject_cast<const TrackBar*>(widget) == nullptr)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const bool horizontal = slider->orientation == Qt::Horizontal;
    const int length = pixelMetric(PM_SliderControlThickness, option, widget);
    const int width = pixelMetric(PM_SliderLength, option, widget);
    const int offset = pixelMetric(PM_SliderTickmarkOffset, option, widget);
    const QRect& area = slider->rect;
    // The thumb's near edge can move by the area's length less the thumb's width: 200 long with a
    // thumb 11 wide leaves 189, so at the far end the thumb still fits inside.
    const int travel = (horizontal ? area.width() : area.height()) - width;
    const int along = sliderPositionFromValue(slider->minimum, slider->maximum,
                                              slider->sliderPosition, travel, slider->upsideDown);
    const QRect thumb = horizontal ? QRect(area.x() + along, area.y() + offset, width, length)
                                   : QRect(area.x() + offset, area.y() + along, length, width);
    // The rectangle was worked out left to right; a right-to-left layout mirrors it within the
    // area.
    return visualRect(slider->direction, area, thumb);
}

QStyle* CreateProgramStyle() {
    QStyle* base = nullptr;
    const QString chosen = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (!chosen.isEmpty())
        base = QStyleFactory::create(chosen);
    // Also reached when the factory knows no style of the chosen name and returns null.
    if (base == nullptr)
        base = QStyleFactory::create(QStringLiteral("Windows"));
    return new ClassicStyle(base);
}

} // namespace platform
