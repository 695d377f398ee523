// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {
class Application;
}

// The program on an application that already exists: the main window is made, shown and run
// until it closes. Returns the exit status.
int RunProgram(platform::Application& app);
