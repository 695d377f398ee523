#include "platform/color_dialog.h"

namespace platform {

bool ColorDialog::Execute() {
    setCurrentColor(color_);
    if (exec() != QDialog::Accepted)
        return false;
    color_ = selectedColor();
    return true;
}

} // namespace platform
