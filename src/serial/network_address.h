#pragma once

#include <QString>

#include <optional>

// A controller behind a serial device server: "rfc2217://HOST:PORT" for a Telnet port with the
// COM port option, "tcp://HOST:PORT" for a port that passes raw bytes.
struct NetworkAddress {
    enum class Kind { Rfc2217, RawTcp };

    Kind kind = Kind::Rfc2217;
    QString host;
    quint16 port = 0;

    // The address as the user writes it.
    QString Text() const;
};

// Whether a port text names a network port (its scheme), right or wrong in the rest.
bool IsNetworkAddress(const QString& text);
// Whether the host of a network address text is a plain number, e.g. "tcp://52207:2001",
// which the system would take as an IPv4 address (0.0.203.239) that nobody meant.
bool HasNumberAsHost(const QString& text);
// The address, or nothing when the text is not a complete one or its host a plain number.
std::optional<NetworkAddress> ParseNetworkAddress(const QString& text);
