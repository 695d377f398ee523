// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/save_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace inspector {

namespace {

// What the file dialogs of this run learned, handed from each to the next.
QByteArray& LearnedState() {
    static QByteArray state;
    return state;
}

// The path a name typed into the dialog names: as it stands when absolute, after the home
// folder for "~/…", else in `folder`; with `.suffix` when its last part names no folder and has
// no dot.
QString TypedPath(const QString& typed, const QString& folder, const QString& suffix) {
    QString path = typed;
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
        path = QDir::homePath() + path.mid(1);
    else if (QDir::isRelativePath(path))
        path = QDir(folder).filePath(path);
    const QFileInfo info(path);
    if (!suffix.isEmpty() && !info.isDir() && !info.fileName().contains(u'.'))
        path += u'.' + suffix;
    return path;
}

} // namespace

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& caption, const QString& offered,
                               const QString& filters)
    : QFileDialog(parent) {
    setAcceptMode(QFileDialog::AcceptSave);
    setWindowTitle(caption);
    setNameFilter(filters);
    // What the last dialog learned, then the place this one offers.
    if (!LearnedState().isEmpty())
        restoreState(LearnedState());
    const QFileInfo place(offered);
    setDirectory(place.absolutePath());
    selectFile(place.fileName());
}

SaveFileDialog::~SaveFileDialog() {
    LearnedState() = saveState();
}

QString SaveFileDialog::ChosenPath() const {
    if (!typedPath_.isEmpty())
        return typedPath_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

void SaveFileDialog::accept() {
    typedPath_.clear();
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr || !name->text().contains(u'"')) {
        QFileDialog::accept();
        return;
    }
    // The plain dialog would take the marks for a list of names; one file is saved here, so
    // they are part of its name. Otherwise as the plain dialog answers a typed name.
    const QString path = TypedPath(name->text(), directory().absolutePath(), defaultSuffix());
    const QFileInfo info(path);
    if (info.isDir()) {
        setDirectory(path);
        name->clear();
        return;
    }
    if (info.exists() &&
        QMessageBox::warning(
            this, windowTitle(),
            QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    typedPath_ = path;
    QDialog::accept();
}

} // namespace inspector
