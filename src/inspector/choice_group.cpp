// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/choice_group.h"

#include <QAccessibleWidget>

namespace inspector {

namespace {

// An accessibility factory gives each ChoiceGroup the grouping role and answers null for other
// objects, which leaves them to Qt's other factories.
QAccessibleInterface* ChoiceGroupAccess(const QString& /*key*/, QObject* object) {
    if (auto* group = qobject_cast<ChoiceGroup*>(object))
        return new QAccessibleWidget(group, QAccessible::Grouping);
    return nullptr;
}

} // namespace

ChoiceGroup::ChoiceGroup(QWidget* parent) : QWidget(parent) {
    // A static local, so one factory serves however many groups are built.
    static const bool installed = [] {
        QAccessible::installFactory(ChoiceGroupAccess);
        return true;
    }();
    (void)installed;
}

} // namespace inspector
