// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/glsl_highlighter.h"

namespace inspector {

namespace {

// Colours GLSL text one line at a time. The constructor fills an ordered list of pattern and look
// pairs, and highlightBlock runs every pattern over the line in that order, then lays the comment
// look on top. Since a later setFormat replaces an earlier one on the same characters, the order
// of the rules decides which look wins. No state passes from one line to the next.
QTextCharFormat Look(const QColor& color, bool bold = false, bool italic = false) {
    QTextCharFormat format;
    format.setForeground(color);
    if (bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    return format;
}

// The words go into the pattern unescaped, so they must hold no regex metacharacters. The word
// boundaries force whole words: on "exp2" the alternative "exp" fails before the "2", and "exp2"
// is tried next.
QRegularExpression Words(const QStringList& words) {
    return QRegularExpression(QStringLiteral("\\b(") + words.join(QLatin1Char('|')) +
                              QStringLiteral(")\\b"));
}

} // namespace

GlslHighlighter::GlslHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    const QStringList keywords = {
        QStringLiteral("uniform"), QStringLiteral("in"),     QStringLiteral("out"),
        QStringLiteral("layout"),  QStringLiteral("return"), QStringLiteral("if"),
        QStringLiteral("else"),    QStringLiteral("const"),  QStringLiteral("for"),
        QStringLiteral("flat"),    QStringLiteral("smooth"), QStringLiteral("location")};
    const QStringList types = {QStringLiteral("void"), QStringLiteral("float"),
                               QStringLiteral("int"),  QStringLiteral("bool"),
                               QStringLiteral("vec2"), QStringLiteral("vec3"),
                               QStringLiteral("vec4"), QStringLiteral("mat4")};
    const QStringList builtins = {
        QStringLiteral("exp"),    QStringLiteral("exp2"),         QStringLiteral("clamp"),
        QStringLiteral("mix"),    QStringLiteral("abs"),          QStringLiteral("length"),
        QStringLiteral("isnan"),  QStringLiteral("uintBitsToFloat"), QStringLiteral("gl_Position"),
        QStringLiteral("gl_FragCoord"), QStringLiteral("main")};
    rules_.push_back({Words(keywords), Look(QColor(0x00, 0x00, 0xA0), true)});
    rules_.push_back({Words(types), Look(QColor(0x80, 0x00, 0x80), true)});
    rules_.push_back({Words(builtins), Look(QColor(0x00, 0x60, 0x80))});
    // The leading boundary keeps the 3 of "vec3" out, while "2.5e-3" matches as one number.
    rules_.push_back({QRegularExpression(QStringLiteral("\\b\\d+(\\.\\d*)?([eE][-+]?\\d+)?u?\\b")),
                      Look(QColor(0xA0, 0x50, 0x00))});
    // Last of the rules, so that it repaints numbers and words within a preprocessor line.
    rules_.push_back({QRegularExpression(QStringLiteral("^\\s*#.*")), Look(QColor(0x60, 0x60, 0x00))});
    comment_ = Look(QColor(0x30, 0x80, 0x30), false, true);
}

void GlslHighlighter::highlightBlock(const QString& text) {
    for (const Rule& rule : rules_) {
        QRegularExpressionMatchIterator matches = rule.pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            setFormat(static_cast<int>(match.capturedStart()),
                      static_cast<int>(match.capturedLength()), rule.format);
        }
    }
    // Comments last, over whatever they contain; the generated text has only line comments.
    const qsizetype comment = text.indexOf(QStringLiteral("//"));
    // In "x = 1.0; // half" the comment starts at 9 and the text has 16 characters, so the last 7
    // are repainted.
    if (comment >= 0)
        setFormat(static_cast<int>(comment), static_cast<int>(text.size() - comment), comment_);
}

} // namespace inspector
