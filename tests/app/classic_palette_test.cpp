// SPDX-License-Identifier: GPL-3.0-or-later
// The main window, its error box and its colour chooser in the light classic palette on a
// desktop whose own scheme is dark: the navy command captions stay on the light button face.

#include "display_server.h"
#include "modal_answerer.h"
#include "platform/controls/classic_palette.h"
#include "platform/application/error_box.h"
#include "test_main.h"
#include "test_view.h"

#include <QColorDialog>
#include <QTest>
#include <QWindow>
#include <cmath>

namespace {

const QColor kInk(0x00, 0x40, 0x80);

// Relative luminance and contrast ratio as accessibility guidelines measure them.
double Luminance(const QColor& color) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Face() {
    return platform::ClassicPalette().color(QPalette::Active, QPalette::Window);
}

QString Name(const QColor& color) {
    return color.name();
}

} // namespace

class ClassicPaletteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { view_.reset(); }
    void windowWearsTheClassicPalette_data();
    void windowWearsTheClassicPalette();
    void commandCaptionsReadOnTheButtonFace_data();
    void commandCaptionsReadOnTheButtonFace();
    void errorBoxWearsItToo();
    void colorChooserWearsItToo();
    // Last: it takes the program's palette away to look at the desktop's own.
    void theDesktopsOwnSchemeIsDarkHere();

private:
    std::unique_ptr<TestView> view_;
};

void ClassicPaletteTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY(view_->Show());
}

void ClassicPaletteTest::windowWearsTheClassicPalette_data() {
    QTest::addColumn<int>("role");
    QTest::newRow("window") << int(QPalette::Window);
    QTest::newRow("window text") << int(QPalette::WindowText);
    QTest::newRow("button") << int(QPalette::Button);
    QTest::newRow("button text") << int(QPalette::ButtonText);
    QTest::newRow("base") << int(QPalette::Base);
    QTest::newRow("text") << int(QPalette::Text);
}

void ClassicPaletteTest::windowWearsTheClassicPalette() {
    QFETCH(int, role);
    const auto r = static_cast<QPalette::ColorRole>(role);
    const QPalette classic = platform::ClassicPalette();
    QCOMPARE(Name(view_->form->palette().color(r)), Name(classic.color(r)));
    QCOMPARE(Name(view_->form->RangeBox->palette().color(r)), Name(classic.color(r)));
    QCOMPARE(Name(view_->form->btnColor->palette().color(r)), Name(classic.color(r)));
}

void ClassicPaletteTest::commandCaptionsReadOnTheButtonFace_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"lblModeCmd", "lblRangeCmd1", "lblRangeCmd2", "lblColorCmd", "lblDensityCmd"})
        QTest::newRow(name) << name;
}

void ClassicPaletteTest::commandCaptionsReadOnTheButtonFace() {
    QFETCH(QString, name);
    TMainForm& form = *view_->form;
    const auto* label = form.findChild<QWidget*>(name);
    QVERIFY(label != nullptr);
    // What the window shows there, the face behind the caption included.
    const QImage shown = form.grab(QRect(label->mapTo(&form, QPoint()), label->size())).toImage();
    const QColor behind = shown.pixelColor(shown.width() - 1, shown.height() - 1);
    // The face itself; a style the user chose may shade a group's inside a little (Fusion
    // does by two steps), not more.
    const QColor face = Face();
    QVERIFY2(std::abs(behind.red() - face.red()) <= 4 &&
                 std::abs(behind.green() - face.green()) <= 4 &&
                 std::abs(behind.blue() - face.blue()) <= 4,
             qPrintable(Name(behind) + QStringLiteral(" behind the caption, not ") + Name(face)));
    bool inked = false;
    for (int y = 0; y < shown.height() && !inked; ++y)
        for (int x = 0; x < shown.width() && !inked; ++x)
            inked = shown.pixelColor(x, y) == kInk;
    QVERIFY2(inked, "no pixel in the command colour");
    QVERIFY2(
        Contrast(kInk, behind) >= 4.5,
        qPrintable(
            QStringLiteral("contrast %1 on %2").arg(Contrast(kInk, behind)).arg(Name(behind))));
}

void ClassicPaletteTest::errorBoxWearsItToo() {
    QColor face, text;
    ModalAnswerer answerer([&](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (box == nullptr)
            return false;
        face = box->grab().toImage().pixelColor(1, 1);
        text = box->palette().color(QPalette::WindowText);
        box->accept();
        return true;
    });
    platform::ShowErrorBox(QStringLiteral("brumalis"), QStringLiteral("Test."));
    QCOMPARE(answerer.answered, 1);
    QCOMPARE(Name(face), Name(Face()));
    QCOMPARE(Name(text), Name(platform::ClassicPalette().color(QPalette::WindowText)));
}

void ClassicPaletteTest::colorChooserWearsItToo() {
    QColor face;
    bool onScreen = false;
    ModalAnswerer answerer([&](QWidget& dialog) {
        auto* chooser = qobject_cast<QColorDialog*>(&dialog);
        if (chooser == nullptr)
            return false;
        // The desktop's own chooser would stand in for it, wearing the desktop's scheme, while
        // Qt's stays off the screen.
        onScreen = !chooser->testAttribute(Qt::WA_DontShowOnScreen);
        if (onScreen && !chooser->windowHandle()->isExposed())
            return false;
        if (onScreen)
            face = GrabFromDisplay(chooser->winId()).pixelColor(1, 1);
        chooser->reject();
        return true;
    });
    QTest::mouseClick(view_->form->btnColor, Qt::LeftButton);
    QCOMPARE(answerer.answered, 1);
    QVERIFY2(onScreen, "the desktop's chooser came instead of the program's");
    QCOMPARE(Name(face), Name(Face()));
}

void ClassicPaletteTest::theDesktopsOwnSchemeIsDarkHere() {
    // Without a palette of the program's own, Qt's is the desktop's.
    QApplication::setPalette(QPalette());
    const QColor desktop = QApplication::palette().color(QPalette::Window);
    QApplication::setPalette(platform::ClassicPalette());
    QVERIFY2(desktop.lightnessF() < 0.4, qPrintable(Name(desktop)));
}

BRUMALIS_TEST_MAIN(ClassicPaletteTest)
#include "classic_palette_test.moc"
