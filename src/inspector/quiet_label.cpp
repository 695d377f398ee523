// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/quiet_label.h"

#include <QAccessibleWidget>

namespace inspector {

namespace {

// Gives QuietLabel its own accessible interface, a read-only static text named by its accessible
// name or, failing that, by the text it shows. The label's constructor registers the factory that
// builds it.
class QuietLabelAccessible : public QAccessibleWidget {
public:
    explicit QuietLabelAccessible(QuietLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        // An empty label has nothing to read out, so it is reported as invisible even while it
        // takes up room.
        if (label()->text().isEmpty())
            state.invisible = true;
        return state;
    }

private:
    QuietLabel* label() const { return static_cast<QuietLabel*>(widget()); }
};

QAccessibleInterface* QuietLabelAccess(const QString& /*key*/, QObject* object) {
    if (auto* label = qobject_cast<QuietLabel*>(object))
        return new QuietLabelAccessible(label);
    // Null passes the object on to the other factories.
    return nullptr;
}

} // namespace

QuietLabel::QuietLabel(QWidget* parent) : QLabel(parent) {
    // A function's static is initialised once, so many labels still install a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(QuietLabelAccess);
        return true;
    }();
    (void)installed;
}

} // namespace inspector
