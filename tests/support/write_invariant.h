#pragma once

#include "params/param_def.h"
#include "sim/qx57_model.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <map>
#include <optional>

class SimLink;

// The promise, checked on the controller's side: no word the simulated controller takes is
// the word it held already (the live rows aside, which it changes itself), and every word for
// a row other than the two bitmap rows belongs to a row that the user changed or a file
// loaded since the controller last confirmed it, and lies within the row's limits.
//
// What counts as changed comes from the scripted user alone (Changed, PortClosed), never from
// the program's own flags. A change counts as confirmed once the program has read the
// acknowledgement of a write sent after it and then the row's value: from then on only a new
// change may write the row. The line is watched as the program sees it, and the
// controller's write record is checked write by write as it grows.
class WriteInvariant {
public:
    enum class Origin { Typed, Loaded };

    explicit WriteInvariant(const Qx57Model& model);

    // The user confirmed row (Enter, leaving the box while connected) or a file loaded it.
    void Changed(int row, Origin origin);
    // "close port", or another controller on the line: every change is given up.
    void PortClosed();
    bool Unconfirmed(int row) const { return rows_[static_cast<std::size_t>(row)].changed; }

    // Follows everything the program writes to and reads from link.
    void Watch(SimLink& link);
    void Sent(const QByteArray& text);
    void Read(const QByteArray& text);

    // Checks the controller's writes that came since the last check.
    void CheckNewWrites();

    qint64 WritesChecked() const { return checked_; }
    int Broken() const { return broken_; }
    // What broke the promise, write by write (the first few).
    const QStringList& Reports() const { return reports_; }

private:
    struct RowState {
        bool changed = false;
        Origin origin = Origin::Typed;
        qint64 changedAt = 0;       // step of the last change
        bool acknowledged = false;  // a write sent after the change was acknowledged
    };
    std::vector<int> RowsAt(quint16 address) const;
    bool WithinLimits(int row, quint16 word) const;
    void Report(const WordWrite& write, const QString& why);

    const Qx57Model& model_;
    ParamTable catalogue_;
    std::array<RowState, kParamCount> rows_{};
    std::map<quint16, quint16> held_;  // the controller's words, as the write record left them
    qint64 step_ = 0;                  // counts changes and frames, to order them
    QByteArray lastFrame_;
    std::optional<quint16> selected_;
    qint64 writeSentAt_ = -1;
    std::size_t next_ = 0;  // the first write not yet checked
    qint64 checked_ = 0;
    int broken_ = 0;
    QStringList reports_;
};
