// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop that asks for high contrast gets its own colours in the main window and its boxes;
// any other scheme, dark or light, leaves the classic palette and the navy captions.

#include "display_server.h"
#include "modal_answerer.h"
#include "platform/controls/classic_palette.h"
#include "platform/application/error_box.h"
#include "test_main.h"
#include "test_view.h"

#include <QMessageBox>
#include <QTest>

namespace {

// The captions' colour outside high contrast. captionsReadInTheSchemesInk() looks for it under an
// ordinary scheme and demands its absence under a high contrast one.
const QColor kInk(0x00, 0x40, 0x80);

// The data rows fill this by position, each background followed by the text drawn on it, so the
// order of the fields must not change.
struct Scheme {
    QColor window, windowText, base, text, button, buttonText, highlight, highlightedText;
};

QPalette PaletteOf(const Scheme& s) {
    QPalette palette;
    palette.setColor(QPalette::Window, s.window);
    palette.setColor(QPalette::WindowText, s.windowText);
    palette.setColor(QPalette::Base, s.base);
    palette.setColor(QPalette::Text, s.text);
    palette.setColor(QPalette::Button, s.button);
    palette.setColor(QPalette::ButtonText, s.buttonText);
    palette.setColor(QPalette::Highlight, s.highlight);
    palette.setColor(QPalette::HighlightedText, s.highlightedText);
    return palette;
}

// The scheme's face and ink as its file gives them; empty for a scheme that is not high contrast.
QString ExpectedFace() {
    return qEnvironmentVariable("EXPECT_FACE");
}

QString ExpectedInk() {
    return qEnvironmentVariable("EXPECT_INK");
}

// The face alone decides. EXPECT_INK has to be set along with it, or Ink() gives an empty string
// that no colour name equals.
bool Expected() {
    return !ExpectedFace().isEmpty();
}

// Compared as text with QColor::name(), which writes lower case: EXPECT_FACE must read #ffff00, as
// #FFFF00 would not match.
QString Face() {
    return Expected() ? ExpectedFace() : platform::ClassicPalette().color(QPalette::Window).name();
}

QString Ink() {
    return Expected() ? ExpectedInk()
                      : platform::ClassicPalette().color(QPalette::WindowText).name();
}

// The match is exact, so smoothed edges of letters, blended with the background, do not count; a
// single pixel of pure ink is enough.
bool Shows(const QImage& image, const QColor& color) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

} // namespace

class HighContrastTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { view_.reset(); }
    void tellsHighContrastFromOrdinarySchemes_data();
    void tellsHighContrastFromOrdinarySchemes();
    void windowWearsTheSchemeItAskedFor();
    void captionsReadInTheSchemesInk_data();
    void captionsReadInTheSchemesInk();
    void errorBoxWearsItToo();

private:
    // Built once in initTestCase() and shared by the tests that look at the window. When that
    // function fails, Qt Test runs none of the others, so they use the pointer unchecked.
    std::unique_ptr<TestView> view_;
};

void HighContrastTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY(view_->Show());
}

