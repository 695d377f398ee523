// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own main, as the executable runs it, with a learner's steps played into it:
// Shader-Nebel opened, a 20,000-statement fragment shader pasted, and while the twin builds
// it the cubes turn on and F2 opens the curve window; then SIGTERM, as a session logging out
// sends it. The process must end with status 0 at once, past the compile still under way:
// a step that never comes about, or an end that hangs, runs into the test's time limit, and a
// main that returns as usual (no twin thread left to end past) returns 1 here.

#include "inspector/shader_fog.h"
#include "inspector/shader_fog_window.h"
#include "inspector/twin_view.h"
#include "long_shader.h"
#include "main.h"
#include "main_form_test_access.h"
#include "platform/application/application.h"
#include "program.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>

using I = TMainFormTestAccess;

namespace {

// The learner's steps, each taken once the one before has come about.
class Steps : public QObject {
public:
    Steps() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start();
    }

private:
    inspector::ShaderFog* shaderFog() const { return I::inspector(*I::RunningForm()).shaderFog(); }
    inspector::TwinView* twin() const {
        return inspector::TestAccess(shaderFog()).twin();
    }

    void Look() {
        if (I::RunningForm() == nullptr || !I::RunningForm()->isVisible() || !I::glReady(*I::RunningForm()))
            return;
        if (!I::RunningForm()->isActiveWindow()) {
            // With no window manager on the test display, nothing else activates it.
            I::RunningForm()->activateWindow();
            return;
        }
        if (step_ >= 3 && !twin()->building()) {
            std::fprintf(stderr, "the long shader built before the steps were done\n");
            std::_Exit(2);
        }
        switch (step_) {
        case 0:
            QTest::keyClick(I::RunningForm(), Qt::Key_F3);
            break;
        case 1:
            if (twin() == nullptr || inspector::TestAccess(twin()).frames() < 2)
                return;
            inspector::TestAccess(shaderFog()->window())
                .fragmentEdit()
                ->setPlainText(QString::fromStdString(LongFragmentShader(20000)));
            break;
        case 2:
            if (!twin()->building())
                return;
            angle_ = I::angle(*I::RunningForm());
            break;
        case 3:
            // The cubes turn: the view draws.
            if (I::angle(*I::RunningForm()) == angle_)
                return;
            QTest::keyClick(I::RunningForm(), Qt::Key_F2);
            break;
        case 4:
            if (I::inspector(*I::RunningForm()).curveWindow() == nullptr ||
                !I::inspector(*I::RunningForm()).curveWindow()->isVisible())
                return;
            timer_.stop();
            std::raise(SIGTERM);
            break;
        default:
            return;
        }
        ++step_;
    }

    QTimer timer_;
    int step_ = 0;
    std::int32_t angle_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    Steps steps;
    const int status = RunProgram(app);
    // Where a twin thread still runs, the program's main ends the process itself, with the
    // status; it returns only where none does, or where it forgot to.
    std::fprintf(stderr, "the program's main returned %d instead of ending the process past "
                         "the long shader's compile\n",
                 status);
    return 1;
}
