// SPDX-License-Identifier: GPL-3.0-or-later
// The program "Programm kopieren" copies: fixed C text around the scene's own tables and the
// fog commands, with comments in the learner's language.
#include "fog/fog_program.h"

#include "fog/cube.h"
#include "fog/fog_commands.h"
#include "fog/ground_fog.h"
#include "fog/projection.h"

#include <charconv>
#include <sstream>

namespace fog {

namespace {

// A number in a comment, as a person writes it: 2, 2.5, -33.
std::string ProseNumber(double value) {
    // Without a format to_chars writes the shortest text that reads back as the same double, with
    // a point whatever the locale, so no decimal comma gets into the C code. It writes no
    // terminator, hence the string is built from two pointers.
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, end);
}

// A C double literal that reads back as the same double: "1.0", not the integer "1".
std::string DoubleLiteral(double value) {
    std::string text = ProseNumber(value);
    // A point or an exponent already makes the text a double in C, so 2.5 and 1e+20 stay as they
    // are, while 90 becomes 90.0.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string Floats(std::initializer_list<float> values) {
    std::string text = "{";
    for (float value : values)
        text += (text.size() > 1 ? ", " : "") + FloatLiteral(value);
    return text + "}";
}

// The side a face lies on: the one coordinate all its corners share.
std::string SideOf(const CubeFace& face) {
    const Vertex& first = face.vertices[0];
    const float Vertex::*axes[] = {&Vertex::x, &Vertex::y, &Vertex::z};
    const char* names[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        // The comparison is exact: the corners must hold the same float on an axis for it to count
        // as shared. The first such axis wins, and a face with none is called oblique.
        bool shared = true;
        for (const Vertex& v : face.vertices)
            shared = shared && v.*axes[axis] == first.*axes[axis];
        if (shared) {
            const float at = first.*axes[axis];
            // to_chars writes a minus but no plus, so the plus is added here: 1 on the x axis
            // gives "x = +1", and -1 gives "x = -1".
            return std::string(names[axis]) + " = " + (at > 0 ? "+" : "") + ProseNumber(at);
        }
    }
    return "schräg";
}

// The German name of a colour whose channels are each 0 or 1; empty for any other.
std::string ColorName(const CubeFace& face) {
    // The names stand in the order of the number the channels form as bits, red 1, green 2, blue
    // 4: yellow is 1 + 2 = 3, cyan 2 + 4 = 6. Reordering the names or the channels in the loop
    // breaks the lookup.
    const char* names[] = {"schwarz", "rot", "grün", "gelb", "blau", "magenta", "cyan", "weiß"};
    int index = 0;
    int bit = 1;
    for (float channel : {face.red, face.green, face.blue}) {
        if (channel != 0.0f && channel != 1.0f)
            return {};
        index += channel == 1.0f ? bit : 0;
        bit *= 2;
    }
    return names[index];
}

// getline drops the newline and the loop puts one back, so the last line ends with one even if the
// input's did not. Empty input gives empty text, not a blank line.
std::string Indented(const std::string& lines) {
    std::istringstream in(lines);
    std::string text;
    for (std::string line; std::getline(in, line);)
        text += "    " + line + "\n";
    return text;
}

std::string FaceTables() {
    // One pass over kCubeFaces fills both tables, so the same row describes the same face in each,
    // which the copied drawCube relies on when it uses one index for both. The 4 for the corners
    // is fixed text here, in drawCube's loop and in the fog coordinate table, so the three must
    // change together.
    std::string colors =
        "static const GLfloat faceColors[" + std::to_string(kCubeFaces.size()) + "][3] = {\n";
    std::string corners =
        "static const GLfloat faceCorners[" + std::to_string(kCubeFaces.size()) + "][4][3] = {\n";
    for (const CubeFace& face : kCubeFaces) {
        const std::string side = SideOf(face);
        const std::string name = ColorName(face);
        colors += "    " + Floats({face.red, face.green, face.blue}) + ", /* " + side +
                   (name.empty() ? "" : ": " + name) + " */\n";
        corners += "    {";
        for (std::size_t i = 0; i < face.vertices.size(); ++i) {
            const Vertex& v = face.vertices[i];
            corners += (i > 0 ? ", " : "") + Floats({v.x, v.y, v.z});
        }
        corners += "},\n";
    }
    return colors + "};\n" + corners + "};\n";
}

std::string CubeDistances() {
    std::string text;
    for (int index = 0; index < kCubesPerRow; ++index) {
        // With more than four cubes only the first two and the last are listed. For seven, index 2
        // jumps to 6, that cube is written after the dots, and the loop ends; with four or fewer
        // every cube is listed.
        if (index == 2 && kCubesPerRow > 4) {
            text += ", ...";
            index = kCubesPerRow - 1;
        }
        text += (text.empty() ? "" : ", ") + ProseNumber(CubeCentreZ(index));
    }
    return text;
}

// Switches every piece of the fog coordinate path together: the extra includes, the table with the
// function pointer, the call in drawCube and the lookup in main. If one piece went by another
// test, the copied program would not compile or would call a null pointer.
bool UsesFogCoord(const FogExtras& extras) {
    return extras.coordSource == FogCoordSource::FogCoord;
}

// Each corner's fog coordinate, the same floats the view gives OpenGL.
std::string FogCoordTable() {
    // The rows must follow the order of kCubeFaces and its corners, since drawCube reads this
    // table with the same face and corner indices as the other two.
    const FaceFogCoords& coords = GroundFogCoords();
    std::string text =
        "/* Bodennebel: die Nebelkoordinate jeder Ecke ist, wie tief sie unter der Nebeldecke\n"
        "   in der Höhe " +
        ProseNumber(kGroundFogTop) + " liegt, mal " + ProseNumber(kGroundFogPerDepth) +
        " (0 darüber). Nur die Höhe zählt, nicht der\n"
        "   Abstand zum Auge; die Drehungen um die Senkrechte ändern die Höhe nicht. */\n"
        "static const GLfloat faceFogCoords[" +
        std::to_string(coords.size()) + "][4] = {\n";
    for (const auto& face : coords)
        text += "    " + Floats({face[0], face[1], face[2], face[3]}) + ",\n";
    return text +
           "};\n"
           "/* glFogCoordf gibt es erst seit OpenGL 1.4: beim Treiber erfragt. */\n"
           "static PFNGLFOGCOORDFPROC fogCoordf;\n";
}

std::string DrawingFunctions(const FogExtras& extras) {
    // These commands are written inside the loop over the rows, after glLoadIdentity, which would
    // discard them if they came earlier, and before the row's own translation, so that they move
    // the whole scene.
    const std::string eye = EyeCommands(extras);
    std::string rowX = "static const GLfloat rowX[" + std::to_string(kRowX.size()) + "] = {";
    for (std::size_t row = 0; row < kRowX.size(); ++row)
        rowX += (row > 0 ? ", " : "") + FloatLiteral(kRowX[row]);
    // The tilts are written after the rotation by the angle and in the table's order. OpenGL
    // applies the call nearest the drawing first, so the last tilt reaches the corners first and
    // the spin last.
    std::string tilt;
    for (const Turn& turn : kCubeTilt)
        tilt += "            glRotatef(" + FloatLiteral(turn.degrees) + ", " +
                FloatLiteral(turn.x) + ", " + FloatLiteral(turn.y) + ", " + FloatLiteral(turn.z) +
                ");\n";
    // The translation along z stands outside the push and pop, so it adds up from cube to cube:
    // the first lies one spacing beyond the row's start, the second two. The push and pop keep one
    // cube's rotations from turning the step to the next. The text uses angle and the face tables,
    // so it must be placed after them.
    return "/* " + std::to_string(kRowX.size()) + " Reihen zu je " + std::to_string(kCubesPerRow) +
           " Würfeln, seitlich versetzt zur Blickachse. */\n" + rowX +
           "};\n"
           "\n"
           "static void drawCube(void) {\n"
           "    int face, corner;\n"
           "    for (face = 0; face < " +
           std::to_string(kCubeFaces.size()) +
           "; ++face) {\n"
           "        glBegin(GL_POLYGON);\n"
           "        glColor3fv(faceColors[face]);\n"
           "        for (corner = 0; corner < 4; ++corner) {\n" +
           (UsesFogCoord(extras) ? "            fogCoordf(faceFogCoords[face][corner]);\n" : "") +
           "            glVertex3fv(faceCorners[face][corner]);\n"
           "        }\n"
           "        glEnd();\n"
           "    }\n"
           "}\n"
           "\n"
           "static void display(void) {\n"
           "    int row, cube;\n"
           "    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);\n"
           "    for (row = 0; row < " +
           std::to_string(kRowX.size()) +
           "; ++row) {\n"
           "        /* Jede Reihe fängt beim Auge an, " +
           ProseNumber(kRowStartZ) +
           " Einheiten dahinter. */\n"
           "        glLoadIdentity();\n" +
           Indented(Indented(eye)) +
           "        glTranslatef(rowX[row], 0.0f, " +
           FloatLiteral(kRowStartZ) +
           ");\n"
           "        for (cube = 0; cube < " +
           std::to_string(kCubesPerRow) +
           "; ++cube) {\n"
           "            /* Jeder Würfel " +
           ProseNumber(kCubeSpacing) + " Einheiten weiter weg: bei z = " + CubeDistances() +
           ". */\n"
           "            glTranslatef(0.0f, 0.0f, " +
           FloatLiteral(-kCubeSpacing) +
           ");\n"
           "            glPushMatrix();\n"
           "            /* Von unten nach oben gelesen: schräg gestellt, dann um die\n"
           "               senkrechte Achse gedreht. */\n"
           "            glRotatef(angle, " +
           FloatLiteral(kSpinAxis.x) + ", " + FloatLiteral(kSpinAxis.y) + ", " +
           FloatLiteral(kSpinAxis.z) + ");\n" + tilt +
           "            drawCube();\n"
           "            glPopMatrix();\n"
           "        }\n"
           "    }\n"
           "    glutSwapBuffers();\n"
           "}\n";
}

} // namespace

