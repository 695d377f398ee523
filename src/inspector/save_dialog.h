// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace inspector {

struct SaveQuestion {
    QString title; // of the dialog and of any box that says the save failed
    QString objectName;
    QString offered; // the path the dialog starts with
    QString filters; // "PNG-Bilder (*.png);;…": the first one's suffix is added to a bare name
};

// Asks where to save; empty when the user cancels.
QString AskWhereToSave(QWidget* parent, const SaveQuestion& question);
// Says that `what` ("Das Bild") could not be saved as `path`, and why.
void SayNotSaved(QWidget* parent, const QString& title, const QString& what, const QString& path,
                 const QString& reason);

} // namespace inspector
