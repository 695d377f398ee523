// SPDX-License-Identifier: GPL-3.0-or-later
// The shader fog's proof: with the cubes held still, the twin's frame and the view's frame of
// the same angle differ by at most one step of 1/255 in each mode and at each angle, for the
// shaders as generated; the window says so in its proof line.

#include "inspector/shader_fog.h"
#include "inspector/shader_fog_window.h"
#include "run_loop.h"
#include "test_main.h"
#include "test_view.h"

#include <QAction>
#include <QLabel>
#include <QTest>

using I = TMainFormTestAccess;

Q_DECLARE_METATYPE(fog::FogState)

namespace {

fog::FogState Fog(std::int32_t mode, float density, float start, float end, fog::TFogColor c) {
    return {mode, density, start, end, c};
}

} // namespace

class ShaderProofTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void twinAgreesWithTheView_data();
    void twinAgreesWithTheView();

private:
    std::unique_ptr<TestView> view_;
};

void ShaderProofTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY(view_->Open());
    const inspector::InspectorTestAccess inspector = I::inspector(*view_->form);
    inspector.freezeAction()->setChecked(true);
    QTest::keyClick(view_->form.get(), Qt::Key_F3);
    QVERIFY(inspector.shaderFog()->window()->isVisible());
    const QLabel* failure = inspector::TestAccess(inspector.shaderFog()->window()).failureLabel();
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
    I::angle(form) = angle;
    // The held cubes draw one frame for the change, and the twin draws it again.
    const int before = inspector::TestAccess(shaderFog).comparisons();
    view_->SetFog(fog);
    QVERIFY(RunLoopUntil(form,
                         [&] { return inspector::TestAccess(shaderFog).comparisons() > before; }));
    QCOMPARE(inspector::TestAccess(inspector::TestAccess(shaderFog).twin()).keptAngle(),
             std::optional<std::int32_t>(angle));
    QVERIFY2(inspector::TestAccess(shaderFog).largestDifference() >= 0 &&
                 inspector::TestAccess(shaderFog).largestDifference() <= 1,
             qPrintable(QString::number(inspector::TestAccess(shaderFog).largestDifference())));
    QCOMPARE(inspector::TestAccess(shaderFog.window()).proofLabel()->text(),
             QStringLiteral("Abweichung zum klassischen Nebel: höchstens %1/255")
                 .arg(inspector::TestAccess(shaderFog).largestDifference()));
}

BRUMALIS_TEST_MAIN(ShaderProofTest)
#include "shader_proof_test.moc"
