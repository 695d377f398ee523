// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application/termination_signals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array kCaught = {SIGTERM, SIGINT, SIGHUP};

// Made once and never closed: a signal may come at any moment until the process is gone, and
// a closed descriptor's number could by then belong to a file.
std::array<int, 2> signalPipe = {-1, -1};

void WriteSignal(int signal) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds more requests to end than anyone needs.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &number, 1);
    errno = savedErrno;
}

} // namespace

namespace termination_signals {

int& Catch(int& argc) {
    if (signalPipe[0] >= 0)
        return argc;
    if (pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("brumalis: no pipe for signals");
        return argc;
    }
    struct sigaction action {};
    action.sa_handler = &WriteSignal;
    sigemptyset(&action.sa_mask);
    // Qt's threads wait in system calls that a signal must not break off.
    action.sa_flags = SA_RESTART;
    for (const int signal : kCaught)
        sigaction(signal, &action, nullptr);
    return argc;
}

void EndAsUncaught(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    // Blocked, the signal waits; the status says what it was.
    std::_Exit(128 + signal);
}

} // namespace termination_signals

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // Without a pipe the signals end the process as they always did.
    if (signalPipe[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        if (const int signal = Take())
            emit Received(signal);
    });
}

int TerminationSignals::Take() {
    int first = 0;
    unsigned char number = 0;
    while (signalPipe[0] >= 0 && read(signalPipe[0], &number, 1) == 1)
        if (first == 0)
            first = number;
    return first;
}

} // namespace platform
