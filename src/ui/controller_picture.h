#pragma once

#include <QLabel>

// PicAR: the picture of the controller. It reports which mouse button pressed it and can
// take the keyboard focus, so a reset can move the focus out of a value box.
class ControllerPicture final : public QLabel {
    Q_OBJECT
public:
    explicit ControllerPicture(QWidget* parent);

signals:
    void pressed(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
