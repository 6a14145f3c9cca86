#pragma once

#include "params/param_def.h"
#include "protocol/link_observer.h"

#include <QByteArray>
#include <QString>

// One line of the traffic view: a frame out, a reply in, a time-out or a recovery byte.
struct TrafficLine {
    qint64 ms = 0;  // since the port was opened
    QByteArray bytes;
    LinkEventKind kind = LinkEventKind::FrameOut;
    ReplyKind reply = ReplyKind::Answer;
    quint8 row = 0;      // the row being visited
    quint8 answers = 0;  // for a reply: the command letter of the last frame sent before it
};

// Whether the line shows something going wrong: a time-out, a recovery byte, a reply that is
// not the answer asked for, or a refused write.
bool IsError(const TrafficLine& line);

// "out", "in", or empty for a time-out.
QString DirectionText(const TrafficLine& line);
// The bytes in hex, "41 00 4A 0B".
QString HexText(const TrafficLine& line);
// What the bytes mean, e.g. "address of row 18 (ign. hight factor)", "value 0x0096 = 150 %",
// "write grant", "refused", "bad check byte", "time-out", "recovery 'A'", "version 07364-118".
QString Meaning(const TrafficLine& line, const ParamTable& params);
// The whole line as it is saved to a text file, fields separated by tabs.
QString LineText(const TrafficLine& line, const ParamTable& params);
