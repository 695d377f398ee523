// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The curve window's table of the seven cube distances and their fog factors: plain labels in
// a grid, as the window lays them out, which a screen reader is given as one table: the z and
// f rows, a column for each cube, headed by the cube's number, and the heading as caption.

#include <QWidget>
#include <array>

class QLabel;

namespace inspector {

class CubeTable : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRows = 2; // z, f
    static constexpr int kCubes = 7;

    explicit CubeTable(QWidget* parent = nullptr);

    QLabel* caption() const { return caption_; }
    QLabel* cell(int row, int cube) const {
        return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(cube)];
    }
    QLabel* rowHeading(int row) const { return rowHeadings_[static_cast<std::size_t>(row)]; }
    QLabel* cubeHeading(int cube) const { return cubeHeadings_[static_cast<std::size_t>(cube)]; }

private:
    QLabel* caption_;
    std::array<std::array<QLabel*, kCubes>, kRows> cells_{};
    std::array<QLabel*, kRows> rowHeadings_{};
    std::array<QLabel*, kCubes> cubeHeadings_{};
};

} // namespace inspector
