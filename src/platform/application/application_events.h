// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace platform {

// A non-visual component that passes the application's idle turns on to its owner.
class ApplicationEvents : public QObject {
    Q_OBJECT

public:
    explicit ApplicationEvents(QObject* owner);
    ~ApplicationEvents() override;

    // Called by the application once per idle turn.
    void DoIdle(bool& done);

signals:
    // Leave Done true to let the loop sleep until the next event; set it false to be
    // called again at once.
    void OnIdle(QObject* Sender, bool& Done);
};

} // namespace platform
