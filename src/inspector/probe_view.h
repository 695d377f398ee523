// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The probe's findings, painted in a box of fixed size: where the pointer is on a line of its
// own, then the blend's heading and its three channels in columns. Its size never follows its
// text, so a new reading repaints this box and nothing else: the window is never laid out
// again for it, and keeps its size whatever the probe says. A screen reader reads the same
// text, and is told each new one while the box has the focus; there the arrow keys move the
// probe over the picture instead of the pointer (Shift: ten pixels a key).

#include <QStringList>
#include <QWidget>

namespace inspector {

class ProbeView : public QWidget {
    Q_OBJECT

public:
    explicit ProbeView(QWidget* parent = nullptr);

    // `rows` with their columns apart by tabs, as BlendRows (probe_text.h) writes them.
    void Show(const QString& where, const QStringList& rows);
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // An arrow key asks the probe to move this far, in pixels of the picture.
    void stepAsked(int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString where_;
    QStringList rows_;
};

} // namespace inspector
