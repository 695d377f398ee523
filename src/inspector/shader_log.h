// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a GLSL compiler's log says, line by line, in the form the shader's text can mark.

#include <string>
#include <string_view>
#include <vector>

namespace inspector {

struct ShaderError {
    int line = 0; // 1 for the first line of the shader; 0 where the log names none
    std::string message;
};

// Every message of `log`. The drivers write "0:12(5): error: ..." (Mesa), "0(12) : error ..."
// (others) or "ERROR: 0:12: ..."; a message without a line of its own keeps line 0.
std::vector<ShaderError> ShaderErrors(std::string_view log);

} // namespace inspector
