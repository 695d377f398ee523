// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/fog_shader.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace fog {

namespace {

// Writes the GLSL source of a vertex and a fragment shader that reproduce OpenGL's fog for one fog
// state and one set of choices. Both writers branch on PerVertex and RadialPerFragment, and so
// agree on the one fog value passed between the stages: the finished factor, a distance, or the
// eye position. The fog equation and its uniforms go only into the stage that evaluates them.
// Numbers from the fog state become text through GlslFloat, and nothing is kept between calls.
constexpr const char* kVertexHeading = "// vertex shader\n";
// The headings go into the joined text only; each shader of the pair starts with its own version
// line.
constexpr const char* kFragmentHeading = "// fragment shader\n";

bool PerVertex(ShaderChoices choices) {
    return choices.evaluation == FogEvaluation::PerVertex;
}

// The fog values the mode reads, as uniforms that start out with OpenGL's values.
std::string FogValueUniforms(const fog::FogState& fog) {
    // The uniform names must match those FogFunction uses. An unknown mode gets no uniforms, which
    // fits its equation, as that one reads none.
    std::ostringstream out;
    switch (fog.fogMode) {
    case kLinear:
        out << "uniform float fogStart = " << GlslFloat(fog.fogStart)
            << ";  // GL_FOG_START: where the fog begins\n"
            << "uniform float fogEnd = " << GlslFloat(fog.fogEnd)
            << ";    // GL_FOG_END: where it has swallowed everything\n";
        break;
    case kExp:
    case kExp2:
        out << "uniform float fogDensity = " << GlslFloat(fog.fogDensity)
            << ";  // GL_FOG_DENSITY: how thick the fog is\n";
        break;
    default:
        break;
    }
    return out.str();
}

std::string FogColorUniform(const fog::TFogColor& c) {
    // The alpha is written out for completeness of the vec4, but the fragment shader's main reads
    // only rgb and gives the fragment an alpha of 1.
    return "uniform vec4 fogColor = vec4(" + GlslFloat(c.red) + ", " + GlslFloat(c.green) + ", " +
           GlslFloat(c.blue) + ", " + GlslFloat(c.alpha) + ");  // GL_FOG_COLOR\n";
}

// The mode's equation as a function of the distance z, clamped as OpenGL clamps it.
std::string FogFunction(const fog::FogState& fog) {
    const char* mode = fog::FogModeName(fog.fogMode);
    std::ostringstream out;
    out << "// How much of the surface's own colour is left at distance z: 1 is all of it, 0 is\n"
           "// nothing but fog. "
        << (mode != nullptr ? mode : "no fog mode") << ":\n";
    // Each case must define fogFactor with the same signature, since both shaders call it whatever
    // the mode.
    switch (fog.fogMode) {
    case kLinear:
        // With start 10 and end 30, z = 15 gives 15 / 20 = 0.75. An infinite end with a finite
        // start gives infinity over infinity, which is no number; GLSL leaves clamp undefined for
        // that, so the test has to come before it.
        out << "//   f = (end - z) / (end - start)\n"
               "// The fog grows evenly from start to end. Where start = end the division has no\n"
               "// value and OpenGL leaves f undefined; Mesa takes f = z - end, and so does this\n"
               "// shader.\n"
               "float fogFactor(float z) {\n"
               "    float f = fogStart == fogEnd ? z - fogEnd\n"
               "                                 : (fogEnd - z) / (fogEnd - fogStart);\n"
               "    // An infinite start or end leaves no number at all; Mesa takes that as all\n"
               "    // fog, and so does this shader.\n"
               "    if (isnan(f))\n"
               "        return 0.0;\n"
               "    return clamp(f, 0.0, 1.0);\n"
               "}\n";
        break;
    case kExp:
        // The upper clamp matters for signed distances: density 0.1 at z = -10 gives e^1, about
        // 2.72, which becomes 1.
        out << "//   f = e^-(density * z)\n"
               "// Every unit of distance takes away the same share of what is left.\n"
               "float fogFactor(float z) {\n"
               "    return clamp(exp(-fogDensity * z), 0.0, 1.0);\n"
               "}\n";
        break;
    case kExp2:
        out << "//   f = e^-(density * z)^2\n"
               "// Clear near the eye, then the fog closes in faster than with GL_EXP.\n"
               "float fogFactor(float z) {\n"
               "    float dz = fogDensity * z;\n"
               "    return clamp(exp(-dz * dz), 0.0, 1.0);\n"
               "}\n";
        break;
    default:
        out << "//   f = 1\n"
               "float fogFactor(float z) {\n"
               "    return 1.0;\n"
               "}\n";
        break;
    }
    return out.str();
}

// The radial distance taken at each fragment from its own interpolated eye position.
bool RadialPerFragment(ShaderChoices choices) {
    // The length has to be taken after interpolation. Between corners at (-3, 0, -4) and (3, 0,
    // -4), both 5 from the eye, the middle is only 4 away, but interpolating the two lengths would
    // give 5 there. A fog coordinate overrides the distance choice, so it rules this path out.
    return !choices.fogCoord && choices.distance == FogDistance::Radial &&
           choices.evaluation == FogEvaluation::PerFragment;
}

// The order of the tests matters: the fog coordinate comes first because it replaces the distance,
// and the radial case measured per vertex must come before the general radial one, which would
// otherwise catch it.
std::string DistanceComment(ShaderChoices choices) {
    if (choices.fogCoord)
        return "    // GL_FOG_COORD: not a distance at all but the fog coordinate the program gave\n"
               "    // this corner with glFogCoordf. OpenGL interpolates it across the face; Mesa\n"
               "    // takes its absolute value at the corner, as this shader does.\n";
    if (choices.distance == FogDistance::SignedEyePlane)
        return "    // GL_EYE_PLANE (GL_NV_fog_distance): z in eye space with its sign, negative for\n"
               "    // everything before the eye. Mesa takes it as it is, so GL_EXP and GL_LINEAR\n"
               "    // give f = 1 there; under GL_EXP2 the square takes the sign away.\n";
    if (choices.distance == FogDistance::Radial && choices.evaluation == FogEvaluation::DistancePerVertex)
        return "    // The straight line from the eye, measured at this corner and interpolated\n"
               "    // across the face; the factor is worked out per fragment. That is what Mesa's\n"
               "    // classic fog does for glFogi(GL_FOG_DISTANCE_MODE_NV, GL_EYE_RADIAL_NV)\n"
               "    // (measured): OpenGL leaves it to the driver.\n";
    if (choices.distance == FogDistance::Radial)
        return "    // The straight line from the eye, the distance OpenGL defines for fog: the fog\n"
               "    // then stays put when the view turns. Mesa's classic fog takes |z| instead;\n"
               "    // asked for this one with glFogi(GL_FOG_DISTANCE_MODE_NV, GL_EYE_RADIAL_NV), it\n"
               "    // measures it at the corners only and interpolates it (measured).\n";
    return "    // |z| in eye space, the depth along the view axis. OpenGL defines the fog distance\n"
           "    // as the straight line from the eye but lets a driver take |z| instead; Mesa's\n"
           "    // classic fog takes |z|.\n";
}

std::string VertexShader(const fog::FogState& fog, ShaderChoices choices) {
    std::ostringstream out;
    // The attribute locations must match those the caller binds its vertex data to. The angle and
    // the near and far distances in the projection's comment are fixed text, so a change of the
    // perspective has to be made here too.
    out << "#version 330 core\n"
           "// Places every corner of a cube on the screen as the classic pipeline does, and hands\n"
           "// on what the fog needs.\n\n"
           "layout(location = 0) in vec3 position;  // a corner, in the cube's own coordinates\n"
           "layout(location = 1) in vec3 color;     // the colour of its face\n\n"
           "uniform mat4 modelView;   // the cube's place and turn as the eye sees them\n"
           "uniform mat4 projection;  // the perspective: 90 degrees, near 1, far 100\n";
    if (choices.fogCoord)
        out << "layout(location = 2) in float fogCoord;  // glFogCoordf of this corner\n";
    if (PerVertex(choices))
        out << FogValueUniforms(fog);
    out << "\nout vec3 faceColor;\n";
    // Exactly one of the three outputs is declared. FragmentShader makes the same choice in the
    // same order, and name and type must agree there, or the two shaders do not link.
    if (PerVertex(choices))
        out << "out float fog;  // the fog factor of this corner, interpolated across the face\n";
    else if (RadialPerFragment(choices))
        out << "out vec3 eyePosition;  // interpolated, so each fragment measures its own length\n";
    else
        out << "out float fogDistance;  // interpolated across the face\n";
    if (PerVertex(choices))
        out << "\n" << FogFunction(fog);
    out << "\nvoid main() {\n"
           "    vec4 eye = modelView * vec4(position, 1.0);\n"
           "    // On the screen: the two matrices combined first, then the corner, the order\n"
           "    // Mesa's fixed-function pipeline uses, so that both pictures agree to the bit. The\n"
           "    // product is built column by column: written as (projection * modelView) * p,\n"
           "    // a compiler may regroup it as projection * (modelView * p), which rounds\n"
           "    // differently and moves the outline of a face seen edge-on by a pixel.\n"
           "    mat4 modelViewProjection = mat4(projection * modelView[0], projection * modelView[1],\n"
           "                                    projection * modelView[2], projection * modelView[3]);\n"
           "    gl_Position = modelViewProjection * vec4(position, 1.0);\n"
           "    faceColor = color;\n";
    if (RadialPerFragment(choices)) {
        // No distance is worked out in this stage; the fragment shader takes the length and
        // carries the comment about it.
        out << "    eyePosition = eye.xyz;\n";
    } else {
        out << DistanceComment(choices);
        // Of the corner's x, y and z only: its w of 1 is no part of a distance.
        const char* distance = choices.fogCoord ? "abs(fogCoord)"
                               : choices.distance == FogDistance::Radial       ? "length(eye.xyz)"
                               : choices.distance == FogDistance::SignedEyePlane ? "eye.z"
                                                                                : "abs(eye.z)";
        // Interpolating the factor differs from interpolating the distance wherever the equation
        // bends or clamps. With linear fog from 10 to 30, corners at depths 5 and 15 have f = 1
        // and 0.75, so halfway between them f is 0.875, while the equation at depth 10 gives 1.
        if (PerVertex(choices))
            out << "    // Worked out here, at the corners only, as older hardware did.\n"
                   "    fog = fogFactor("
                << distance << ");\n";
        else
            out << "    fogDistance = " << distance << ";\n";
    }
    out << "}\n";
    return out.str();
}

std::string FragmentShader(const fog::FogState& fog, ShaderChoices choices) {
    std::ostringstream out;
    out << "#version 330 core\n"
           "// Blends each fragment's colour with the fog colour, as glFog does.\n\n"
           "in vec3 faceColor;\n";
    if (PerVertex(choices))
        out << "in float fog;\n";
    else if (RadialPerFragment(choices))
        out << "in vec3 eyePosition;\n";
    else
        out << "in float fogDistance;\n";
    out << "\n" << FogColorUniform(fog.fogColor);
    // The uniforms must be written before the function that reads them, as GLSL needs a
    // declaration before its use. With the factor worked out per vertex, neither is needed here.
    if (!PerVertex(choices))
        out << FogValueUniforms(fog);
    out << "\nout vec4 fragColor;\n";
    if (!PerVertex(choices))
        out << "\n" << FogFunction(fog);
    out << "\nvoid main() {\n";
    if (PerVertex(choices)) {
        out << "    float f = fog;\n";
    } else if (RadialPerFragment(choices)) {
        out << DistanceComment(choices) << "    float f = fogFactor(length(eyePosition));\n";
    } else {
        out << "    float f = fogFactor(fogDistance);\n";
    }
    // mix weights its second colour by f, so the fog colour has to come first: f = 1 gives the
    // face's colour, f = 0 the fog's.
    out << "    // f of the surface's colour and 1 - f of the fog's: f * C + (1 - f) * C_fog.\n"
           "    fragColor = vec4(mix(fogColor.rgb, faceColor, f), 1.0);\n"
           "}\n";
    return out.str();
}

} // namespace

