#pragma once

#include "params/param_def.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>

class QLineEdit;

// The fields of the live values, set distance and set voltage. Their values arrive about 57
// times a second each while the cycle only polls, and every change repaints the field and the
// frame around it; a person reads a number a few times a second. A value shows at once when
// the field has shown none for kIntervalMs, otherwise the newest one shows when that time is
// up. An empty text (the fields cleared) shows at once. A value the field shows already
// touches nothing.
class LiveFields final : public QObject {
public:
    static constexpr int kIntervalMs = 100;

    explicit LiveFields(std::function<QLineEdit*(int index)> box);

    void SetText(int index, const QString& text);
    // The newest value, shown or not yet.
    QString Text(int index) const;

private:
    // False when the field shows that text already.
    bool Show(std::size_t slot);
    void ShowPending();

    std::function<QLineEdit*(int)> box_;
    QTimer timer_;
    std::array<QString, kLiveRows.size()> text_;
    std::array<bool, kLiveRows.size()> pending_{};
};
