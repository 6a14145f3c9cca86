#pragma once

#include <QByteArray>
#include <QtGlobal>

// What the receive step made of one read from the line.
enum class ReplyKind : quint8 {
    Answer,        // valid and the reply the last frame asks for; its first byte says what
    VersionPiece,  // more of a version text that comes in pieces
    TooShort,      // fewer than four bytes
    BadCheckByte,
    Unexpected,  // a valid frame, but not the reply the last frame asks for
    Discarded,   // read and dropped while the controller is silent
};

// What an answer of the controller says, read against the last frame sent.
enum class ControllerAnswer : quint8 {
    None,             // no answer: too short, a bad check byte, or not the reply asked for
    Greeting,         // the answer to the greeting, whatever was sent last
    AddressAccepted,  // the address frame echoed
    Value,            // the word of the row whose address was accepted
    Version,          // the head of the version reply; its text may follow in pieces
    LAcknowledged,
    WriteGrant,
    Written,
    Refused,
    UnknownWriteAnswer,  // an answer to a write frame that says neither written nor refused
};

enum class LinkEventKind : quint8 {
    PortOpened,
    PortClosed,       // reported before anything of the closed session is dropped
    FrameOut,         // bytes: the frame; row: the row being visited
    ReplyIn,          // bytes: what one read gave; reply: its kind; row: the row being visited
    TimeOut,          // no valid reply in time
    RecoveryByte,     // bytes: the single "A" sent while the controller is silent
    ValueReceived,    // row, word: a value the controller sent; oldWord: the one read before it
    WriteRefused,     // row, word: the write frame the controller refused
    ChangeConfirmed,  // row, oldWord, word: a write acknowledged and read back
    // row, oldWord, word: a write acknowledged and not read back when the link was lost;
    // reported before the PortClosed or TimeOut that lost it
    WriteUnconfirmed,
    // row: a change that waits was made for another controller than the one that answers now,
    // and is dropped unwritten; reported before the drop
    ChangeDropped,
};

// One thing that happened on the line to the controller.
struct LinkEvent {
    LinkEventKind kind = LinkEventKind::FrameOut;
    QByteArray bytes;
    int row = 0;
    ReplyKind reply = ReplyKind::Answer;
    quint16 word = 0;
    quint16 oldWord = 0;
    qint64 ms = 0;          // since the port was opened
    qint64 runMs = 0;       // since the program started, across every port opened
    bool portGone = false;  // PortClosed: the port went away, not closed by the user

    static LinkEvent Of(LinkEventKind kind, int row = 0) {
        LinkEvent event;
        event.kind = kind;
        event.row = row;
        return event;
    }
    static LinkEvent Traffic(LinkEventKind kind, const QByteArray& bytes, int row,
                             ReplyKind reply = ReplyKind::Answer) {
        LinkEvent event = Of(kind, row);
        event.bytes = bytes;
        event.reply = reply;
        return event;
    }
    static LinkEvent Word(LinkEventKind kind, int row, quint16 word, quint16 oldWord = 0) {
        LinkEvent event = Of(kind, row);
        event.word = word;
        event.oldWord = oldWord;
        return event;
    }
};

// Told of everything the communication cycle and the port control do on the line. Observers
// only listen: they send nothing and change nothing of the conversation.
class LinkObserver {
public:
    virtual ~LinkObserver() = default;
    virtual void OnLinkEvent(const LinkEvent& event) = 0;
};
