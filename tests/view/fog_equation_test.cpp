// The fog the program sets, measured the way a conformance test would: a flat quad square to
// the view axis at a known eye distance, its centre pixel compared with the fog equation of
// the mode.

#include "test_main.h"
#include "view_probe.h"

#include <GL/gl.h>
#include <QTest>
#include <cmath>
#include <memory>

using probe::Rgb;

class FogEquationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void centreOfAQuadAtKnownDistanceIsFoggedByTheModesEquation_data();
    void centreOfAQuadAtKnownDistanceIsFoggedByTheModesEquation();

private:
    // Draws the quad in `colour` at eye distance `distance` over a clear that no case
    // expects, reads the centre pixel and puts back what it changed.
    void DrawQuadAt(double distance, const view::TFogColor& colour, Rgb& centre);

    std::unique_ptr<TestView> view_;
};

void FogEquationTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
}

void FogEquationTest::cleanupTestCase() {
    view_.reset();
}

void FogEquationTest::DrawQuadAt(double distance, const view::TFogColor& colour, Rgb& centre) {
    std::array<GLfloat, 16> modelview{};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
    glPushAttrib(GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glClearColor(0.5f, 0.25f, 0.75f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // At the centre pixel the eye distance is the quad's depth; the quad reaches well past
    // it in every direction.
    const auto z = static_cast<GLfloat>(-distance);
    const auto half = static_cast<GLfloat>(0.25 * distance);
    glBegin(GL_QUADS);
    glColor3f(colour.red, colour.green, colour.blue);
    glVertex3f(-half, -half, z);
    glVertex3f(half, -half, z);
    glVertex3f(half, half, z);
    glVertex3f(-half, half, z);
    glEnd();
    std::array<GLubyte, 4> pixel{};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(view_->Side() / 2, view_->Side() / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixel.data());
    centre = {pixel[0], pixel[1], pixel[2]};

    glPopMatrix();
    glPopAttrib();
    std::array<GLfloat, 16> modelviewAfter{};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelviewAfter.data());
    QCOMPARE(modelviewAfter, modelview);
}

void FogEquationTest::centreOfAQuadAtKnownDistanceIsFoggedByTheModesEquation_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("density");
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("end");
    QTest::addColumn<uint>("fogColour");
    QTest::addColumn<uint>("quadColour");
    QTest::addColumn<double>("distance");

    const uint black = platform::clBlack;
    const uint white = platform::clWhite;
    const auto row = [](const char* name, int mode, float density, float start, float end,
                        uint fogColour, uint quadColour, double distance) {
        QTest::newRow(name) << mode << density << start << end << fogColour << quadColour
                            << distance;
    };

    row("exp 0.35 close by", GL_EXP, 0.35f, 0, 10, black, white, 1.5);
    row("exp 0.35 at 3", GL_EXP, 0.35f, 0, 10, black, white, 3.0);
    row("exp 0.35 at 6", GL_EXP, 0.35f, 0, 10, black, white, 6.0);
    row("exp 0.1 far away", GL_EXP, 0.1f, 0, 10, black, white, 20.0);
    row("exp 1 at 2", GL_EXP, 1.0f, 0, 10, black, white, 2.0);
    row("exp density 0 leaves the colour", GL_EXP, 0.0f, 0, 10, black, white, 10.0);
    row("exp ignores start and end", GL_EXP, 0.2f, 50, 60, black, white, 4.0);

    row("exp2 0.35 close by", GL_EXP2, 0.35f, 0, 10, black, white, 1.5);
    row("exp2 0.35 at 3", GL_EXP2, 0.35f, 0, 10, black, white, 3.0);
    row("exp2 0.35 at 5", GL_EXP2, 0.35f, 0, 10, black, white, 5.0);
    row("exp2 0.05 far away", GL_EXP2, 0.05f, 0, 10, black, white, 20.0);
    row("exp2 density 0 leaves the colour", GL_EXP2, 0.0f, 0, 10, black, white, 30.0);

    row("linear 0 to 10 at a quarter", GL_LINEAR, 0.35f, 0, 10, black, white, 2.5);
    row("linear 0 to 10 halfway", GL_LINEAR, 0.35f, 0, 10, black, white, 5.0);
    row("linear 0 to 10 at three quarters", GL_LINEAR, 0.35f, 0, 10, black, white, 7.5);
    row("linear 10 to 30 halfway", GL_LINEAR, 0.35f, 10, 30, black, white, 20.0);
    row("linear before its start is clear", GL_LINEAR, 0.35f, 5, 20, black, white, 2.0);
    row("linear beyond its end is all fog", GL_LINEAR, 0.35f, 5, 20, black, white, 30.0);
    row("linear from a negative start", GL_LINEAR, 0.35f, -10, 10, black, white, 5.0);
    row("linear with start beyond end", GL_LINEAR, 0.35f, 10, 0, black, white, 2.0);
    row("linear ignores density", GL_LINEAR, 0.0f, 0, 10, black, white, 5.0);

    row("exp2 coloured quad in coloured fog", GL_EXP2, 0.2f, 0, 10, platform::RGB(0x33, 0x66, 0x99),
        platform::RGB(0xFF, 0x80, 0x00), 4.0);
    row("linear red quad in white fog", GL_LINEAR, 0.35f, 0, 10, white, platform::RGB(0xFF, 0, 0),
        4.0);
    row("exp blue quad in green fog", GL_EXP, 0.35f, 0, 10, platform::RGB(0, 0xFF, 0),
        platform::RGB(0, 0, 0xFF), 3.0);
    row("linear beyond its end is the fog colour", GL_LINEAR, 0.35f, 5, 20,
        platform::RGB(0x33, 0x66, 0x99), white, 30.0);
}

void FogEquationTest::centreOfAQuadAtKnownDistanceIsFoggedByTheModesEquation() {
    QFETCH(int, mode);
    QFETCH(float, density);
    QFETCH(float, start);
    QFETCH(float, end);
    QFETCH(uint, fogColour);
    QFETCH(uint, quadColour);
    QFETCH(double, distance);

    const view::FogState fog{mode, density, start, end, view::FogColorOf(fogColour)};
    view_->SetFog(fog);
    const view::TFogColor quad = view::FogColorOf(quadColour);
    Rgb got;
    DrawQuadAt(distance, quad, got);
    if (QTest::currentTestFailed())
        return;

    const double f = probe::FogFactor(fog, distance);
    const std::array<double, 3> want =
        probe::Fogged({quad.red, quad.green, quad.blue}, fog.fogColor, f);
    const int channels[3] = {got.red, got.green, got.blue};
    for (std::size_t c = 0; c < 3; ++c) {
        QVERIFY2(std::abs(channels[c] - want[c]) <= 2.0,
                 qPrintable(QStringLiteral("got %1, expected (%2, %3, %4) at fog factor %5")
                                .arg(QString::fromLatin1(probe::Describe(got)))
                                .arg(want[0], 0, 'f', 1)
                                .arg(want[1], 0, 'f', 1)
                                .arg(want[2], 0, 'f', 1)
                                .arg(f, 0, 'f', 4)));
    }
}

BRUMALIS_TEST_MAIN(FogEquationTest)
#include "fog_equation_test.moc"
