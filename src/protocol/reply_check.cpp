/*
 * Judges a received text against the last frame sent and turns it into the one reading that the
 * cycle acts on. Decode calls JudgeReply, which first lets Frame reject a text too short for a
 * frame head or with a wrong check byte, and then asks erwartet whether the text is what the last
 * command asks for. Only an Answer goes on to AnswerTo, which names what it says, and only a
 * read's reply has its value word taken. The greeting is accepted whatever was sent, even before
 * any command.
 */
#include "protocol/reply_check.h"

#include "protocol/frames.h"
#include "protocol/protocol_constants.h"

bool erwartet(const QByteArray& instring, const QByteArray& lastCommand) {
    if (instring == qx57::kGreeting.toBytes()) {
        return true;
    }
    // With no command sent yet, every reply but the greeting is unexpected.
    if (lastCommand.isEmpty()) {
        return false;
    }
    const auto sent = static_cast<quint8>(lastCommand[0]);
    // An empty text reads as first byte 0, which matches neither the read command nor the version
    // reply.
    const auto first = instring.isEmpty() ? 0 : static_cast<quint8>(instring[0]);
    switch (sent) {
        case qx57::kCmdAddress:
            // The address frame must come back whole, byte for byte.
            return instring == lastCommand;
        case qx57::kCmdWrite:
            // Any reply counts for a write frame; AnswerTo reads its first byte to tell a write
            // done from a refused one.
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
    // When the bytes do not make a frame head, there is no check byte to test either, so TooShort
    // comes before BadCheckByte.
    const std::optional<Frame> head = Frame::FromBytes(instring);
    if (!head) {
        return ReplyKind::TooShort;
    }
    if (!head->isValid()) {
        return ReplyKind::BadCheckByte;
    }
    return erwartet(instring, lastCommand) ? ReplyKind::Answer : ReplyKind::Unexpected;
}

namespace {

// What an answer to the last command says. A write frame accepts any reply, and the reply's
// first byte tells whether it was carried out; every other command has one answer.
ControllerAnswer AnswerTo(quint8 sent, const QByteArray& reply) {
    switch (sent) {
        case qx57::kCmdAddress:
            return ControllerAnswer::AddressAccepted;
        case qx57::kCmdRead:
            return ControllerAnswer::Value;
        case qx57::kCmdVersion:
            return ControllerAnswer::Version;
        case qx57::kCmdL:
            return ControllerAnswer::LAcknowledged;
        case qx57::kCmdWriteRequest:
            return ControllerAnswer::WriteGrant;
        case qx57::kCmdWrite:
            switch (WriteAnswerOf(reply)) {
                case WriteAnswer::Written:
                    return ControllerAnswer::Written;
                case WriteAnswer::Refused:
                    return ControllerAnswer::Refused;
                case WriteAnswer::Unknown:
                    return ControllerAnswer::UnknownWriteAnswer;
            }
            break;
        default:
            break;
    }
    return ControllerAnswer::None;
}

}  // namespace

DecodedReply Decode(const QByteArray& lastCommand, const QByteArray& reply) {
    DecodedReply decoded;
    decoded.kind = JudgeReply(reply, lastCommand);
    if (decoded.kind != ReplyKind::Answer) {
        return decoded;
    }
    if (reply == qx57::kGreeting.toBytes()) {
        decoded.answer = ControllerAnswer::Greeting;
        return decoded;
    }
    // Only the greeting answers with no command sent.
    decoded.answer = AnswerTo(static_cast<quint8>(lastCommand[0]), reply);
    if (decoded.answer == ControllerAnswer::Value) {
        // An Answer already passed FromBytes in JudgeReply, so the optional is never empty here.
        decoded.word = Frame::FromBytes(reply)->word();
    }
    return decoded;
}
