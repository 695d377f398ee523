// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/shader_log.h"

#include <regex>

namespace inspector {

std::vector<ShaderError> ShaderErrors(std::string_view log) {
    // The source string's number, then the line, in either of the usual spellings.
    static const std::regex located(R"(^\s*(?:ERROR:\s*)?\d+\s*[:(]\s*(\d+)\s*\)?[^:]*:\s*(.*)$)");
    std::vector<ShaderError> out;
    std::size_t start = 0;
    while (start < log.size()) {
        // A last line without a newline ends at the log's size; start then lands one past it,
        // which ends the loop.
        std::size_t end = log.find('\n', start);
        if (end == std::string_view::npos)
            end = log.size();
        const std::string line(log.substr(start, end - start));
        start = end + 1;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::smatch match;
        if (std::regex_match(line, match, located))
            out.push_back({std::stoi(match[1].str()), line});
        else
            out.push_back({0, line});
    }
    return out;
}

} // namespace inspector
