#pragma once

// The test display as the X server sees it, through a connection of our own: what a window
// shows on screen, and the message a window manager sends when its close button is clicked.
// Xlib stays inside, so any test can include this.

#include <QImage>

// The window's pixels as the server holds them, children included; null if there is none.
QImage GrabFromDisplay(unsigned long window);
void RequestClose(unsigned long window);
