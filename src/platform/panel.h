/*
 * Declares a QFrame whose caption and colours are also Qt properties, so they can be set by name
 * through the same setters.
 */
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

namespace platform {

// A plain panel: a flat colour behind a lowered bevel, with a centred caption.
class Panel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor captionColor READ captionColor WRITE setCaptionColor)

public:
    explicit Panel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QColor captionColor() const { return captionColor_; }
    void setCaptionColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    // Both colours start from the palette as it is at construction; a later palette change does
    // not reach them.
    QColor color_;
    QColor captionColor_;
};

} // namespace platform
