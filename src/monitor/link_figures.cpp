/*
 * Counts what passes over the link from a port opening to its closing, and turns those counts into
 * figures for a given moment. OnLinkEvent updates the counts from each link event, while At copies
 * them, adds the number of UnconfirmedRows of the given table and, while a port is open, derives
 * exchange rate and line use from the elapsed milliseconds.
 */
#include "monitor/link_figures.h"

#include "protocol/protocol_constants.h"

#include <algorithm>

void LinkFigures::OnLinkEvent(const LinkEvent& event) {
    switch (event.kind) {
        case LinkEventKind::PortOpened:
        case LinkEventKind::PortClosed:
            // Both opening and closing start the counts from zero, so figures never mix two
            // connections.
            counts_ = {};
            open_ = event.kind == LinkEventKind::PortOpened;
            recovering_ = false;
            break;
        case LinkEventKind::FrameOut:
            counts_.bytesOut += event.bytes.size();
            break;
        case LinkEventKind::RecoveryByte:
            counts_.bytesOut += event.bytes.size();
            recovering_ = true;
            break;
        case LinkEventKind::ReplyIn:
            counts_.bytesIn += event.bytes.size();
            if (event.reply == ReplyKind::Answer) {
                ++counts_.exchanges;
                // One answer after any number of recovery bytes counts as a single recovery and
                // ends the recovering state.
                counts_.recoveries += recovering_ ? 1 : 0;
                recovering_ = false;
            } else if (event.reply == ReplyKind::TooShort ||
                       event.reply == ReplyKind::BadCheckByte ||
                       event.reply == ReplyKind::Unexpected) {
                ++counts_.badReplies;
            }
            break;
        case LinkEventKind::TimeOut:
            ++counts_.timeOuts;
            break;
        case LinkEventKind::WriteRefused:
            ++counts_.refusals;
            break;
        default:
            break;
    }
}

FigureValues LinkFigures::At(qint64 nowMs, const ParamTable& params) const {
    FigureValues values = counts_;
    values.unconfirmed = static_cast<qint64>(UnconfirmedRows(params).size());
    // Closed port or no elapsed time gives the counts alone, which also avoids dividing by zero
    // seconds.
    if (!open_ || nowMs <= 0) {
        return values;
    }
    values.connectedMs = nowMs;
    const double seconds = static_cast<double>(nowMs) / 1000.0;
    values.exchangesPerSecond = static_cast<double>(values.exchanges) / seconds;
    const double busySeconds =
        static_cast<double>(values.bytesOut + values.bytesIn) / qx57::kBytesPerSecond;
    // Busy time is all bytes over the line's byte rate, capped at 1.
    values.lineUse = std::min(1.0, busySeconds / seconds);
    return values;
}
