// SPDX-License-Identifier: GPL-3.0-or-later
// The shader fog's proof: with the cubes held still, the twin's frame and the view's frame of
// the same angle differ by at most one step of 1/255 in each mode and at each angle, for the
// shaders as generated; the window says so in its proof line.

#include "inspector/shader_fog.h"
#include "inspector/shader_fog_window.h"
#include "shader_fog_test_access.h"
#include "run_loop.h"
#include "test_main.h"
#include "test_view.h"

#include <QAction>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <functional>

using I = TMainFormTestAccess;

// QTest keeps the values of a data column by meta type, so addColumn, the rows and QFETCH can only
// carry these two structs once they are declared here.
Q_DECLARE_METATYPE(fog::FogState)
Q_DECLARE_METATYPE(fog::FogExtras)

namespace {

fog::FogState Fog(std::int32_t mode, float density, float start, float end, fog::TFogColor c) {
    return {mode, density, start, end, c};
}

} // namespace

// One view is opened once and serves all rows, so whatever a row sets is still there for the next.
// Each row sets its own angle and fog, and the tests that change the extras put the defaults back
// through a scope guard, because twinAgreesWithTheView sets none and counts on finding them. A row
// changes the state, waits for the comparison counter to move and only then reads the difference.
class ShaderProofTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void twinAgreesWithTheView_data();
    void twinAgreesWithTheView();
    void twinFollowsTheClassicSidesFurtherState_data();
    void twinFollowsTheClassicSidesFurtherState();
    void radialPerFragmentIsNotWhatThisDriverDraws();

private:
    std::unique_ptr<TestView> view_;
};

void ShaderProofTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY(view_->Open());
    const inspector::InspectorTestAccess inspector = I::inspector(*view_->form);
    // With the cubes held, an angle written to the form stays until a row writes another. The
    // keptAngle checks rely on that, since a turning view would have moved on.
    inspector.freezeAction()->setChecked(true);
    QTest::keyClick(view_->form.get(), Qt::Key_F3);
    QVERIFY(inspector.shaderFog()->window()->isVisible());
    const QLabel* failure = inspector::TestAccess(inspector.shaderFog()->window()).failureLabel();
    // Without a twin there is nothing to compare, so this stops with the window's own failure
    // text, or with "no twin" if there is no label to read it from.
    QVERIFY2(inspector::TestAccess(inspector.shaderFog()).twin() != nullptr,
             failure != nullptr ? qPrintable(failure->text()) : "no twin");
}

void ShaderProofTest::cleanupTestCase() {
    view_.reset();
}

void ShaderProofTest::twinAgreesWithTheView_data() {
    QTest::addColumn<std::int32_t>("angle");
    QTest::addColumn<fog::FogState>("fog");
    const fog::TFogColor black{}, grey{0.5f, 0.5f, 0.5f, 0}, tinted{0.8f, 0.3f, 0.1f, 0};
    struct Case {
        const char* name;
        fog::FogState fog;
    };
    // The edges matter here: density 0 gives f = e^0 = 1, so no fog at all. With the end before
    // the start, (5 − z) / (5 − 12) is 0 at z = 5 and 1 at z = 12, so the near side is the fogged
    // one. With the start at the end the divisor is 0, and both sides must still draw the same.
    const std::array<Case, 9> fogs = {{
        {"exp density 0", Fog(GL_EXP, 0.0f, 0, 10, black)},
        {"exp density 0.35", Fog(GL_EXP, 0.35f, 0, 10, grey)},
        {"exp density 1", Fog(GL_EXP, 1.0f, 0, 10, tinted)},
        {"exp2 density 0", Fog(GL_EXP2, 0.0f, 0, 10, tinted)},
        {"exp2 density 0.35", Fog(GL_EXP2, 0.35f, 0, 10, black)},
        {"exp2 density 1", Fog(GL_EXP2, 1.0f, 0, 10, grey)},
        {"linear 0 to 10", Fog(GL_LINEAR, 0.35f, 0, 10, grey)},
        {"linear end before start", Fog(GL_LINEAR, 0.35f, 12, 5, tinted)},
        {"linear start at end", Fog(GL_LINEAR, 0.35f, 5, 5, black)},
    }};
    // Four angles times nine fogs make 36 rows; the angle is part of the name so that each row can
    // be told apart.
    for (const std::int32_t angle : {0, 37, 90, 271})
        for (const Case& c : fogs)
            QTest::addRow("%s at %d degrees", c.name, angle)
                << angle << c.fog;
}

