// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answers the file dialogs a test provokes, from inside their own event loop: with a name
// to save under, or by cancelling; the dialog's question whether to replace a file that is
// there already it answers yes.

#include "modal_answerer.h"
#include "typing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>

class FileDialogAnswerer {
public:
    // An empty name cancels.
    explicit FileDialogAnswerer(QString name = {})
        : name_(std::move(name)), answerer_([this](QWidget& dialog) { return Answer(dialog); }),
          // Asked from inside the accepting, where the first answerer's timer is still busy.
          replaceAnswerer_([this](QWidget& dialog) { return Replace(dialog); }) {}

    // Runs once the dialog has taken the name, before the program writes anything.
    std::function<void()> afterAnswer;
    // Types the name into the name box key by key and presses Enter, as a user does, rather
    // than handing it to the dialog.
    bool typeName = false;
    int answered = 0;
    int replaced = 0;    // how often the dialog asked whether to replace a file
    QString offered;     // the name the last dialog offered
    QStringList history; // the folders the last dialog lists as visited, when it opened

private:
    bool Replace(QWidget& widget) {
        auto* question = qobject_cast<QMessageBox*>(&widget);
        if (question == nullptr || !qobject_cast<QFileDialog*>(question->parentWidget()))
            return false;
        ++replaced;
        question->button(QMessageBox::Yes)->click();
        return true;
    }

    bool Answer(QWidget& widget) {
        auto* dialog = qobject_cast<QFileDialog*>(&widget);
        if (dialog == nullptr)
            return false;
        // A user types into the active dialog, whose name box has the focus: the dialog reads
        // the box differently without it.
        if (typeName && !name_.isEmpty() && !dialog->isActiveWindow()) {
            dialog->activateWindow();
            return false;
        }
        ++answered;
        offered = dialog->selectedFiles().value(0);
        history = dialog->history();
        if (name_.isEmpty()) {
            dialog->reject();
            return true;
        }
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (typeName && edit != nullptr) {
            edit->setFocus();
            edit->selectAll();
            Type(edit, name_);
            // Enter would first close the list of completions the dialog may be showing.
            if (edit->completer() != nullptr && edit->completer()->popup() != nullptr)
                edit->completer()->popup()->hide();
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            dialog->selectFile(name_);
            // selectFile leaves the name box alone while it has the focus, as it may have by now.
            if (edit != nullptr)
                edit->setText(name_);
            // As the Save button does; accept() is not public.
            QMetaObject::invokeMethod(dialog, "accept");
        }
        if (afterAnswer)
            afterAnswer();
        return true;
    }

    QString name_;
    ModalAnswerer answerer_;
    ModalAnswerer replaceAnswerer_;
};
