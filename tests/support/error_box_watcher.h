#pragma once

// Answers the error boxes a test provokes: each one is written down and closed with its
// OK button, so nothing waits on a person.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

class ErrorBoxWatcher : public QObject {
    Q_OBJECT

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
    void Poll();
    QTimer timer_;
};
