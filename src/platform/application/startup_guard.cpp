// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application/startup_guard.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Swaps in a message handler between Begin and End. Intercept queues ordinary messages; a fatal
// one ends the process with a single line that NoDisplayMessage builds, using what was queued. End
// puts the earlier handler back and replays the queue in order. The state is file-wide because a
// Qt message handler is a plain function that gets no pointer to data of its own.
struct Held {
    QtMsgType type;
    QString category;
    QString text;
};
QList<Held> held;
QtMessageHandler previous = nullptr;
bool watching = false;

void Intercept(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held.append({type, QString::fromUtf8(context.category ? context.category : ""), text});
        return;
    }
    // The warning that names the display is the useful part; the fatal text only says
    // that no platform plugin could start.
    QString cause;
    // There is no break, so the last match wins; without one the cause stays empty and the line
    // has no parenthesis.
    for (const Held& message : held)
        if (message.text.contains(QStringLiteral("display"), Qt::CaseInsensitive))
            cause = message.text;
    const QByteArray line = NoDisplayMessage(cause).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    // Returning would let Qt abort. _exit runs no static destructors and flushes no streams, hence
    // the flush before it.
    _exit(1);
}

} // namespace

QString NoDisplayMessage(const QString& toolkitSaid) {
    QString line = QStringLiteral("brumalis: cannot open a display to show the window on");
    if (!toolkitSaid.isEmpty())
        line += QStringLiteral(" (") + toolkitSaid.trimmed() + QStringLiteral(")");
    return line + QStringLiteral("; start it from a desktop session or set DISPLAY.");
}

namespace startup_guard {

int& Begin(int& argc) {
    held.clear();
    previous = qInstallMessageHandler(&Intercept);
    watching = true;
    return argc;
}

void End() {
    if (!watching)
        return;
    watching = false;
    // Restored before the replay, or the messages would land in the queue again.
    qInstallMessageHandler(previous);
    for (const Held& message : std::exchange(held, {})) {
        const QByteArray category = message.category.toUtf8();
        QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace startup_guard

} // namespace platform
