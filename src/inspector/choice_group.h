// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A row of choices that a screen reader takes as one group, named as its label shows it
// (accessibleName), so that the label is read with the buttons in it. It looks like any plain
// widget.

#include <QWidget>

namespace inspector {

class ChoiceGroup : public QWidget {
    Q_OBJECT

public:
    explicit ChoiceGroup(QWidget* parent = nullptr);
};

} // namespace inspector
