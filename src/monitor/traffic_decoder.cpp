#include "monitor/traffic_decoder.h"

#include "params/conversions.h"
#include "protocol/frames.h"
#include "protocol/protocol_constants.h"

#include <optional>

namespace {

bool ValidRow(int row) {
    return row > 0 && row < kParamCount;
}

QString HexWord(quint16 word) {
    return QStringLiteral("0x") + QStringLiteral("%1").arg(word, 4, 16, QLatin1Char('0')).toUpper();
}

// "0x0096 = 150 %": the word and what the row makes of it.
QString ValueText(const ParamTable& params, int row, quint16 word) {
    QString text = HexWord(word);
    if (!ValidRow(row)) {
        return text;
    }
    return text + QStringLiteral(" = ") + WordDisplayTextWithUnit(params[row], word);
}

QString RowText(const ParamTable& params, int row) {
    return QStringLiteral("row %1 (%2)").arg(row).arg(ValidRow(row) ? params[row].Name : QString());
}

QString FrameOutMeaning(const TrafficLine& line, const ParamTable& params) {
    const std::optional<Frame> frame = Frame::FromBytes(line.Bytes());
    if (!frame || line.size != 4) {
        return QStringLiteral("frame");
    }
    const Frame f = *frame;
    if (f == qx57::kGreeting) {
        return QStringLiteral("greeting");
    }
    if (f == qx57::kVersionRequest) {
        return QStringLiteral("version request");
    }
    if (f == qx57::kReadRequest) {
        return QStringLiteral("read request");
    }
    if (f == qx57::kLRequest) {
        return QStringLiteral("L request");
    }
    if (f == qx57::kWriteRequest) {
        return QStringLiteral("write request");
    }
    if (f.command() == qx57::kCmdAddress) {
        const bool rowMatches = ValidRow(line.row) && AddressFrame(params[line.row]) == f;
        return rowMatches ? QStringLiteral("address of ") + RowText(params, line.row)
                          : QStringLiteral("address ") + HexWord(f.word());
    }
    if (f.command() == qx57::kCmdWrite) {
        return QStringLiteral("write ") + ValueText(params, line.row, f.word());
    }
    return QStringLiteral("frame");
}

QString AnswerMeaning(const TrafficLine& line, const ParamTable& params) {
    const QByteArray bytes = line.Bytes();
    switch (line.answer) {
        case ControllerAnswer::Greeting:
            return QStringLiteral("greeting answer");
        case ControllerAnswer::AddressAccepted:
            return QStringLiteral("address accepted");
        case ControllerAnswer::Value:
            return QStringLiteral("value ") +
                   ValueText(params, line.row, Frame::FromBytes(bytes)->word());
        case ControllerAnswer::Version: {
            const QByteArray text = bytes.mid(qx57::kVersionHeadSize);
            return text.size() < AnnouncedVersionLength(bytes)
                       ? QStringLiteral("version, first part")
                       : QStringLiteral("version ") + FormatVersion(QString::fromLatin1(text));
        }
        case ControllerAnswer::LAcknowledged:
            return QStringLiteral("L acknowledged");
        case ControllerAnswer::WriteGrant:
            return QStringLiteral("write grant");
        case ControllerAnswer::Written:
            return QStringLiteral("written");
        case ControllerAnswer::Refused:
            return QStringLiteral("refused");
        case ControllerAnswer::UnknownWriteAnswer:
            return QStringLiteral("unknown answer to a write");
        case ControllerAnswer::None:
            break;
    }
    return QStringLiteral("answer");
}

QString ReplyMeaning(const TrafficLine& line, const ParamTable& params) {
    switch (line.reply) {
        case ReplyKind::Answer:
            return AnswerMeaning(line, params);
        case ReplyKind::VersionPiece:
            return QStringLiteral("more of the version text");
        case ReplyKind::TooShort:
            return QStringLiteral("too short");
        case ReplyKind::BadCheckByte:
            return QStringLiteral("bad check byte");
        case ReplyKind::Unexpected:
            return QStringLiteral("unexpected reply");
        case ReplyKind::Discarded:
            return QStringLiteral("dropped while silent");
    }
    return {};
}

}  // namespace

bool IsError(const TrafficLine& line) {
    switch (line.kind) {
        case LinkEventKind::TimeOut:
        case LinkEventKind::RecoveryByte:
            return true;
        case LinkEventKind::ReplyIn:
            if (line.reply == ReplyKind::Answer) {
                return line.answer == ControllerAnswer::Refused ||
                       line.answer == ControllerAnswer::UnknownWriteAnswer;
            }
            return line.reply != ReplyKind::VersionPiece;
        case LinkEventKind::PortClosed:
            return line.portGone;
        default:
            return false;
    }
}

QString DirectionText(const TrafficLine& line) {
    switch (line.kind) {
        case LinkEventKind::FrameOut:
        case LinkEventKind::RecoveryByte:
            return QStringLiteral("out");
        case LinkEventKind::ReplyIn:
            return QStringLiteral("in");
        default:
            return {};
    }
}

QString HexText(const TrafficLine& line) {
    QString hex = QString::fromLatin1(line.Bytes().toHex(' ').toUpper());
    if (line.size <= TrafficLine::kKeptBytes) {
        return hex;
    }
    return QStringLiteral("%1 ... (%2 bytes)").arg(hex).arg(line.size);
}

QString Meaning(const TrafficLine& line, const ParamTable& params) {
    switch (line.kind) {
        case LinkEventKind::FrameOut:
            return FrameOutMeaning(line, params);
        case LinkEventKind::ReplyIn:
            return ReplyMeaning(line, params);
        case LinkEventKind::TimeOut:
            return QStringLiteral("time-out");
        case LinkEventKind::RecoveryByte:
            return QStringLiteral("recovery 'A'");
        case LinkEventKind::PortOpened:
            return QStringLiteral("port opened");
        case LinkEventKind::PortClosed:
            return line.portGone ? QStringLiteral("port lost") : QStringLiteral("port closed");
        default:
            return {};
    }
}

QString LineText(const TrafficLine& line, const ParamTable& params) {
    return QStringLiteral("%1\t%2\t%3\t%4")
        .arg(line.ms)
        .arg(DirectionText(line), HexText(line), Meaning(line, params));
}
