#pragma once

#include "monitor/traffic_line.h"
#include "params/param_def.h"

#include <QString>

// Whether the line shows something going wrong: a time-out, a recovery byte, a reply that is
// not the answer asked for, a refused write, or a port that went away.
bool IsError(const TrafficLine& line);

// "out", "in", or empty for a time-out and a port opened or closed.
QString DirectionText(const TrafficLine& line);
// The bytes in hex, "41 00 4A 0B"; of a longer read than is kept, the first ones and the count,
// "41 41 ... (300 bytes)".
QString HexText(const TrafficLine& line);
// What the bytes mean, e.g. "address of row 18 (ign. hight factor)", "value 0x0096 = 150 %",
// "write grant", "refused", "bad check byte", "time-out", "recovery 'A'", "version 07364-118",
// "port opened".
QString Meaning(const TrafficLine& line, const ParamTable& params);
// The whole line as it is saved to a text file, fields separated by tabs.
QString LineText(const TrafficLine& line, const ParamTable& params);
