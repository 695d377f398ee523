// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_loop.h"

#include "platform/application/application.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// Polls the condition by timer from inside the application's loop and ends that loop on success or
// timeout.
bool RunLoopUntil(QWidget& form, const std::function<bool()>& done, int timeoutMs) {
    bool held = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &form, [&] {
        // Checked before the clock, so a condition that first holds at the last, late look still
        // counts.
        held = done();
        if (held || clock.elapsed() > timeoutMs)
            platform::App()->Terminate();
    });
    poll.start(5);
    platform::App()->Run(&form);
    return held;
}
