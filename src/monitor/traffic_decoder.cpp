/*
 * Turns a kept traffic line back into the text of the traffic view: a direction, the bytes in hex,
 * and a meaning, joined by tabs by LineText for saving. Meaning goes by the line's kind. A frame
 * sent is first compared whole with the fixed protocol frames, then read by its command as an
 * address or a write. A reply goes by its reply kind and, for an answer, by the controller answer
 * that the log decoded when the line was added. Values and captions come from the row in params
 * that the line names. IsError picks the lines that the log numbers as errors.
 */
#include "monitor/traffic_decoder.h"

#include "params/conversions.h"
#include "params/param_defs.h"
#include "protocol/frames.h"
#include "protocol/protocol_constants.h"

#include <QCoreApplication>

#include <optional>

namespace {

// Row 0 and any row from kParamCount up count as no row here: the word is shown bare and the
// caption left empty. The row is a quint8, so values up to 255 can reach this check.
bool ValidRow(int row) {
    return row > 0 && row < kParamCount;
}

// For example, 150 gives "0x0096": four hex digits padded with zeros. Only the digits are
// upper-cased, so the prefix stays "0x".
QString HexWord(quint16 word) {
    return QStringLiteral("0x") + QStringLiteral("%1").arg(word, 4, 16, QLatin1Char('0')).toUpper();
}

// "0x0096 = 150 %": the word and what the row makes of it.
QString ValueText(const ParamTable& params, int row, quint16 word) {
    // Without a valid row only the hex is shown, because there is no conversion to apply.
    QString text = HexWord(word);
    if (!ValidRow(row)) {
        return text;
    }
    return text + QStringLiteral(" = ") + WordDisplayTextWithUnit(params[row], word);
}

// For an invalid row the parentheses stay, left empty: "row 0 ()".
QString RowText(const ParamTable& params, int row) {
    return QCoreApplication::translate("Traffic", "row %1 (%2)")
        .arg(row)
        .arg(ValidRow(row) ? TranslatedCaption(params[row].Name) : QString());
}

QString FrameOutMeaning(const TrafficLine& line, const ParamTable& params) {
    const std::optional<Frame> frame = Frame::FromBytes(line.Bytes());
    // Only a line of exactly 4 bytes that parses as a frame is named. Anything else, including a
    // longer send, is just "frame".
    if (!frame || line.size != 4) {
        return QCoreApplication::translate("Traffic", "frame");
    }
    const Frame f = *frame;
    // The fixed frames are checked before the command byte is read, so a fixed frame is named as
    // itself even if it carries the address or write command.
    if (f == qx57::kGreeting) {
        return QCoreApplication::translate("Traffic", "greeting");
    }
    if (f == qx57::kVersionRequest) {
        return QCoreApplication::translate("Traffic", "version request");
    }
    if (f == qx57::kReadRequest) {
        return QCoreApplication::translate("Traffic", "read request");
    }
    if (f == qx57::kLRequest) {
        return QCoreApplication::translate("Traffic", "L request");
    }
    if (f == qx57::kWriteRequest) {
        return QCoreApplication::translate("Traffic", "write request");
    }
    // The frame is named by its row only if it equals that row's own address frame. Otherwise the
    // raw address word is shown, so a mismatch between the row and the frame stays visible.
    if (f.command() == qx57::kCmdAddress) {
        const bool rowMatches = ValidRow(line.row) && AddressFrame(params[line.row]) == f;
        return rowMatches
                   ? QCoreApplication::translate("Traffic", "address of %1")
                         .arg(RowText(params, line.row))
                   : QCoreApplication::translate("Traffic", "address %1").arg(HexWord(f.word()));
    }
    // The written word is shown with the visited row's conversion, as in "write 0x0096 = 150 %".
    if (f.command() == qx57::kCmdWrite) {
        return QCoreApplication::translate("Traffic", "write %1")
            .arg(ValueText(params, line.row, f.word()));
    }
    return QCoreApplication::translate("Traffic", "frame");
}

QString AnswerMeaning(const TrafficLine& line, const ParamTable& params) {
    // Bytes holds at most kKeptBytes, and that is enough for the frame and the version reply that
    // are decoded below.
    const QByteArray bytes = line.Bytes();
    switch (line.answer) {
        case ControllerAnswer::Greeting:
            return QCoreApplication::translate("Traffic", "greeting answer");
        case ControllerAnswer::AddressAccepted:
            return QCoreApplication::translate("Traffic", "address accepted");
        case ControllerAnswer::Value:
            return QCoreApplication::translate("Traffic", "value %1")
                .arg(ValueText(params, line.row, Frame::FromBytes(bytes)->word()));
        case ControllerAnswer::Version: {
            // The version text follows a fixed head. If fewer characters arrived than the reply
            // announces, the rest comes in later reads, which are logged as VersionPiece lines.
            const QByteArray text = bytes.mid(qx57::kVersionHeadSize);
            return text.size() < AnnouncedVersionLength(bytes)
                       ? QCoreApplication::translate("Traffic", "version, first part")
                       : QCoreApplication::translate("Traffic", "version %1")
                             .arg(FormatVersion(QString::fromLatin1(text)));
        }
        case ControllerAnswer::LAcknowledged:
            return QCoreApplication::translate("Traffic", "L acknowledged");
        case ControllerAnswer::WriteGrant:
            return QCoreApplication::translate("Traffic", "write grant");
        case ControllerAnswer::Written:
            return QCoreApplication::translate("Traffic", "written");
        case ControllerAnswer::Refused:
            return QCoreApplication::translate("Traffic", "refused");
        case ControllerAnswer::UnknownWriteAnswer:
            return QCoreApplication::translate("Traffic", "unknown answer to a write");
        // No decoded answer falls through to the plain word "answer".
        case ControllerAnswer::None:
            break;
    }
    return QCoreApplication::translate("Traffic", "answer");
}

QString ReplyMeaning(const TrafficLine& line, const ParamTable& params) {
    switch (line.reply) {
        case ReplyKind::Answer:
            return AnswerMeaning(line, params);
        case ReplyKind::VersionPiece:
            return QCoreApplication::translate("Traffic", "more of the version text");
        case ReplyKind::TooShort:
            return QCoreApplication::translate("Traffic", "too short");
        case ReplyKind::BadCheckByte:
            return QCoreApplication::translate("Traffic", "bad check byte");
        case ReplyKind::Unexpected:
            return QCoreApplication::translate("Traffic", "unexpected reply");
        case ReplyKind::Discarded:
            return QCoreApplication::translate("Traffic", "dropped while silent");
    }
    // Reached only for a value outside the listed reply kinds; it gives an empty meaning.
    return {};
}

}  // namespace

