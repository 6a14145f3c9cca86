/*
 * Builds the address and write frames the cycle sends, and reads from controller replies what a
 * frame alone does not tell: the answer to a write and the version text.
 */
#include "protocol/frames.h"

#include "params/conversions.h"
#include "protocol/protocol_constants.h"

Frame AddressFrame(const ParamDef& row) {
    const auto address = static_cast<float>(row.Address);
    return Frame::Make(qx57::kCmdAddress, MakeHi(address), MakeLo(address));
}

Frame WriteFrame(quint16 word) {
    return Frame::Make(qx57::kCmdWrite, static_cast<quint8>(word >> 8),
                       static_cast<quint8>(word & 0xFF));
}

WriteAnswer WriteAnswerOf(const QByteArray& reply) {
    // An empty reply has no first byte and is read as 0.
    const quint8 first = reply.isEmpty() ? 0 : static_cast<quint8>(reply[0]);
    if (first == qx57::kCmdWrite) {
        return WriteAnswer::Written;
    }
    return first == qx57::kWriteRefused ? WriteAnswer::Refused : WriteAnswer::Unknown;
}

int AnnouncedVersionLength(const QByteArray& reply) {
    // The third byte counts one less than the length: a byte of 7 announces 8 characters, and a
    // reply of two bytes or fewer announces none.
    return reply.size() > 2 ? static_cast<quint8>(reply[2]) + 1 : 0;
}

QString FormatVersion(const QString& text) {
    // Any characters after the eighth are dropped.
    return text.left(5) + QLatin1Char('-') + text.mid(5, 3);
}
