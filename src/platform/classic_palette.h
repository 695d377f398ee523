// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

namespace platform {

// The classic light palette of Qt's Windows style, with every colour of every group set, so
// that no colour of the desktop's scheme shows through, dark or light, now or after a change.
// The form's fixed colours (the navy command captions above all) were chosen for it.
QPalette ClassicPalette();

} // namespace platform
