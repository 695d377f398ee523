// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Read-backs from the frame in the current context's back buffer, after drawing and before
// the swap. Every one of them is a single glReadPixels.

#include "fog/fog_probe.h"

#include <QImage>
#include <cstdint>

namespace inspector {

// The whole side x side frame, top row first, opaque.
QImage ReadFrame(int side);
// The same as OpenGL holds it, rows bottom up, four bytes (RGBA) a pixel, into `rgba`, which
// has room for side x side of them.
void ReadFrameRows(int side, std::uint8_t* rgba);
// One pixel's colour, (x, y) counted from the bottom-left as OpenGL counts.
fog::Bytes ReadPixel(int x, int y);
// One pixel's depth-buffer value, 0 at the near plane to 1 at the far plane.
double ReadDepth(int x, int y);

} // namespace inspector
