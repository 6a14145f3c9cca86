#pragma once

#include <QString>

#include <array>

// The program's message texts by number, and its version text as About shows it.
inline constexpr int kMessageCount = 1000;
using MessageTable = std::array<QString, kMessageCount>;

MessageTable& Msg();
QString& ProgramVersion();

void InitMessages();

// The About text: four lines joined by carriage returns.
QString AboutText();
