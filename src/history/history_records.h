#pragma once

#include "params/param_def.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <compare>
#include <optional>
#include <vector>

// Which controller a record belongs to. The demo controller is kept apart from real ones, so a
// real controller with the demo's serial number never shares its history.
struct ControllerId {
    QString serial;  // the serial number as the controller shows it, or kUnknownSerial
    bool demo = false;

    friend bool operator==(const ControllerId&, const ControllerId&) = default;
};

// The serial number of controllers whose firmware shows none.
inline const QString kUnknownSerial = QStringLiteral("unknown");

// The controller that shows serialWord in row 16 with this firmware; older firmware has no
// serial number there, whatever the word.
ControllerId IdentifyController(const QString& firmware, quint16 serialWord, bool demo);

// Whether a backup is known to be of the controller connected: both serial numbers are known
// and equal, and both are the demo or both are not. Nothing connected, or not yet known, is
// not the same.
bool SameController(const ControllerId& backup, const std::optional<ControllerId>& connected);

struct KnownController {
    ControllerId id;
    QDateTime lastConnection;
};

// Every row's word as the controller held it when all rows had been read after a connect.
struct Snapshot {
    qint64 id = 0;  // given by the store
    ControllerId controller;
    QString firmware;
    QString port;
    QDateTime time;
    std::array<quint16, kParamCount> words{};  // row 0, the version, has no word
};

// Whether two snapshots hold different settings. The live values and the error counter move
// on their own while the machine works; they alone make no new backup.
bool SettingsDiffer(const Snapshot& a, const Snapshot& b);

// What became of a change meant for the controller.
// Unconfirmed: the controller took the write, and the link was lost before it was read back.
// OtherController: dropped unwritten because another controller answered on the line.
enum class ChangeOutcome { Confirmed, Refused, Dropped, Unconfirmed, PortGone, OtherController };

struct JournalEntry {
    qint64 id = 0;  // given by the store
    ControllerId controller;
    QDateTime time;
    int row = 0;
    std::optional<quint16> oldWord;  // nothing when the row had not been read
    quint16 newWord = 0;
    ChangeSource source = ChangeSource::None;
    QString file;  // for a loaded change: the file's name
    ChangeOutcome outcome = ChangeOutcome::Confirmed;
};

// What the history of one controller holds, each list newest first.
struct ControllerRecords {
    std::vector<Snapshot> snapshots;
    std::vector<JournalEntry> journal;
};

// The texts the store keeps and the window shows; they stay the same across versions of the
// program, so they are stored rather than the enums' numbers.
QString SourceText(ChangeSource source);
ChangeSource SourceOfText(const QString& text);
QString OutcomeText(ChangeOutcome outcome);
ChangeOutcome OutcomeOfText(const QString& text);
// The same in the program's language, as the history window shows them.
QString SourceShown(ChangeSource source);
QString OutcomeShown(ChangeOutcome outcome);
