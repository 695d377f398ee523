// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A folder on a file system of its own that is all but full: it has room for exactly `room`
// more bytes (in whole pages) and already holds one file of a page. Mounted by the test
// (a tmpfs, which needs the rights EnterOwnMounts gives) and unmounted when it goes.

#include <QString>
#include <QTemporaryDir>

class FullFolder {
public:
    static constexpr qint64 kPage = 4096;

    // `room` a multiple of kPage. The file that is there already is `existing`.
    FullFolder(qint64 room, const QString& existing);
    ~FullFolder();
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    // Empty when the folder is ready, else why it is not; a test fails on it.
    QString failure() const { return failure_; }
    QString path() const { return mountPoint_.path(); }
    QString filePath(const QString& name) const { return mountPoint_.filePath(name); }
    // What the existing file holds.
    QByteArray existingContents() const { return existingContents_; }
    // Makes `name` a mount point of its own, which no file can be renamed over.
    bool Pin(const QString& name);
    // Everything in the folder, hidden files too.
    QStringList Entries() const;

private:
    QTemporaryDir mountPoint_;
    QString failure_;
    QByteArray existingContents_;
    QStringList pinned_;
    bool mounted_ = false;
};
