// SPDX-License-Identifier: GPL-3.0-or-later
#include "own_mounts.h"

#include <QFile>
#include <QtGlobal>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

QString SystemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

bool WriteProcFile(const char* name, const QByteArray& text) {
    QFile file(QString::fromLatin1(name));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

QString EnterOwnMounts() {
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0)
            return SystemError("unshare(CLONE_NEWNS)");
    } else {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return SystemError("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
        // The user stays who they are outside; inside they may mount.
        if (!WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map",
                           QByteArray::number(0) + ' ' + QByteArray::number(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map",
                           QByteArray::number(0) + ' ' + QByteArray::number(gid) + " 1"))
            return SystemError("the user namespace's id maps");
    }
    // Otherwise mounts made here would spread back to the system's own namespace.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
        return {};
    // In a chroot "/" is no mount of its own and cannot be made private, while /dev is one
    // (or /dev/shm on its own): the test's folders go to /dev/shm instead, made private alike.
    for (const char* mountPoint : {"/dev/shm", "/dev"}) {
        if (errno == EINVAL &&
            mount("none", mountPoint, nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
            qputenv("TMPDIR", "/dev/shm");
            return {};
        }
    }
    return SystemError("mount --make-rprivate / (nor /dev/shm, /dev)");
}
