#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

// Four bytes on the line: command letter, high data byte, low data byte, check byte. The
// check byte is the XOR of the first three, so a valid frame XORs to zero.
struct Frame {
    std::array<quint8, 4> bytes{};

    static constexpr quint8 CheckByte(quint8 command, quint8 hi, quint8 lo) {
        return static_cast<quint8>(command ^ hi ^ lo);
    }
    static constexpr Frame Make(quint8 command, quint8 hi, quint8 lo) {
        return Frame{{command, hi, lo, CheckByte(command, hi, lo)}};
    }
    // The first four bytes of a received text; nothing when fewer arrived.
    static std::optional<Frame> FromBytes(const QByteArray& text);

    constexpr quint8 command() const { return bytes[0]; }
    constexpr quint8 checkByte() const { return bytes[3]; }
    constexpr quint16 word() const { return static_cast<quint16>(bytes[1] << 8 | bytes[2]); }
    constexpr bool isValid() const { return (bytes[0] ^ bytes[1] ^ bytes[2] ^ bytes[3]) == 0; }

    QByteArray toBytes() const;

    friend constexpr bool operator==(const Frame&, const Frame&) = default;
};
