#include "platform/classic_style.h"

#include "platform/track_bar.h"

#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <algorithm>

namespace platform {

namespace {

// The classic thumb is half as wide as it is long, so that the default of 21 is 11 wide.
int ThumbWidth(int thumbLength) {
    return thumbLength / 2 + 1;
}

} // namespace

ClassicStyle::ClassicStyle(QStyle* base) : QProxyStyle(base) {}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    const auto* bar = qobject_cast<const TrackBar*>(widget);
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (bar == nullptr || slider == nullptr)
        return QProxyStyle::pixelMetric(metric, option, widget);
    // A thumb's length runs across the channel, its width along it. Without tick marks the
    // thumb sits in the middle of the control.
    const int across =
        slider->orientation == Qt::Horizontal ? slider->rect.height() : slider->rect.width();
    // Capped so that the thumb never reaches beyond the control: a thumbLength of 21 in a
    // horizontal bar 15 high gives a length of 15 and so a width of 8.
    const int length = std::min(bar->thumbLength(), across);
    switch (metric) {
    case PM_SliderControlThickness:
        return length;
    case PM_SliderLength:
        return ThumbWidth(length);
    case PM_SliderTickmarkOffset:
        // Centred, rounding down: 30 across with a length of 21 gives 9 / 2 = 4. With tick marks
        // the base style decides the offset.
        if (slider->tickPosition == QSlider::NoTicks)
            return (across - length) / 2;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QStyle* CreateProgramStyle() {
    QStyle* base = nullptr;
    const QString chosen = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (!chosen.isEmpty())
        base = QStyleFactory::create(chosen);
    // The factory returns null for a name it does not know, so a misspelt style ends here like an
    // unset one. Left null, QProxyStyle would pick the platform's native style instead.
    if (base == nullptr)
        base = QStyleFactory::create(QStringLiteral("Windows"));
    return new ClassicStyle(base);
}

} // namespace platform
