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
    // The equations take z as the positive distance in front of the eye. Where the extras change
    // what OpenGL measures, DistanceComment and ExtraLines print a line that gives z its new
    // meaning, so the letters here and there must stay in step.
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

// `code` is built per call and owned; `comment` is only pointed to, so it has to outlive the list.
// String literals satisfy that, a temporary std::string's c_str() would not.
struct CommentedLine {
    std::string code;
    const char* comment;
};

// The comments of a group of lines start in one column, so they read as a second column.
std::string Commented(const std::vector<CommentedLine>& lines) {
    // One more than the longest code, so even that line keeps a space before its comment and the
    // subtraction below can't wrap around. With codes of 17 and 28 characters the column is 29,
    // and they get 12 spaces and 1. Sizes are bytes, which equal columns as long as `code` is
    // ASCII; the umlauts stand in the comments, behind the padding.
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
    // Both cases go first because std::to_chars would write "nan" or "inf", which C doesn't read
    // as numbers. The macros take no "f" suffix, hence the early returns.
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INFINITY" : "INFINITY";
    // A finite float's shortest form stays well under 32 characters, so `error` needs no check.
    char digits[32];
    // The shortest digits that read back as this float: 0.35f, not 0.349999994f.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, end);
    // "10f" would be an integer with a bad suffix; a float literal needs a point or exponent.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    // 10 arrives here as "10.0", while 1e10 is "1e+10" and keeps its exponent form; negative zero
    // becomes "-0.0f".
    return text + "f";
}

bool NeedsMathHeader(const FogState& fog, const FogExtras& extras) {
    const TFogColor& c = fog.fogColor;
    const TFogColor& own = extras.clearColor;
    for (float value : {fog.fogStart, fog.fogEnd, fog.fogDensity, c.red, c.green, c.blue, c.alpha})
        if (!std::isfinite(value))
            return true;
    // The learner's own clear colour counts only when FogStateCommands writes it. Its alpha is
    // left out because the clear call always gets a literal 0.0f.
    if (!extras.clearWithFogColor)
        for (float value : {own.red, own.green, own.blue})
            if (!std::isfinite(value))
                return true;
    return false;
}

const char* DistanceModeName(DistanceMode mode) {
    switch (mode) {
    case DistanceMode::EyePlane:
        // GL_NV_fog_distance names no enumerant of its own for it: OpenGL's GL_EYE_PLANE.
        return "GL_EYE_PLANE";
    case DistanceMode::EyeRadial:
        return "GL_EYE_RADIAL_NV";
    // Leaves the switch for the shared return, which also catches a value outside the enumerators,
    // so the result is never null.
    case DistanceMode::EyePlaneAbsolute:
        break;
    }
    return "GL_EYE_PLANE_ABSOLUTE_NV";
}

const char* FogHintName(FogHint hint) {
    switch (hint) {
    case FogHint::Fastest:
        return "GL_FASTEST";
    case FogHint::Nicest:
        return "GL_NICEST";
    case FogHint::DontCare:
        break;
    }
    return "GL_DONT_CARE";
}

const char* FogCoordSourceName(FogCoordSource source) {
    return source == FogCoordSource::FogCoord ? "GL_FOG_COORD" : "GL_FRAGMENT_DEPTH";
}

namespace {

const char* DistanceComment(DistanceMode mode) {
    switch (mode) {
    case DistanceMode::EyePlane:
        return "z mit Vorzeichen: vor dem Auge negativ (GL_NV_fog_distance)";
    case DistanceMode::EyeRadial:
        return "z: gerader Abstand zum Auge (GL_NV_fog_distance); Mesa: je Ecke";
    case DistanceMode::EyePlaneAbsolute:
        break;
    }
    return "z: Abstand vor dem Auge (GL_NV_fog_distance)";
}

// The further knobs that differ from OpenGL's defaults, one line each.
std::vector<CommentedLine> ExtraLines(const FogExtras& extras) {
    // Stays empty at the defaults, and then the caller's text gains nothing.
    std::vector<CommentedLine> lines;
    if (extras.distanceMode != kDefaultExtras.distanceMode)
        lines.push_back({std::string("glFogi(GL_FOG_DISTANCE_MODE_NV, ") +
                             DistanceModeName(extras.distanceMode) + ");",
                         DistanceComment(extras.distanceMode)});
    if (extras.hint != kDefaultExtras.hint)
        lines.push_back({std::string("glHint(GL_FOG_HINT, ") + FogHintName(extras.hint) + ");",
                         "OpenGL: frei für den Treiber; Mesa: ändert nichts"});
    if (extras.coordSource != kDefaultExtras.coordSource)
        lines.push_back({std::string("glFogi(GL_FOG_COORD_SRC, ") +
                             FogCoordSourceName(extras.coordSource) + ");",
                         "z: die Nebelkoordinate, je Ecke mit glFogCoordf (OpenGL 1.4)"});
    return lines;
}

} // namespace

