// SPDX-License-Identifier: GPL-3.0-or-later
#include "modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QTest>

// A timer polls every 10 ms for a visible modal window and hands it to a callback, which works
// even while the dialog blocks its opener. The error box watcher and the colour chooser helper are
// both callbacks on this one mechanism. A dialog the callback declines stays open and is offered
// again at the next tick.
ModalAnswerer::ModalAnswerer(std::function<bool(QWidget&)> answer) : answer_(std::move(answer)) {
    connect(&timer_, &QTimer::timeout, this, [this] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != nullptr && dialog->isVisible() && answer_(*dialog))
            ++answered;
    });
    timer_.start(10);
}

ErrorBoxWatcher::ErrorBoxWatcher()
    : answerer_([this](QWidget& dialog) {
          auto* box = qobject_cast<QMessageBox*>(&dialog);
          // A file dialog's own questions are for whoever answers the file dialog.
          if (box == nullptr || qobject_cast<QFileDialog*>(box->parentWidget()))
              return false;
          seen.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
          if (QAbstractButton* ok = box->button(QMessageBox::Ok))
              ok->click();
          else
              box->reject();
          return true;
      }) {}

QColor AnswerColorChooser(QAbstractButton* button, const QColor& color, bool confirm) {
    QColor openedWith;
    ModalAnswerer answerer([&](QWidget& dialog) {
        auto* chooser = qobject_cast<QColorDialog*>(&dialog);
        if (chooser == nullptr)
            return false;
        // Read before the next line overwrites it.
        openedWith = chooser->currentColor();
        chooser->setCurrentColor(color);
        if (confirm)
            chooser->accept();
        else
            chooser->reject();
        return true;
    });
    // When the button opens the chooser in a nested event loop, this call returns only after the
    // answerer has closed it, so `openedWith` is filled in by then.
    QTest::mouseClick(button, Qt::LeftButton);
    return openedWith;
}
