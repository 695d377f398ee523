// The animated scene: fourteen cubes in two rows, one frame per idle turn.

#include "main.h"
#include "view/cube.h"

namespace {

void DrawCube() {
    for (const view::CubeFace& face : view::kCubeFaces) {
        glBegin(GL_POLYGON);
        glColor3f(face.red, face.green, face.blue);
        for (const view::Vertex& v : face.vertices)
            glVertex3f(v.x, v.y, v.z);
        glEnd();
    }
}

} // namespace

void TMainForm::DrawScene() {
    if (!glReady)
        return;
    angle = angle + 1;
    if (angle > 360)
        angle = 0;

    // The background is the fog colour, so the far cubes sink into it.
    glClearColor(fog.fogColor.red, fog.fogColor.green, fog.fogColor.blue, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glLoadIdentity();
    glTranslatef(view::kRowX[0], 0.0f, view::kRowStartZ);
    for (std::size_t row = 0; row < view::kRowX.size(); ++row) {
        for (int cube = 0; cube < view::kCubesPerRow; ++cube) {
            glTranslatef(0.0f, 0.0f, -view::kCubeSpacing);
            glPushMatrix();
            glRotatef(static_cast<GLfloat>(angle), 0.0f, 1.0f, 0.0f);
            glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
            glRotatef(45.0f, 1.0f, 0.0f, 0.0f);
            DrawCube();
            glPopMatrix();
        }
        // Back to the eye and over to the second row; after the second row it is unused.
        glLoadIdentity();
        glTranslatef(view::kRowX[1], 0.0f, view::kRowStartZ);
    }

    surface_.SwapBuffers(hDC);
}

void TMainForm::ApplicationEvents1Idle(QObject* /*Sender*/, bool& Done) {
    DrawScene();
    // With the view closed there is nothing to draw, so let the loop sleep.
    if (glReady)
        Done = false;
}
