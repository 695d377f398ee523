// SPDX-License-Identifier: GPL-3.0-or-later
#include "full_folder.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

// Appends the text of errno to `what`, so it suits failed system calls such as mount; the QFile
// failure in the constructor reports the file's own errorString instead.
QString SystemError(const QString& what) {
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(strerror(errno)));
}

} // namespace

// Mounts, fills and then measures, and stops at the first step that fails; a failure_ still empty
// at the end is what says the folder is ready. A `room` of 8192 mounts with size=12288, and the
// existing file takes 4096 of that.
FullFolder::FullFolder(qint64 room, const QString& existing) {
    if (!mountPoint_.isValid()) {
        failure_ = QStringLiteral("no temporary folder to mount on");
        return;
    }
    // The existing file takes the first page, so the file system cannot be empty and a size
    // of 0 (which means no limit to tmpfs) never comes up.
    const QByteArray options = "size=" + QByteArray::number(room + kPage) + ",mode=0700";
    if (mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", 0, options.constData()) !=
        0) {
        failure_ = SystemError(QStringLiteral("cannot mount a tmpfs on %1 (run the test as "
                                              "root or where user namespaces are allowed)")
                                   .arg(path()));
        return;
    }
    // Set before the file is written, so the destructor unmounts even when a later step fails.
    mounted_ = true;
    // Exactly one page, to use up the page added to `room`. The text put over its start is 28
    // characters for 28, so the length stays 4096.
    existingContents_ = QByteArray(kPage, 'x');
    existingContents_.replace(0, 28, "what stood here before, kept");
    QFile file(filePath(existing));
    // The flush matters: QFile buffers small writes, and a full file system might show up only
    // when the buffer goes out.
    if (!file.open(QIODevice::WriteOnly) || file.write(existingContents_) != kPage ||
        !file.flush()) {
        failure_ = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return;
    }
    file.close();
    const qint64 available = QStorageInfo(path()).bytesAvailable();
    if (available != room)
        failure_ = QStringLiteral("the tmpfs on %1 has %2 bytes free, not %3")
                       .arg(path())
                       .arg(available)
                       .arg(room);
}

FullFolder::~FullFolder() {
    // The pinned files are mounts inside the tmpfs, so they go before it. MNT_DETACH lets go even
    // while something is still open, and mountPoint_ removes its folder only after this body has
    // run.
    for (const QString& name : pinned_)
        umount2(QFile::encodeName(filePath(name)).constData(), MNT_DETACH);
    if (mounted_)
        umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

// Binds the file onto itself, so it must exist already. Only a bind that worked enters pinned_,
// which is the list the destructor unmounts.
bool FullFolder::Pin(const QString& name) {
    const QByteArray file = QFile::encodeName(filePath(name));
    if (mount(file.constData(), file.constData(), nullptr, MS_BIND, nullptr) != 0) {
        failure_ = SystemError(QStringLiteral("cannot bind-mount %1").arg(filePath(name)));
        return false;
    }
    pinned_.append(name);
    return true;
}

QStringList FullFolder::Entries() const {
    return QDir(path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}
