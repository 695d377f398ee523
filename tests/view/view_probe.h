// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the view's pixel tests share beside the open view itself: a quad at a known distance,
// and a map of which cube face stands at each pixel.

#include "test_view.h"

#include <QImage>
#include <array>
#include <cmath>
#include <vector>

namespace probe {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

Rgb PixelAt(const QImage& image, int x, int y);
// 0..255 per channel, as an 8-bit colour buffer stores a 0..1 colour.
Rgb ToBytes(const fog::TFogColor& color);
QByteArray Describe(const Rgb& color);
// How QCOMPARE shows a colour.
char* toString(const Rgb& color);

// What the view's pixel tests share beside the open view itself: a quad at a known distance,
// and a map of which cube face stands at each pixel.
// Draws one flat quad in `colour` square to the view axis at eye distance `distance`, covering
// the whole view, over a clear that no fog gives. Puts back every GL state it touches apart
// from the back buffer's contents.
void DrawQuadAcross(double distance, const fog::TFogColor& color);
// Draws that quad and reads the pixel `offset` (a fraction of the half side, 0 for the centre)
// up and right of the centre of the side x side view.
Rgb QuadPixel(int side, double distance, const fog::TFogColor& color, double offset = 0);

// The geometry the picture is expected to have: rows at x = -4 and x = +4, cubes at
// z = -3, -8, ..., -33, nearest first.
constexpr int kCubesPerRow = 7;
constexpr int kCubes = 2 * kCubesPerRow;
constexpr float RowX(int cube) {
    return cube < kCubesPerRow ? -4.0f : 4.0f;
}
constexpr float CubeDistance(int cube) {
    return 3.0f + 5.0f * static_cast<float>(cube % kCubesPerRow);
}
// Half the cube's space diagonal: no point of a cube of edge 2 lies further from its centre
// along any axis, however it is turned.
inline const double kCubeReach = std::sqrt(3.0);
// Nothing nearer than the near plane is drawn.
constexpr double kNearPlane = 1.0;

// The colour each face of the table should have, in table order.
constexpr std::array<Rgb, 6> kFaceColors = {{
    {0, 0, 255},   // z = +1, blue
    {255, 255, 0}, // z = -1, yellow
    {255, 0, 255}, // x = -1, magenta
    {0, 255, 255}, // x = +1, cyan
    {0, 255, 0},   // y = +1, green
    {255, 0, 0},   // y = -1, red
}};

// Which face of which cube covers each pixel of the view at `angle`, seen by an eye turned left
// by `eyeTurn` degrees and stepped `eyeForward` units along its line of sight, drawn in the
// current context with the scene's transforms and the program's face table. Leaves every GL state it
// touches as it found it, apart from the back buffer's contents.
class FaceMask {
public:
    static FaceMask Render(int angle, int side, float eyeTurn = 0.0f, float eyeForward = 0.0f);

    static constexpr int kNone = -1;
    int CubeAt(int x, int y) const;
    int FaceAt(int x, int y) const;
    int PixelsOfCube(int cube) const;
    int side() const { return side_; }

private:
    int side_ = 0;
    std::vector<int> ids_; // top row first; 0 for none, else 1 + cube * 6 + face
};

} // namespace probe
