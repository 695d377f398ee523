// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless_weston.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <utility>

namespace {

// Shared by the wait for the compositor's socket in Start() and the wait for a screenshot to
// finish in Screenshot(), in milliseconds. Stop() has a shorter limit of its own.
constexpr int kTimeoutMs = 20000;

// Searches PATH and gives an empty string when nothing is found, which Start() tests before it
// launches anything.
QString Executable(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

} // namespace

HeadlessWeston::HeadlessWeston(QString socket, QSize screen)
    : socket_(std::move(socket)), screen_(screen) {}

// Runs before the members are destroyed, so the compositor is asked to end while its runtime
// folder still exists.
HeadlessWeston::~HeadlessWeston() {
    Stop();
}

QProcessEnvironment HeadlessWeston::ClientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY, a client that can also speak X11 cannot end up on the desktop the test was
    // started from.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
    return environment;
}

QString HeadlessWeston::Start() {
    if (Executable("weston").isEmpty() || Executable("weston-screenshooter").isEmpty())
        return QStringLiteral("weston and weston-screenshooter are needed (./test.sh installs them)");
    if (!runtimeDir_.isValid() || !shotsDir_.isValid())
        return QStringLiteral("no temporary folders for the compositor");
    // Qt keeps one hex digit per class of user: 0x0070 for the group, 0x0007 for others. Mode 0700
    // leaves nothing under this mask, while 0750 would leave 0x0050 and be refused.
    if (QFileInfo(runtimeDir_.path()).permissions() & 0x0077)
        return QStringLiteral("the compositor's runtime folder is open to others");
    QProcessEnvironment environment = ClientEnvironment();
    // The compositor is the server of that socket, not a client of it, and takes the name from
    // --socket instead.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    weston_.setProcessEnvironment(environment);
    weston_.setProcessChannelMode(QProcess::MergedChannels);
    // --debug lets any client take screenshots; weston 10 refuses them otherwise.
    weston_.start(Executable("weston"),
                  {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                   QStringLiteral("--socket=") + socket_,
                   QStringLiteral("--width=%1").arg(screen_.width()),
                   QStringLiteral("--height=%1").arg(screen_.height()),
                   QStringLiteral("--no-config"), QStringLiteral("--idle-time=0"),
                   QStringLiteral("--debug")});
    if (!weston_.waitForStarted())
        return weston_.errorString();
    const QString socket = QDir(runtimeDir_.path()).filePath(socket_);
    // The wait also ends when the process does, so a failed start is reported at once instead of
    // after 20 s. That is why the state is checked again below.
    const bool listening = QTest::qWaitFor(
        [&] { return QFileInfo::exists(socket) || weston_.state() == QProcess::NotRunning; },
        kTimeoutMs);
    if (!listening || weston_.state() != QProcess::Running)
        return QStringLiteral("weston did not start:\n") + QString::fromLocal8Bit(weston_.readAll());
    return {};
}

std::optional<QImage> HeadlessWeston::Screenshot() {
    QDir shots(shotsDir_.path());
    // With old pictures gone, the file picked below can only come from this run.
    for (const QString& old : shots.entryList(QDir::Files))
        shots.remove(old);
    QProcess shooter;
    shooter.setProcessEnvironment(ClientEnvironment());
    shooter.setWorkingDirectory(shots.path());
    shooter.start(Executable("weston-screenshooter"), {});
    // Also false when the program could not be started at all.
    if (!shooter.waitForFinished(kTimeoutMs) || shooter.exitCode() != 0)
        return std::nullopt;
    const QStringList files = shots.entryList({QStringLiteral("*.png")}, QDir::Files);
    if (files.isEmpty())
        return std::nullopt;
    QImage image(shots.filePath(files.front()));
    if (image.isNull())
        return std::nullopt;
    return image;
}

void HeadlessWeston::Stop() {
    // Ends here when the compositor never started or has already stopped, as when the destructor
    // follows an explicit Stop().
    if (weston_.state() == QProcess::NotRunning)
        return;
    weston_.terminate();
    if (!weston_.waitForFinished(5000)) {
        weston_.kill();
        weston_.waitForFinished();
    }
}
