#pragma once

// Answers the file dialogs a test provokes, from inside their own event loop: with a name
// to save under, or by cancelling.

#include "modal_answerer.h"

#include <QFileDialog>
#include <QString>
#include <functional>

class FileDialogAnswerer {
public:
    // An empty name cancels.
    explicit FileDialogAnswerer(QString name = {})
        : name_(std::move(name)), answerer_([this](QWidget& dialog) { return Answer(dialog); }) {}

    // Runs once the dialog has taken the name, before the program writes anything.
    std::function<void()> afterAnswer;
    int answered = 0;
    QString offered; // the name the last dialog offered

private:
    bool Answer(QWidget& widget) {
        auto* dialog = qobject_cast<QFileDialog*>(&widget);
        if (dialog == nullptr)
            return false;
        ++answered;
        offered = dialog->selectedFiles().value(0);
        if (name_.isEmpty()) {
            dialog->reject();
            return true;
        }
        dialog->selectFile(name_);
        // As the Save button does; accept() is not public.
        QMetaObject::invokeMethod(dialog, "accept");
        if (afterAnswer)
            afterAnswer();
        return true;
    }

    QString name_;
    ModalAnswerer answerer_;
};
