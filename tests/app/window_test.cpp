// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as laid out: where it and each of its components stand, what they show in
// which font, and that resizing the window moves nothing.

#include "platform/controls/panel.h"
#include "test_main.h"
#include "test_view.h"
#include "text/decimal_text.h"

#include <GL/gl.h>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <array>

using I = TMainFormTestAccess;

namespace {

// Builds the main window in a TestView for each test and compares it with expected values: place,
// text, font and colours of its widgets, geometry under resizing, and position on the screen. A
// table of rows drives the layout test, which finds each widget by object name and reads its text
// through this function, whatever its type. A top-level widget is sorted out first because what it
// shows is its title. A type not handled here gives an empty string, which fails the comparison
// since every row expects some text. Except in the decimal comma test, Open() must succeed before
// anything is examined.
QString ShownText(const QWidget* widget) {
    if (widget->isWindow())
        return widget->windowTitle();
    if (auto* panel = qobject_cast<const platform::Panel*>(widget))
        return panel->caption();
    if (auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    return {};
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slots in declaration order, and this one needs the separator still at '.'.
    // A TestView built by an earlier slot could already have switched it to ','.
    void creatingTheWindowForcesTheDecimalComma();
    void laidOutAsTheUserSeesIt_data();
    void laidOutAsTheUserSeesIt();
    void renderPanelIsBlackWithItsCaptionInGreen();
    void resizingMovesNothing();
    void staysOnTheScreen();
};

void WindowTest::creatingTheWindowForcesTheDecimalComma() {
    // This test runs in the C locale, whose decimal point is '.'.
    QCOMPARE(text::DecimalSeparator(), '.');
    TestView v;
    QCOMPARE(text::DecimalSeparator(), ',');
    // Open() is not called here, so the texts and values below must be right before OpenGL is
    // ready.
    QVERIFY(!I::glReady(*v.form));
    QCOMPARE(v.form->lbFogDensity->text(), QStringLiteral("0,35"));
    // Typing into the edit must reach both the fog value and the up-down control, which counts in
    // tenths: "2,5" gives 2.5 and position 25.
    v.form->edFogStart->setText(QStringLiteral("2,5"));
    QCOMPARE(I::fog(*v.form).fogStart, 2.5f);
    QCOMPARE(v.form->udFogStart->position(), 25);
}

void WindowTest::laidOutAsTheUserSeesIt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // The command labels: an Arial-metric face in dark blue.
    QTest::addColumn<bool>("command");

    struct Row {
        const char* name;
        const char* parent;
        // Relative to the parent's top left corner, as QWidget::geometry() reports it: lblModeCmd
        // at (8, 24) in ModeBox at (456, 8) stands at (464, 32) in the form.
        QRect geometry;
        QString text;
        int pixelSize;
        bool bold;
        bool italic;
        bool command;
    };
    const QString title =
        QStringLiteral("Brumalis by the Brumalis developers [brumalis.example.org]");
    const QString changeCaption = QStringLiteral("\u00c4ndern");
    // The window's row: the place of its outer edge and the size of its client area.
    // clang-format off
    const Row rows[] = {
        {"TMainForm",     "",           {226, 166, 670, 452}, title,                             13, false, false, false},
        {"Screen",        "TMainForm",  {8, 8, 440, 440},     "OpenGL is ready to render!",      11, false, false, false},
        {"ModeBox",       "TMainForm",  {456, 8, 209, 97},    "Modus",                           11, true,  false, false},
        {"RangeBox",      "TMainForm",  {456, 112, 209, 129}, "Range",                           11, true,  false, false},
        {"ColorBox",      "TMainForm",  {456, 248, 209, 97},  "Farbe",                           11, true,  false, false},
        {"DensityBox",    "TMainForm",  {456, 352, 209, 97},  "Dichte",                          11, true,  false, false},
        {"lblModeCmd",    "ModeBox",    {8, 24, 176, 13},     "glFogi (GL_FOG_MODE, Mode);",     11, true,  true,  true},
        {"lblRangeCmd1",  "RangeBox",   {16, 24, 174, 13},    "glFogf (GL_FOG_START, Start);",   11, true,  true,  true},
        {"lblRangeCmd2",  "RangeBox",   {16, 80, 166, 13},    "glFogf (GL_FOG_END, End);",       11, true,  true,  true},
        {"lblColorCmd",   "ColorBox",   {8, 16, 188, 13},     "glFogfv (GL_FOG_COLOR, Color);",  11, true,  true,  true},
        {"lblDensityCmd", "DensityBox", {8, 24, 186, 13},     "glFogf (GL_FOG_DENSITY,  Dens);", 11, true,  true,  true},
        {"rbExp2",        "ModeBox",    {56, 40, 113, 17},    "GL_EXP2",                         13, false, false, false},
        {"rbExp",         "ModeBox",    {56, 56, 113, 17},    "GL_EXP",                          13, false, false, false},
        {"rbLinear",      "ModeBox",    {56, 72, 113, 17},    "GL_LINEAR",                       13, false, false, false},
        {"Label1",        "RangeBox",   {24, 40, 35, 20},     "Start",                           16, false, false, false},
        {"Label2",        "RangeBox",   {24, 96, 38, 20},     "Ende",                            16, false, false, false},
        {"edFogStart",    "RangeBox",   {88, 40, 49, 24},     "0",                               13, false, false, false},
        {"edFogEnd",      "RangeBox",   {88, 96, 49, 24},     "10",                              13, false, false, false},
        {"btnColor",      "ColorBox",   {72, 40, 121, 41},    changeCaption,                     16, false, false, false},
        {"lbFogDensity",  "DensityBox", {168, 56, 31, 20},    "0,35",                            16, false, false, false},
    };
    // clang-format on
    for (const Row& row : rows) {
        // The values must follow the order and types of the addColumn calls, so the C strings are
        // wrapped as QString. The name doubles as the row's tag in the test output.
        QTest::newRow(row.name) << QString(row.name) << QString(row.parent) << row.geometry
                                << row.text << row.pixelSize << row.bold << row.italic
                                << row.command;
    }
}

void WindowTest::laidOutAsTheUserSeesIt() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, command);

    TestView v;
    QVERIFY(v.Open());
    TMainForm& form = *v.form;
    // findChild searches all levels below the form but not the form itself, so the form's own row
    // needs the separate name check.
    QWidget* widget = name == form.objectName() ? &form : form.findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QVERIFY(widget->isVisible());
    const QWidget* parentWidget = widget->parentWidget();
    // The form has no parent widget; the empty string stands for that and matches the "" in its
    // row.
    QCOMPARE(parentWidget == nullptr ? QString() : parentWidget->objectName(), parent);
    if (widget->isWindow()) {
        // The window's outer edge at its place: the client area itself on a display without
        // a window manager, the manager's frame on one with it (known once it says so).
        QCOMPARE(widget->geometry().size(), geometry.size());
        QTRY_COMPARE(widget->frameGeometry().topLeft(), geometry.topLeft());
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
    QCOMPARE(ShownText(widget), text);

    // QFontInfo describes the font the system really chose, so a substituted face or size shows up
    // here; QFont itself would only repeat the request.
    const QFontInfo font(widget->font());
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    // Every character shows in the face actually used, "Ä" included.
    const QFontMetrics metrics(widget->font());
    for (QChar c : text)
        QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("missing glyph ") + c));

    if (command) {
        const QStringList arialMetric{"Arial", "Liberation Sans", "Arimo"};
        QVERIFY2(arialMetric.contains(font.family()), qPrintable(font.family()));
        // What the window shows there: text in the command colour, on the same face as the
        // group box just beside it, with no box of a colour of its own.
        const QColor ink(0x00, 0x40, 0x80);
        // The label's rectangle in form coordinates, widened by 3 pixels so that a strip of the
        // group box to its right is in the picture. For lblModeCmd that is (464, 32) with size 179
        // x 13.
        const QRect area(widget->mapTo(&form, QPoint()), widget->size() + QSize(3, 0));
        const QImage shown = form.grab(area).toImage();
        bool inked = false;
        // Only an exact match counts, so pixels blended at the edges of the letters do not. The
        // search covers the label's own width, not the added strip, and ends at the first hit.
        for (int y = 0; y < shown.height() && !inked; ++y)
            for (int x = 0; x < widget->width() && !inked; ++x)
                inked = shown.pixelColor(x, y) == ink;
        QVERIFY2(inked, "no pixel in the command colour");
        // Compares the label's last column with the last column of the strip beside it, both in
        // the bottom row: 175 and 178 for a label 176 wide. A label painting its own background
        // would differ from the group box there.
        const int bottom = shown.height() - 1;
        QCOMPARE(shown.pixelColor(widget->width() - 1, bottom),
                 shown.pixelColor(shown.width() - 1, bottom));
    }
}

