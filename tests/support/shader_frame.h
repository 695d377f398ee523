// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What "Shader kopieren" puts on the clipboard, drawn as a learner's program would draw it: in
// a core-profile 3.3 context of the test's own, wired up by the fixed interface alone (inputs
// at locations 0 and 1, modelView, projection, and no fog uniform set, so their initializers
// hold the values), and the frame read back.

#include "fog/twin_scene.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct ShaderTexts {
    QByteArray vertex;
    QByteArray fragment;
};

// The two parts of the copied text, each under its own line; none where those lines are missing.
std::optional<ShaderTexts> SplitCopiedShaders(const QString& copied);

struct ShaderFrame {
    // Why nothing was drawn: no context, or the compiler's or the linker's log.
    QString error;
    int side = 0;
    // Four bytes a pixel (RGBA), rows bottom up as OpenGL reads them.
    std::vector<std::uint8_t> rgba;
    // Red, green and blue of the pixel (x, y), counted from the bottom-left.
    std::array<int, 3> Rgb(int x, int y) const;
};

// `corners` as triangles, six floats a corner (a position, then its colour), placed by
// `modelView` and the view's 90-degree projection into a side x side frame cleared to magenta.
ShaderFrame DrawWithShaders(const ShaderTexts& shaders, const fog::Matrix4& modelView,
                            const std::vector<float>& corners, int side);
