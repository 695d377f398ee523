// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/probe_view.h"

#include "inspector/probe_text.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextOption>
#include <algorithm>
#include <array>

namespace inspector {

namespace {

// The widest each column of a blend row gets.
const std::array<QString, 3> kWidestColumns = {
    QStringLiteral("G"),
    QStringLiteral("0,0000·255 + 0,0000·255 = 000,00 → 000"),
    QStringLiteral("000"),
};
// Between columns.
constexpr int kGap = 8;
// The line for where the pointer is, the blend's heading and its three channels.
constexpr int kLines = 5;

std::array<int, 3> ColumnWidths(const QFontMetrics& metrics) {
    const QStringList heading = BlendHeading().split(QLatin1Char('\t'));
    std::array<int, 3> widths{};
    for (std::size_t i = 0; i < widths.size(); ++i)
        widths[i] = std::max(metrics.horizontalAdvance(kWidestColumns[i]),
                             metrics.horizontalAdvance(heading.value(static_cast<qsizetype>(i)))) +
                    kGap;
    return widths;
}

} // namespace

ProbeView::ProbeView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("OpenGL rechnet mit Farben in 0…1; hier mal 255, in den Stufen "
                              "des Farbpuffers. Mesa speichert die nächste Stufe, OpenGL lässt "
                              "die Rundung offen."));
}

void ProbeView::Show(const QString& where, const QStringList& rows) {
    if (where == where_ && rows == rows_)
        return;
    where_ = where;
    rows_ = rows;
    // What a screen reader reads of it: the lines, their columns apart by spaces. As its name,
    // which a reader announces when it changes on the control with the focus.
    setAccessibleName(text().replace(QLatin1Char('\t'), QLatin1Char(' ')));
    update();
}

void ProbeView::keyPressEvent(QKeyEvent* event) {
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        emit stepAsked(-step, 0);
        break;
    case Qt::Key_Right:
        emit stepAsked(step, 0);
        break;
    case Qt::Key_Up:
        emit stepAsked(0, -step);
        break;
    case Qt::Key_Down:
        emit stepAsked(0, step);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

QString ProbeView::text() const {
    return (QStringList{where_} + rows_).join(QLatin1Char('\n'));
}

// As wide as the blend's columns; a wider window gives the line of where the pointer is more.
QSize ProbeView::sizeHint() const {
    int width = 0;
    for (const int w : ColumnWidths(fontMetrics()))
        width += w;
    return {width, kLines * fontMetrics().lineSpacing()};
}

QSize ProbeView::minimumSizeHint() const {
    return sizeHint();
}

void ProbeView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The focus shows as the style shows it on any control.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    const int step = fontMetrics().lineSpacing();
    painter.drawText(QRect(0, 0, width(), step), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(where_, Qt::ElideRight, width()));
    // Numbers right-aligned in their columns, so that their digits stand under each other.
    const std::array<int, 3> widths = ColumnWidths(fontMetrics());
    for (qsizetype line = 0; line < rows_.size() && line + 1 < kLines; ++line) {
        const QStringList columns = rows_[line].split(QLatin1Char('\t'));
        int x = 0;
        for (std::size_t i = 0; i < widths.size() && i < static_cast<std::size_t>(columns.size());
             ++i) {
            const int inner = widths[i] - kGap;
            const Qt::Alignment across = i == 0 || line == 0 ? Qt::AlignLeft : Qt::AlignRight;
            painter.drawText(QRect(x, static_cast<int>(line + 1) * step, inner, step),
                             across | Qt::AlignVCenter, columns[static_cast<qsizetype>(i)]);
            x += widths[i];
        }
    }
}

} // namespace inspector
