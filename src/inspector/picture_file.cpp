#include "inspector/picture_file.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace inspector {

QString DefaultPicturePath() {
    // The user's home where there is no pictures folder yet: saving makes no folders.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("brumalis.png"));
}

QString WritePicture(const QImage& image, const QString& path) {
    // Written to a temporary file beside the target and renamed over it only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!image.save(&file, "PNG")) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("PNG konnte nicht geschrieben werden");
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace inspector
