// SPDX-License-Identifier: GPL-3.0-or-later
// How the error box words itself, and which colour a system colour reference stands for.

#include "platform/controls/color_value.h"
#include "platform/application/error_text.h"
#include "platform/controls/system_colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

// Checks the wording of an error box title and message, and the turning of a colour reference into
// a plain colour value. Each slot ending in _data fills a table, and Qt Test then runs the slot of
// the same name once for each row, fetching the columns by name. Texts travel as QString so that a
// failure can print them, and are turned into UTF-8 std::string for the call and back for the
// comparison.
class ErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    void titleIsTheExecutableName_data();
    void titleIsTheExecutableName();
    void fullStopIsAddedAboveTheDot_data();
    void fullStopIsAddedAboveTheDot();
    void systemColorsFollowThePalette_data();
    void systemColorsFollowThePalette();
};

// Together the rows fix the rule: the directory goes, then the last extension, the first letter
// stays as it is and the rest becomes lower case. "/opt/BRUMALIS.EXE" gives "BRUMALIS.EXE", then
// "BRUMALIS", then "Brumalis".
void ErrorTextTest::titleIsTheExecutableName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed") << "/usr/bin/brumalis"
                               << "brumalis";
    QTest::newRow("first letter kept, rest lower") << "/opt/BRUMALIS.EXE"
                                                   << "Brumalis";
    QTest::newRow("only the last extension goes") << "run/my.fog.demo"
                                                  << "my.fog";
    // A search for the last dot over the whole path would cut this one down to "/home/a".
    QTest::newRow("dot in a directory only") << "/home/a.b/brumalis"
                                             << "brumalis";
    QTest::newRow("bare name") << "FogDemo"
                               << "Fogdemo";
    // "Ä" is two bytes in UTF-8; changing the case of either would break the character.
    QTest::newRow("non-ASCII bytes untouched")
        << QString::fromUtf8("/x/Ärger.bin") << QString::fromUtf8("Ärger");
}

void ErrorTextTest::titleIsTheExecutableName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(QString::fromStdString(platform::ApplicationTitle(path.toStdString())), title);
}

// The last character decides by its code: above the dot (0x2E) a full stop is added, at or below
// it the message stays. The slash (0x2F) and the hyphen (0x2D) are the neighbours on either side.
void ErrorTextTest::fullStopIsAddedAboveTheDot_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digit") << "ChoosePixelFormat failed 0"
                           << "ChoosePixelFormat failed 0.";
    QTest::newRow("letter") << "boom"
                            << "boom.";
    QTest::newRow("slash sorts above the dot") << "a/"
                                               << "a/.";
    QTest::newRow("already a full stop") << "done."
                                         << "done.";
    QTest::newRow("trailing space sorts below") << "failed "
                                                << "failed ";
    QTest::newRow("comma sorts below") << "a,"
                                       << "a,";
    QTest::newRow("exclamation mark sorts below") << "stop!"
                                                  << "stop!";
    QTest::newRow("hyphen sorts below") << "a-"
                                        << "a-";
    QTest::newRow("empty stays empty") << ""
                                       << "";
    // The last byte here is 0x84, negative where char is signed, yet it has to count as above the
    // dot.
    QTest::newRow("non-ASCII letter") << QString::fromUtf8("Ä") << QString::fromUtf8("Ä.");
}

void ErrorTextTest::fullStopIsAddedAboveTheDot() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(platform::MessageWithFullStop(message.toStdString())), shown);
}

void ErrorTextTest::systemColorsFollowThePalette_data() {
    QTest::addColumn<platform::TColor>("color");
    QTest::addColumn<QColor>("expected");
    const QPalette palette = QGuiApplication::palette();
    // Read from the low byte up: 0x20 is red, 0x40 green and 0x80 blue.
    QTest::newRow("plain value, red in the low byte")
        << platform::TColor{0x00804020} << QColor(0x20, 0x40, 0x80);
    QTest::newRow("high byte of a plain value ignored")
        << platform::TColor{0x7F0000FF} << QColor(0xFF, 0, 0);
    // The face a dialog wears, as the main window does.
    QTest::newRow("button face") << platform::clBtnFace << palette.color(QPalette::Window);
    QTest::newRow("window text") << platform::TColor{platform::kSystemColorFlag | 8}
                                 << palette.color(QPalette::Text);
    QTest::newRow("highlight") << platform::TColor{platform::kSystemColorFlag | 13}
                               << palette.color(QPalette::Highlight);
    QTest::newRow("unused index is black")
        << platform::TColor{platform::kSystemColorFlag | 25} << QColor(Qt::black);
    QTest::newRow("unknown index is black")
        << platform::TColor{platform::kSystemColorFlag | 200} << QColor(Qt::black);
}

void ErrorTextTest::systemColorsFollowThePalette() {
    QFETCH(platform::TColor, color);
    QFETCH(QColor, expected);
    // The expected QColor is brought into the same form as the resolved value, so the comparison
    // is between plain numbers.
    QCOMPARE(platform::ResolveColor(color), platform::ColorValueOf(expected));
}

QTEST_MAIN(ErrorTextTest)
#include "error_text_test.moc"
