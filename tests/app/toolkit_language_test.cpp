// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts follow the system's language while the program's own stay German. The test
// runs once in a German locale and once in C; the colour chooser's words are expected from
// the environment (EXPECTED_CHOOSER_TITLE, EXPECTED_CANCEL).

#include "modal_answerer.h"
#include "test_main.h"
#include "test_view.h"

#include <QColorDialog>
#include <QPushButton>
#include <QSpinBox>

class ToolkitLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void colorChooserSpeaksTheSystemLanguage();
    void ownTextsStayGerman();
    void aScreenReaderIsToldTheProgramSpeaksGerman();
};

void ToolkitLanguageTest::colorChooserSpeaksTheSystemLanguage() {
    TestView v;
    QVERIFY(v.Show());

    QString title;
    QStringList buttons;
    QStringList numberLocales;
    ModalAnswerer answerer([&](QWidget& window) {
        auto* dialog = qobject_cast<QColorDialog*>(&window);
        if (dialog == nullptr)
            return false;
        title = dialog->windowTitle();
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            buttons << button->text();
        for (const QSpinBox* spinner : dialog->findChildren<QSpinBox*>())
            numberLocales << spinner->locale().name();
        dialog->reject();
        return true;
    });
    QTest::mouseClick(v.form->btnColor, Qt::LeftButton);
    QCOMPARE(answerer.answered, 1);

    QCOMPARE(title, qEnvironmentVariable("EXPECTED_CHOOSER_TITLE"));
    QVERIFY2(buttons.contains(qEnvironmentVariable("EXPECTED_CANCEL")),
             qPrintable(buttons.join(QStringLiteral(", "))));
    QVERIFY2(buttons.contains(QStringLiteral("OK")),
             qPrintable(buttons.join(QStringLiteral(", "))));
    // Its numbers written as the system writes them, whatever language the program reports.
    QVERIFY(!numberLocales.isEmpty());
    numberLocales.removeDuplicates();
    QCOMPARE(numberLocales, QStringList{QLocale::system().name()});
}

// The accessibility bus answers a screen reader's question for the program's language with
// Qt's default locale: German, as the program's texts are, in any system locale.
void ToolkitLanguageTest::aScreenReaderIsToldTheProgramSpeaksGerman() {
    QCOMPARE(QLocale().language(), QLocale::German);
    QCOMPARE(QLocale().name(), QStringLiteral("de_DE"));
}

void ToolkitLanguageTest::ownTextsStayGerman() {
    TestView v;
    TMainForm& form = *v.form;
    QCOMPARE(form.windowTitle(),
             QStringLiteral("Brumalis by the Brumalis developers [brumalis.example.org]"));
    QCOMPARE(form.ModeBox->title(), QStringLiteral("Modus"));
    QCOMPARE(form.RangeBox->title(), QStringLiteral("Range"));
    QCOMPARE(form.ColorBox->title(), QStringLiteral("Farbe"));
    QCOMPARE(form.DensityBox->title(), QStringLiteral("Dichte"));
    QCOMPARE(form.Label1->text(), QStringLiteral("Start"));
    QCOMPARE(form.Label2->text(), QStringLiteral("Ende"));
    QCOMPARE(form.btnColor->text(), QStringLiteral("\u00c4ndern"));
    // The decimal comma belongs to the German texts, so it must show in the C run too.
    QCOMPARE(form.lbFogDensity->text(), QStringLiteral("0,35"));
    QCOMPARE(form.layoutDirection(), Qt::LeftToRight);
}

BRUMALIS_TEST_MAIN(ToolkitLanguageTest)
#include "toolkit_language_test.moc"
