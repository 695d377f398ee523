#pragma once

// Answers the file dialogs a test provokes, from inside their own event loop: with a name
// to save under, or by cancelling.

#include <QApplication>
#include <QFileDialog>
#include <QString>
#include <QTimer>
#include <functional>

class FileDialogAnswerer {
public:
    // An empty name cancels.
    explicit FileDialogAnswerer(QString name = {}) : name_(std::move(name)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
    }

    // Runs once the dialog has taken the name, before the program writes anything.
    std::function<void()> afterAnswer;
    int answered = 0;
    QString directory; // where the last dialog opened
    QString offered;   // the name it offered

private:
    void Poll() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        ++answered;
        directory = dialog->directory().absolutePath();
        offered = dialog->selectedFiles().value(0);
        if (name_.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(name_);
        // As the Save button does; accept() is not public.
        QMetaObject::invokeMethod(dialog, "accept");
        if (afterAnswer)
            afterAnswer();
    }

    QString name_;
    QTimer timer_;
};
