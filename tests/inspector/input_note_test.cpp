// SPDX-License-Identifier: GPL-3.0-or-later
// What the curve window says of a start or end text the panel cannot read as a number.

#include "inspector/input_note.h"
#include "text/decimal_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Case {
    const char* name;
    const char* text;
    // Given separately from the text, since OpenGL may hold something unrelated: "2.25" is paired
    // with 0.35.
    float kept;
    const char* note;
};

// The comma is suggested only if replacing the points yields a number: "3.5" becomes "3,5", but
// "1.2.3" would become "1,2,3", so its note ends after the kept value.
const Case kCases[] = {
    {"a decimal point is offered the comma", "3.5", 3.0f,
     "Start: »3.5« ist keine Zahl – OpenGL behält 3; Dezimalkomma: 3,5"},
    {"the kept value is written as OpenGL has it", "2.25", 0.35f,
     "Start: »2.25« ist keine Zahl – OpenGL behält 0,35; Dezimalkomma: 2,25"},
    {"a point alone is not a number either way", ".", 0.0f,
     "Start: ».« ist keine Zahl – OpenGL behält 0"},
    {"two points make no number with commas", "1.2.3", -2.5f,
     "Start: »1.2.3« ist keine Zahl – OpenGL behält -2,5"},
    {"letters get no comma", "zehn", 10.0f, "Start: »zehn« ist keine Zahl – OpenGL behält 10"},
    {"an empty text", "", 0.0f, "Start: »« ist keine Zahl – OpenGL behält 0"},
    {"a number says nothing", "3,5", 3.5f, ""},
    {"spaces around a number say nothing", " 3 ", 3.0f, ""},
    {"an exponent says nothing", "3e1", 30.0f, ""},
};

class InputNote : public testing::TestWithParam<Case> {
protected:
    // Fixes the separator before the first case runs, because both the reading of the text and the
    // written value depend on it.
    static void SetUpTestSuite() { text::SetDecimalSeparator(','); }
};

TEST_P(InputNote, NamesTheTextWhatOpenGLKeepsAndTheComma) {
    const Case& c = GetParam();
    EXPECT_EQ(inspector::InputNote(QStringLiteral("Start"), QString::fromUtf8(c.text), c.kept)
                  .toStdString(),
              c.note);
}

// GoogleTest accepts only letters, digits and underscores here, and names must stay distinct after
// the replacement. "an empty text" becomes "an_empty_text".
INSTANTIATE_TEST_SUITE_P(Texts, InputNote, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

} // namespace
