// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The surface layer the tests' windows draw on: the program's, with the view's own X
// connection tried as this run of the test asks in BRUMALIS_TEST_OWN_GLX:
//   unset or "on"    as the program does;
//   "off"            never, so the view draws on Qt's context (the NAME.toolkit_context runs);
//   "fail-current"   tried, but its first glXMakeCurrent goes to a window that does not
//                    exist, which the X server refuses, so the view falls back to Qt's context.

#include "platform/gl_surface/gl_surface.h"

platform::GlSurface& TestGlSurface();
