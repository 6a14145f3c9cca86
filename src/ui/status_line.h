#pragma once

#include <QLabel>
#include <QString>

// The status line: the link's caption, and for a controller on the network that answers, its
// address on a second line below it. An address too long to stand before the captions of the
// serial number and the version gives way in its middle and is whole in the tool tip. A new
// font lays the line out again.
class StatusLine final : public QLabel {
public:
    explicit StatusLine(QWidget* parent) : QLabel(parent) {}

    // rightEdge: where the line must end, in the parent's coordinates.
    void Show(const QString& caption, const QString& address, int rightEdge);

protected:
    void changeEvent(QEvent* event) override;

private:
    void LayOut();

    QString caption_;
    QString address_;
    int rightEdge_ = 0;
    int oneLineHeight_ = -1;  // the height the window gave the line
};
