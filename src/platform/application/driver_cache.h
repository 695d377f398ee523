// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Keeps Mesa from writing its shader cache to the disk. Mesa compiles the classic pipeline's
// state and every GLSL program to machine code and, left alone, keeps the results in a folder
// of the user's ("~/.cache/mesa_shader_cache", made where it is missing); the program writes
// nothing the user did not save, so it asks the driver for none (MESA_SHADER_CACHE_DISABLE),
// unless the user has set that variable. Called before the first OpenGL context is made.
void KeepDriverCacheOffTheDisk();

} // namespace platform
