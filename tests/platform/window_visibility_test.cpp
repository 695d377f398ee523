// SPDX-License-Identifier: GPL-3.0-or-later
// What the X server says of how much of a window others cover belongs to the native window it
// was said of: a window made again is not taken for covered until the server says so of the
// new one, and from then on it is heard.

#include "cover_window.h"
#include "platform/gl_surface/window_visibility.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

class WindowVisibilityTest : public QObject {
    Q_OBJECT

private slots:
    void whatWasSaidOfAWindowGoesWithIt();
};

void WindowVisibilityTest::whatWasSaidOfAWindowGoesWithIt() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Made like the view's window: Qt hears of visibility on windows that take no input.
    QWindow window;
    window.setFlags(Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    window.setGeometry(100, 100, 200, 200);
    platform::WatchVisibility(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!platform::FullyCovered(window));

    {
        CoverWindow cover(CoverWindow::WholeScreen());
        QTRY_VERIFY(platform::FullyCovered(window));
        window.destroy();
        window.create();
        QVERIFY(!platform::FullyCovered(window));
        // Mapped now, it lies above the cover.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CoverWindow secondCover(CoverWindow::WholeScreen());
        QTRY_VERIFY(platform::FullyCovered(window));
    }
    QTRY_VERIFY(!platform::FullyCovered(window));
}

QTEST_MAIN(WindowVisibilityTest)
#include "window_visibility_test.moc"
