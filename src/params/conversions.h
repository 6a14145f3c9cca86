#pragma once

#include "params/param_def.h"

#include <QLocale>
#include <QString>

#include <optional>

// Whether a device word is read as a two's-complement number. Unsigned rows (serial number,
// error counter) use the whole range 0..65535; signed rows are clamped to -32768..32767.
enum class WordKind { Signed, Unsigned };

WordKind KindOf(const ParamDef& row);

// The device word (0..65535) for a number: rounded half to even, clamped to the range of the
// kind, negative values as two's complement.
float ClampToWord(float x, WordKind kind = WordKind::Signed);
quint8 MakeHi(float InWertHi, WordKind kind = WordKind::Signed);
quint8 MakeLo(float InWertLo, WordKind kind = WordKind::Signed);

// The display value of a received device word. Wert is changed to its signed reading for
// signed rows, as callers that go on with the word expect.
float Klarschrift(const ParamDef& row, float& Wert);

// The display value of a device word, as a number.
float DisplayValue(const ParamDef& row, quint16 word);

// A received device word as the row's field shows it, "0,51" under German; with unit, as
// "0,51 mm" when the row has a unit.
QString WordDisplayText(const ParamDef& row, quint16 word, const QLocale& locale = QLocale());
QString WordDisplayTextWithUnit(const ParamDef& row, quint16 word,
                                const QLocale& locale = QLocale());

// The device word for a display value of a row (value times factor, half to even).
quint16 DeviceWord(const ParamDef& row, float displayValue);

// The device word for a field text in the user's locale; nothing when the text is no number.
std::optional<quint16> DeviceWordForText(const ParamDef& row, const QString& text,
                                         const QLocale& locale = QLocale());
