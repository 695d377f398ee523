// The animated scene: fourteen cubes in two rows, one frame per idle turn.

#include "main.h"
#include "view/cube_scene.h"

void TMainForm::DrawScene() {
    if (!glReady)
        return;
    angle = view::NextAngle(angle);
    view::DrawCubes(angle, fog.fogColor);
    surface_.SwapBuffers(hDC);
}

void TMainForm::ApplicationEvents1Idle(QObject* /*Sender*/, bool& Done) {
    DrawScene();
    // With the view closed there is nothing to draw, so let the loop sleep.
    if (glReady)
        Done = false;
}
