// SPDX-License-Identifier: GPL-3.0-or-later
#include "view_probe.h"

#include "fog/cube.h"

#include <GL/gl.h>
#include <algorithm>

namespace probe {

// Draws known geometry into the back buffer of the current context and reads it back as byte
// colours that tests can compare. The quad and the face mask both use the projection and viewport
// already in place, and save the matrix and the attributes they change. Both clear colour and
// depth, so a frame still needed must be copied out first. The mask draws each face in its own red
// value, and its lookups turn that value back into cube and face.
Rgb PixelAt(const QImage& image, int x, int y) {
    const uchar* p = image.constScanLine(y) + 4 * x;
    return {p[0], p[1], p[2]};
}

Rgb ToBytes(const fog::TFogColor& color) {
    // Rounds to the nearest step rather than truncating: 0.5 gives 127.5 and so 128. Nothing
    // clamps, so channels must already lie in 0..1.
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255.0)); };
    return {byte(color.red), byte(color.green), byte(color.blue)};
}

QByteArray Describe(const Rgb& color) {
    return QByteArray("(") + QByteArray::number(color.red) + ", " +
           QByteArray::number(color.green) + ", " + QByteArray::number(color.blue) + ")";
}

char* toString(const Rgb& color) {
    // The caller owns this copy and frees it with delete[], as Qt Test does after printing.
    return qstrdup(Describe(color).constData());
}

void DrawQuadAcross(double distance, const fog::TFogColor& color) {
    // These groups cover the current and clear colours but not the matrix mode, which is therefore
    // saved by hand.
    glPushAttrib(GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glClearColor(0.5f, 0.25f, 0.75f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With a 90 degree field of view the view's half width at depth z is z.
    const auto z = static_cast<GLfloat>(-distance);
    const auto half = static_cast<GLfloat>(1.5 * distance);
    glBegin(GL_QUADS);
    glColor3f(color.red, color.green, color.blue);
    glVertex3f(-half, -half, z);
    glVertex3f(half, -half, z);
    glVertex3f(half, half, z);
    glVertex3f(-half, half, z);
    glEnd();

    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glPopAttrib();
}

Rgb QuadPixel(int side, double distance, const fog::TFogColor& color, double offset) {
    DrawQuadAcross(distance, color);
    std::array<GLubyte, 4> read{};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Window rows count from the bottom, so a positive offset moves up. With side 200, offset 0.5
    // reads pixel 150; offset 1 would already lie outside the view.
    const int at = side / 2 + static_cast<int>(offset * (side / 2));
    glReadPixels(at, at, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    return {read[0], read[1], read[2]};
}

FaceMask FaceMask::Render(int angle, int side, float eyeTurn, float eyeForward) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();

    // Flat identifiers, untouched by fog, texturing or dithering.
    glDisable(GL_FOG);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DITHER);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int cube = 0; cube < kCubes; ++cube) {
        // Whole numbers, so the same matrix as the scene's accumulated translations.
        glLoadIdentity();
        if (eyeTurn != 0.0f || eyeForward != 0.0f) {
            // The eye steps along its own line of sight after it turned.
            glTranslatef(0.0f, 0.0f, eyeForward);
            glRotatef(-eyeTurn, 0.0f, 1.0f, 0.0f);
        }
        glTranslatef(RowX(cube), 0.0f, -CubeDistance(cube));
        // Each call multiplies on the right, so a vertex is tilted about x, then z, then turned
        // about y and moved into place last.
        glRotatef(static_cast<GLfloat>(angle), 0.0f, 1.0f, 0.0f);
        glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
        glRotatef(45.0f, 1.0f, 0.0f, 0.0f);
        for (std::size_t face = 0; face < fog::kCubeFaces.size(); ++face) {
            glBegin(GL_POLYGON);
            // Ids start at 1 because 0 is the cleared background. Cube 7, face 2 gets 45, and 44 /
            // 6 = 7 with remainder 2; the last cube's ids still fit a byte.
            glColor3ub(static_cast<GLubyte>(1 + cube * 6 + static_cast<int>(face)), 0, 0);
            for (const fog::Vertex& v : fog::kCubeFaces[face].vertices)
                glVertex3f(v.x, v.y, v.z);
            glEnd();
        }
    }
    const QImage ids = ReadBackBuffer(side, side);

    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glPopAttrib();

    FaceMask mask;
    mask.side_ = side;
    mask.ids_.resize(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            mask.ids_[static_cast<std::size_t>(y) * side + x] = PixelAt(ids, x, y).red;
    return mask;
}

int FaceMask::CubeAt(int x, int y) const {
    const int id = ids_[static_cast<std::size_t>(y) * side_ + x];
    return id == 0 ? kNone : (id - 1) / 6;
}

int FaceMask::FaceAt(int x, int y) const {
    const int id = ids_[static_cast<std::size_t>(y) * side_ + x];
    return id == 0 ? kNone : (id - 1) % 6;
}

int FaceMask::PixelsOfCube(int cube) const {
    // Without the test for 0, background would count as cube 0, since -1 / 6 truncates to 0.
    return static_cast<int>(std::count_if(
        ids_.begin(), ids_.end(), [cube](int id) { return id != 0 && (id - 1) / 6 == cube; }));
}

} // namespace probe
