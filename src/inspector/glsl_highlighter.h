// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// GLSL as a learner's editor shows it: keywords and types, built-in functions, numbers,
// preprocessor lines and comments each in a look of their own.

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <vector>

namespace inspector {

class GlslHighlighter : public QSyntaxHighlighter {
public:
    explicit GlslHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    struct Rule {
        QRegularExpression pattern;
        QTextCharFormat format;
    };
    std::vector<Rule> rules_;
    QTextCharFormat comment_;
};

} // namespace inspector
