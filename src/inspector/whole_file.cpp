// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/whole_file.h"

#include <QSaveFile>
#include <cerrno>
#include <unistd.h>

namespace inspector {

namespace {

QString Reason(const QSaveFile& file, const QString& otherwise) {
    return file.error() != QFileDevice::NoError ? file.errorString() : otherwise;
}

} // namespace

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
    // QSaveFile alone is not enough: its commit renames the temporary file over the target even
    // after a write came up short or its buffer could not be flushed. So the file is written
    // unbuffered, where a full disk shows at the write that meets it, and every step is checked
    // here; a QSaveFile that is not committed removes its temporary file when it goes.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Reason(file, QStringLiteral("die Datei lässt sich nicht anlegen"));
    qint64 written = 0;
    while (written < bytes.size()) {
        // A full disk first takes what still fits; only the next write says why it stops.
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0) {
            const QString reason = Reason(
                file,
                QStringLiteral("nur %1 von %2 Bytes geschrieben").arg(written).arg(bytes.size()));
            file.cancelWriting();
            return reason;
        }
        written += step;
    }
    if (!file.flush()) {
        const QString reason =
            Reason(file, QStringLiteral("die Datei lässt sich nicht zu Ende schreiben"));
        file.cancelWriting();
        return reason;
    }
    // On the disk before it takes the name: QSaveFile syncs too, but ignores what that says,
    // and some file systems report a full disk only here. EINVAL: one that cannot sync.
    if (::fsync(file.handle()) != 0 && errno != EINVAL) {
        const QString reason = qt_error_string(errno);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return Reason(file, QStringLiteral("die Datei lässt sich nicht umbenennen"));
    return {};
}

} // namespace inspector
