// SPDX-License-Identifier: GPL-3.0-or-later
// The colour group worked as a user works it: the button opens the colour chooser, a colour is
// picked and confirmed or cancelled, and the swatch, the fog colour, OpenGL and the next
// frame's background are checked.

#include "display_input.h"
#include "fog_panel_fixture.h"
#include "test_main.h"

#include <QApplication>
#include <QColorDialog>
#include <QTest>

class FogColorTest : public FogPanelTestBase {
    Q_OBJECT

private slots:
    void confirmedColorFogsAndClearsTheView_data();
    void confirmedColorFogsAndClearsTheView();
    void cancelledColorChangesNothing();
    void focusedButtonTakesEnterAsItTakesSpace_data();
    void focusedButtonTakesEnterAsItTakesSpace();
};

void FogColorTest::confirmedColorFogsAndClearsTheView_data() {
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<Rgba>("fogColor");

    QTest::newRow("white") << QColor(Qt::white) << Rgba{1, 1, 1, 0};
    QTest::newRow("each channel its own")
        << QColor(0x33, 0x80, 0xCC) << Rgba{0.2f, static_cast<float>(0x80 / 255.0), 0.8f, 0};
    QTest::newRow("black again") << QColor(Qt::black) << Rgba{0, 0, 0, 0};
}

void FogColorTest::confirmedColorFogsAndClearsTheView() {
    QFETCH(QColor, chosen);
    QFETCH(Rgba, fogColor);

    // Two background pixels: the centre, between the rows, and a corner.
    const QPoint centre(220, 220);
    const QPoint corner(3, 3);
    QCOMPARE(testView().PixelOfNextFrame(centre), QColor(Qt::black));

    QCOMPARE(ConfirmColor(form(), chosen), QColor(Qt::black));

    COMPARE_CONTROL_FIELD_GL(form().pnlColor->color(), chosen, Components(fog().fogColor),
                             GlFogColor(), fogColor);
    QCOMPARE(form().ColorDialog->color(), chosen);
    QCOMPARE(fogApplies, 1);

    QCOMPARE(testView().PixelOfNextFrame(centre), chosen);
    QCOMPARE(testView().PixelOfNextFrame(corner), chosen);
}

void FogColorTest::cancelledColorChangesNothing() {
    const QColor kept(0x40, 0xA0, 0x10);
    const Rgba keptFog{static_cast<float>(0x40 / 255.0), static_cast<float>(0xA0 / 255.0),
                       static_cast<float>(0x10 / 255.0), 0};

    QCOMPARE(CancelColor(form(), Qt::white), QColor(Qt::black));
    COMPARE_CONTROL_FIELD_GL(form().pnlColor->color(), QColor(Qt::black),
                             Components(fog().fogColor), GlFogColor(), (Rgba{0, 0, 0, 0}));
    QCOMPARE(form().ColorDialog->color(), QColor(Qt::black));

    ConfirmColor(form(), kept);
    QCOMPARE(GlFogColor(), keptFog);

    fogApplies = 0;
    QCOMPARE(CancelColor(form(), Qt::white), kept);
    COMPARE_CONTROL_FIELD_GL(form().pnlColor->color(), kept, Components(fog().fogColor),
                             GlFogColor(), keptFog);
    QCOMPARE(form().ColorDialog->color(), kept);
    // The unchanged colour is applied once more.
    QCOMPARE(fogApplies, 1);
    QCOMPARE(testView().PixelOfNextFrame(QPoint(220, 220)), kept);

    // What was tried and cancelled is not what the chooser opens with next time.
    QCOMPARE(CancelColor(form(), Qt::blue), kept);
}

void FogColorTest::focusedButtonTakesEnterAsItTakesSpace_data() {
    QTest::addColumn<unsigned long>("keysym");
    // X keysyms: the space bar, the main Enter key and the keypad's.
    QTest::newRow("Space") << 0x20UL;
    QTest::newRow("Enter") << 0xff0dUL;
    QTest::newRow("keypad Enter") << 0xff8dUL;
}

void FogColorTest::focusedButtonTakesEnterAsItTakesSpace() {
    QFETCH(unsigned long, keysym);

    const QColor chosen(0x33, 0x80, 0xCC);
    ModalAnswerer answerer([&](QWidget& dialog) {
        auto* chooser = qobject_cast<QColorDialog*>(&dialog);
        if (chooser == nullptr)
            return false;
        chooser->setCurrentColor(chosen);
        chooser->accept();
        return true;
    });
    form().btnColor->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), form().btnColor);

    // From the X server, as a keyboard types it.
    PressKeyOnDisplay(keysym);
    QTRY_COMPARE(answerer.answered, 1);
    QCOMPARE(form().pnlColor->color(), chosen);
    QCOMPARE(fogApplies, 1);
}

BRUMALIS_TEST_MAIN(FogColorTest)
#include "fog_colour_test.moc"
