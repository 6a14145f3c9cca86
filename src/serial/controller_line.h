#pragma once

#include <QString>

class SerialPort;

// What the user is told when a port cannot be opened, or is pulled out while open.
inline const QString kPortNotAvailable =
    QStringLiteral(QT_TRANSLATE_NOOP("Ports", "port is not available"));
inline const QString kPortLost =
    QStringLiteral(QT_TRANSLATE_NOOP("Ports", "port is not available any more: "));

// Sets a port up for the controller and opens it: DTR raised, the receive notification at
// four bytes, 19200 baud 8N1. False when a setting is refused or the port does not open.
bool OpenControllerLine(SerialPort& port);

// Why OpenControllerLine failed, for the user: "port is not available", for a device the
// user may not open which group owns it, for a network address that is not one how to write
// it. selection: the port as it was selected.
QString OpenFailureText(const SerialPort& port, const QString& selection);
