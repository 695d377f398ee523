// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace inspector {

// Puts `bytes` under `path`, all or nothing: they go to a temporary file beside it, which
// replaces `path` only once every byte has been written and flushed. Whatever fails (opening,
// a write cut short by a full disk, flushing, the rename), no new file is left behind and
// whatever stood under `path` before stays as it was. Returns the reason on failure, else empty.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);

} // namespace inspector
