// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QColorDialog>
#include <QDialog>
#include <QPointer>

namespace platform {

// The colour chooser as a component that remembers its colour: each time it opens it
// preselects that colour, and only a confirmed choice replaces it (QColorDialog alone forgets
// its selected colour on a cancel). Qt's chooser is the biggest window of the program
// and many runs never open it, so it is made the first time it opens and kept for the next,
// not when the main window is made.
class ColorDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    using QDialog::QDialog;

    QColor color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }

    // Opens the chooser modally; true when the user confirmed a colour.
    bool Execute();

private:
    QColor color_ = Qt::black;
    QPointer<QColorDialog> chooser_;
};

} // namespace platform
