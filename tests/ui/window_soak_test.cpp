#include "support/window_soak.h"
#include "model/controller_model.h"
#include "support/scoped_locale.h"
#include "support/write_invariant.h"

#include <gtest/gtest.h>

namespace {

std::string Reports(const WindowSoakResult& result) {
    return result.reports.join(QLatin1Char('\n')).toStdString();
}

std::string Actions(const WindowSoakResult& result) {
    std::string text;
    for (const auto& [action, count] : result.actions) {
        text += action + ": " + std::to_string(count) + "; ";
    }
    return text;
}

}  // namespace

// The scripted user on the real window, in both locales; the heavy faults are the cycle
// soak's. Every path the user is meant to take is taken, and no write breaks the promise.
TEST(WindowSoak, ScriptedUserGetsNothingUncheckedToTheController) {
    struct Run {
        QLocale locale;
        int silences;  // each costs seconds of reply time-outs, so one run has them
    };
    for (const Run& run : {Run{ScopedLocale::English(), 1}, Run{ScopedLocale::German(), 0}}) {
        SCOPED_TRACE(run.locale.name().toStdString());
        const ScopedLocale scoped(run.locale);
        WindowSoakPlan plan;
        plan.exchanges = 2000;
        plan.seed = 5;
        plan.faults = WindowLineFaults(plan.seed);
        plan.silences = run.silences;
        const WindowSoakResult result = RunWindowSoak(plan);
        // Enough writes to mean something; restored and untouched values write nothing.
        EXPECT_GT(result.writes, 30);
        EXPECT_EQ(result.uncheckedWrites, 0) << Reports(result);
        EXPECT_EQ(result.badSaves, 0);
        std::vector<const char*> taken{
            "enter",         "tab",       "delete",         "escape",    "page",
            "menu",          "about",     "other window",   "loaded",    "file report",
            "refused value", "no number", "message escape", "close port"};
        if (run.silences > 0) {
            taken.insert(taken.end(), {"close port silent", "open port"});
        }
        for (const char* action : taken) {
            EXPECT_GT(result.actions.count(action) == 1 ? result.actions.at(action) : 0, 0)
                << action << " among " << Actions(result);
        }
    }
}

// The promise broken on purpose: now and then a row the user never touched is marked behind
// the window's back, with a value within its limits that the cycle writes.
TEST(WindowSoak, RowChangedBehindTheUsersBackIsReported) {
    const ScopedLocale english(ScopedLocale::English());
    WindowSoakPlan plan;
    plan.exchanges = 800;
    plan.seed = 5;
    plan.silences = 0;
    int steps = 0;
    plan.saboteur = [&steps](ControllerModel& model, const WriteInvariant& changed) {
        constexpr int kLoopGainCap = 13;
        if (++steps % 20 == 0 && !changed.Unconfirmed(kLoopGainCap)) {
            model.MarkChange(kLoopGainCap, QStringLiteral("12.5"), ChangeSource::Typed);
        }
    };
    const WindowSoakResult result = RunWindowSoak(plan);
    ASSERT_GT(result.uncheckedWrites, 0);
    EXPECT_TRUE(result.reports.first().startsWith(
        "write 0042 <- 128: row 13 (Loop Gain Cap.) was not changed since it was confirmed"))
        << Reports(result);
}
