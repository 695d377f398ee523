// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// Watches Qt's start-up. Without a display Qt gives up with a fatal
// message and an abort; while watching, that becomes one line on stderr and exit status 1.
// Whatever else Qt says meanwhile is held back and passed on once start-up passed.
namespace startup_guard {

// Starts watching; returns its argument, so it can sit in the application's initialiser.
int& Begin(int& argc);
// Start-up passed: the previous message handler returns and gets what was held.
void End();

} // namespace startup_guard

// The line printed when no display can be opened.
QString NoDisplayMessage(const QString& toolkitSaid);

} // namespace platform
