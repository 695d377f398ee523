// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/save_dialog.h"

#include "inspector/save_file_dialog.h"

#include <QMessageBox>
#include <QRegularExpression>

namespace inspector {

namespace {

// "png" for "PNG-Bilder (*.png)".
QString SuffixOf(const QString& filter) {
    // Static, so the pattern is built once. It takes a single suffix in its own brackets; a filter
    // such as "(*)" does not match and yields an empty suffix.
    static const QRegularExpression pattern(QStringLiteral(R"(\(\*\.(\w+)\))"));
    return pattern.match(filter).captured(1);
}

} // namespace

QString AskWhereToSave(QWidget* parent, const SaveQuestion& question) {
    SaveFileDialog dialog(parent, question.title, question.offered, question.filters);
    dialog.setObjectName(question.objectName);
    dialog.setDefaultSuffix(SuffixOf(question.filters));
    // A bare name gets the suffix of the kind of file chosen in the dialog.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.ChosenPath();
}

void SayNotSaved(QWidget* parent, const QString& title, const QString& what, const QString& path,
                 const QString& reason) {
    // One arg call fills all three places in a single pass, so a path that contains "%3" is shown
    // as it is.
    QMessageBox::critical(
        parent, title,
        QStringLiteral("%1 konnte nicht als „%2“ gespeichert werden: %3.").arg(what, path, reason));
}

} // namespace inspector
