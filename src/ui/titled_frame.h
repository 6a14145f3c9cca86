#pragma once

#include <QColor>
#include <QGroupBox>

// A frame of fields whose caption, and only its caption, takes a colour of its own. A style
// sheet would do the same, but it hands every field inside to the style sheet style, which
// makes each of them paint through it and keeps a live value's box from painting alone.
class TitledFrame final : public QGroupBox {
public:
    TitledFrame(const QString& caption, const QColor& captionColour, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor captionColour_;
};
