// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answers the modal dialogs a test provokes, so nothing waits on a person. A timer looks for
// the active modal window from inside the dialog's own event loop.

#include <QColor>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <functional>

class QAbstractButton;

class ModalAnswerer : public QObject {
public:
    // `answer` is handed each modal window once it is up; it closes those it answers and
    // says whether it did.
    explicit ModalAnswerer(std::function<bool(QWidget& dialog)> answer);

    int answered = 0;

private:
    std::function<bool(QWidget&)> answer_;
    QTimer timer_;
};

// Every error box, written down and closed with its OK button; not the questions a file
// dialog asks.
class ErrorBoxWatcher {
public:
    struct Seen {
        QString caption;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };

    ErrorBoxWatcher();
    QVector<Seen> seen;

private:
    ModalAnswerer answerer_;
};

// Presses `button`, which opens the colour chooser, picks `colour` in it and confirms or
// cancels. Returns the colour the chooser opened with; an invalid colour if none came.
QColor AnswerColorChooser(QAbstractButton* button, const QColor& color, bool confirm);
