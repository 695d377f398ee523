// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Mouse input as the display delivers it: through the widget's window, so that it reaches
// whichever child lies under the pointer, with the grab, the focus and the double clicks the
// toolkit derives from real input. Positions are in the widget's own coordinates.

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace mouse_input {

inline QWindow* WindowOf(const QWidget* widget) {
    return widget->window()->windowHandle();
}

inline QPoint InWindow(const QWidget* widget, QPoint at) {
    return widget->mapTo(widget->window(), at);
}

inline void Press(const QWidget* widget, QPoint at) {
    QTest::mousePress(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, at));
}

inline void Release(const QWidget* widget, QPoint at) {
    QTest::mouseRelease(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, at));
}

inline void Click(const QWidget* widget, QPoint at) {
    QTest::mouseClick(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, at));
}

// Two presses and releases in quick succession; the second press arrives as a double click.
inline void DoubleClick(const QWidget* widget, QPoint at) {
    QTest::mouseDClick(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, at));
}

// With the button held or not, as it stands after the last press or release.
inline void Move(const QWidget* widget, QPoint at) {
    QTest::mouseMove(WindowOf(widget), InWindow(widget, at));
}

} // namespace mouse_input
