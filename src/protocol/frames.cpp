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

QString FormatVersion(const QString& text) {
    return text.left(5) + QLatin1Char('-') + text.mid(5, 3);
}
