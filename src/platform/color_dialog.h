#pragma once

#include <QColor>
#include <QColorDialog>

namespace platform {

// The colour chooser as a component that remembers its colour: each time it opens it
// preselects that colour, and only a confirmed choice replaces it. QColorDialog alone
// forgets its selected colour on a cancel.
class ColorDialog : public QColorDialog {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    using QColorDialog::QColorDialog;

    QColor color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }

    // Opens the chooser modally; true when the user confirmed a colour.
    bool Execute();

private:
    QColor color_ = Qt::black;
};

} // namespace platform
