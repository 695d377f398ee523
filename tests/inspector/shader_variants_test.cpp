// SPDX-License-Identifier: GPL-3.0-or-later
// Every shader pair Shader kopieren can give (three modes, two distances, two evaluations)
// drawn over a quad whose corners lie off the view axis, at (±2, ±2, -2) in eye space: every
// pixel comes out as the fog equation says at the distance that pair measures. On the eye
// plane that is |z| = 2 everywhere; radial per fragment, the straight line from the eye to the
// point the pixel shows; radial per corner, √12 at each corner, so the same factor at all four
// and thus across the face; distance per corner with the factor per fragment (as Mesa does
// GL_EYE_RADIAL_NV), the same there; the signed eye plane, z = -2, so f is clamped to 1 but under
// GL_EXP2.

#include "inspector/shader_fog.h"
#include "inspector/shader_fog_window.h"
#include "fog/twin_scene.h"
#include "shader_fog_test_access.h"
#include "shader_frame.h"
#include "test_main.h"
#include "test_view.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <cmath>

using I = TMainFormTestAccess;

Q_DECLARE_METATYPE(fog::FogState)

namespace {

constexpr int kSide = 32;
// The quad's corners in its own coordinates, and how far before the eye it stands.
constexpr float kHalf = 2.0f;
constexpr float kDepth = 2.0f;
constexpr std::array<float, 3> kFace = {1.0f, 0.1f, 0.6f};
constexpr fog::TFogColor kFogColor{0.0f, 0.9f, 0.2f, 0.0f};

// The fog equations of glFog, clamped.
double Equation(const fog::FogState& fog, double z) {
    double f = 1.0;
    switch (fog.fogMode) {
    case GL_EXP:
        f = std::exp(-fog.fogDensity * z);
        break;
    case GL_EXP2:
        f = std::exp(-std::pow(fog.fogDensity * z, 2));
        break;
    case GL_LINEAR:
        f = (fog.fogEnd - z) / (fog.fogEnd - fog.fogStart);
        break;
    default:
        break;
    }
    return std::clamp(f, 0.0, 1.0);
}

// The distance the pair measures for the pixel (x, y). Through the centre of a pixel of the
// 90-degree perspective runs the ray (nx, ny, -1), nx and ny the centre in -1..1; it meets
// the quad at depth kDepth.
double Distance(bool radial, bool perVertex, int x, int y, bool signedPlane = false) {
    if (!radial)
        return signedPlane ? -kDepth : kDepth;
    if (perVertex)
        return std::sqrt(2.0 * kHalf * kHalf + kDepth * kDepth);
    const double nx = (2.0 * x + 1.0) / kSide - 1.0, ny = (2.0 * y + 1.0) / kSide - 1.0;
    return kDepth * std::sqrt(nx * nx + ny * ny + 1.0);
}

std::vector<float> Quad() {
    const auto [r, g, b] = kFace;
    const float h = kHalf;
    // Two triangles about the quad's middle, each corner its position and colour.
    return {-h, -h, 0, r, g, b, h, -h, 0, r, g, b, h,  h, 0, r, g, b,
            -h, -h, 0, r, g, b, h, h,  0, r, g, b, -h, h, 0, r, g, b};
}

} // namespace

class ShaderVariantsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachPairFogsAnOffAxisQuadAsTheEquationSays_data();
    void eachPairFogsAnOffAxisQuadAsTheEquationSays();

private:
    std::unique_ptr<TestView> view_;
};

void ShaderVariantsTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY(view_->Open());
}

void ShaderVariantsTest::cleanupTestCase() {
    view_.reset();
}