void ShaderProofTest::twinAgreesWithTheView() {
    QFETCH(std::int32_t, angle);
    QFETCH(fog::FogState, fog);
    TMainForm& form = *view_->form;
    inspector::ShaderFog& shaderFog = *I::inspector(form).shaderFog();
    // The angle goes in before the fog, so the frame that the new fog brings about is already
    // drawn at it.
    I::angle(form) = angle;
    // The held cubes draw one frame for the change, and the twin draws it again.
    const int before = inspector::TestAccess(shaderFog).comparisons();
    // The count is taken before this call; taken after it, a comparison made during the call would
    // be missed and the wait below could run out.
    view_->SetFog(fog);
    // Waits for the counter and not for a good difference, because until a new comparison is made
    // largestDifference still holds the previous row's result.
    QVERIFY(RunLoopUntil(form,
                         [&] { return inspector::TestAccess(shaderFog).comparisons() > before; }));
    // Shows that the twin's frame belongs to this row's angle; an empty optional fails as well.
    QCOMPARE(inspector::TestAccess(inspector::TestAccess(shaderFog).twin()).keptAngle(),
             std::optional<std::int32_t>(angle));
    // The lower bound matters: CompareFrames answers -1 for frames of different sizes, and a
    // negative number must not pass for agreement.
    QVERIFY2(inspector::TestAccess(shaderFog).largestDifference() >= 0 &&
                 inspector::TestAccess(shaderFog).largestDifference() <= 1,
             qPrintable(QString::number(inspector::TestAccess(shaderFog).largestDifference())));
    QCOMPARE(inspector::TestAccess(shaderFog.window()).proofLabel()->text(),
             QStringLiteral("Abweichung zum klassischen Nebel: höchstens %1/255")
                 .arg(inspector::TestAccess(shaderFog).largestDifference()));
}

namespace {

// The largest difference of the next comparison after `change`.
int NextProof(TMainForm& form, const std::function<void()>& change) {
    inspector::ShaderFog& shaderFog = *I::inspector(form).shaderFog();
    const int before = inspector::TestAccess(shaderFog).comparisons();
    change();
    // Returns -2 if no comparison comes in time, apart from the -1 of CompareFrames, so a caller
    // that also tests for >= 0 tells a missing proof from a good one.
    if (!RunLoopUntil(form, [&] { return inspector::TestAccess(shaderFog).comparisons() > before; }))
        return -2;
    return inspector::TestAccess(shaderFog).largestDifference();
}

} // namespace

void ShaderProofTest::twinFollowsTheClassicSidesFurtherState_data() {
    QTest::addColumn<std::int32_t>("angle");
    QTest::addColumn<fog::FogState>("fog");
    QTest::addColumn<fog::FogExtras>("extras");
    const fog::TFogColor grey{0.5f, 0.5f, 0.5f, 0}, tinted{0.8f, 0.3f, 0.1f, 0};
    // The weak density keeps the distance visible: at distance 10, f = e^-(0.1 · 10)² = 0.368,
    // while 0.35 would leave e^-12.25, about 0.000005, and a wrong distance would drown in full
    // fog.
    const fog::FogState exp2 = Fog(GL_EXP2, 0.1f, 0, 10, grey);
    const fog::FogState exp = Fog(GL_EXP, 0.2f, 0, 10, tinted);
    const fog::FogState linear = Fog(GL_LINEAR, 0.35f, 0, 25, grey);
    fog::FogExtras radial;
    radial.distanceMode = fog::DistanceMode::EyeRadial;
    fog::FogExtras signedPlane;
    signedPlane.distanceMode = fog::DistanceMode::EyePlane;
    fog::FogExtras nicest;
    nicest.hint = fog::FogHint::Nicest;
    fog::FogExtras coord;
    coord.coordSource = fog::FogCoordSource::FogCoord;
    fog::FogExtras turned;
    turned.eyeTurnDegrees = 30.0f;
    fog::FogExtras stepped;
    stepped.eyeTurnDegrees = -45.0f;
    stepped.eyeForward = 3.0f;
    fog::FogExtras ownClear;
    ownClear.clearWithFogColor = false;
    ownClear.clearColor = {0.4f, 0.6f, 0.9f, 0.0f};
    // Starts as a copy of radial and so keeps its distance mode; allCoord below copies this in
    // turn and changes only the coordinate source.
    fog::FogExtras all = radial;
    all.hint = fog::FogHint::Fastest;
    all.eyeTurnDegrees = 30.0f;
    all.eyeForward = -2.0f;
    all.clearWithFogColor = false;
    fog::FogExtras allCoord = all;
    allCoord.coordSource = fog::FogCoordSource::FogCoord;
    // Eleven rows for each of three angles: the first nine set one aspect of the extras apart from
    // the defaults, the last two combine them.
    for (const std::int32_t angle : {0, 37, 200}) {
        QTest::addRow("GL_EYE_RADIAL_NV exp2 at %d", angle) << angle << exp2 << radial;
        QTest::addRow("GL_EYE_RADIAL_NV linear at %d", angle) << angle << linear << radial;
        QTest::addRow("GL_EYE_PLANE exp at %d", angle) << angle << exp << signedPlane;
        QTest::addRow("GL_NICEST exp at %d", angle) << angle << exp << nicest;
        QTest::addRow("GL_FOG_COORD linear at %d", angle) << angle << linear << coord;
        QTest::addRow("GL_FOG_COORD exp2 at %d", angle) << angle << exp2 << coord;
        QTest::addRow("Blickrichtung 30 exp2 at %d", angle) << angle << exp2 << turned;
        QTest::addRow("Blickrichtung -45 stepped linear at %d", angle) << angle << linear << stepped;
        QTest::addRow("own clear colour exp at %d", angle) << angle << exp << ownClear;
        QTest::addRow("radial, turned, own clear colour at %d", angle) << angle << exp2 << all;
        QTest::addRow("all and GL_FOG_COORD at %d", angle) << angle << linear << allCoord;
    }
}