// Among replies, an answer is an error only when it is a refusal or an unknown answer to a write.
// Every other reply kind but VersionPiece is an error: too short, bad check byte, unexpected, or
// dropped while silent. A port closed is an error only when it went away. Frames out and port
// openings never are.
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
        // The recovery byte is sent by this program, so it shows as "out".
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
    // For example, a read of 300 bytes shows its first kKeptBytes in hex, followed by "... (300
    // bytes)".
    if (line.size <= TrafficLine::kKeptBytes) {
        return hex;
    }
    return QCoreApplication::translate("Traffic", "%1 ... (%2 bytes)").arg(hex).arg(line.size);
}

QString Meaning(const TrafficLine& line, const ParamTable& params) {
    switch (line.kind) {
        case LinkEventKind::FrameOut:
            return FrameOutMeaning(line, params);
        case LinkEventKind::ReplyIn:
            return ReplyMeaning(line, params);
        case LinkEventKind::TimeOut:
            return QCoreApplication::translate("Traffic", "time-out");
        case LinkEventKind::RecoveryByte:
            return QCoreApplication::translate("Traffic", "recovery 'A'");
        case LinkEventKind::PortOpened:
            return QCoreApplication::translate("Traffic", "port opened");
        case LinkEventKind::PortClosed:
            return line.portGone ? QCoreApplication::translate("Traffic", "port lost")
                                 : QCoreApplication::translate("Traffic", "port closed");
        default:
            return {};
    }
}

// The ms count from the port's opening. An empty direction leaves two adjacent tabs, so the
// columns stay in place. The three strings go into one multi-argument arg call, so text already
// put in, such as "150 %", is not searched again for markers.
QString LineText(const TrafficLine& line, const ParamTable& params) {
    return QStringLiteral("%1\t%2\t%3\t%4")
        .arg(line.ms)
        .arg(DirectionText(line), HexText(line), Meaning(line, params));
}