void ShaderVariantsTest::eachPairFogsAnOffAxisQuadAsTheEquationSays_data() {
    QTest::addColumn<fog::FogState>("fog");
    QTest::addColumn<bool>("radial");
    QTest::addColumn<bool>("perVertex");
    // Abstand je Ecke, Faktor je Fragment: what Mesa does for GL_EYE_RADIAL_NV.
    QTest::addColumn<bool>("distancePerVertex");
    // GL_EYE_PLANE on the classic side: z_e with its sign.
    QTest::addColumn<bool>("signedPlane");
    const std::pair<const char*, fog::FogState> modes[] = {
        {"exp2 0.35", {GL_EXP2, 0.35f, 0, 10, kFogColor}},
        {"exp 0.35", {GL_EXP, 0.35f, 0, 10, kFogColor}},
        {"linear 0 to 10", {GL_LINEAR, 0.35f, 0, 10, kFogColor}},
    };
    for (const auto& [name, fog] : modes)
        for (const bool radial : {false, true})
            for (const bool perVertex : {false, true})
                QTest::addRow("%s, %s, %s", name, radial ? "radial" : "eye plane",
                              perVertex ? "per corner" : "per fragment")
                    << fog << radial << perVertex << false << false;
    for (const auto& [name, fog] : modes) {
        QTest::addRow("%s, radial, distance per corner, factor per fragment", name)
            << fog << true << true << true << false;
        QTest::addRow("%s, signed eye plane", name) << fog << false << false << false << true;
    }
}

void ShaderVariantsTest::eachPairFogsAnOffAxisQuadAsTheEquationSays() {
    QFETCH(fog::FogState, fog);
    QFETCH(bool, radial);
    QFETCH(bool, perVertex);
    QFETCH(bool, distancePerVertex);
    QFETCH(bool, signedPlane);
    view_->SetFog(fog);
    fog::FogExtras extras;
    if (signedPlane)
        extras.distanceMode = fog::DistanceMode::EyePlane;
    I::commands(*view_->form).SetFogExtras(extras);
    const auto atDefaults = qScopeGuard(
        [this] { I::commands(*view_->form).SetFogExtras(fog::kDefaultExtras); });
    const inspector::ShaderFogWindowTestAccess window =
        inspector::TestAccess(I::inspector(*view_->form).shaderFog()->window());
    (radial ? window.radialButton() : window.eyePlaneButton())->click();
    (distancePerVertex ? window.distancePerVertexButton()
     : perVertex       ? window.perVertexButton()
                       : window.perFragmentButton())
        ->click();
    I::inspector(*view_->form).copyShaderAction()->trigger();
    const std::optional<ShaderTexts> shaders =
        SplitCopiedShaders(QGuiApplication::clipboard()->text());
    QVERIFY2(shaders, qPrintable(QGuiApplication::clipboard()->text()));

    const ShaderFrame frame = DrawWithShaders(
        *shaders, fog::Translated(fog::Identity(), 0, 0, -kDepth), Quad(), kSide);
    QVERIFY2(frame.error.isEmpty(), qPrintable(frame.error));
    double worst = 0;
    QString where;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double z = Distance(radial, perVertex, x, y, signedPlane);
            const double f = Equation(fog, z);
            const std::array<int, 3> read = frame.Rgb(x, y);
            const std::array<float, 3> fogColor = {fog.fogColor.red, fog.fogColor.green,
                                                    fog.fogColor.blue};
            for (std::size_t c = 0; c < 3; ++c) {
                const double expected = 255.0 * (f * kFace[c] + (1 - f) * fogColor[c]);
                if (std::abs(read[c] - expected) > worst) {
                    worst = std::abs(read[c] - expected);
                    where = QStringLiteral("pixel (%1, %2), channel %3: %4, the equation at "
                                           "z = %5 gives %6")
                                .arg(x)
                                .arg(y)
                                .arg(c)
                                .arg(read[c])
                                .arg(z)
                                .arg(expected);
                }
            }
        }
    // The buffer stores the nearest of 256 steps: half a step off, and a little for the
    // shader's float arithmetic.
    QVERIFY2(worst <= 1.0, qPrintable(where));
}

BRUMALIS_TEST_MAIN(ShaderVariantsTest)
#include "shader_variants_test.moc"