void WindowTest::renderPanelIsBlackWithItsCaptionInGreen() {
    TestView v;
    QVERIFY(v.Open());
    const platform::Panel* screen = v.form->Screen;
    QCOMPARE(screen->color(), QColor(Qt::black));
    QCOMPARE(screen->captionColor(), QColor(0, 249, 143));
}

void WindowTest::resizingMovesNothing() {
    TestView v;
    QVERIFY(v.Open());
    TMainForm& form = *v.form;
    // Includes nested widgets, such as the labels inside the group boxes. laidOut is filled in the
    // same order, so one index serves both lists.
    QList<QWidget*> children = form.findChildren<QWidget*>();
    QList<QRect> laidOut;
    for (const QWidget* child : children)
        laidOut.append(child->geometry());
    std::array<GLint, 4> viewport{};
    // Queries whichever OpenGL context is current on this thread, so it relies on the render
    // context being current after Open().
    glGetIntegerv(GL_VIEWPORT, viewport.data());

    // Larger than the layout, then smaller, then back to the client size it was laid out for. At
    // 300 x 200 the group boxes, which start at x = 456, lie wholly outside the window and must
    // still keep their places.
    for (const QSize size : {QSize(900, 700), QSize(300, 200), QSize(670, 452)}) {
        form.resize(size);
        // The window system may apply a new size later, so this waits for it; the event loop then
        // runs once more to let pending resize handling finish before the geometry is compared.
        QTRY_COMPARE(form.size(), size);
        QCoreApplication::processEvents();
        for (qsizetype i = 0; i < children.size(); ++i)
            QCOMPARE(children[i]->geometry(), laidOut[i]);
        std::array<GLint, 4> now{};
        glGetIntegerv(GL_VIEWPORT, now.data());
        QCOMPARE(now, viewport);
        // Drawing at this size must not disturb the viewport either; the next round's comparison
        // would show it.
        I::DrawScene(form);
    }
}

