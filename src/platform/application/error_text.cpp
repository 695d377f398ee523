// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application/error_text.h"

#include <algorithm>

namespace platform {

// Plain string rules without shared state: one cuts a title out of a path, the other ends a
// message with a full stop.
std::string ApplicationTitle(std::string_view executablePath) {
    std::string_view name = executablePath;
    if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    // The folders are gone by now, so a dot in a folder's name cannot cut the title short.
    if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    std::string title(name);
    // Only ASCII letters change case; bytes of other characters stay as they are.
    std::transform(title.begin() + std::min<std::size_t>(1, title.size()), title.end(),
                   title.begin() + std::min<std::size_t>(1, title.size()), [](char c) {
                       return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
                   });
    return title;
}

std::string MessageWithFullStop(std::string message) {
    // "Failed" and "Failed?" gain a full stop, "Failed!" does not. The cast makes bytes above 127
    // count as high where char is signed.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

} // namespace platform
