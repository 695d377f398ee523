// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// A modal message box with the error icon and a single OK button.
void ShowErrorBox(const QString& caption, const QString& text);

} // namespace platform
