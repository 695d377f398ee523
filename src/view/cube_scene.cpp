// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/cube_scene.h"

#include "fog/cube.h"
#include "fog/ground_fog.h"
#include "fog/projection.h"

#include <GL/glu.h>

namespace view {

namespace {

void DrawCube(void (*fogCoordf)(GLfloat)) {
    const fog::FaceFogCoords& coords = fog::GroundFogCoords();
    for (std::size_t f = 0; f < fog::kCubeFaces.size(); ++f) {
        const fog::CubeFace& face = fog::kCubeFaces[f];
        glBegin(GL_POLYGON);
        glColor3f(face.red, face.green, face.blue);
        for (std::size_t corner = 0; corner < face.vertices.size(); ++corner) {
            const fog::Vertex& v = face.vertices[corner];
            if (fogCoordf != nullptr)
                fogCoordf(coords[f][corner]);
            glVertex3f(v.x, v.y, v.z);
        }
        glEnd();
    }
}

} // namespace

void SetUpViewState(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fog::kViewPerspective.fovyDegrees,
                   static_cast<double>(width) / static_cast<double>(height),
                   fog::kViewPerspective.nearPlane, fog::kViewPerspective.farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    // No clear ever uses this: every frame clears to the current fog colour, which the panel
    // may change between any two frames, so the frame sets its own clear colour first.
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

void DrawCubes(std::int32_t angle, const fog::TFogColor& background, const FrameExtras& extras) {
    glClearColor(background.red, background.green, background.blue, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    LoadEye(extras);
    glTranslatef(fog::kRowX[0], 0.0f, fog::kRowStartZ);
    for (std::size_t row = 0; row < fog::kRowX.size(); ++row) {
        for (int cube = 0; cube < fog::kCubesPerRow; ++cube) {
            glTranslatef(0.0f, 0.0f, -fog::kCubeSpacing);
            glPushMatrix();
            glRotatef(static_cast<GLfloat>(angle), fog::kSpinAxis.x, fog::kSpinAxis.y, fog::kSpinAxis.z);
            for (const fog::Turn& turn : fog::kCubeTilt)
                glRotatef(turn.degrees, turn.x, turn.y, turn.z);
            DrawCube(extras.fogCoordf);
            glPopMatrix();
        }
        // Back to the eye and over to the second row; after the second row it is unused.
        LoadEye(extras);
        glTranslatef(fog::kRowX[1], 0.0f, fog::kRowStartZ);
    }
}

} // namespace view