void HighContrastTest::tellsHighContrastFromOrdinarySchemes_data() {
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("highContrast");
    const QColor black(0, 0, 0), white(255, 255, 255);
    QTest::newRow("Qt's light default: mid-blue selection")
        << PaletteOf({"#efefef", black, white, black, "#efefef", black, "#308cc6", white}) << false;
    QTest::newRow("Adwaita dark") << PaletteOf({"#323232", "#f0f0f0", "#242424", "#f0f0f0",
                                                "#323232", "#f0f0f0", "#308cc6", "#f0f0f0"})
                                  << false;
    // Each text here passes 7:1 on its background: white on #15539e is about 7.6:1 and on #323232
    // about 12.8:1. The answer must still be no, so a plain 7:1 limit on contrast cannot tell the
    // schemes apart.
    QTest::newRow("Adwaita dark as Qt 6.8 reads it: selection passes 7:1")
        << PaletteOf({"#323232", white, "#2d2d2d", white, "#323232", white, "#15539e", white})
        << false;
    QTest::newRow("qt6ct darker") << PaletteOf({"#222020", white, "#3d3d3d", white, "#424245",
                                                white, "#12608a", "#f9f9f9"})
                                  << false;
    QTest::newRow("black high contrast")
        << PaletteOf({black, white, black, white, black, white, "#ffff00", black}) << true;
    // The selection, white on #600060, reaches only about 12.6:1 where the other pairs have 21:1,
    // and the scheme must still count.
    QTest::newRow("white high contrast")
        << PaletteOf({white, black, white, black, white, black, "#600060", white}) << true;
    // Differs from the black scheme above only in its selection, white on #808080 at about 4:1.
    // One weak pair is enough for a no.
    QTest::newRow("high contrast but a grey selection")
        << PaletteOf({black, white, black, white, black, white, "#808080", white}) << false;
    // The same for the buttons: white on #606060 is about 6.3:1, while the window, base and
    // selection stay strong.
    QTest::newRow("high contrast but grey buttons")
        << PaletteOf({black, white, black, white, "#606060", white, "#ffff00", black}) << false;
}

void HighContrastTest::tellsHighContrastFromOrdinarySchemes() {
    QFETCH(QPalette, desktop);
    QFETCH(bool, highContrast);
    QCOMPARE(platform::AsksForHighContrast(desktop), highContrast);
}

void HighContrastTest::windowWearsTheSchemeItAskedFor() {
    const QImage shown = view_->form->grab().toImage();
    // Samples one pixel close to the lower left corner, which has to be bare window background for
    // the comparison to hold.
    QCOMPARE(shown.pixelColor(2, shown.height() - 2).name(), Face());
    // Asks a child control for its palette, so the scheme's ink must have reached the controls and
    // not just the form.
    QCOMPARE(view_->form->RangeBox->palette().color(QPalette::WindowText).name(), Ink());
}

void HighContrastTest::captionsReadInTheSchemesInk_data() {
    QTest::addColumn<QString>("name");
    // Each name is both the row's title and the object name that findChild() looks up, so renaming
    // a label in the form means changing it here too.
    for (const char* name :
         {"lblModeCmd", "lblRangeCmd1", "lblRangeCmd2", "lblColorCmd", "lblDensityCmd"})
        QTest::newRow(name) << name;
}

void HighContrastTest::captionsReadInTheSchemesInk() {
    QFETCH(QString, name);
    TMainForm& form = *view_->form;
    const auto* label = form.findChild<QWidget*>(name);
    QVERIFY(label != nullptr);
    // Draws the form but keeps only the label's rectangle, moved into the form's coordinates;
    // otherwise another caption's ink could satisfy the search.
    const QImage shown = form.grab(QRect(label->mapTo(&form, QPoint()), label->size())).toImage();
    const QColor ink = Expected() ? QColor(ExpectedInk()) : kInk;
    QVERIFY2(Shows(shown, ink), qPrintable(QStringLiteral("no pixel in ") + ink.name()));
    // Finding the scheme's ink does not rule out navy beside it, so its absence is checked
    // separately.
    if (Expected())
        QVERIFY2(!Shows(shown, kInk), "a caption still in the fixed navy");
}

void HighContrastTest::errorBoxWearsItToo() {
    QColor face;
    // Set up before the box is shown, because the box must be grabbed and accepted while it is
    // open. A dialog of another kind is turned down and leaves the face unset.
    ModalAnswerer answerer([&](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (box == nullptr)
            return false;
        face = box->grab().toImage().pixelColor(1, 1);
        box->accept();
        return true;
    });
    platform::ShowErrorBox(QStringLiteral("brumalis"), QStringLiteral("Test."));
    // Checked before the colour: an unset QColor is named #000000, which would pass for the face
    // of a black scheme if no box had been answered.
    QCOMPARE(answerer.answered, 1);
    QCOMPARE(face.name(), Face());
}

BRUMALIS_TEST_MAIN(HighContrastTest)
#include "high_contrast_test.moc"
