// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/color_dialog.h"

#include <QLocale>

namespace platform {

bool ColorDialog::Execute() {
    // Over the window that owns the component, as the chooser always opened.
    if (chooser_ == nullptr) {
        chooser_ = new QColorDialog(parentWidget());
        // The desktop's own chooser would wear the desktop's colours, not the program's.
        chooser_->setOption(QColorDialog::DontUseNativeDialog);
        // Qt's default locale is German, the language of the program's texts, which a screen
        // reader is told; the chooser writes its numbers as it would without the program.
        chooser_->setLocale(QLocale::system());
    }
    chooser_->setCurrentColor(color_);
    if (chooser_->exec() != QDialog::Accepted)
        return false;
    color_ = chooser_->selectedColor();
    return true;
}

} // namespace platform
