/*
 * Unit tests for ChangeGuard, which looks at a parameter table and the link state and tells, for
 * quitting or closing the port, which unconfirmed rows are at risk, what the question, progress
 * line and loss report say, and which step the question has reached. The fixture fills the
 * catalogue after building the guard and then edits params_ and state_ in place, so the tests rely
 * on the guard reading those live objects. Tests that need a table of their own copy params_ and
 * build a second guard over the copy.
 */
#include "ui/change_guard.h"
#include "params/changes.h"
#include "params/param_defs.h"
#include "support/scoped_locale.h"

#include <gtest/gtest.h>

namespace {

// Captions as a window with the catalogue's names and three named option boxes shows them.
struct FakeCaptions final : GuardCaptions {
    // Keeps only a reference, so it sees the catalogue that InitParamDefs fills later.
    explicit FakeCaptions(const ParamTable& params) : params(params) {}
    QString RowCaption(int row) const override {
        return row == kRowOptions ? "Options" : params[row].Name;
    }
    QString BoxCaption(Bitmap bitmap, int n) const override {
        if (bitmap == Bitmap::Inverts) {
            return QStringLiteral("invert %1").arg(n);
        }
        // Every options box but 0 and 2 is "-"; the "only a box without function" case below
        // expects the row caption when only such a box changed.
        return n == 0 ? "Tachy Mode" : n == 2 ? "Disable 'InPos'" : "-";
    }
    const ParamTable& params;
};

class Guard : public ::testing::Test {
protected:
    // Members are built in declaration order, so captions_ and guard_ already refer to params_
    // when it is filled here.
    Guard() { InitParamDefs(params_); }

    ParamTable params_;
    LinkState state_;
    FakeCaptions captions_{params_};
    ChangeGuard guard_{params_, state_, captions_};
};

}  // namespace

// Quitting and closing the port lose every unconfirmed change; a port that went away keeps the
// loaded ones for the controller they were loaded for, so its report names only the others.
TEST_F(Guard, WhatEachActionWouldLose) {
    MarkChange(params_[4], "50", ChangeSource::Typed);
    MarkChange(params_[5], "20", ChangeSource::File);
    MarkChange(params_[6], "1", ChangeSource::Compare);
    MarkChange(params_[kRowInverts], "3", ChangeSource::CheckBox);
    EXPECT_EQ(guard_.AtRisk(GuardedAction::Quit), (std::vector<int>{4, 5, 6, kRowInverts}));
    EXPECT_EQ(guard_.AtRisk(GuardedAction::ClosePort), (std::vector<int>{4, 5, 6, kRowInverts}));

    ConfirmChange(params_[4]);
    ConfirmChange(params_[6]);
    ConfirmChange(params_[kRowInverts]);
    // Only row 5, loaded from a file, is still unconfirmed.
    EXPECT_EQ(guard_.AtRisk(GuardedAction::Quit), (std::vector<int>{5}));
    EXPECT_TRUE(guard_.Ask(GuardedAction::ClosePort, true));
    // The loss report leaves out loaded values, so with only row 5 left it is empty although
    // closing the port still asks.
    EXPECT_TRUE(guard_.LossReport().isEmpty());
    EXPECT_TRUE(guard_.Ask(GuardedAction::Quit, true));
}

// A bitmap row is named by the boxes that differ from the controller's last word.
TEST_F(Guard, BitmapRowsNameTheirChangedBoxes) {
    struct Case {
        const char* what;
        std::optional<CheckBoxBits> received;
        QString pending;
        QString fileValue;
        QStringList names;
    };
    // Each pending word is compared bit by bit with the received one: 5 against 0b100 differs in
    // bit 0, Tachy Mode; 4 against 0b001 in bits 0 and 2; 257 against 1 only in bit 8, which has
    // no box, so the row falls back to its caption, as with no difference or no received word;
    // with no pending text the file value is compared.
    const Case cases[] = {
        {"one box", CheckBoxBits(0b100), "5", "", {"Tachy Mode"}},
        {"two boxes", CheckBoxBits(0b001), "4", "", {"Tachy Mode", "Disable 'InPos'"}},
        {"a high bit keeps no box", CheckBoxBits(0b001), "257", "", {"Options"}},
        {"only a box without function", CheckBoxBits(0), "64", "", {"Options"}},
        {"the same word", CheckBoxBits(0b101), "5", "", {"Options"}},
        {"word not known yet", std::nullopt, "5", "", {"Options"}},
        {"loaded, not shown yet", CheckBoxBits(0), "", "1", {"Tachy Mode"}},
    };
    for (const QLocale& locale : {ScopedLocale::English(), ScopedLocale::German()}) {
        const ScopedLocale scoped(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            state_.Bitmaps[0].received = c.received;
            MarkChange(params_[kRowOptions], c.pending, ChangeSource::File);
            params_[kRowOptions].FileValue = c.fileValue;
            // Row 4 carries no change yet is named too, so every expected list starts with its
            // caption.
            EXPECT_EQ(guard_.Names({4, kRowOptions}),
                      QStringList{"Proportional gain (P)"} + c.names);
        }
    }
}

