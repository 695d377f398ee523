// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Input made by the X server itself (its XTEST extension), so it reaches the program the way a
// real mouse and keyboard do, through every window in the way. Xlib stays inside.

#include <QPoint>

// Presses and releases a mouse button (1 left, 3 right) at a point of the screen.
void ClickOnDisplay(QPoint global, unsigned int button);
// Presses and releases the key with this X keysym (0xff67 is the menu key).
void PressKeyOnDisplay(unsigned long keysym);
