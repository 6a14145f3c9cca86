#pragma once

#include <QLineEdit>

// The box of a live value, which shows a new number several times a second. A line edit lets
// the frame around it show through its rounded corners, so every new number would paint the
// frame and its caption again as well: two thirds of what a new live value costs. This box fills
// its corners with the window colour itself and tells Qt it covers its whole area, so a new value
// paints the box alone.
class LiveValueBox final : public QLineEdit {
public:
    explicit LiveValueBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