// The height must not be 0, because the aspect ratio divides by it. Both sizes are cast to double
// before that division: 800 by 600 gives about 1.333, where integer division would give 1.
std::string FogProgram(const FogState& fog, std::int32_t angle, int width, int height,
                       const FogExtras& extras) {
    const std::string degrees = std::to_string(angle);
    const std::string size = std::to_string(width) + ", " + std::to_string(height);
    const Perspective& p = kViewPerspective;
    // The pieces follow C's rule of declaring before use: includes, angle, tables, drawing
    // functions, main. Within main the window is created before the first OpenGL call, because
    // that call needs the window's context, and so does the lookup of glFogCoordf. The fog state
    // is set once before the main loop, as display leaves it alone.
    return "/* Vierzehn Würfel im Nebel, wie Brumalis sie bei " + degrees +
           " Grad zeigt.\n"
           "   Bauen und starten: gcc nebel.c -lglut -lGLU -lGL && ./a.out\n"
           "   (unter Debian mit dem Paket freeglut3-dev). */\n"
           "#include <GL/glut.h>\n" +
           (UsesFogCoord(extras)
                ? "#include <GL/freeglut_ext.h> /* glutGetProcAddress */\n#include <stdio.h>\n"
                : "") +
           (NeedsMathHeader(fog, extras) ? "#include <math.h> /* INFINITY, NAN */\n" : "") +
           "\n"
           "/* So viele Grad ist jeder Würfel um die senkrechte Achse gedreht. Das Bild steht\n"
           "   still: eine andere Zahl zeigt die Würfel weitergedreht. */\n"
           "static const GLfloat angle = " +
           FloatLiteral(static_cast<float>(angle)) +
           ";\n"
           "\n"
           "/* Ein Würfel mit Kantenlänge 2 um seinen Mittelpunkt: jede Fläche in einer Farbe,\n"
           "   in dieser Reihenfolge gezeichnet. */\n" +
           FaceTables() + (UsesFogCoord(extras) ? FogCoordTable() : "") + "\n" +
           DrawingFunctions(extras) +
           "\n"
           "int main(int argc, char** argv) {\n"
           "    glutInit(&argc, argv);\n"
           "    /* Zwei Farbpuffer, damit man kein halbes Bild sieht, und ein Tiefenpuffer. */\n"
           "    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);\n"
           "    glutInitWindowSize(" +
           size +
           ");\n"
           "    glutCreateWindow(\"Nebel bei " +
           degrees +
           " Grad\");\n"
           "\n"
           "    /* " +
           ProseNumber(p.fovyDegrees) +
           " Grad Blickwinkel von unten nach oben; zu sehen ist, was " + ProseNumber(p.nearPlane) +
           " bis " + ProseNumber(p.farPlane) +
           "\n"
           "       Einheiten vor dem Auge liegt. */\n"
           "    glMatrixMode(GL_PROJECTION);\n"
           "    glLoadIdentity();\n"
           "    gluPerspective(" +
           DoubleLiteral(p.fovyDegrees) + ", " +
           DoubleLiteral(static_cast<double>(width) / static_cast<double>(height)) + ", " +
           DoubleLiteral(p.nearPlane) + ", " + DoubleLiteral(p.farPlane) +
           ");\n"
           "    glMatrixMode(GL_MODELVIEW);\n"
           "    /* Nahe Flächen verdecken ferne, bei gleicher Tiefe die zuletzt gezeichnete. */\n"
           "    glEnable(GL_DEPTH_TEST);\n"
           "    glDepthFunc(GL_LEQUAL);\n"
           "\n" +
           std::string(UsesFogCoord(extras)
                ? "    fogCoordf = (PFNGLFOGCOORDFPROC)glutGetProcAddress(\"glFogCoordf\");\n"
                  "    if (fogCoordf == NULL) {\n"
                  "        fprintf(stderr, \"Dieser Treiber hat kein glFogCoordf (OpenGL 1.4).\\n\");\n"
                  "        return 1;\n"
                  "    }\n"
                  "\n"
                : "") +
           "    /* Der Nebel, wie ihn die Ansicht eingestellt hat. */\n" +
           Indented(FogStateCommands(fog, extras)) +
           "\n"
           "    glutDisplayFunc(display);\n"
           "    glutMainLoop();\n"
           "    return 0;\n"
           "}\n";
}

} // namespace fog
