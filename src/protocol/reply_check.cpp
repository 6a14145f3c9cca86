#include "protocol/reply_check.h"

#include "protocol/protocol_constants.h"

bool erwartet(const QByteArray& instring, const QByteArray& lastCommand) {
    if (instring == qx57::kGreeting.toBytes()) {
        return true;
    }
    if (lastCommand.isEmpty()) {
        return false;
    }
    const auto sent = static_cast<quint8>(lastCommand[0]);
    const auto first = instring.isEmpty() ? 0 : static_cast<quint8>(instring[0]);
    switch (sent) {
        case qx57::kCmdAddress:
            return instring == lastCommand;
        case qx57::kCmdWrite:
            return true;
        case qx57::kCmdRead:
            return first == qx57::kCmdRead;
        case qx57::kCmdVersion:
            return first == qx57::kCmdVersionReply;
        case qx57::kCmdL:
            return instring == qx57::kLAcknowledge.toBytes();
        case qx57::kCmdWriteRequest:
            return instring == qx57::kWriteGrant.toBytes();
        default:
            return false;
    }
}

ReplyKind JudgeReply(const QByteArray& instring, const QByteArray& lastCommand) {
    const std::optional<Frame> head = Frame::FromBytes(instring);
    if (!head) {
        return ReplyKind::TooShort;
    }
    if (!head->isValid()) {
        return ReplyKind::BadCheckByte;
    }
    return erwartet(instring, lastCommand) ? ReplyKind::Answer : ReplyKind::Unexpected;
}
