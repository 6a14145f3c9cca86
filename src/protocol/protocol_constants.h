#pragma once

#include "protocol/frame.h"

// The frames and replies of the QX57 protocol. The program and the simulator share this
// header, so both sides always agree on the fixed bytes.
namespace qx57 {

inline constexpr quint8 kCmdAddress = 'A';
inline constexpr quint8 kCmdRead = 'd';
inline constexpr quint8 kCmdVersion = 'V';
inline constexpr quint8 kCmdVersionReply = 'M';
inline constexpr quint8 kCmdL = 'L';
inline constexpr quint8 kCmdWriteRequest = 'P';
inline constexpr quint8 kCmdWrite = 'W';
// First byte of the reply to a write frame that the controller did not carry out.
inline constexpr quint8 kWriteRefused = 0xD7;

// Fixed frames: their two filler bytes are equal, so the check byte repeats the command. The
// L request and the write request use the same "." filler as the version and read requests,
// and the controller's acknowledgements of them read "OK"; only this header knows it.
inline constexpr Frame kGreeting = Frame::Make('A', 'A', 'A');        // "AAAA"
inline constexpr Frame kVersionRequest = Frame::Make('V', '.', '.');  // "V..V"
inline constexpr Frame kReadRequest = Frame::Make('d', '.', '.');     // "d..d"
inline constexpr Frame kLRequest = Frame::Make('L', '.', '.');        // "L..L"
inline constexpr Frame kWriteRequest = Frame::Make('P', '.', '.');    // "P..P"

// Fixed replies of the controller.
inline constexpr Frame kLAcknowledge = Frame::Make('L', 'O', 'K');
inline constexpr Frame kWriteGrant = Frame::Make('P', 'O', 'K');

// The version reply: "M", two head bytes, check byte, then (third byte + 1) text bytes.
inline constexpr int kVersionHeadSize = 4;

// Line settings of the controller: 19200 baud, 8 data bits, no parity, 1 stop bit.
inline constexpr int kBaudRate = 19200;
inline constexpr int kBitsPerByte = 10;  // start bit, 8 data bits, stop bit
inline constexpr int kBytesPerSecond = kBaudRate / kBitsPerByte;
// The same, as a port's line settings are written.
inline constexpr const char* kLineSettings = "19200,N,8,1";

static_assert(kGreeting.isValid() && kVersionRequest.isValid() && kReadRequest.isValid());
static_assert(kLRequest.isValid() && kWriteRequest.isValid());
static_assert(kLAcknowledge.isValid() && kWriteGrant.isValid());

}  // namespace qx57
