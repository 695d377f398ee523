// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace platform {

// A plain panel: a flat colour behind a lowered bevel, with a centred caption. QLabel draws
// all of it; the panel names the caption and its two colours as the form sets them.
class Panel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor captionColor READ captionColor WRITE setCaptionColor)

public:
    explicit Panel(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QColor color() const { return palette().color(backgroundRole()); }
    void setColor(const QColor& color);
    QColor captionColor() const { return palette().color(foregroundRole()); }
    void setCaptionColor(const QColor& color);
};

} // namespace platform
