// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace inspector {

// `name` in the user's pictures folder, or in the home folder where that is missing.
QString PicturesFolderPath(const QString& name);
// brumalis.png there.
QString DefaultPicturePath();

// `image` as a PNG in `bytes`. Returns the reason on failure, else empty.
QString EncodePng(const QImage& image, QByteArray& bytes);
// Writes `image` as a PNG to `path`, all or nothing (see WriteWholeFile). Returns the reason
// on failure, else empty.
QString WritePicture(const QImage& image, const QString& path);

} // namespace inspector
