// SPDX-License-Identifier: GPL-3.0-or-later
// Shader kopieren: the text on the clipboard compiles and links as GLSL 3.30 core in a context
// of the test's own, wired up by the fixed interface alone (shader_frame.h), and a quad of
// known colour at known depths comes out as the fog equation says.

#include "fog/twin_scene.h"
#include "run_loop.h"
#include "shader_frame.h"
#include "test_main.h"
#include "test_view.h"
#include "fog/fog_factor.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <cmath>

using I = TMainFormTestAccess;

Q_DECLARE_METATYPE(fog::FogState)

namespace {

constexpr int kSide = 32;

struct Drawn {
    QString error;
    std::array<int, 3> rgb{};
};

// The copied pair drawing a quad square to the view axis at eye distance `depth`, filling a
// square frame with the 90-degree perspective; the colour at its middle.
Drawn DrawQuad(const QString& copied, float depth, const fog::Rgb01& color) {
    const std::optional<ShaderTexts> shaders = SplitCopiedShaders(copied);
    if (!shaders)
        return {QStringLiteral("the separating lines are missing"), {}};
    const auto r = static_cast<float>(color[0]), g = static_cast<float>(color[1]),
               b = static_cast<float>(color[2]);
    // Two triangles, each corner its position and colour, at z = -depth.
    const std::vector<float> corners = {
        -depth, -depth, -depth, r, g, b, depth,  -depth, -depth, r, g, b,
        depth,  depth,  -depth, r, g, b, -depth, -depth, -depth, r, g, b,
        depth,  depth,  -depth, r, g, b, -depth, depth,  -depth, r, g, b};
    const ShaderFrame frame = DrawWithShaders(*shaders, fog::Identity(), corners, kSide);
    if (!frame.error.isEmpty())
        return {frame.error, {}};
    return {QString(), frame.Rgb(kSide / 2, kSide / 2)};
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

void CopiedShaderTest::copiedPairFogsAQuadAsTheEquationSays_data() {
    QTest::addColumn<fog::FogState>("fog");
    QTest::addColumn<float>("depth");
    const fog::TFogColor grey{0.5f, 0.5f, 0.5f, 0}, tinted{0.8f, 0.3f, 0.1f, 0};
    QTest::newRow("exp 0.35 at 2") << fog::FogState{GL_EXP, 0.35f, 0, 10, grey} << 2.0f;
    QTest::newRow("exp 1 at 1.5") << fog::FogState{GL_EXP, 1.0f, 0, 10, tinted} << 1.5f;
    QTest::newRow("exp2 0.35 at 3") << fog::FogState{GL_EXP2, 0.35f, 0, 10, tinted} << 3.0f;
    QTest::newRow("exp2 0.2 at 6") << fog::FogState{GL_EXP2, 0.2f, 0, 10, grey} << 6.0f;
    QTest::newRow("linear 0 to 10 at 4") << fog::FogState{GL_LINEAR, 0, 0, 10, grey} << 4.0f;
    QTest::newRow("linear 12 to 5 at 8") << fog::FogState{GL_LINEAR, 0, 12, 5, tinted} << 8.0f;
    QTest::newRow("linear 5 to 5 at 5.5") << fog::FogState{GL_LINEAR, 0, 5, 5, grey} << 5.5f;
}

void CopiedShaderTest::copiedPairFogsAQuadAsTheEquationSays() {
    QFETCH(fog::FogState, fog);
    QFETCH(float, depth);
    view_->SetFog(fog);
    I::inspector(*view_->form).copyShaderAction()->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    for (const char* line :
         {"layout(location = 0) in vec3 position;", "layout(location = 1) in vec3 color;",
          "uniform mat4 modelView;", "uniform mat4 projection;", "out vec4 fragColor;",
          "uniform vec4 fogColor = vec4("})
        QVERIFY2(copied.contains(QLatin1String(line)), line);
    const fog::Rgb01 color = {0.2, 0.9, 0.6};
    const Drawn drawn = DrawQuad(copied, depth, color);
    QVERIFY2(drawn.error.isEmpty(), qPrintable(drawn.error));
    const fog::Rgb01 expected = fog::Fogged(color, fog.fogColor, fog::FogFactor(fog, depth));
    for (std::size_t c = 0; c < 3; ++c)
        QVERIFY2(std::abs(drawn.rgb[c] - static_cast<int>(std::lround(expected[c] * 255))) <= 1,
                 qPrintable(QStringLiteral("channel %1: %2, the equation %3")
                                .arg(c)
                                .arg(drawn.rgb[c])
                                .arg(expected[c] * 255)));
}

BRUMALIS_TEST_MAIN(CopiedShaderTest)
#include "copied_shader_test.moc"
