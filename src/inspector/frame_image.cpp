// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/frame_image.h"

#include <GL/gl.h>
#include <array>

namespace inspector {

void ReadFrameRows(int side, std::uint8_t* rgba) {
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

QImage ReadFrame(int side) {
    // Four bytes a pixel: its rows are packed as OpenGL packs them.
    QImage image(side, side, QImage::Format_RGBA8888);
    ReadFrameRows(side, image.bits());
    // OpenGL's rows run bottom up; its alpha is whatever the clear left and is not picture.
    return image.mirrored(false, true).convertToFormat(QImage::Format_RGB32);
}

fog::Bytes ReadPixel(int x, int y) {
    std::array<GLubyte, 4> rgba{};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return {rgba[0], rgba[1], rgba[2]};
}

double ReadDepth(int x, int y) {
    GLfloat depth = 1.0f;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

} // namespace inspector
