#include "platform/color_dialog.h"

namespace platform {

ColorDialog::ColorDialog(QWidget* parent) : QColorDialog(parent) {
    setModal(true);
}

bool ColorDialog::Execute() {
    setCurrentColor(color_);
    if (exec() != QDialog::Accepted)
        return false;
    color_ = selectedColor();
    return true;
}

} // namespace platform
