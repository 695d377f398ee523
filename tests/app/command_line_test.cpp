// SPDX-License-Identifier: GPL-3.0-or-later
// The program takes no arguments: options that Qt would read from the command line reach
// it here, and the window opens as laid out, in the classic style, on the environment's
// platform, with its own caption and unmirrored.

#include "platform/application/application.h"
#include "platform/controls/classic_style.h"
#include "test_view.h"

#include <QTest>
#include <vector>

namespace {

const QString kCaption =
    QStringLiteral("Brumalis by the Brumalis developers [brumalis.example.org]");

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void toolkitSeesOnlyTheProgramName();
    void windowOpensAsLaidOut();
};

void CommandLineTest::toolkitSeesOnlyTheProgramName() {
    QCOMPARE(QCoreApplication::arguments().size(), 1);
    QVERIFY(QCoreApplication::arguments().front().endsWith(QStringLiteral("command_line_test")));
    QVERIFY(QGuiApplication::platformName() != QStringLiteral("offscreen"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    const auto* style = qobject_cast<const platform::ClassicStyle*>(QApplication::style());
    QVERIFY(style != nullptr);
    QCOMPARE(style->baseStyle()->name().toLower(), QStringLiteral("windows"));
    QVERIFY(qApp->styleSheet().isEmpty());
}

void CommandLineTest::windowOpensAsLaidOut() {
    TestView v;
    QVERIFY(v.Show());
    TMainForm& form = *v.form;
    QCOMPARE(form.windowTitle(), kCaption);
    QCOMPARE(form.windowHandle()->title(), kCaption);
    // The outer edge at the laid-out place (the client area itself without a window manager,
    // the manager's frame with one), not where -qwindowgeometry asked.
    QCOMPARE(form.geometry().size(), QSize(670, 452));
    QTRY_COMPARE(form.frameGeometry().topLeft(), QPoint(226, 166));
    QCOMPARE(form.layoutDirection(), Qt::LeftToRight);
    QCOMPARE(form.Screen->pos(), QPoint(8, 8));
    QCOMPARE(form.ModeBox->pos(), QPoint(456, 8));
}

int main(int argc, char** argv) {
    // What a user might type after the program's name; Qt would act on every one of them.
    std::vector<QByteArray> options = {argv[0],
                                       "-qwindowtitle",
                                       "X",
                                       "-qwindowgeometry",
                                       "300x200+10+10",
                                       "-reverse",
                                       "-style",
                                       "fusion",
                                       "-platform",
                                       "offscreen",
                                       "-stylesheet",
                                       "/nowhere.qss",
                                       "-title",
                                       "Y",
                                       "-geometry",
                                       "300x200+10+10",
                                       "-qwindowicon",
                                       "/nowhere",
                                       "-widgetcount",
                                       "-name",
                                       "Z"};
    std::vector<char*> programArgv;
    for (QByteArray& option : options)
        programArgv.push_back(option.data());
    programArgv.push_back(nullptr);
    int programArgc = static_cast<int>(options.size());

    platform::Application app(programArgc, programArgv.data());
    CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "command_line_test.moc"
