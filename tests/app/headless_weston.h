// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A headless Wayland compositor of a test's own (weston, drawing with pixman into memory), and
// its own screenshots (weston-screenshooter), which show what the compositor shows.

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <optional>

class HeadlessWeston {
public:
    HeadlessWeston(QString socket, QSize screen);
    ~HeadlessWeston();

    // Starts the compositor and waits until it listens: empty once it does, else why not.
    QString Start();
    // The environment a client of it runs in: its runtime folder and socket, no X display.
    QProcessEnvironment ClientEnvironment() const;
    // What the compositor shows now, as weston-screenshooter saves it; none where it took none.
    std::optional<QImage> Screenshot();
    void Stop();

private:
    QString socket_;
    QSize screen_;
    QTemporaryDir runtimeDir_; // the compositor's XDG_RUNTIME_DIR, mode 0700
    QTemporaryDir shotsDir_;
    QProcess weston_;
};
