// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "inspector/twin_engine.h"
#include "main.h"
#include "platform/application/application.h"

int RunProgram(platform::Application& app) {
    int status = 0;
    {
        TMainForm form;
        MainForm = &form;
        status = app.Run(MainForm);
        MainForm = nullptr;
    }
    // A shader twin's thread may still be inside the driver's compiler, which nothing can
    // stop or hurry: the process then ends here, before exit tears down what it runs in.
    return inspector::EndOfProcess(status);
}
