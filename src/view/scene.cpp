// The animated scene: fourteen cubes in two rows, one frame per idle turn.

#include "main.h"
#include "view/cube_scene.h"

void TMainForm::DrawScene() {
    if (!MakeViewCurrent())
        return;
    angle = view::NextAngle(angle);
    view::DrawCubes(angle, fog.fogColor);
    // The inspector's read-back, while it asks for one, sees the finished frame.
    if (frameObserver_ != nullptr)
        frameObserver_->FrameFinished(angle);
    surface_.SwapBuffers(hDC);
}

void TMainForm::ApplicationEvents1Idle(QObject* /*Sender*/, bool& Done) {
    // With the view closed, or where nobody can see it (minimised, hidden, covered), there is
    // nothing to draw: let the loop sleep. Showing the view again is an event, which wakes
    // the loop for the next turn.
    if (!glReady || !surface_.Exposed(hDC))
        return;
    DrawScene();
    Done = false;
}
