// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The test display as the X server sees it, through a connection of our own: what a window
// shows on screen, and the message a window manager sends when its close button is clicked,
// and the move it makes when the user drags a window.
// Xlib stays inside, so any test can include this.

#include <QImage>

// The window's pixels as the server holds them, children included; null if there is none.
QImage GrabFromDisplay(unsigned long window);
void RequestClose(unsigned long window);

// The viewable top-level window with this title; 0 while there is none.
unsigned long ShownWindowNamed(const QString& title);
// Moves a top-level window's X window as another client would: a window manager, say, or, with
// none, for a window that gave no position and may stand partly off the screen, where the
// server has none of its pixels.
void MoveOnDisplay(unsigned long window, QPoint to);
