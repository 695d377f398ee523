// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own loop, idle turns and all, run from a test until a condition holds.

#include <functional>

class QWidget;

// Runs the application's loop with `form` as its main window, looking at `done` every few
// milliseconds, until it holds or `timeoutMs` have passed. Returns whether it held.
bool RunLoopUntil(QWidget& form, const std::function<bool()>& done, int timeoutMs = 10000);
