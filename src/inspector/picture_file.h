#pragma once

#include <QImage>
#include <QString>

namespace inspector {

// brumalis.png in the user's pictures folder, or in the home folder where that is missing.
QString DefaultPicturePath();

// Writes `image` as a PNG to `path`, all or nothing: a failed write leaves no file behind
// and whatever was at `path` before untouched. Returns the reason on failure, else empty.
QString WritePicture(const QImage& image, const QString& path);

} // namespace inspector
