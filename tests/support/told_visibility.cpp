// SPDX-License-Identifier: GPL-3.0-or-later
#include "told_visibility.h"

#include <QByteArray>
#include <QCoreApplication>
#include <xcb/xproto.h>

// The application object must exist by now. The base class takes the filter out again when this
// object is destroyed.
ToldVisibility::ToldVisibility() {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

// Looks up with find, so asking about a pair never told adds no entry.
int ToldVisibility::Times(unsigned long window, State state) const {
    const auto found = times_.find({window, state});
    return found == times_.end() ? 0 : found->second;
}

bool ToldVisibility::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client; masked off, 143 and 15 both count as a
    // VisibilityNotify.
    if ((event->response_type & ~0x80) == XCB_VISIBILITY_NOTIFY) {
        const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
        // A pair seen for the first time starts from 0.
        ++times_[{visibility->window, visibility->state}];
    }
    // Everyone else hears it too.
    return false;
}
