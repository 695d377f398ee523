// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_contents.h"

#include <QDir>
#include <QDirIterator>

// Walks the whole tree below `folder`, hidden and system entries included, and sorts the relative
// paths, because the iterator promises no order of its own.
QStringList EverythingUnder(const QString& folder) {
    QStringList entries;
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        entries << QDir(folder).relativeFilePath(walk.next());
    entries.sort();
    return entries;
}