void ShaderProofTest::twinFollowsTheClassicSidesFurtherState() {
    QFETCH(std::int32_t, angle);
    QFETCH(fog::FogState, fog);
    QFETCH(fog::FogExtras, extras);
    TMainForm& form = *view_->form;
    inspector::ShaderFog& shaderFog = *I::inspector(form).shaderFog();
    I::angle(form) = angle;
    // Set up before the extras change, because a failing QCOMPARE or QVERIFY2 returns from the
    // function at once and the next row would otherwise inherit them.
    const auto atDefaults =
        qScopeGuard([&] { I::commands(form).SetFogExtras(fog::kDefaultExtras); });
    view_->SetFog(fog);
    // NextProof takes its count after the fog is set, so a comparison made during SetFog cannot
    // stand in for the one with the extras.
    const int largest = NextProof(form, [&] { I::commands(form).SetFogExtras(extras); });
    QCOMPARE(inspector::TestAccess(inspector::TestAccess(shaderFog).twin()).keptAngle(),
             std::optional<std::int32_t>(angle));
    QVERIFY2(largest >= 0 && largest <= 1, qPrintable(QString::number(largest)));
    QCOMPARE(inspector::TestAccess(shaderFog.window()).proofLabel()->text(),
             QStringLiteral("Abweichung zum klassischen Nebel: höchstens %1/255").arg(largest));
    // The twin follows the classic side's distance as this driver takes it.
    if (extras.distanceMode == fog::DistanceMode::EyeRadial)
        QVERIFY(inspector::TestAccess(shaderFog.window()).distancePerVertexButton()->isChecked());
}

void ShaderProofTest::radialPerFragmentIsNotWhatThisDriverDraws() {
    // Mesa takes the radial distance at the corners: a twin that measures it per fragment
    // differs visibly on the side rows' faces, and the proof line says so.
    TMainForm& form = *view_->form;
    inspector::ShaderFog& shaderFog = *I::inspector(form).shaderFog();
    I::angle(form) = 37;
    const auto atDefaults =
        qScopeGuard([&] { I::commands(form).SetFogExtras(fog::kDefaultExtras); });
    // Corners at (3, 0, -4) and (-3, 0, -4) both have r = 5, so a distance carried over from them
    // is 5 in the middle too, where the true one is 4. In this fog that is f = e^-0.25 = 0.779
    // against e^-0.16 = 0.852, far more than one step.
    view_->SetFog(Fog(GL_EXP2, 0.1f, 0, 10, {0.5f, 0.5f, 0.5f, 0}));
    fog::FogExtras radial;
    radial.distanceMode = fog::DistanceMode::EyeRadial;
    QVERIFY(NextProof(form, [&] { I::commands(form).SetFogExtras(radial); }) <= 1);
    const inspector::ShaderFogWindowTestAccess window = inspector::TestAccess(shaderFog.window());
    // Only the twin's setting changes here; fog, extras and angle stay, so a new difference comes
    // from where the distance is measured.
    const int perFragment = NextProof(form, [&] { window.perFragmentButton()->click(); });
    // The reverse of the other tests: the difference must exceed one step. A driver that measured
    // the radial distance per fragment would fail here, and so does the -2 of a wait that ran out.
    QVERIFY2(perFragment > 1, qPrintable(QString::number(perFragment)));
    // The guard restores only the extras, so the twin's choice of distance is put back by hand.
    window.distancePerVertexButton()->click();
}

// The Q_OBJECT class stands in a .cpp file, so moc's output is included below; QTest finds the
// slots through it.
BRUMALIS_TEST_MAIN(ShaderProofTest)
#include "shader_proof_test.moc"
