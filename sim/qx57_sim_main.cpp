// qx57-sim: a simulated QX57 distance controller on a pseudo-terminal.
//
// Prints the path of the terminal as the first line, then serves until stopped. Open the
// path at 19200 baud 8N1 from Velto Configurator ("other port...") or any serial terminal.

#include "sim/pty_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

// Set by the signal handler and read by Serve at the start of each wait, which lasts at most the
// server's idle poll interval.
std::atomic<bool> gStop{false};

// Only sets the flag; Serve finishes its current wait and returns, and main then returns 0.
void OnSignal(int) {
    gStop.store(true);
}

// Pairs an option with the FaultSettings member it fills, so one loop registers all seven rates
// and another reads them.
struct RateOption {
    QCommandLineOption option;
    double FaultSettings::*field;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qx57-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated QX57 distance controller on a pseudo-terminal.\n"
                       "The first line of output is the path to open at 19200 baud 8N1."));
    parser.addHelpOption();
    const QCommandLineOption version({QStringLiteral("firmware")},
                                     QStringLiteral("Firmware version text, eight characters."),
                                     QStringLiteral("text"), QStringLiteral("07364118"));
    const QCommandLineOption splitVersion(QStringLiteral("split-version"),
                                          QStringLiteral("Send the version reply in two pieces."));
    const QCommandLineOption paced(
        QStringLiteral("paced"),
        QStringLiteral("Pace bytes like a 19200-baud 8N1 line (1920 bytes/s each way)."));
    const QCommandLineOption turnaround(QStringLiteral("turnaround"),
                                        QStringLiteral("Controller turnaround time."),
                                        QStringLiteral("ms"), QStringLiteral("2"));
    const QCommandLineOption delay(QStringLiteral("delay"),
                                   QStringLiteral("Delay of a delayed reply."),
                                   QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption silenceMs(QStringLiteral("silence"),
                                       QStringLiteral("Length of a silence."), QStringLiteral("ms"),
                                       QStringLiteral("2000"));
    const QCommandLineOption refuseAll(QStringLiteral("refuse-writes"),
                                       QStringLiteral("Refuse every write frame with byte 215."));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the fault generator."),
                                  QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("Log every byte received and sent."));
    const QCommandLineOption word(
        QStringLiteral("word"),
        QStringLiteral("Start with this word at this address, both in hex (52=0070); repeatable."),
        QStringLiteral("address=word"));
    const std::array rates{
        RateOption{
            {QStringLiteral("corrupt"), QStringLiteral("Rate of replies with a corrupted byte."),
             QStringLiteral("rate")},
            &FaultSettings::corruptRate},
        RateOption{{QStringLiteral("drop"), QStringLiteral("Rate of replies not sent."),
                    QStringLiteral("rate")},
                   &FaultSettings::dropRate},
        RateOption{{QStringLiteral("split"), QStringLiteral("Rate of replies sent in two pieces."),
                    QStringLiteral("rate")},
                   &FaultSettings::splitRate},
        RateOption{
            {QStringLiteral("delay-rate"), QStringLiteral("Rate of replies sent --delay ms late."),
             QStringLiteral("rate")},
            &FaultSettings::delayRate},
        RateOption{{QStringLiteral("silence-rate"),
                    QStringLiteral(
                        "Rate of frames after which the controller stays silent for --silence ms."),
                    QStringLiteral("rate")},
                   &FaultSettings::silenceRate},
        RateOption{
            {QStringLiteral("refuse"),
             QStringLiteral("Rate of write frames refused with byte 215."), QStringLiteral("rate")},
            &FaultSettings::refuseRate},
        RateOption{{QStringLiteral("reboot"),
                    QStringLiteral("Rate of frames after which the controller reboots."),
                    QStringLiteral("rate")},
                   &FaultSettings::rebootRate},
    };
    parser.addOptions(
        {version, splitVersion, paced, turnaround, delay, silenceMs, refuseAll, seed, log, word});
    for (const RateOption& rate : rates) {
        parser.addOption(rate.option);
    }
    parser.process(app);

    FaultSettings faults;
    for (const RateOption& rate : rates) {
        // Writes through the member pointer into this settings object.
        faults.*rate.field = parser.value(rate.option).toDouble();
    }
    // Delay defaults to 0 ms and silence to 2000 ms; text that does not parse gives 0.
    faults.delayMs = parser.value(delay).toInt();
    faults.silenceMs = parser.value(silenceMs).toInt();
    faults.refuseWrites = parser.isSet(refuseAll);
    faults.splitVersion = parser.isSet(splitVersion);
    // The default seed of 1 matches FaultSettings; the same seed and the same timing of input
    // replay the same faults.
    faults.seed = parser.value(seed).toUInt();

    // The version reply carries these bytes, with a length byte one less than their count.
    Qx57Model model(parser.value(version).toLatin1());
    // Faults are set before serving, so the generator is seeded before the first frame arrives.
    model.SetFaults(faults);
    for (const QString& setting : parser.values(word)) {
        bool addressOk = false;
        bool wordOk = false;
        // For "52=0070", section 0 is "52" and section 1 is "0070", giving address 0x52 and word
        // 0x70. Section 1 takes everything after the first "=", so "52=00=70" fails to parse, and
        // so does text without "=".
        const uint address = setting.section(QLatin1Char('='), 0, 0).toUInt(&addressOk, 16);
        const uint value = setting.section(QLatin1Char('='), 1).toUInt(&wordOk, 16);
        if (!addressOk || !wordOk || address > 0xFFFF || value > 0xFFFF) {
            std::fprintf(stderr, "qx57-sim: --word takes ADDRESS=WORD in hex: %s\n",
                         qPrintable(setting));
            return 2;
        }
        // Applied after construction, so it overrides that address's factory setting.
        model.SetWord(static_cast<quint16>(address), static_cast<quint16>(value));
    }
    // The turnaround defaults to 2 ms; pacing is off unless --paced is given.
    PtyServer server(model, LinkPacing{parser.isSet(paced), parser.value(turnaround).toInt()},
                     parser.isSet(log));
    QString error;
    if (!server.Open(&error)) {
        std::fprintf(stderr, "qx57-sim: cannot create a pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    // The path is the first line of output and is flushed at once, so a process reading the pipe
    // has it before serving begins.
    std::printf("%s\n", qPrintable(server.Path()));
    std::fflush(stdout);

    // Handlers are installed only after the path is printed; a signal before that ends the process
    // the default way.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    server.Serve(gStop);
    // After stop, the server's destructor closes both ends of the terminal.
    return 0;
}
