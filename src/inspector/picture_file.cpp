// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/picture_file.h"

#include "inspector/whole_file.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QStandardPaths>

namespace inspector {

QString PicturesFolderPath(const QString& name) {
    // The user's home where there is no pictures folder yet: saving makes no folders.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(name);
}

QString DefaultPicturePath() {
    return PicturesFolderPath(QStringLiteral("brumalis.png"));
}

QString EncodePng(const QImage& image, QByteArray& bytes) {
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(image))
        return QStringLiteral("PNG konnte nicht erzeugt werden (%1)").arg(writer.errorString());
    return {};
}

QString WritePicture(const QImage& image, const QString& path) {
    // Made whole in memory first, so that the file only ever sees a finished PNG.
    QByteArray png;
    const QString failure = EncodePng(image, png);
    if (!failure.isEmpty())
        return failure;
    return WriteWholeFile(path, png);
}

} // namespace inspector
