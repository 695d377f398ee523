// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Gives the process a mount namespace of its own, so that what a test mounts is seen by it
// alone and goes away with it, also when it crashes. A user who is not root becomes root of a
// user namespace of their own for it, which Linux allows ordinary users. Call it first thing
// in main, before any thread starts. Returns the reason it could not, else empty.
QString EnterOwnMounts();
