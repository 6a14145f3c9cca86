/*
 * Converts between a Frame and its bytes on the line; of a longer text only the first four bytes
 * are taken, and the check byte is not tested here.
 */
#include "protocol/frame.h"

std::optional<Frame> Frame::FromBytes(const QByteArray& text) {
    if (text.size() < 4) {
        return std::nullopt;
    }
    Frame frame;
    for (int i = 0; i < 4; ++i) {
        frame.bytes[static_cast<std::size_t>(i)] = static_cast<quint8>(text[i]);
    }
    return frame;
}

QByteArray Frame::toBytes() const {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}
