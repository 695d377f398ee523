// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the curve window says of a distance typed into the panel that is not a number: the
// panel keeps such a text without a word and OpenGL keeps the distance it had, which a learner
// cannot see from the picture alone.

#include <QString>

namespace inspector {

// For example: Start: »3.5« ist keine Zahl – OpenGL behält 3; Dezimalkomma: 3,5
// `field` names the edit, `kept` is the distance OpenGL has now. The decimal comma is offered
// where the text has digits and, with its points made commas, reads as a number. Empty for a
// text that is one.
QString InputNote(const QString& field, const QString& text, float kept);

} // namespace inspector
