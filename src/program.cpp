// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "main.h"
#include "platform/application.h"

int RunProgram(platform::Application& app) {
    TMainForm form;
    MainForm = &form;
    const int status = app.Run(MainForm);
    // MainForm points at a local, so it is cleared before the form is destroyed.
    MainForm = nullptr;
    return status;
}