TEST_F(Guard, QuestionNamesTheChangesAndSaysWhenTheControllerIsSilent) {
    state_.NoDevice = false;
    MarkChange(params_[4], "50", ChangeSource::Typed);
    ASSERT_TRUE(guard_.Ask(GuardedAction::ClosePort, true));
    EXPECT_EQ(guard_.Question(),
              "Before the port is closed: 1 change has not been confirmed by the controller yet: "
              "Proportional gain (P)");
    EXPECT_TRUE(guard_.OffersWait());
    EXPECT_TRUE(guard_.Progress().isEmpty());

    // Against a received word of 0, clicking box 0 makes the options row differ in bit 0, so two
    // changes are pending.
    state_.Bitmaps[0].received = CheckBoxBits(0);
    CheckBoxClicked(params_, Bitmap::Options, CheckBoxBits(1));
    ASSERT_TRUE(guard_.Ask(GuardedAction::ClosePort, true));
    EXPECT_EQ(guard_.Question(),
              "Before the port is closed: 2 changes have not been confirmed by the controller "
              "yet: Proportional gain (P), Tachy Mode");
    EXPECT_EQ(guard_.LossReport(),
              "\r2 changes not confirmed by the controller are lost: Proportional gain (P), "
              "Tachy Mode");
    // A write frame that went out may have reached the controller: not called lost.
    ParamTable written = params_;
    ValueRead(written[4], 1024);
    WriteSent(written[4]);
    ChangeGuard afterWrite(written, state_, captions_);
    EXPECT_EQ(afterWrite.LossReport(),
              "\r1 change not confirmed by the controller is lost: Tachy Mode"
              "\r1 change written but not confirmed (the controller may hold it): "
              "Proportional gain (P)");

    // Wait fixes the total at 2; each confirmation raises the count and shrinks the question.
    guard_.Wait();
    EXPECT_EQ(guard_.Progress(), "waiting for the controller: 0 of 2 confirmed");
    ConfirmChange(params_[4]);
    EXPECT_EQ(guard_.Progress(), "waiting for the controller: 1 of 2 confirmed");
    EXPECT_EQ(guard_.Question(),
              "Before the port is closed: 1 change has not been confirmed by the controller yet: "
              "Tachy Mode");

    state_.NoDevice = true;
    EXPECT_FALSE(guard_.OffersWait());
    EXPECT_TRUE(guard_.Progress().isEmpty());
    EXPECT_EQ(guard_.Question(),
              "Before the port is closed: 1 change has not been confirmed by the controller yet: "
              "Tachy Mode\nThe controller does not answer.");
    // Quitting with no port open: only the loaded values are left, and nobody can confirm them.
    DropUnconfirmedEdits(params_, PortEnd::Gone);
    MarkChange(params_[5], "20", ChangeSource::File);
    ASSERT_TRUE(guard_.Ask(GuardedAction::Quit, false));
    EXPECT_EQ(guard_.Question(),
              "Before the program ends: 1 change has not been confirmed by the controller yet: "
              "Integral gain (I)\nNo controller is connected.");
}

TEST_F(Guard, RefusedChangesAreListedApart) {
    // Row 11 is refused twice before asking, and the question counts it apart from the unconfirmed
    // row 4.
    state_.NoDevice = false;
    MarkChange(params_[4], "50", ChangeSource::Typed);
    MarkChange(params_[11], "4", ChangeSource::Typed);
    WriteRefused(params_[11], false);
    WriteRefused(params_[11], false);
    ASSERT_TRUE(guard_.Ask(GuardedAction::Quit, true));
    EXPECT_EQ(guard_.Question(),
              "Before the program ends: 1 change has not been confirmed by the controller yet: "
              "Proportional gain (P)\nThe controller refuses 1 change: Current Limit");
    // The progress total still includes the refused change.
    guard_.Wait();
    EXPECT_EQ(guard_.Progress(),
              "waiting for the controller: 0 of 2 confirmed; it refuses Current Limit");
}

// The action goes ahead by itself only when the user chose to wait; unanswered, the question
// stays and says that nothing is at risk any more.
TEST_F(Guard, QuestionEndsOnceNothingIsAtRiskOrThePortChanged) {
    MarkChange(params_[4], "50", ChangeSource::Typed);
    MarkChange(params_[5], "20", ChangeSource::File);
    struct Case {
        const char* what;
        GuardedAction action;
        std::function<void(ParamTable&)> meanwhile;
        bool portOpen;
        bool waiting;
        ChangeGuard::Step step;
    };
    const auto confirmTyped = [](ParamTable& p) { ConfirmChange(p[4]); };
    const auto confirmBoth = [](ParamTable& p) {
        ConfirmChange(p[4]);
        ConfirmChange(p[5]);
    };
    // Row 5, loaded from a file, keeps both actions asking after only row 4 is confirmed; with
    // both confirmed the guard goes ahead only after Wait and otherwise settles; a closed port
    // withdraws the question.
    const Case cases[] = {
        {"nothing confirmed", GuardedAction::ClosePort, [](ParamTable&) {}, true, true,
         ChangeGuard::Step::Asking},
        {"typed value confirmed, closing the port waits for the loaded one too",
         GuardedAction::ClosePort, confirmTyped, true, true, ChangeGuard::Step::Asking},
        {"quitting waits for the loaded one too", GuardedAction::Quit, confirmTyped, true, true,
         ChangeGuard::Step::Asking},
        {"all confirmed, the user chose to wait", GuardedAction::Quit, confirmBoth, true, true,
         ChangeGuard::Step::GoAhead},
        {"all confirmed, unanswered", GuardedAction::Quit, confirmBoth, true, false,
         ChangeGuard::Step::Settled},
        {"the port went away", GuardedAction::Quit, [](ParamTable&) {}, false, true,
         ChangeGuard::Step::Withdrawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per case, so one case's confirmations do not reach the next.
        ParamTable table = params_;
        ChangeGuard guard(table, state_, captions_);
        ASSERT_TRUE(guard.Ask(c.action, true));
        if (c.waiting) {
            guard.Wait();
        }
        c.meanwhile(table);
        EXPECT_EQ(guard.Update(c.portOpen), c.step);
        if (c.step == ChangeGuard::Step::Settled) {
            EXPECT_EQ(guard.Question(), "Before the program ends: every change is confirmed now.");
            EXPECT_EQ(guard.ActionButton(), "&quit");
        }
    }
}
