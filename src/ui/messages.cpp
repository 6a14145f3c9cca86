/*
 * Keeps the program's numbered message texts and its version text in function-local statics, built
 * on first use and shared by every caller. InitMessages fills in the version from the build's
 * revision and release date, and sets the texts through Qt's "Messages" translation context. It
 * must run after the translators are installed and before any text is read; until then every entry
 * and the version are empty.
 */
#include "ui/messages.h"

#include <QCoreApplication>

#include "version.h"

// Built on the first call, so a caller that comes before InitMessages gets 1000 empty strings
// rather than a missing table.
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
    m[800] = QCoreApplication::translate("Messages", "Error in SUB: ");
    m[801] = QCoreApplication::translate("Messages", "Error No.: ");
    m[802] = QCoreApplication::translate("Messages", "Command: ");
    m[803] = QCoreApplication::translate("Messages", "Invalid Value");
    m[900] = QCoreApplication::translate("Messages", "Hallo: ");
    m[901] = QCoreApplication::translate("Messages", "The connected device does not answer.");
    m[902] = QCoreApplication::translate("Messages", "The selected port does not exist!");
    m[903] = QCoreApplication::translate("Messages", "Serial port opened: COM ");
    m[904] = QCoreApplication::translate("Messages", "Could not find a COM port to open.");
    // Lines are joined by carriage returns; the message box turns each into a line feed before
    // showing the text.
    m[905] = QCoreApplication::translate("Messages",
                                         "I could not find a connected device.\r"
                                         "This can have the following reasons:\r"
                                         " - The device is not connected to a serial port,\r"
                                         " - the COM-port is used by an other application.");
    m[906] = QCoreApplication::translate("Messages",
                                         ": The received character string could not be attached.");
    m[907] = QCoreApplication::translate("Messages", " - The Controller sent rubbish!");
    m[908] = QCoreApplication::translate("Messages", "Verify error while writing to EEPROM!");
    m[909] = QCoreApplication::translate("Messages", " - Feedback unknown!");
    m[910] = QCoreApplication::translate("Messages",
                                         "Possibly all ports are used by other applications.");
    m[911] = QCoreApplication::translate("Messages", "Testing Port No. ");
    m[912] = QCoreApplication::translate(
        "Messages",
        "Selected port is used by an other application or does not exist: Select an other Port.");
    // Entries 913 to 920 are emptied even if something set them earlier, so a repeated
    // InitMessages leaves them empty too.
    for (int i = 913; i <= 920; ++i) {
        m[i].clear();
    }
}

// The program name and "Version: " are not translated; the company lines are. The version part
// stays empty until InitMessages has run.
QString AboutText() {
    return QStringLiteral("Velto Configurator\rVersion: ") + ProgramVersion() +
           QCoreApplication::translate("Messages",
                                       "\rVelto Steuerungstechnik GmbH\r70173 Stuttgart, Germany");
}
