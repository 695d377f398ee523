// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/track_bar_access.h"

#include "platform/controls/track_bar.h"

#include <QAccessibleWidget>
#include <cmath>

namespace platform {

namespace {

// Presents a TrackBar to assistive technology through Qt's accessibility interfaces. The factory
// makes one such object for a track bar, and reads and writes then go straight to the widget, so
// no value is held here. Numbers and text pass through the bar's own translation, and a number set
// from outside is turned back into a position.
class TrackBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TrackBarAccessible(TrackBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the value interface is a second base at another address, and a void
        // pointer would lose the adjustment.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return bar()->shownText(bar()->value());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return bar()->shownNumber(bar()->value()); }
    QVariant maximumValue() const override { return bar()->shownNumber(bar()->maximum()); }
    QVariant minimumValue() const override { return bar()->shownNumber(bar()->minimum()); }
    QVariant minimumStepSize() const override {
        // One step up from the minimum stands for all steps, as the number grows evenly; abs
        // covers a scale that falls.
        return std::abs(bar()->shownNumber(bar()->minimum() + bar()->singleStep()) -
                        bar()->shownNumber(bar()->minimum()));
    }

    // The position nearest to the number asked for.
    void setCurrentValue(const QVariant& value) override {
        const double low = bar()->shownNumber(bar()->minimum());
        const double high = bar()->shownNumber(bar()->maximum());
        // An empty range or a constant scale would divide by zero below.
        if (high == low)
            return;
        // With positions 0 to 100 shown as 0 to 1, a request for 0.35 gives position 35.
        const double share = (value.toDouble() - low) / (high - low);
        bar()->setValue(bar()->minimum() +
                        static_cast<int>(std::lround(share * (bar()->maximum() - bar()->minimum()))));
    }

private:
    TrackBar* bar() const { return static_cast<TrackBar*>(widget()); }
};

QAccessibleInterface* TrackBarAccess(const QString& /*key*/, QObject* object) {
    // Asked for each object without an interface of its own; the class name is not enough,
    // as a subclass of the track bar asks under its own.
    if (auto* bar = qobject_cast<TrackBar*>(object))
        return new TrackBarAccessible(bar);
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

void InstallTrackBarAccess() {
    // A local static is initialised once, even with several threads calling.
    static const bool installed = [] {
        QAccessible::installFactory(TrackBarAccess);
        return true;
    }();
    (void)installed;
}

} // namespace platform
