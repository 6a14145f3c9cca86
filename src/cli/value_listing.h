#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

class ControllerSession;

// What a controller holds, as the cycle has read it: for the technician one line per row,
// for scripts JSON with the raw words too.

// The rows listed: the version, then every parameter except row 12, which shares the set
// distance's address.
bool IsListedRow(int row);

// The word a row holds as the cycle has read it: what the controller sent for a check-box row
// (bits 8..15 included), else the field's value converted back, which gives the word exactly
// as every factor of the catalogue is below 100 and the field keeps two decimals.
quint16 WordOf(const ControllerSession& session, int row);

// The text of a row as listed: the field text, or the word of a check-box row in decimal.
QString ValueText(const ControllerSession& session, int row);

// "name:" padded to a column, the value in the user's locale, the unit.
QString ValueLine(const QString& name, const QString& value, const QString& unit);

QStringList ValueLines(const ControllerSession& session);
QJsonObject ValuesJson(const ControllerSession& session);
