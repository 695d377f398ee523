// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application/error_box.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

// Builds the box on the stack over the active window, if any, and returns only once it is
// dismissed.
void ShowErrorBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace platform
