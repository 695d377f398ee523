#pragma once

// The test display as the X server sees it, through a connection of our own: what a window
// shows on screen, and the message a window manager sends when its close button is clicked,
// and the move it makes when the user drags a window.
// Xlib stays inside, so any test can include this.

#include <QImage>

// The window's pixels as the server holds them, children included; null if there is none.
QImage GrabFromDisplay(unsigned long window);
void RequestClose(unsigned long window);

// Moves a top-level window's X window as another client (a window manager, say) would.
void MoveOnDisplay(unsigned long window, QPoint to);
