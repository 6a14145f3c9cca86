/*
 * Builds a line from each link event and appends it to a bounded deque. A second deque keeps the
 * running numbers of the error lines. Each answer is decoded against the last frame sent, which is
 * held in lastCommand_.
 */
#include "monitor/traffic_log.h"

#include "protocol/reply_check.h"

TrafficLog::TrafficLog(std::size_t capacity) : capacity_(capacity) {}

void TrafficLog::OnLinkEvent(const LinkEvent& event) {
    TrafficLine line;
    line.ms = event.ms;
    line.SetBytes(event.bytes);
    line.kind = event.kind;
    line.reply = event.reply;
    line.row = static_cast<quint8>(event.row);
    switch (event.kind) {
        case LinkEventKind::PortOpened:
            // Times count from the opening: the line marks where they start again.
            lastCommand_.clear();
            break;
        case LinkEventKind::PortClosed:
            line.portGone = event.portGone;
            break;
        case LinkEventKind::FrameOut:
            lastCommand_ = event.bytes;
            break;
        case LinkEventKind::ReplyIn:
            if (event.reply == ReplyKind::Answer) {
                line.answer = Decode(lastCommand_, event.bytes).answer;
            }
            break;
        case LinkEventKind::TimeOut:
        case LinkEventKind::RecoveryByte:
            break;
        // Any other event kind, such as a value received, adds no line.
        default:
            return;
    }
    Append(line);
}

void TrafficLog::Append(const TrafficLine& line) {
    if (IsError(line)) {
        errors_.push_back(added_);
        ++errorsAdded_;
    }
    lines_.push_back(line);
    ++added_;
    if (lines_.size() > capacity_) {
        lines_.pop_front();
        // Each append removes at most one line, so at most one error number can fall below the
        // oldest kept number, and checking the front once is enough.
        if (!errors_.empty() && errors_.front() < FirstNumber()) {
            errors_.pop_front();
        }
    }
}
