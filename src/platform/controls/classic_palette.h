// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

class QWidget;

namespace platform {

// The classic light palette of Qt's Windows style, with every colour of every group set, so
// that no colour of the desktop's scheme shows through, dark or light, now or after a change.
// The form's fixed colours (the navy command captions above all) were chosen for it.
QPalette ClassicPalette();

// Whether the desktop's palette is a high-contrast scheme: every text on its own ground (window,
// field, button, selection) at a contrast ratio of at least 7:1, the enhanced level of the web
// accessibility guidelines, and the window's text at 15:1 or more, near black on white's 21:1.
// Ordinary schemes, light or dark, select with a mid-tone or write in grey on dark grey.
bool AsksForHighContrast(const QPalette& desktop);

// The palette the program wears: the desktop's own where it asks for high contrast, as the
// classic platform's system colours follow a high-contrast theme, and the classic one otherwise.
QPalette ProgramPalette(const QPalette& desktop);

// For a high-contrast scheme (called where the application's HighContrast says so): the labels
// below `root` that set a fixed text colour take the scheme's text colour instead, so that no
// caption is drawn in navy on a black face.
void FollowHighContrast(QWidget& root);

} // namespace platform
