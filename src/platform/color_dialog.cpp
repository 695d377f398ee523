// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/color_dialog.h"

#include "platform/application.h"

namespace platform {

bool ColorDialog::Execute() {
    // Over the window that owns the component, as the chooser always opened.
    if (chooser_ == nullptr) {
        chooser_ = new QColorDialog(parentWidget());
        // The desktop's own chooser would wear the desktop's colours, not the program's.
        chooser_->setOption(QColorDialog::DontUseNativeDialog);
        KeepSystemNumbers(*chooser_);
    }
    chooser_->setCurrentColor(color_);
    if (chooser_->exec() != QDialog::Accepted)
        return false;
    color_ = chooser_->selectedColor();
    return true;
}

} // namespace platform
