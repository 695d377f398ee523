#include "view_probe.h"

#include "view/cube.h"

#include <GL/gl.h>
#include <algorithm>

namespace probe {

Rgb PixelAt(const QImage& image, int x, int y) {
    const uchar* p = image.constScanLine(y) + 4 * x;
    return {p[0], p[1], p[2]};
}

Rgb ToBytes(const view::TFogColor& color) {
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255.0)); };
    return {byte(color.red), byte(color.green), byte(color.blue)};
}

QByteArray Describe(const Rgb& color) {
    return QByteArray("(") + QByteArray::number(color.red) + ", " +
           QByteArray::number(color.green) + ", " + QByteArray::number(color.blue) + ")";
}

char* toString(const Rgb& color) {
    return qstrdup(Describe(color).constData());
}

FaceMask FaceMask::Render(int angle, int side) {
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
        glTranslatef(RowX(cube), 0.0f, -CubeDistance(cube));
        glRotatef(static_cast<GLfloat>(angle), 0.0f, 1.0f, 0.0f);
        glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
        glRotatef(45.0f, 1.0f, 0.0f, 0.0f);
        for (std::size_t face = 0; face < view::kCubeFaces.size(); ++face) {
            glBegin(GL_POLYGON);
            glColor3ub(static_cast<GLubyte>(1 + cube * 6 + static_cast<int>(face)), 0, 0);
            for (const view::Vertex& v : view::kCubeFaces[face].vertices)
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
    return static_cast<int>(std::count_if(
        ids_.begin(), ids_.end(), [cube](int id) { return id != 0 && (id - 1) / 6 == cube; }));
}

double FogFactor(const view::FogState& fog, double distance) {
    double f = 1.0;
    switch (fog.fogMode) {
    case GL_EXP:
        f = std::exp(-fog.fogDensity * distance);
        break;
    case GL_EXP2:
        f = std::exp(-std::pow(fog.fogDensity * distance, 2.0));
        break;
    case GL_LINEAR:
        f = (fog.fogEnd - distance) / (fog.fogEnd - fog.fogStart);
        break;
    default:
        break;
    }
    return std::clamp(f, 0.0, 1.0);
}

std::array<double, 3> Fogged(const std::array<double, 3>& color, const view::TFogColor& fogColor,
                             double f) {
    const std::array<double, 3> fogRgb = {fogColor.red, fogColor.green, fogColor.blue};
    std::array<double, 3> out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = 255.0 * (f * color[i] + (1.0 - f) * fogRgb[i]);
    return out;
}

} // namespace probe
