// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Every file and folder under `folder`, hidden ones included, as paths relative to it, sorted;
// empty when the folder is not there.
QStringList EverythingUnder(const QString& folder);
