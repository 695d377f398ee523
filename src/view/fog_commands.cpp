/*
 * Turns a fog state into C source text. FogCommands names the mode through ModeName and passes
 * each distance, the density and each colour channel through FloatLiteral, so the text carries the
 * same 32-bit values.
 */
#include "view/fog_commands.h"

#include <charconv>
#include <cmath>

namespace view {

namespace {

// Null for a mode other than these three; FogCommands then prints the plain number.
const char* ModeName(std::int32_t mode) {
    switch (mode) {
    case GL_EXP:
        return "GL_EXP";
    case GL_EXP2:
        return "GL_EXP2";
    case GL_LINEAR:
        return "GL_LINEAR";
    default:
        return nullptr;
    }
}

} // namespace

std::string FloatLiteral(float value) {
    if (std::isnan(value))
        return "NAN";
    // to_chars would write "inf", which is no C literal, so the <math.h> macro stands in, with the
    // sign kept.
    if (std::isinf(value))
        return value < 0 ? "-INFINITY" : "INFINITY";
    char digits[32];
    // The shortest digits that read back as this float: 0.35f, not 0.349999994f.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, end);
    // "10f" would be an integer with a bad suffix; a float literal needs a point or exponent.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    // 1.0f goes from "1" to "1.0" to "1.0f"; "1e+10" already has its exponent and gains only the
    // suffix.
    return text + "f";
}

std::string FogCommands(const FogState& fog) {
    std::string mode;
    if (const char* name = ModeName(fog.fogMode))
        mode = name;
    else
        mode = std::to_string(fog.fogMode);
    const TFogColor& c = fog.fogColor;
    // The braces in the text let fogColor be declared after statements even in C89.
    return "glEnable(GL_FOG);\n"
           "glFogi(GL_FOG_MODE, " +
           mode +
           ");\n"
           "glFogf(GL_FOG_START, " +
           FloatLiteral(fog.fogStart) +
           ");\n"
           "glFogf(GL_FOG_END, " +
           FloatLiteral(fog.fogEnd) +
           ");\n"
           "glFogf(GL_FOG_DENSITY, " +
           FloatLiteral(fog.fogDensity) +
           ");\n"
           "{\n"
           "    GLfloat fogColor[4] = {" +
           FloatLiteral(c.red) + ", " + FloatLiteral(c.green) + ", " + FloatLiteral(c.blue) + ", " +
           FloatLiteral(c.alpha) +
           "};\n"
           "    glFogfv(GL_FOG_COLOR, fogColor);\n"
           "}\n";
}

} // namespace view
