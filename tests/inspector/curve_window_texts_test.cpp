// SPDX-License-Identifier: GPL-3.0-or-later
// The curve window at its smallest in either layout, with each text it can show: its size
// stays what it was laid out at, and the chart cuts neither its title nor the legend's names
// short.

#include "inspector/fog_curve_window.h"
#include "inspector/input_note.h"
#include "test_main.h"
#include "text/decimal_text.h"
#include "fog/fog_values.h"

#include <GL/gl.h>
#include <QAction>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTest>
#include <QLayout>
#include <QLegend>
#include <functional>

namespace {

using inspector::Arrangement;
using inspector::FogCurveWindow;

// The title and the legend's names that the chart writes shortened, where one is too long for
// its room. (The title is the chart's own text item; the legend's are the legend's.)
QStringList CutTexts(QChart* chart) {
    QStringList cut;
    for (QGraphicsItem* item : chart->scene()->items()) {
        const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible() ||
            !(item->parentItem() == chart || chart->legend()->isAncestorOf(item)))
            continue;
        if (text->toPlainText().endsWith(QStringLiteral("...")))
            cut << text->toPlainText();
    }
    return cut;
}

fog::ProbeSample OnACube() {
    fog::ProbeSample sample;
    sample.eyeDistance = 33.0;
    sample.f = 0.002;
    sample.hit = fog::FaceHit{13, 2, 33.0};
    const fog::FogState fog{GL_EXP, 0.2f, 0, 10, {0.5f, 0.5f, 0.5f}};
    sample.blend = fog::BlendAt(fog, sample.hit);
    sample.read = {128, 127, 128};
    sample.predicted = fog::PredictedColor(fog, sample.hit);
    return sample;
}

struct Change {
    const char* name;
    std::function<void(FogCurveWindow&)> make;
};

const Change kChanges[] = {
    {"thin fog that leaves everything visible",
     [](FogCurveWindow& w) { w.ShowFog({GL_EXP, 0.01f, 0.0f, 10.0f, {}}); }},
    {"fog that hides the near surfaces",
     [](FogCurveWindow& w) { w.ShowFog({GL_LINEAR, 0.35f, 12.0f, 5.0f, {}}); }},
    {"start equal to end",
     [](FogCurveWindow& w) { w.ShowFog({GL_LINEAR, 0.35f, 12.5f, 12.5f, {}}); }},
    {"exp2 with a long density",
     [](FogCurveWindow& w) { w.ShowFog({GL_EXP2, 0.123456f, 0.0f, 10.0f, {}}); }},
    {"no number in either distance",
     [](FogCurveWindow& w) {
         w.ShowInputNote(inspector::InputNote(QStringLiteral("Start"), QStringLiteral("3.5"), 3) +
                         QLatin1Char('\n') +
                         inspector::InputNote(QStringLiteral("Ende"), QStringLiteral("10.5"), 10));
     }},
    {"the probe on a far cube", [](FogCurveWindow& w) { w.ShowProbe(OnACube()); }},
    {"the probe gone again", [](FogCurveWindow& w) { w.ShowProbe(std::nullopt); }},
};

} // namespace

class CurveWindowTextsTest : public QObject {
    Q_OBJECT

private slots:
    // Numbers as the program writes them, with the decimal comma.
    void initTestCase() { text::SetDecimalSeparator(','); }
    void keepsItsSizeAndCutsNoText_data();
    void keepsItsSizeAndCutsNoText();
};

void CurveWindowTextsTest::keepsItsSizeAndCutsNoText_data() {
    QTest::addColumn<int>("arrangement");
    for (const Arrangement arrangement :
         {Arrangement::ChartBesideTable, Arrangement::ChartAboveTable})
        QTest::addRow("%s", arrangement == Arrangement::ChartBesideTable ? "beside" : "above")
            << static_cast<int>(arrangement);
}

void CurveWindowTextsTest::keepsItsSizeAndCutsNoText() {
    QFETCH(int, arrangement);
    FogCurveWindow window;
    // Measured once shown, in the fonts and the style it is shown with, and laid out as small
    // as it goes.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const inspector::Shape shape = window.ShapeOf(static_cast<Arrangement>(arrangement));
    window.Arrange(shape.arrangement);
    window.resize(shape.least);
    QTRY_VERIFY(window.size().height() >= window.minimumSizeHint().height());
    const QSize laidOut = window.size();
    for (const Change& change : kChanges) {
        change.make(window);
        // What the layout asks for, once it has been activated, is the window's least size.
        window.layout()->activate();
        QCoreApplication::processEvents();
        QVERIFY2(window.minimumSize().height() <= laidOut.height(), change.name);
        QVERIFY2(window.minimumSize().width() <= laidOut.width(), change.name);
        QCOMPARE(window.size(), laidOut);
        QTRY_VERIFY2(CutTexts(window.chart()).isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(change.name),
                                                           CutTexts(window.chart()).join(" | "))));
    }
}

BRUMALIS_TEST_MAIN(CurveWindowTextsTest)
#include "curve_window_texts_test.moc"
