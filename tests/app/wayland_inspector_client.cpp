// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the program opens it, for wayland_inspector_test to run under its
// compositor, where there is no keyboard to press the inspector's keys with: each line on
// standard input names a pane to show ("shader" for Shader-Nebel, "curve" for Nebelkurve),
// as its key would. It runs until it is told to terminate, as the program does.

#include "test_view.h"

#include "inspector/twin_engine.h"
#include "platform/application/application.h"

#include <QByteArray>
#include <QList>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

using I = TMainFormTestAccess;

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    int status = 0;
    {
        TestView view;
        QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&commands, &QSocketNotifier::activated, [&] {
            char line[64];
            const ssize_t read = ::read(STDIN_FILENO, line, sizeof line - 1);
            if (read <= 0) {
                commands.setEnabled(false); // the test is gone; its terminate ends this
                return;
            }
            const inspector::InspectorTestAccess inspector = I::inspector(*view.form);
            // In the order asked, so the pane named last is in front.
            const QList<QByteArray> words = QByteArray(line, read).split('\n');
            for (const QByteArray& word : words)
                if (word == "shader")
                    inspector.ToggleShaderWindow();
                else if (word == "curve")
                    inspector.ToggleCurveWindow();
        });
        status = app.Run(view.form.get());
    }
    return inspector::EndOfProcess(status);
}
