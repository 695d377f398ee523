// SPDX-License-Identifier: GPL-3.0-or-later
// Shader kopieren: the text on the clipboard compiles and links as GLSL 3.30 core in a context
// of the test's own, wired up by the fixed interface alone (inputs at locations 0 and 1,
// modelView, projection, and no fog uniform set: their initializers hold the values), and a
// quad of known colour at known depths comes out as the fog equation says.

#include "inspector/twin_scene.h"
#include "run_loop.h"
#include "test_main.h"
#include "test_view.h"
#include "view/fog_factor.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QTest>
#include <cmath>

using I = TMainFormTestAccess;

// Each data row sets a fog state in the view, whose copy action puts the shader text on the
// clipboard. DrawQuad splits that text, compiles and links it in a fresh context, draws one flat
// quad and reads back the middle pixel. The same fog and depth then go through view::FogFactor and
// view::Fogged on the CPU, and the two colours are compared channel by channel. Missing headings,
// a missing context and compile or link logs come back in Drawn::error, so that must be empty
// before the pixel means anything.
Q_DECLARE_METATYPE(view::FogState)

namespace {

constexpr int kSide = 32;

struct Drawn {
    QString error;
    std::array<int, 3> rgb{};
};

// Returns the shader even when it does not compile and appends the log to `error`, so the logs of
// both stages are gathered before the link fails as well.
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

// The copied pair drawing a quad square to the view axis at eye distance `depth`, filling a
// square frame with the 90-degree perspective.
Drawn DrawQuad(const QString& copied, float depth, const view::Rgb01& colour) {
    Drawn out;
    const QString vertexHeading = QStringLiteral("// vertex shader\n");
    const QString fragmentHeading = QStringLiteral("// fragment shader\n");
    // Both headings are GLSL comments, so each half may keep its own: a #version line may have
    // comments before it.
    const qsizetype split = copied.indexOf(fragmentHeading);
    if (!copied.startsWith(vertexHeading) || split < 0) {
        out.error = QStringLiteral("the separating lines are missing");
        return out;
    }
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    QOpenGLContext context;
    context.setFormat(format);
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface)) {
        out.error = QStringLiteral("no core-profile 3.3 context");
        return out;
    }
    QOpenGLExtraFunctions& gl = *context.extraFunctions();
    unsigned framebuffer = 0, colour0 = 0;
    // The size and format of an offscreen surface are up to the platform; a renderbuffer of our
    // own gives exactly kSide by kSide pixels with 8 bits a channel. No depth buffer is needed for
    // a single flat quad.
    gl.glGenFramebuffers(1, &framebuffer);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glGenRenderbuffers(1, &colour0);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, colour0);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSide, kSide);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour0);
    gl.glViewport(0, 0, kSide, kSide);

    const unsigned vertex = Compile(gl, GL_VERTEX_SHADER, copied.left(split).toUtf8(), out.error);
    const unsigned fragment =
        Compile(gl, GL_FRAGMENT_SHADER, copied.mid(split).toUtf8(), out.error);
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
        return out;
    }
    gl.glUseProgram(program);
    // With the identity as modelView the corners are already eye coordinates, so z = -depth puts
    // the quad at exactly the distance the equation is given.
    const inspector::Matrix4 identity = inspector::Identity();
    const inspector::Matrix4 projection = inspector::ViewProjection(kSide, kSide);
    gl.glUniformMatrix4fv(gl.glGetUniformLocation(program, "modelView"), 1, GL_FALSE,
                          identity.data());
    gl.glUniformMatrix4fv(gl.glGetUniformLocation(program, "projection"), 1, GL_FALSE,
                          projection.data());
    const auto r = static_cast<float>(colour[0]), g = static_cast<float>(colour[1]),
               b = static_cast<float>(colour[2]);
    // Two triangles, each corner its position and colour, at z = -depth.
    const std::array<float, 36> corners = {
        -depth, -depth, -depth, r, g, b, depth, -depth, -depth, r, g, b,
        depth,  depth,  -depth, r, g, b, -depth, -depth, -depth, r, g, b,
        depth,  depth,  -depth, r, g, b, -depth, depth,  -depth, r, g, b};
    // A core profile has no default vertex array: without one bound, the attribute pointers and
    // the draw call are errors.
    unsigned array = 0, buffer = 0;
    gl.glGenVertexArrays(1, &array);
    gl.glBindVertexArray(array);
    gl.glGenBuffers(1, &buffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    gl.glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    gl.glEnableVertexAttribArray(0);
    // Six floats a corner make a stride of 24 bytes, with the colour starting at byte 12.
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                             reinterpret_cast<const void*>(3 * sizeof(float)));
    // Magenta shows up a quad that was not drawn: its green is 0, while the quad's 0.9 blended
    // with a fog green of 0.3 or 0.5 stays well above that.
    gl.glClearColor(1, 0, 1, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    gl.glDrawArrays(GL_TRIANGLES, 0, 6);
    std::array<GLubyte, 4> pixel{};
    // The middle pixel lies almost on the view axis, where the distance along the axis and the
    // straight distance to the eye are nearly the same.
    gl.glReadPixels(kSide / 2, kSide / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    out.rgb = {pixel[0], pixel[1], pixel[2]};
    context.doneCurrent();
    return out;
}

} // namespace

class CopiedShaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void copiedPairFogsAQuadAsTheEquationSays_data();
    void copiedPairFogsAQuadAsTheEquationSays();

private:
    std::unique_ptr<TestView> view_;
};

void CopiedShaderTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY(view_->Open());
}

void CopiedShaderTest::cleanupTestCase() {
    view_.reset();
}

// The fog fields are mode, density, start, end and colour. "linear 0 to 10 at 4" gives f = (10 -
// 4) / 10 = 0.6, so red is 0.6 * 0.2 + 0.4 * 0.5 = 0.32, or 82 of 255. With end before start, 12
// to 5 at 8 gives (5 - 8) / (5 - 12), about 0.43. With start equal to end the quotient would
// divide by zero, so that row checks that shader and FogFactor settle the case alike.
void CopiedShaderTest::copiedPairFogsAQuadAsTheEquationSays_data() {
    QTest::addColumn<view::FogState>("fog");
    QTest::addColumn<float>("depth");
    const view::TFogColor grey{0.5f, 0.5f, 0.5f, 0}, tinted{0.8f, 0.3f, 0.1f, 0};
    QTest::newRow("exp 0.35 at 2") << view::FogState{GL_EXP, 0.35f, 0, 10, grey} << 2.0f;
    QTest::newRow("exp 1 at 1.5") << view::FogState{GL_EXP, 1.0f, 0, 10, tinted} << 1.5f;
    QTest::newRow("exp2 0.35 at 3") << view::FogState{GL_EXP2, 0.35f, 0, 10, tinted} << 3.0f;
    QTest::newRow("exp2 0.2 at 6") << view::FogState{GL_EXP2, 0.2f, 0, 10, grey} << 6.0f;
    QTest::newRow("linear 0 to 10 at 4") << view::FogState{GL_LINEAR, 0, 0, 10, grey} << 4.0f;
    QTest::newRow("linear 12 to 5 at 8") << view::FogState{GL_LINEAR, 0, 12, 5, tinted} << 8.0f;
    QTest::newRow("linear 5 to 5 at 5.5") << view::FogState{GL_LINEAR, 0, 5, 5, grey} << 5.5f;
}

void CopiedShaderTest::copiedPairFogsAQuadAsTheEquationSays() {
    QFETCH(view::FogState, fog);
    QFETCH(float, depth);
    // The fog must be set before the copy, as its values travel inside the text and DrawQuad sets
    // no fog uniform.
    view_->SetFog(fog);
    I::inspector(*view_->form).copyShaderAction()->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    // Checked as text because OpenGL silently ignores a uniform set at location -1, which is what
    // a renamed one would give. The fogColor line stops at the bracket, since the numbers after it
    // change with the row.
    for (const char* line :
         {"layout(location = 0) in vec3 position;", "layout(location = 1) in vec3 color;",
          "uniform mat4 modelView;", "uniform mat4 projection;", "out vec4 fragColor;",
          "uniform vec4 fogColor = vec4("})
        QVERIFY2(copied.contains(QLatin1String(line)), line);
    // Three different channels, so that swapped ones do not go unnoticed.
    const view::Rgb01 colour = {0.2, 0.9, 0.6};
    const Drawn drawn = DrawQuad(copied, depth, colour);
    QVERIFY2(drawn.error.isEmpty(), qPrintable(drawn.error));
    const view::Rgb01 expected = view::Fogged(colour, fog.fogColor, view::FogFactor(fog, depth));
    // One step either way is allowed for rounding to 8 bits.
    for (std::size_t c = 0; c < 3; ++c)
        QVERIFY2(std::abs(drawn.rgb[c] - static_cast<int>(std::lround(expected[c] * 255))) <= 1,
                 qPrintable(QStringLiteral("channel %1: %2, the equation %3")
                                .arg(c)
                                .arg(drawn.rgb[c])
                                .arg(expected[c] * 255)));
}

BRUMALIS_TEST_MAIN(CopiedShaderTest)
#include "copied_shader_test.moc"
