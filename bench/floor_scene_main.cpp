// SPDX-License-Identifier: GPL-3.0-or-later
// brumalis-bench-floor: the least start-up a program on Qt can have. It opens one
// window with one label, waits until the label is painted, and then makes the GLX program's
// window and context and draws its first frame with the same code. The program, which builds
// a whole form and draws into it, cannot reach its first frame sooner than this.

#include "glx_scene.h"

#include <QApplication>
#include <QLabel>
#include <QWindow>

int main(int, char** argv) {
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    QLabel label(QStringLiteral("Nebel"));
    label.setWindowTitle(QStringLiteral("brumalis-bench-floor"));
    label.resize(200, 40);
    label.show();
    // Painted once exposed: the expose is answered with the paint before the next wait.
    while (!label.windowHandle()->isExposed())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    app.processEvents();
    return bench::RunGlxScene("brumalis-bench-floor");
}
