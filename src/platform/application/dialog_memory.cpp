// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application/dialog_memory.h"

#include <QCoreApplication>
#include <QSettings>
#include <QString>

namespace platform {

void KeepDialogMemoryInTheRun() {
    // Even a desktop dialog the program never shows writes: GTK's colour chooser, made with the
    // Qt's chooser, stores each colour it is handed in the desktop's settings.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Nothing lies or can be made under a device file: "/dev/null/QtProject.conf" cannot be
    // opened, and a write first fails to make its folder, so Qt gives up before any
    // lock or temporary file.
    const QString nowhere = QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, nowhere);
}

} // namespace platform
