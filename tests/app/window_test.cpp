// The main window as laid out: where it opens, what it shows before and after its view
// opens, and that resizing it moves nothing.

#include "inspector.h"
#include "recording_surface.h"
#include "test_main.h"
#include "text/decimal_text.h"

#include <GL/gl.h>
#include <QFontInfo>
#include <QTest>
#include <array>

using I = TMainFormInspector;

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void creatingTheWindowForcesTheDecimalComma();
    void windowOpensAsLaidOut();
    void resizingMovesNothing();
};

void WindowTest::creatingTheWindowForcesTheDecimalComma() {
    // This test runs in the C locale, whose decimal point is '.'.
    QCOMPARE(DecimalSeparator(), '.');
    RecordingSurface surface;
    TMainForm form(surface);
    QCOMPARE(DecimalSeparator(), ',');
    QVERIFY(!I::glReady(form));
    QCOMPARE(form.lbFogDensity->text(), QStringLiteral("0,35"));
    form.edFogStart->setText(QStringLiteral("2,5"));
    QCOMPARE(I::fog(form).fogStart, 2.5f);
    QCOMPARE(form.udFogStart->position(), 25);
}

void WindowTest::windowOpensAsLaidOut() {
    RecordingSurface surface;
    TMainForm form(surface);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.windowTitle().startsWith(QStringLiteral("Brumalis by ")));
    QVERIFY(form.windowTitle().endsWith(QStringLiteral("]")));
    // No window manager on the test display, so no frame: the client area is at the place.
    QCOMPARE(form.geometry(), QRect(226, 166, 670, 452));
    QCOMPARE(QFontInfo(form.font()).pixelSize(), 13);

    QCOMPARE(form.Screen->geometry(), QRect(8, 8, 440, 440));
    QCOMPARE(form.Screen->color(), QColor(Qt::black));
    QCOMPARE(form.Screen->captionColor(), QColor(0, 249, 143));
    QCOMPARE(QFontInfo(form.Screen->font()).pixelSize(), 11);
    QVERIFY(!QFontInfo(form.Screen->font()).bold());
    QCOMPARE(form.Screen->caption(), QStringLiteral("OpenGL is ready to render!"));
}

void WindowTest::resizingMovesNothing() {
    RecordingSurface surface;
    TMainForm form(surface);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(I::glReady(form));

    QList<QWidget*> children = form.findChildren<QWidget*>();
    QList<QRect> laidOut;
    for (const QWidget* child : children)
        laidOut.append(child->geometry());
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());

    for (const QSize size : {QSize(900, 700), QSize(300, 200), QSize(670, 452)}) {
        form.resize(size);
        QTRY_COMPARE(form.size(), size);
        QCoreApplication::processEvents();
        for (qsizetype i = 0; i < children.size(); ++i)
            QCOMPARE(children[i]->geometry(), laidOut[i]);
        std::array<GLint, 4> now{};
        glGetIntegerv(GL_VIEWPORT, now.data());
        QCOMPARE(now, viewport);
        I::DrawScene(form);
    }
}

BRUMALIS_TEST_MAIN(WindowTest)
#include "window_test.moc"
