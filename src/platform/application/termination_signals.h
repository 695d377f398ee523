// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// SIGTERM, SIGINT and SIGHUP (a session logging out, Ctrl+C in the terminal, a closed
// terminal) as events of the loop, so that the program can end as a close ends it.

#include <QObject>

namespace platform {

namespace termination_signals {

// Catches the three signals from now on, for the rest of the process: the handler only writes
// the signal's number into a pipe. Returns its argument, so it can sit in an initialiser.
int& Catch(int& argc);

// Ends the process as `signal` would have ended it uncaught.
[[noreturn]] void EndAsUncaught(int signal);

} // namespace termination_signals

// Reads the caught signals in the loop of the thread it lives in.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);

    // Every signal caught and not yet read is read now; returns the first of them, or 0.
    int Take();

signals:
    void Received(int signal);
};

} // namespace platform
