#pragma once

class SerialPort;

// Sets a port up for the controller and opens it: DTR raised, the receive notification at
// four bytes, 19200 baud 8N1. False when a setting is refused or the port does not open.
bool OpenControllerLine(SerialPort& port);
