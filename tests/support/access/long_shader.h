// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A valid fragment shader of the twin's interface that takes the driver long to build: one
// value carried through `statements` dependent statements (each about 38 bytes), all of which
// decide the colour, so that no optimisation may drop them. 20,000 of them make a text of
// about 770 KB, which llvmpipe takes minutes to compile to machine code.

#include <string>

inline std::string LongFragmentShader(int statements) {
    std::string text = "#version 330 core\n"
                       "out vec4 fragColor;\n"
                       "void main() {\n"
                       "    float s = gl_FragCoord.x;\n";
    for (int i = 0; i < statements; ++i)
        text += "    s = fract(s * 1.000" + std::to_string(10 + i % 89) + " + 0.0" +
                std::to_string(100 + i % 899) + ");\n";
    text += "    fragColor = vec4(s, s, s, 1.0);\n"
            "}\n";
    return text;
}
