// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application/application_events.h"

#include "platform/application/application.h"

namespace platform {

// Enrols the object with the application, if one exists, for its own lifetime; DoIdle hands the
// caller's flag on by reference, so directly connected slots can change it.
ApplicationEvents::ApplicationEvents(QObject* owner) : QObject(owner) {
    if (Application* app = App())
        app->AddEvents(this);
}

ApplicationEvents::~ApplicationEvents() {
    if (Application* app = App())
        app->RemoveEvents(this);
}

void ApplicationEvents::DoIdle(bool& done) {
    emit OnIdle(this, done);
}

} // namespace platform
