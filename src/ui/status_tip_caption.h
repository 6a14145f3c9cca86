#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

// Shows the status tips of the window's menu entries in its status caption, for as long as
// the pointer rests on an entry; the window has no status bar.
class StatusTipCaption final : public QObject {
    Q_OBJECT
public:
    StatusTipCaption(QWidget* window, QLabel* caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* caption_;
    QString shownTip_;
    QString hidden_;  // the caption the tip covers
};
