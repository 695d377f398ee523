// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/input_note.h"

#include "inspector/fog_text.h"
#include "text/decimal_text.h"

#include <algorithm>

namespace inspector {

namespace {

// Turns a typed range text into a German hint if the number parser rejects it, and into an empty
// string if it accepts it. The parser also decides whether a decimal comma would help, by trying
// the text again with its points made commas.
bool ReadsAsNumber(const QString& text) {
    try {
        text::ParseNumber(text.toStdString());
        return true;
    } catch (const text::ConversionError&) {
        return false;
    }
}

} // namespace

QString InputNote(const QString& field, const QString& text, float kept) {
    if (ReadsAsNumber(text))
        return {};
    QString note = QStringLiteral("%1: »%2« ist keine Zahl – OpenGL behält %3")
                       .arg(field, text, FloatText(kept));
    QString withCommas = text;
    withCommas.replace(QLatin1Char('.'), QLatin1Char(','));
    const bool hasDigit =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    // "abc" has no point to replace, so it gets no suggestion.
    if (withCommas != text && hasDigit && ReadsAsNumber(withCommas))
        note += QStringLiteral("; Dezimalkomma: %1").arg(withCommas.trimmed());
    return note;
}

} // namespace inspector
