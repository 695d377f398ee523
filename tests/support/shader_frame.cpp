// SPDX-License-Identifier: GPL-3.0-or-later
#include "shader_frame.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QSurfaceFormat>

namespace {

// Splits a copied text into its vertex and fragment shader, draws triangles with them in a
// core-profile 3.3 context of its own, and returns the pixels for lookup by position. Compiling
// does not stop at an error: each shader's log is added to the same error text, and the failed
// link that follows ends the drawing, so one run reports the complaints of both shaders.
unsigned Compile(QOpenGLExtraFunctions& gl, unsigned stage, const QByteArray& text,
                 QString& error) {
    const unsigned shader = gl.glCreateShader(stage);
    const char* source = text.constData();
    gl.glShaderSource(shader, 1, &source, nullptr);
    gl.glCompileShader(shader);
    GLint ok = GL_FALSE;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        gl.glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error += QString::fromUtf8(log);
    }
    return shader;
}

} // namespace

std::optional<ShaderTexts> SplitCopiedShaders(const QString& copied) {
    const QString vertexHeading = QStringLiteral("// vertex shader\n");
    const QString fragmentHeading = QStringLiteral("// fragment shader\n");
    // The vertex part has to come first and the fragment heading may follow anywhere after it.
    // Each half keeps its heading, which is harmless because GLSL allows comments even before a
    // #version line.
    const qsizetype split = copied.indexOf(fragmentHeading);
    if (!copied.startsWith(vertexHeading) || split < 0)
        return std::nullopt;
    return ShaderTexts{copied.left(split).toUtf8(), copied.mid(split).toUtf8()};
}

std::array<int, 3> ShaderFrame::Rgb(int x, int y) const {
    // Rows count from the bottom, as glReadPixels stores them. With a side of 4, the pixel (1, 2)
    // starts at byte (2 * 4 + 1) * 4 = 36. The cast comes first so that the product is not worked
    // out in int.
    const std::size_t at = (static_cast<std::size_t>(y) * side + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

ShaderFrame DrawWithShaders(const ShaderTexts& shaders, const fog::Matrix4& modelView,
                            const std::vector<float>& corners, int side) {
    ShaderFrame out;
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    QOpenGLContext context;
    context.setFormat(format);
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    // From here on this context replaces whichever one the caller had current on the thread, and
    // that one is not restored at the end.
    if (!context.create() || !context.makeCurrent(&surface)) {
        out.error = QStringLiteral("no core-profile 3.3 context");
        return out;
    }
    QOpenGLExtraFunctions& gl = *context.extraFunctions();
    unsigned framebuffer = 0, color0 = 0;
    // An offscreen surface guarantees neither size nor format for its default framebuffer, so the
    // drawing goes to a renderbuffer of exactly `side` by `side` RGBA8 pixels.
    gl.glGenFramebuffers(1, &framebuffer);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glGenRenderbuffers(1, &color0);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, color0);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, side, side);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color0);
    gl.glViewport(0, 0, side, side);

    const unsigned vertex = Compile(gl, GL_VERTEX_SHADER, shaders.vertex, out.error);
    const unsigned fragment = Compile(gl, GL_FRAGMENT_SHADER, shaders.fragment, out.error);
    const unsigned program = gl.glCreateProgram();
    gl.glAttachShader(program, vertex);
    gl.glAttachShader(program, fragment);
    gl.glLinkProgram(program);
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[2048] = {};
        gl.glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        out.error += QStringLiteral("link: ") + QString::fromUtf8(log);
        context.doneCurrent();
        return out;
    }
    gl.glUseProgram(program);
    const fog::Matrix4 projection = fog::ViewProjection(side, side);
    // The names must match those in the copied shaders: an unknown name gives location -1, which
    // OpenGL ignores without an error. GL_FALSE means the matrices are passed in column-major
    // order.
    gl.glUniformMatrix4fv(gl.glGetUniformLocation(program, "modelView"), 1, GL_FALSE,
                          modelView.data());
    gl.glUniformMatrix4fv(gl.glGetUniformLocation(program, "projection"), 1, GL_FALSE,
                          projection.data());
    unsigned array = 0, buffer = 0;
    // The core profile has no default vertex array, so without one of our own the attribute setup
    // and the draw would fail.
    gl.glGenVertexArrays(1, &array);
    gl.glBindVertexArray(array);
    gl.glGenBuffers(1, &buffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
                    corners.data(), GL_STATIC_DRAW);
    // Each corner begins with three floats for attribute 0, followed at byte 12 by three for
    // attribute 1; the stride skips whatever else a corner holds.
    constexpr int kStride = fog::kFloatsPerCorner * sizeof(float);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                             reinterpret_cast<const void*>(3 * sizeof(float)));
    // Pixels that no triangle covers stay magenta, (255, 0, 255).
    gl.glClearColor(1, 0, 1, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    // There is no depth buffer, so where triangles overlap, the later one in `corners` wins.
    gl.glDrawArrays(GL_TRIANGLES, 0,
                    static_cast<GLsizei>(corners.size() / fog::kFloatsPerCorner));
    out.side = side;
    out.rgba.resize(static_cast<std::size_t>(side) * side * 4);
    // Rows are stored without padding, which the index in Rgb relies on.
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // Released by hand because `surface`, declared after `context`, is destroyed first.
    context.doneCurrent();
    return out;
}
