/*
 * Tests the controller search over real device files: pseudo-terminals nobody serves, simulator
 * processes that answer at once or 300 ms late, a terminal another port holds open, a terminal
 * with mode 0, and a path with no device. A Bench makes one device per listed port, in list order,
 * and Find runs a ControllerFinder over them, dropping root to "nobody" around Start when a mode-0
 * terminal is present. Each case checks the entry taken, every port's outcome in list order, and
 * that ports the search opened are closed again; another test checks the text that groups
 * unanswered ports by reason.
 */
#include "serial/controller_finder.h"

#include "serial/qt_serial_port.h"
#include "support/pseudo_terminal.h"
#include "support/sim_process.h"

#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <vector>

namespace {

using Outcome = ControllerFinder::Outcome;

// What stands behind a listed port.
enum class Device {
    Silent,        // a pseudo-terminal that nobody serves
    Answers,       // qx57-sim
    AnswersLate,   // qx57-sim that answers 300 ms late
    Busy,          // a pseudo-terminal that another port holds open
    NoPermission,  // a pseudo-terminal this user may not open
    Missing,       // a path without a device
};

// Root may open any device file, so a root test takes the effective user "nobody" while the
// probes open; the other devices are opened up to everybody for it.
class UnprivilegedScope {
public:
    // Decided once, so the destructor restores effective user 0 only if this scope changed it.
    UnprivilegedScope() : root_(::geteuid() == 0) {
        if (root_) {
            EXPECT_EQ(::seteuid(kNobody), 0);
        }
    }
    ~UnprivilegedScope() {
        if (root_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool root_;
};

// The listed ports of one case, each with its device.
class Bench {
public:
    // Make runs in the order given, so paths[i] belongs to devices[i]; the tests index both lists
    // alike.
    explicit Bench(const std::vector<Device>& devices) {
        for (const Device device : devices) {
            paths.append(Make(device));
        }
    }

    // Runs a search over every port; the silent ones are given up after the reply time-out.
    ControllerFinder::Result Find(bool expectAnswer) {
        ControllerFinder finder([] { return std::make_unique<QtSerialPort>(); });
        QList<ControllerFinder::Candidate> candidates;
        // Candidates are numbered from 1, so a Result entry of 0 means no port was taken, as the
        // "none answers" case expects.
        for (int i = 0; i < paths.size(); ++i) {
            candidates.append({i + 1, paths[i]});
        }
        std::optional<ControllerFinder::Result> result;
        {
            std::optional<UnprivilegedScope> scope;
            if (restricted_) {
                scope.emplace();
            }
            finder.Start(candidates, [&](const ControllerFinder::Result& r) { result = r; });
        }
        if (expectAnswer) {
            // Runs the Qt event loop for up to 5 s so the simulator's reply can arrive; without an
            // expected answer this wait is skipped entirely.
            EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        }
        // Tick drives the search without the event loop until it reports or stops; if it stops
        // without calling back, a default Result is returned.
        while (!result && finder.Running()) {
            finder.Tick();
        }
        return result.value_or(ControllerFinder::Result{});
    }

    // Whether port i opens again, so the search left it closed.
    bool Reopens(int i) const {
        QtSerialPort port;
        port.SelectPort(paths[i]);
        const bool opened = port.Open();
        // Closed at once so a later Reopens or search is not shut out by this check.
        port.Close();
        return opened;
    }

    QStringList paths;

private:
    // Every device but NoPermission and Missing is made mode 0666 by Shared so "nobody" can open
    // it; Busy and NoPermission add their own step after making the terminal.
    QString Make(Device device) {
        switch (device) {
            case Device::Silent:
                return Shared(terminals_.emplace_back(std::make_unique<PseudoTerminal>())->Path());
            case Device::Answers:
                return Shared(sims_.emplace_back(std::make_unique<SimProcess>())->Path());
            case Device::AnswersLate:
                return Shared(sims_
                                  .emplace_back(std::make_unique<SimProcess>(
                                      QStringList{"--delay", "300", "--delay-rate", "1"}))
                                  ->Path());
            case Device::Busy: {
                const QString path =
                    Shared(terminals_.emplace_back(std::make_unique<PseudoTerminal>())->Path());
                // Kept in holders_ and left open for the Bench's lifetime, so the search finds
                // this port already in use.
                QtSerialPort& holder = *holders_.emplace_back(std::make_unique<QtSerialPort>());
                holder.SelectPort(path);
                EXPECT_TRUE(holder.Open());
                return path;
            }
            case Device::NoPermission: {
                const QString path =
                    terminals_.emplace_back(std::make_unique<PseudoTerminal>())->Path();
                // Mode 0 refuses only a non-root user, hence restricted_ makes Find drop root
                // while the probes open.
                EXPECT_TRUE(SetDeviceMode(path, 0));
                restricted_ = true;
                return path;
            }
            case Device::Missing:
                return QStringLiteral("/dev/velto-missing");
        }
        return {};
    }
    static QString Shared(const QString& path) {
        EXPECT_TRUE(SetDeviceMode(path, 0666)) << qPrintable(path);
        return path;
    }

    // These own the devices for the Bench's lifetime; members are destroyed in reverse order, so
    // holders_ close before the terminals go.
    std::vector<std::unique_ptr<PseudoTerminal>> terminals_;
    std::vector<std::unique_ptr<SimProcess>> sims_;
    std::vector<std::unique_ptr<QtSerialPort>> holders_;
    bool restricted_ = false;
};

// For example "/dev/velto-missing" becomes "velto-missing", the form NoAnswerText uses, as the
// expected text shows.
QString Short(const QString& path) {
    return QString(path).remove(QStringLiteral("/dev/"));
}

}  // namespace

TEST(FindController, FirstPortThatAnswersIsTaken) {
    struct Case {
        const char* name;
        std::vector<Device> devices;
        int entry;
        std::vector<Outcome> outcomes;
    };
    const Case cases[] = {
        {"one answers",
         {Device::Silent, Device::Answers, Device::Silent},
         2,
         {Outcome::Silent, Outcome::Answered, Outcome::Silent}},
        {"two answer: the first is taken",
         {Device::Answers, Device::AnswersLate},
         1,
         {Outcome::Answered, Outcome::Silent}},
        {"two answer: the quicker is taken, wherever it stands",
         {Device::AnswersLate, Device::Answers},
         2,
         {Outcome::Silent, Outcome::Answered}},
        {"none answers", {Device::Silent, Device::Silent}, 0, {Outcome::Silent, Outcome::Silent}},
        {"one busy", {Device::Busy, Device::Answers}, 2, {Outcome::Busy, Outcome::Answered}},
        {"one without permission",
         {Device::NoPermission, Device::Answers},
         2,
         {Outcome::NoPermission, Outcome::Answered}},
        {"no port opens",
         {Device::Busy, Device::Missing},
         0,
         {Outcome::Busy, Outcome::Unavailable}},
    };
    for (const Case& c : cases) {
        Bench bench(c.devices);
        const ControllerFinder::Result result = bench.Find(c.entry > 0);
        EXPECT_EQ(result.entry, c.entry) << c.name;
        ASSERT_EQ(result.ports.size(), static_cast<qsizetype>(c.outcomes.size())) << c.name;
        for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
            EXPECT_EQ(result.ports[i].path, bench.paths[i]) << c.name;
            EXPECT_EQ(result.ports[i].outcome, c.outcomes[i]) << c.name << ", port " << i + 1;
            // Busy ports stay held, missing ones have nothing to open and mode-0 ones never
            // opened, so only ports the search could open are checked for being closed.
            if (c.devices[i] != Device::Busy && c.devices[i] != Device::Missing &&
                c.devices[i] != Device::NoPermission) {
                EXPECT_TRUE(bench.Reopens(static_cast<int>(i))) << c.name << ", port " << i + 1;
            }
        }
    }
}

TEST(FindController, WithoutAnswerEachPortIsListedWithItsReason) {
    Bench bench(
        {Device::Silent, Device::Busy, Device::NoPermission, Device::Silent, Device::Missing});
    const ControllerFinder::Result result = bench.Find(false);
    // The mode-0 terminal's group is read from its device file; the expected text names it, so it
    // must not be empty.
    const QString group = QFileInfo(bench.paths[2]).group();
    ASSERT_FALSE(group.isEmpty());
    EXPECT_EQ(result.ports[2].group, group);
    // Lines end in \r and follow the order silent, busy, no permission, not available; %5 is the
    // group although it stands before %4.
    EXPECT_EQ(NoAnswerText(result), QStringLiteral("no QX57 controller answered\r"
                                                   "silent: %1, %2\r"
                                                   "busy: %3\r"
                                                   "no permission (group \"%5\"): %4\r"
                                                   "not available: velto-missing")
                                        .arg(Short(bench.paths[0]), Short(bench.paths[3]),
                                             Short(bench.paths[1]), Short(bench.paths[2]), group));
}

TEST(FindController, NoListedPortEndsAtOnce) {
    ControllerFinder finder([] { return std::make_unique<QtSerialPort>(); });
    std::optional<ControllerFinder::Result> result;
    // With no candidates the callback runs inside Start itself, so result is set before any
    // waiting or ticking.
    finder.Start({}, [&](const ControllerFinder::Result& r) { result = r; });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(finder.Running());
    EXPECT_EQ(NoAnswerText(*result), "no serial port to search");
}
