// SPDX-License-Identifier: GPL-3.0-or-later
// The classic look of the main window, measured from the style it runs in: every group's
// caption on its frame line, nothing inside a group touching that line, the track bar's
// plain thumb, and a layout that never mirrors.

#include "platform/controls/classic_style.h"
#include "platform/controls/track_bar.h"
#include "test_main.h"
#include "test_view.h"

#include <QGroupBox>
#include <QImage>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>
#include <QTest>
#include <memory>

namespace {

// The style options exactly as the widgets paint themselves with them.
struct GroupBoxOption : QGroupBox {
    static QStyleOptionGroupBox Of(const QGroupBox& box) {
        QStyleOptionGroupBox option;
        (box.*(&GroupBoxOption::initStyleOption))(&option);
        return option;
    }
};
struct SliderOption : QSlider {
    static QStyleOptionSlider Of(const QSlider& slider) {
        QStyleOptionSlider option;
        (slider.*(&SliderOption::initStyleOption))(&option);
        return option;
    }
};

struct GroupGeometry {
    QRect frame;
    QRect caption;
    // The frame lines take this many pixels inward from the frame's outer edge.
    int lineWidth;
};

GroupGeometry GeometryOf(const QGroupBox& box) {
    const QStyleOptionGroupBox option = GroupBoxOption::Of(box);
    const QStyle* style = box.style();
    return {style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &box),
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box),
            // An etched line: a dark and a light one, with any middle line between them.
            2 * option.lineWidth + option.midLineWidth};
}

QString Text(const QRect& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class ClassicLookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { view_.reset(); }
    void runsInTheClassicStyleUnlessTheUserChoseOne();
    void captionSitsOnTheFrameLine_data();
    void captionSitsOnTheFrameLine();
    void nothingInAGroupMeetsItsFrame_data();
    void nothingInAGroupMeetsItsFrame();
    void thumbIsSeventeenAcrossTheChannel();
    void channelIsNotFilledLeftOfTheThumb();
    void neverMirrored();

private:
    std::unique_ptr<TestView> view_;
    TMainForm* form_ = nullptr;
};

void ClassicLookTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY(view_->Show());
    form_ = view_->form.get();
}

void ClassicLookTest::runsInTheClassicStyleUnlessTheUserChoseOne() {
    const auto* style = qobject_cast<const platform::ClassicStyle*>(QApplication::style());
    QVERIFY(style != nullptr);
    QString expected = qEnvironmentVariable("QT_STYLE_OVERRIDE").toLower();
    if (expected.isEmpty())
        expected = QStringLiteral("windows");
    QCOMPARE(style->baseStyle()->name().toLower(), expected);
    QCOMPARE(form_->tbFogDens->style(), QApplication::style());
}

void ClassicLookTest::captionSitsOnTheFrameLine_data() {
    QTest::addColumn<QString>("box");
    for (const char* box : {"ModeBox", "RangeBox", "ColorBox", "DensityBox"})
        QTest::newRow(box) << box;
}

void ClassicLookTest::captionSitsOnTheFrameLine() {
    QFETCH(QString, box);
    const auto* group = form_->findChild<QGroupBox*>(box);
    QVERIFY(group != nullptr);
    const GroupGeometry geometry = GeometryOf(*group);
    const QString where = Text(geometry.caption) + " on frame " + Text(geometry.frame);
    // The top line runs through the middle of the caption, which stands inside the frame's
    // width, and the frame starts at the box's top half a caption down, not below it.
    QVERIFY2(geometry.caption.top() < geometry.frame.top(), qPrintable(where));
    QVERIFY2(geometry.frame.top() + geometry.lineWidth - 1 <= geometry.caption.bottom(),
             qPrintable(where));
    QVERIFY2(std::abs(geometry.caption.center().y() - geometry.frame.top()) <= 1,
             qPrintable(where));
    QVERIFY2(geometry.caption.left() > geometry.frame.left() &&
                 geometry.caption.right() < geometry.frame.right(),
             qPrintable(where));
    QCOMPARE(geometry.caption.top(), 0);
}

void ClassicLookTest::nothingInAGroupMeetsItsFrame_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"lblModeCmd", "rbExp2", "rbExp", "rbLinear", "lblRangeCmd1", "lblRangeCmd2", "Label1",
          "Label2", "edFogStart", "udFogStart", "edFogEnd", "udFogEnd", "lblColorCmd", "pnlColor",
          "btnColor", "lblDensityCmd", "tbFogDens", "lbFogDensity"})
        QTest::newRow(name) << name;
}

void ClassicLookTest::nothingInAGroupMeetsItsFrame() {
    QFETCH(QString, name);
    const auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    const auto* group = qobject_cast<const QGroupBox*>(control->parentWidget());
    QVERIFY(group != nullptr);
    const GroupGeometry geometry = GeometryOf(*group);
    const int line = geometry.lineWidth;
    const QRect inside = geometry.frame.adjusted(line, line, -line, -line);
    const QString where = Text(control->geometry()) + " in frame " + Text(geometry.frame) +
                          ", caption " + Text(geometry.caption);
    QVERIFY2(inside.contains(control->geometry()), qPrintable(where));
    QVERIFY2(!geometry.caption.intersects(control->geometry()), qPrintable(where));
}

void ClassicLookTest::thumbIsSeventeenAcrossTheChannel() {
    const platform::TrackBar& bar = *form_->tbFogDens;
    QCOMPARE(bar.thumbLength(), 17);
    const QStyleOptionSlider option = SliderOption::Of(bar);
    const QRect thumb =
        bar.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &bar);
    // Half as wide as long, like the classic thumb, and in the middle of the 25 pixels.
    QCOMPARE(thumb.size(), QSize(9, 17));
    QCOMPARE(thumb.top(), 4);
    // Position 35 of 0..100 along the 145 - 9 pixels the thumb can travel.
    QCOMPARE(thumb.left(), 48);
}

void ClassicLookTest::channelIsNotFilledLeftOfTheThumb() {
    // No selection range and no filled groove: the classic look is all greys and white,
    // with nothing in the highlight colour on either side of the thumb.
    const QImage image = form_->tbFogDens->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            QVERIFY2(pixel.hsvSaturation() < 16,
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(pixel.name())));
        }
}

void ClassicLookTest::neverMirrored() {
    // What a right-to-left language's translation does to the application.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QCoreApplication::processEvents();
    const Qt::LayoutDirection form = form_->layoutDirection();
    const QPoint screen = form_->Screen->pos();
    const QPoint thumb = SliderOption::Of(*form_->tbFogDens).rect.topLeft();
    const bool sliderReversed = form_->tbFogDens->isRightToLeft();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(form, Qt::LeftToRight);
    QCOMPARE(screen, QPoint(8, 8));
    QCOMPARE(thumb, QPoint(0, 0));
    QVERIFY(!sliderReversed);
}

BRUMALIS_TEST_MAIN(ClassicLookTest)
#include "classic_look_test.moc"
