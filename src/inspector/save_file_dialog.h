// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>
#include <QString>

namespace inspector {

// Qt's own file dialog (the program makes no desktop dialogs), asking where to save
// one file. Two things differ from the plain dialog: a typed name with quotation marks in it is
// that name (the plain dialog reads "a" "b" as a list of names and keeps one of them, or what
// follows the last mark), and what one dialog learned (folders visited, view, column widths)
// the next one starts with, for the run only.
class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, const QString& caption, const QString& offered,
                   const QString& filters);
    ~SaveFileDialog() override;

    // Where to save, once the dialog was accepted.
    QString ChosenPath() const;

protected:
    void accept() override;

private:
    QString typedPath_; // a name typed with quotation marks, as a path; else empty
};

} // namespace inspector
