// SPDX-License-Identifier: GPL-3.0-or-later
#include "c_program.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// Turns C source text into a program by writing it to disk and running a compiler on it as a child
// process. Failures come back as an empty path with the reason in the error text, which success
// leaves untouched.
QProcessEnvironment EnvironmentWithoutPreloads() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    return environment;
}

QString BuildCProgram(const QString& compiler, const QString& folder, const QString& name,
                      const QString& source, const QStringList& flags, const QStringList& libraries,
                      QString& error) {
    const QString sourcePath = QDir(folder).filePath(name + ".c");
    const QString programPath = QDir(folder).filePath(name);
    QFile file(sourcePath);
    // The flush is part of the check: writes are buffered, so a full disk may show only there.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(source.toUtf8()) < 0 ||
        !file.flush()) {
        error = QStringLiteral("cannot write %1: %2").arg(sourcePath, file.errorString());
        return {};
    }
    file.close();

    QProcess process;
    process.setProcessEnvironment(EnvironmentWithoutPreloads());
    process.start(compiler, QStringList(flags) << sourcePath << "-o" << programPath << libraries);
    // Waits at most 60000 ms, and also returns false when the compiler could not be started.
    if (!process.waitForFinished(60000)) {
        error = QStringLiteral("%1 did not finish: %2").arg(compiler, process.errorString());
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return programPath;
}
