// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shift+F10 as a second Menu key: in `window`, it asks the control with the focus for its
// context menu as the Menu key does, so that a keyboard without a Menu key reaches every
// context menu the window has.

class QWidget;

namespace inspector {

void OpenMenusWithShiftF10(QWidget& window);

} // namespace inspector
