#pragma once

#include "params/param_def.h"
#include "protocol/bitmaps.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class CycleView;
class QIODevice;

// Parameter files: one line per parameter, "Name:", blanks up to column 33, the value as the
// field shows it; CR LF line ends; Windows-1252, so files made on other systems load unchanged.

// What a saved file holds: the field texts, and the check boxes for the two bitmap rows.
struct ShownValues {
    std::function<QString(int)> fieldText;
    CheckBoxBits options;
    CheckBoxBits inverts;
};

QByteArray ParameterFileBytes(const ParamTable& params, const ShownValues& shown);

struct LoadedValue {
    int row = 0;
    QString value;  // blanks removed; for the bitmap rows the word as decimal text
    friend bool operator==(const LoadedValue&, const LoadedValue&) = default;
};

// Reads a parameter file from a device, line by line. Lines whose key is no parameter's name,
// empty lines and lines without ":" are skipped.
std::vector<LoadedValue> ReadParameterFile(QIODevice& in, const ParamTable& params);

// Hands loaded values to the communication cycle. A row the cycle has already read shows
// its loaded value at once, in red, and is written with it; any other row takes it up when
// the cycle next reads it.
void HandOverLoadedValues(ParamTable& params, const std::vector<LoadedValue>& values,
                          CycleView& view);
