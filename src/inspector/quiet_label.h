// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A label that keeps its room while it has nothing to say, and that a screen reader passes by
// then rather than announce an empty text; with a text it reads as any label.

#include <QLabel>

namespace inspector {

class QuietLabel : public QLabel {
    Q_OBJECT

public:
    explicit QuietLabel(QWidget* parent = nullptr);
};

} // namespace inspector