// Both shaders must come from the same choices, because these decide what passes between the
// stages; halves of two different pairs may not link.
ShaderPair FogShaders(const fog::FogState& fog, ShaderChoices choices) {
    return {VertexShader(fog, choices), FragmentShader(fog, choices)};
}

std::string JoinedShaders(const ShaderPair& pair) {
    return kVertexHeading + pair.vertex + kFragmentHeading + pair.fragment;
}

std::string GlslFloat(float value) {
    // Infinity and NaN are handled before to_chars, which would write them as words that are no
    // GLSL literals. They are given by their bit patterns instead.
    if (std::isinf(value))
        return value > 0 ? "uintBitsToFloat(0x7F800000u)" : "uintBitsToFloat(0xFF800000u)";
    if (std::isnan(value))
        return "uintBitsToFloat(0x7FC00000u)";
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof(text), value);
    std::string out(text, written.ptr);
    // Three cases: 2 has neither point nor exponent and becomes 2.0, 1e+20 has only an exponent
    // and becomes 1.0e+20, and 0.35 stays as it is.
    if (out.find_first_of(".e") == std::string::npos)
        out += ".0";
    else if (out.find('.') == std::string::npos) {
        // 1e+20 is no float literal in GLSL without a point.
        out.insert(out.find('e'), ".0");
    }
    return out;
}

} // namespace fog
