// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/color_value.h"

#include <QColor>

namespace platform {

// A plain 0x00BBGGRR value for any colour value; a system colour reference becomes the
// current palette's colour for that index, an unknown index black.
TColor ResolveColor(TColor color);

TColor ColorValueOf(const QColor& color);

} // namespace platform
