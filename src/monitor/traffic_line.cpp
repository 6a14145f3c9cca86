/*
 * Stores the full byte count of a line but copies only the first kKeptBytes into its fixed array.
 */
#include "monitor/traffic_line.h"

#include <algorithm>

void TrafficLine::SetBytes(const QByteArray& bytes) {
    size = static_cast<quint32>(bytes.size());
    std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), kKeptBytes), kept.begin());
}

QByteArray TrafficLine::Bytes() const {
    return {kept.data(), static_cast<qsizetype>(std::min<quint32>(size, kKeptBytes))};
}
