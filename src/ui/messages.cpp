#include "ui/messages.h"

#include "version.h"

MessageTable& Msg() {
    static MessageTable table;
    return table;
}

QString& ProgramVersion() {
    static QString version;
    return version;
}

void InitMessages() {
    // Article number, revision, release date.
    ProgramVersion() = QStringLiteral("07401-%1, %2")
                           .arg(QLatin1String(kVeltoRevision), QLatin1String(kVeltoReleaseDate));
    // Entries not set here stay empty.
    MessageTable& m = Msg();
    m[800] = QStringLiteral("Error in SUB: ");
    m[801] = QStringLiteral("Error No.: ");
    m[802] = QStringLiteral("Command: ");
    m[803] = QStringLiteral("Invalid Value");
    m[900] = QStringLiteral("Hallo: ");
    m[901] = QStringLiteral("The connected device does not answer.");
    m[902] = QStringLiteral("The selected port does not exist!");
    m[903] = QStringLiteral("Serial port opened: COM ");
    m[904] = QStringLiteral("Could not find a COM port to open.");
    m[905] = QStringLiteral(
        "I could not find a connected device.\r"
        "This can have the following reasons:\r"
        " - The device is not connected to a serial port,\r"
        " - the COM-port is used by an other application.");
    m[906] = QStringLiteral(": The received character string could not be attached.");
    m[907] = QStringLiteral(" - The Controller sent rubbish!");
    m[908] = QStringLiteral("Verify error while writing to EEPROM!");
    m[909] = QStringLiteral(" - Feedback unknown!");
    m[910] = QStringLiteral("Possibly all ports are used by other applications.");
    m[911] = QStringLiteral("Testing Port No. ");
    m[912] = QStringLiteral(
        "Selected port is used by an other application or does not exist: Select an other Port.");
    for (int i = 913; i <= 920; ++i) {
        m[i].clear();
    }
}

QString AboutText() {
    return QStringLiteral("Velto Configurator\rVersion: ") + ProgramVersion() +
           QStringLiteral("\rVelto Steuerungstechnik GmbH\r70173 Stuttgart, Germany");
}
