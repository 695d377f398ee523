// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRadioButton>

namespace platform {

// A radio button whose Click means "became the checked one": by mouse, by keyboard or
// from code, but never for a click on the button that is already checked. All four arrow
// keys step through the buttons that share its parent, round and round. The buttons of one
// parent are one tab stop, the checked one.
class RadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit RadioButton(QWidget* parent = nullptr);

signals:
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QList<RadioButton*> group() const;
    void putTabStopOnChecked();
};

} // namespace platform
