/*
 * Prepares a port for the controller and turns a failed open into a message for the user.
 * OpenControllerLine applies DTR, the receive threshold and the line settings in that order, and
 * opens the port only after each setting was accepted. OpenFailureText is called after such a
 * failure. It reads the port's last open error and picks its text by the error's kind, adding the
 * system's text or the owning group where the error carries one.
 */
#include "serial/controller_line.h"

#include <QCoreApplication>

#include "protocol/protocol_constants.h"
#include "protocol/serial_port.h"
#include "serial/network_address.h"

namespace {

// The cycle takes replies of four bytes and reads the rest of a longer one itself.
constexpr int kReceiveThreshold = 4;

}  // namespace

bool OpenControllerLine(SerialPort& port) {
    // The && chain stops at the first refused setting, so Open is never tried on a port left half
    // set up; the bool does not say which step failed.
    return port.SetOption(PortOption::DataTerminalReady, true) &&
           port.SetOption(PortOption::ReceiveThreshold, kReceiveThreshold) &&
           port.SetOption(PortOption::LineSettings, QString::fromLatin1(qx57::kLineSettings)) &&
           port.Open();
}

QString OpenFailureText(const SerialPort& port, const QString& selection) {
    const OpenError error = port.LastOpenError();
    if (error.kind == OpenError::Kind::BadAddress) {
        return QStringLiteral(
                   "not a network port: %1 (%2write rfc2217://HOST:PORT or "
                   "tcp://HOST:PORT)")
            .arg(selection, HasNumberAsHost(selection)
                                ? QStringLiteral("a plain number is no host name or address: ")
                                : QString());
    }
    // The system's own text, when there is one, is added in parentheses to the busy text and to
    // the generic text, but not to the permission text.
    const QString system = error.systemText.isEmpty()
                               ? QString()
                               : QStringLiteral(" (") + error.systemText + QLatin1Char(')');
    if (error.kind == OpenError::Kind::Busy) {
        return QCoreApplication::translate("Ports", "port is not available") +
               QCoreApplication::translate("Ports", ": the port is busy, another program uses it") +
               system;
    }
    // Every kind other than busy, no permission and bad address ends here with the generic text.
    if (error.kind != OpenError::Kind::NoPermission) {
        return QCoreApplication::translate("Ports", "port is not available") + system;
    }
    // The device path is preferred over the selection, which PortControl passes as a menu number;
    // an empty path falls back to the selection.
    const QString path = port.SelectedPortInfo().path;
    const QString text = QCoreApplication::translate("Ports", "no permission to open ") +
                         (path.isEmpty() ? selection : path);
    // The group clause is added only when the error names a group.
    return error.group.isEmpty() ? text
                                 : text + QStringLiteral(
                                              ": the user must be in the group \"%1\", "
                                              "which owns the device")
                                              .arg(error.group);
}
