// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/fog_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace fog {

namespace {

// The equation each mode stands for, in the letters the other lines name their values by.
const char* ModeEquation(std::int32_t mode) {
    switch (mode) {
    case kExp:
        return "f = exp(-d * z), z: Abstand vor dem Auge";
    case kExp2:
        return "f = exp(-(d * z)²), z: Abstand vor dem Auge";
    case kLinear:
        return "f = (e - z) / (e - s), z: Abstand vor dem Auge";
    default:
        return "kein Modus, den OpenGL kennt: der alte bleibt";
    }
}

struct CommentedLine {
    std::string code;
    const char* comment;
};

// The comments of a group of lines start in one column, so they read as a second column.
std::string Commented(const std::vector<CommentedLine>& lines) {
    std::size_t column = 0;
    for (const CommentedLine& line : lines)
        column = std::max(column, line.code.size() + 1);
    std::string text;
    for (const CommentedLine& line : lines)
        text += line.code + std::string(column - line.code.size(), ' ') + "/* " + line.comment +
                " */\n";
    return text;
}

} // namespace

std::string FloatLiteral(float value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INFINITY" : "INFINITY";
    char digits[32];
    // The shortest digits that read back as this float: 0.35f, not 0.349999994f.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, end);
    // "10f" would be an integer with a bad suffix; a float literal needs a point or exponent.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text + "f";
}

bool NeedsMathHeader(const FogState& fog) {
    const TFogColor& c = fog.fogColor;
    for (float value : {fog.fogStart, fog.fogEnd, fog.fogDensity, c.red, c.green, c.blue, c.alpha})
        if (!std::isfinite(value))
            return true;
    return false;
}

std::string FogCommands(const FogState& fog) {
    std::string mode;
    if (const char* name = FogModeName(fog.fogMode))
        mode = name;
    else
        mode = std::to_string(fog.fogMode);
    const TFogColor& c = fog.fogColor;
    const std::string rgb =
        FloatLiteral(c.red) + ", " + FloatLiteral(c.green) + ", " + FloatLiteral(c.blue);
    // The view clears each frame to the fog colour: without this line the background stays
    // OpenGL's black, or whatever the learner's program cleared to.
    return Commented({
               {"glClearColor(" + rgb + ", 0.0f);", "Hintergrund in der Nebelfarbe"},
               {"glEnable(GL_FOG);", "Nebel an"},
               {"glFogi(GL_FOG_MODE, " + mode + ");", ModeEquation(fog.fogMode)},
               {"glFogf(GL_FOG_START, " + FloatLiteral(fog.fogStart) + ");",
                "s: Start (nur bei GL_LINEAR)"},
               {"glFogf(GL_FOG_END, " + FloatLiteral(fog.fogEnd) + ");",
                "e: Ende (nur bei GL_LINEAR)"},
               {"glFogf(GL_FOG_DENSITY, " + FloatLiteral(fog.fogDensity) + ");",
                "d: Dichte (nur bei GL_EXP, GL_EXP2)"},
           }) +
           "{\n" +
           Commented({
               {"    GLfloat fogColor[4] = {" + rgb + ", " + FloatLiteral(c.alpha) + "};",
                "Nebelfarbe: Rot, Grün, Blau, Alpha"},
               {"    glFogfv(GL_FOG_COLOR, fogColor);",
                "f * Fläche + (1 - f) * Nebel, f auf 0 bis 1 begrenzt"},
           }) +
           "}\n";
}

} // namespace fog
