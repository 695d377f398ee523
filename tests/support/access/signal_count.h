// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How often an object has sent a signal, for tests that wait for the next one or count them
// between two moments: a child of the sender, made the first time the count is asked for,
// counts from then on. The program keeps no such counts of its own.

#include <QObject>
#include <QVariant>

template <typename Sender, typename Signal>
int SignalCount(const Sender& sender, Signal signal, const char* name) {
    auto& object = const_cast<Sender&>(sender);
    auto* counter =
        object.template findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (counter == nullptr) {
        counter = new QObject(&object);
        counter->setObjectName(QLatin1String(name));
        counter->setProperty("count", 0);
        QObject::connect(&object, signal, counter, [counter] {
            counter->setProperty("count", counter->property("count").toInt() + 1);
        });
    }
    return counter->property("count").toInt();
}