void WindowTest::staysOnTheScreen() {
    TestView v;
    QVERIFY(v.Open());
    TMainForm& form = *v.form;
    // At its laid-out place unless the run says where a smaller screen puts it.
    const QStringList place =
        qEnvironmentVariable("EXPECTED_WINDOW_PLACE", QStringLiteral("226,166")).split(',');
    // Guards the two index accesses below against a value without exactly one comma.
    QCOMPARE(place.size(), 2);
    QCOMPARE(form.pos(), QPoint(place[0].toInt(), place[1].toInt()));
    // All of its height on view, and its width from the left edge on, as far as it fits.
    const QRect available = form.screen()->availableGeometry();
    // The frame counts, not just the client area. QRect's right() and bottom() are the last pixels
    // inside, so equality still means fully on view.
    const QRect frame = form.frameGeometry();
    QVERIFY(available.top() <= frame.top() && frame.bottom() <= available.bottom());
    QVERIFY(available.left() <= frame.left());
    // Running over the right edge is accepted only when the window already starts at the left one:
    // a frame 670 wide on an area 640 wide passes at its left edge and fails one pixel further
    // right.
    QVERIFY(frame.right() <= available.right() || frame.left() == available.left());
}

BRUMALIS_TEST_MAIN(WindowTest)
#include "window_test.moc"
