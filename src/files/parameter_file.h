#pragma once

#include "params/bitmaps.h"
#include "params/param_def.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <functional>
#include <vector>

class ControllerModel;
class QIODevice;

// Parameter files: one line per parameter, "Name:", blanks up to column 33, the value as the
// field shows it; CR LF line ends; Windows-1252, so files made on other systems load unchanged.

// What a saved file holds: the field texts, and the check boxes for the two bitmap rows.
struct ShownValues {
    std::function<QString(int)> fieldText;
    CheckBoxBits options;
    CheckBoxBits inverts;
};

// The controller's settings: every row but the version, the live values, the serial number
// and the error counter.
bool SavedInParameterFile(int row);

QByteArray ParameterFileBytes(const ParamTable& params, const ShownValues& shown);

struct LoadedValue {
    int row = 0;
    QString value;  // blanks removed; for the bitmap rows the word as decimal text
    friend bool operator==(const LoadedValue&, const LoadedValue&) = default;
};

// Whether a line of a file is taken, and why not.
enum class LineVerdict {
    Taken,
    UnknownKey,   // no parameter has this name
    NoNumber,     // the value does not read as a number in the user's locale
    OutOfRange,   // outside the row's limits
    NotWritable,  // the version and the live values, which no file changes
    Repeated,     // a key given on an earlier line already
    ServiceOnly,  // the serial number or the error count, outside the service view
    NotBoxes,     // a check-box row that is not eight digits 0 or 1
};

// The rows that only the service view changes.
inline bool IsServiceRow(int row) {
    return row == kRowSerialNumber || row == kRowErrorCount;
}

struct FileLine {
    int number = 0;  // counted from 1
    QString key;     // the text before the first ":"
    QString value;   // blanks removed; for the bitmap rows the word as decimal text
    int row = -1;    // -1 when no parameter has the key as its name
    LineVerdict verdict = LineVerdict::UnknownKey;
    int firstNumber = 0;  // for a repeated key, the line that gave it first
};

// Checks one line given as its key and its value as a file holds them (for the bitmap rows the
// box digits, box 0 first); number is where the line comes from, counted from 1.
FileLine CheckLine(int number, const QString& key, const QString& value, const ParamTable& params,
                   const QLocale& locale = QLocale());

// Reads a parameter file from a device and checks every line that has a ":" against the
// catalogue and the limits. Empty lines and lines without ":" are skipped, and so is a UTF-8
// byte order mark at the start. A key given again is refused on its later lines.
std::vector<FileLine> ReadParameterLines(QIODevice& in, const ParamTable& params,
                                         const QLocale& locale = QLocale());

// The values a load takes: the lines that passed the check.
std::vector<LoadedValue> TakenValues(const std::vector<FileLine>& lines);
std::vector<LoadedValue> ReadParameterFile(QIODevice& in, const ParamTable& params);

// Why a line is not taken, for the technician: "no number", "must be between 0 and 6", ...
QString VerdictText(const FileLine& line, const ParamTable& params);

// How many refused lines a report lists; one more line tells how many were left out.
constexpr std::size_t kListedLines = 20;
QString MoreLinesText(std::size_t more);  // "and 3 more"

// Text from a file as it may be shown in a dialog or on a terminal: control characters are
// written as \xNN.
QString Printable(const QString& text);

// The lines that keep a file from being taken: every line not taken, those whose key is no
// parameter's name included, so that a file with a misspelt key never reaches the controller
// half applied. The window's load and velto-cli write both refuse a file with any.
std::vector<FileLine> FailingLines(const std::vector<FileLine>& lines);
// "line 3: Current Limit: 99 (must be between 0 and 6)"
QString FailingLineText(const FileLine& line, const ParamTable& params);
// What the user is told when a file fails: every failing line up to kListedLines, then how
// many more.
QString FailingFileReport(const std::vector<FileLine>& failing, const ParamTable& params);

// Hands loaded values to the communication cycle; each is a change that waits for the
// controller's confirmation. A row the cycle has already read shows its loaded value at once,
// in red, and is written with it; any other row takes it up when the cycle next reads it.
// fileName names where the values came from, for the controller history.
void HandOverLoadedValues(ControllerModel& model, const std::vector<LoadedValue>& values,
                          const QString& fileName = QString());
