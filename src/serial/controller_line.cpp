#include "serial/controller_line.h"

#include "protocol/protocol_constants.h"
#include "protocol/serial_port.h"

namespace {

// The cycle takes replies of four bytes and reads the rest of a longer one itself.
constexpr int kReceiveThreshold = 4;

}  // namespace

bool OpenControllerLine(SerialPort& port) {
    return port.SetOption(PortOption::DataTerminalReady, true) &&
           port.SetOption(PortOption::ReceiveThreshold, kReceiveThreshold) &&
           port.SetOption(PortOption::LineSettings, QString::fromLatin1(qx57::kLineSettings)) &&
           port.Open();
}
