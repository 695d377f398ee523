// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the error box words itself: plain text rules, kept apart from the box so they can
// be checked without a window.

#include <string>
#include <string_view>

namespace platform {

// The executable's file name without directory and extension, every letter after the
// first in lower case: "/usr/bin/Brumalis.bin" gives "Brumalis".
std::string ApplicationTitle(std::string_view executablePath);

// An error message as the box shows it: a full stop is added unless the message is empty
// or already ends in a character that sorts at or below ".".
std::string MessageWithFullStop(std::string message);

} // namespace platform
