// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// The window's fonts are named after the classic Windows faces. Where those are missing,
// metric-compatible faces of the same pixel height stand in, rather than whatever wide
// sans serif the font system would pick.
void InstallFontSubstitutes();

} // namespace platform