// The step is issued before the turn, as in EyeModelView: OpenGL applies the last call to the
// scene first, so the eye steps along its turned line of sight. Turned 90 degrees left and stepped
// 5, it stands at x = -5; with the calls swapped it would stand at z = -5.
std::string EyeCommands(const FogExtras& extras) {
    std::vector<CommentedLine> lines;
    if (extras.eyeForward != 0.0f)
        lines.push_back({"glTranslatef(0.0f, 0.0f, " + FloatLiteral(extras.eyeForward) + ");",
                         extras.eyeForward > 0 ? "das Auge vorwärts gerückt"
                                               : "das Auge zurückgerückt"});
    // The sign flips because turning the eye left turns the scene right: 30 is written as
    // glRotatef(-30.0f, ...).
    if (extras.eyeTurnDegrees != 0.0f)
        lines.push_back({"glRotatef(" + FloatLiteral(-extras.eyeTurnDegrees) +
                             ", 0.0f, 1.0f, 0.0f);",
                         extras.eyeTurnDegrees > 0 ? "das Auge nach links gedreht"
                                                   : "das Auge nach rechts gedreht"});
    return lines.empty() ? std::string() : Commented(lines);
}

std::string FogCommands(const FogState& fog, const FogExtras& extras) {
    const std::string eye = EyeCommands(extras);
    // Without eye calls the heading below must go too, or it would announce nothing.
    if (eye.empty())
        return FogStateCommands(fog, extras);
    return FogStateCommands(fog, extras) +
           "/* Das Auge: ins Modelview, gleich nach seinem glLoadIdentity und vor den Würfeln. */\n" +
           eye;
}

std::string FogStateCommands(const FogState& fog, const FogExtras& extras) {
    std::string mode;
    // A mode without a name is written as its number, so the pasted call still passes OpenGL the
    // same value; ModeEquation then explains it by its default case.
    if (const char* name = FogModeName(fog.fogMode))
        mode = name;
    else
        mode = std::to_string(fog.fogMode);
    const TFogColor& c = fog.fogColor;
    // Shared by the clear call and the fogColor array, so background and fog get identical
    // literals.
    const std::string rgb =
        FloatLiteral(c.red) + ", " + FloatLiteral(c.green) + ", " + FloatLiteral(c.blue);
    const TFogColor& own = extras.clearColor;
    // The view clears each frame to the fog colour: without this line the background stays
    // OpenGL's black, or whatever the learner's program cleared to.
    const CommentedLine clear =
        extras.clearWithFogColor
            ? CommentedLine{"glClearColor(" + rgb + ", 0.0f);", "Hintergrund in der Nebelfarbe"}
            : CommentedLine{"glClearColor(" + FloatLiteral(own.red) + ", " +
                                FloatLiteral(own.green) + ", " + FloatLiteral(own.blue) +
                                ", 0.0f);",
                            "Hintergrund in eigener Farbe, nicht in der Nebelfarbe"};
    std::vector<CommentedLine> lines = {
               clear,
               {"glEnable(GL_FOG);", "Nebel an"},
               {"glFogi(GL_FOG_MODE, " + mode + ");", ModeEquation(fog.fogMode)},
               {"glFogf(GL_FOG_START, " + FloatLiteral(fog.fogStart) + ");",
                "s: Start (nur bei GL_LINEAR)"},
               {"glFogf(GL_FOG_END, " + FloatLiteral(fog.fogEnd) + ");",
                "e: Ende (nur bei GL_LINEAR)"},
               {"glFogf(GL_FOG_DENSITY, " + FloatLiteral(fog.fogDensity) + ");",
                "d: Dichte (nur bei GL_EXP, GL_EXP2)"},
           };
    // Appended before Commented runs, so the extra calls share the column of the main ones.
    for (CommentedLine& line : ExtraLines(extras))
        lines.push_back(std::move(line));
    // The braces give the array a scope of its own, so the text can be pasted after other
    // statements even in C89, and beside another `fogColor`. The two lines inside are aligned
    // separately.
    return Commented(lines) +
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
