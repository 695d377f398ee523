// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "main.h"
#include "view/view_observer.h"
#include "platform/application/application.h"

int RunProgram(platform::Application& app) {
    int status = 0;
    {
        TMainForm form;
        MainForm = &form;
        status = app.Run(MainForm);
        MainForm = nullptr;
    }
    // The watcher's work may still be running where nothing can stop or hurry it (a shader
    // inside the driver's compiler): the process then ends here, before exit tears down what
    // it runs in.
    return view::EndOfWatching(status);
}
