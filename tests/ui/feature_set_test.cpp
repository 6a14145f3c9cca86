/*
 * Runs ApplyFeatureSet against FakeTarget, which records the window calls it makes, and compares
 * the final state with tables of expected fields, options and inversions for each firmware version
 * and each combination of ticked option boxes. The later tests go through the real window of the
 * Window fixture: clicks on the picture, ResetFields, normal mode clearing inversions 4 to 6, and
 * modes read from the demo controller. The same normal-mode field list appears in three tests and
 * must change with them.
 */
#include "params/feature_set.h"
#include "params/param_defs.h"
#include "window_fixture.h"

#include <set>

namespace {

// The window as the feature set sees it: which fields and boxes end editable.
struct FakeTarget final : FeatureTarget {
    // Enabling inserts into a set and disabling erases from it, so a set holds only the state left
    // after the last call, whatever the order; repeated calls change nothing.
    void EnableField(int i) override { editable.insert(i); }
    void DisableField(int i) override { editable.erase(i); }
    void EnableOption(int n) override { optionsEnabled.insert(n); }
    void EnableInvert(int n) override { invertsEnabled.insert(n); }
    // Disabling an inversion also unticks it, so invertsTicked, which starts with all eight
    // ticked, ends with only the inversions never disabled.
    void DisableInvert(int n) override {
        invertsEnabled.erase(n);
        invertsTicked.erase(n);
    }
    // The mode decisions read their input from optionsTicked, which the test fills before calling
    // ApplyFeatureSet.
    bool OptionTicked(int n) const override { return optionsTicked.count(n) > 0; }
    void SetCaption(int i, const QString& c) override { captions[i] = c; }
    void SetUnitCaption(int i, const QString& c) override { units[i] = c; }
    // Records that the call was made, whatever its argument, so serialShown stays true even if the
    // call hides the number.
    void ShowSerialNumber(bool) override { serialShown = true; }
    void SetFieldVisible(int i, bool visible) override { visibility[i] = visible; }
    void SetVersionBoxButtonFace() override {}

    std::set<int> editable;
    std::set<int> optionsEnabled;
    std::set<int> invertsEnabled;
    std::set<int> optionsTicked;
    std::set<int> invertsTicked{0, 1, 2, 3, 4, 5, 6, 7};
    std::map<int, QString> captions;
    std::map<int, QString> units;
    std::map<int, bool> visibility;
    bool serialShown = false;
};

// One case: the option boxes ticked as input, then the editable fields and enabled inversions
// expected as output.
struct TableRow {
    std::set<int> ticked;
    std::set<int> editable;
    std::set<int> inverts;
};

}  // namespace

TEST(FeatureSet, FinalStatesForTheNewestFirmware) {
    ParamTable params;
    InitParamDefs(params);
    // With nothing ticked, inversions 4 to 6 stay disabled. With option 1 or 3 ticked, all eight
    // inversions are enabled and the field list shrinks; for example, {1} leaves nine fields.
    const TableRow rows[] = {
        {{}, {1, 3, 4, 5, 6, 7, 8, 9, 11, 13, 17, 18, 19, 20, 21, 23, 24, 25, 27}, {0, 1, 2, 3, 7}},
        {{0}, {1, 3, 4, 5, 6, 7, 10, 11, 13, 17, 18, 19, 20, 23, 24, 25, 27}, {0, 1, 2, 3, 7}},
        {{1}, {4, 5, 6, 7, 8, 9, 11, 13, 21}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {{3}, {1, 4, 5, 6, 7, 8, 9, 11, 13, 17, 21}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {{1, 3}, {1, 4, 5, 6, 7, 8, 9, 11, 13, 17, 21}, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const TableRow& row : rows) {
        FakeTarget t;
        t.optionsTicked = row.ticked;
        // False is the normal view; ServiceViewShowsTheErrorCounter passes true and sees the error
        // counter.
        ApplyFeatureSet(t, params, "07364-118", false);
        EXPECT_EQ(t.editable, row.editable) << row.ticked.size();
        EXPECT_EQ(t.invertsEnabled, row.inverts);
        EXPECT_EQ(t.optionsEnabled, (std::set<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_TRUE(t.serialShown);
        EXPECT_FALSE(t.visibility.at(kRowErrorCount));
        // Worked case: ticked {1} gives mode true and feed false, so row 13 reads "Speed
        // Calibration" in V while rows 1 and 17 keep their normal captions.
        const bool mode = row.ticked.count(1) + row.ticked.count(3) > 0;
        EXPECT_EQ(t.captions[13], mode ? "Speed Calibration" : "Loop Gain Cap.");
        // Outside those modes the unit comes from the parameter definition itself, not from a
        // fixed text.
        EXPECT_EQ(t.units[13], mode ? "V" : params[13].Unit);
        const bool feed = row.ticked.count(3) > 0;
        EXPECT_EQ(t.captions[1], feed ? "Positioning Speed" : "manual speed");
        EXPECT_EQ(t.captions[17], feed ? "Positioning Speed Delay" : "quick positioning delay");
    }
}

TEST(FeatureSet, VersionThresholds) {
    ParamTable params;
    InitParamDefs(params);
    // The editable fields of normal mode that come from the version blocks, and the options.
    struct Case {
        QString version;
        bool arcFields;  // 24, 25, 27 (block 1)
        std::set<int> options;
        bool serial;
    };
    // Thresholds by example: "-113" gains option 4 and the serial number but not the block-1
    // fields, and "-118" adds both. An empty version is treated like "-100".
    const Case cases[] = {
        {"07364-118", true, {0, 1, 2, 3, 4, 5}, true},
        {"07364-999", true, {0, 1, 2, 3, 4, 5}, true},
        {"07364-113", false, {0, 1, 2, 3, 4}, true},
        {"07364-112", false, {0, 1, 2, 3}, false},
        {"07364-106", false, {0, 1, 2}, false},
        {"07364-100", false, {0, 1}, false},
        {"", false, {0, 1}, false},
    };
    for (const Case& c : cases) {
        FakeTarget t;
        ApplyFeatureSet(t, params, c.version, false);
        SCOPED_TRACE(c.version.toStdString());
        // Field 24 stands for all three block-1 fields.
        EXPECT_EQ(t.editable.count(24) == 1, c.arcFields);
        EXPECT_EQ(t.optionsEnabled, c.options);
        EXPECT_EQ(t.serialShown, c.serial);
        // Normal mode makes these editable whatever the version.
        for (const int i : {1, 3, 4, 5, 6, 7, 8, 9, 11, 13, 17, 18, 19, 20, 21, 23}) {
            EXPECT_EQ(t.editable.count(i), 1U) << i;
        }
    }
}

TEST(FeatureSet, ServiceViewShowsTheErrorCounter) {
    ParamTable params;
    InitParamDefs(params);
    FakeTarget t;
    ApplyFeatureSet(t, params, "07364-109", true);
    EXPECT_TRUE(t.visibility.at(kRowErrorCount));
}

TEST_F(Window, PictureClicksToggleTheServiceView) {
    ASSERT_TRUE(ConnectDemo());
    // A right click toggles the service view. The left click below leaves it on, and only the
    // second right click turns it off.
    QTest::mouseClick(window_->PicAR(), Qt::RightButton);
    EXPECT_TRUE(window_->Model().ServiceView());
    // Row 4's address cell counts only while its page, index 2, is the current one.
    EXPECT_TRUE(W().HWA[4]->isVisible() || window_->TabStrip()->currentIndex() != 2);
    EXPECT_TRUE(W().HWA[2]->isVisible());
    EXPECT_EQ(W().HWA[16]->text(), "1F0");
    EXPECT_EQ(W().HWA[1]->text(), "44");
    QLineEdit* serial = Box(kRowSerialNumber);
    EXPECT_TRUE(serial->isVisible());
    EXPECT_TRUE(serial->isEnabled());
    EXPECT_FALSE(serial->isReadOnly());
    EXPECT_TRUE(serial->hasFrame());
    EXPECT_NEAR(serial->width(), Px(GridSteps(30)), 1);
    EXPECT_TRUE(Box(kRowErrorCount)->isVisibleTo(window_.get()));

    QTest::mouseClick(window_->PicAR(), Qt::LeftButton);
    EXPECT_TRUE(window_->Model().ServiceView());
    QTest::mouseClick(window_->PicAR(), Qt::RightButton);
    EXPECT_FALSE(window_->Model().ServiceView());
    EXPECT_FALSE(W().HWA[2]->isVisible());
    EXPECT_FALSE(serial->isEnabled());
    EXPECT_FALSE(Box(kRowErrorCount)->isVisibleTo(window_.get()));
}

TEST_F(Window, PressOnThePictureWithoutDeviceEnablesTheNormalModeFields) {
    QTest::mouseClick(window_->PicAR(), Qt::LeftButton);
    for (const int i : {1, 3, 4, 5, 6, 7, 8, 9, 11, 13, 17, 18, 19, 20, 21, 23}) {
        EXPECT_TRUE(Editable(i)) << i;
    }
    for (const int i : {2, 10, 12, 24, 25, 26, 27}) {
        EXPECT_FALSE(Editable(i)) << i;
    }
}

TEST_F(Window, ResetFieldsEmptiesAndLocksEverything) {
    ASSERT_TRUE(ConnectDemo());
    // The Reserve box is set beforehand to show that the reset leaves its text alone while it
    // empties every other box.
    Box(kRowReserve)->setText("kept");
    // As a silence does: the window ends the entry, then the model forgets what was read.
    window_->ResetFields();
    window_->Model().ForgetReadings();
    for (int i = 0; i < kParamCount; ++i) {
        EXPECT_FALSE(Rows()[i].ReadDone) << i;
        if (i == kRowReserve || Box(i) == nullptr) {
            continue;
        }
        EXPECT_TRUE(Box(i)->text().isEmpty()) << i;
        EXPECT_FALSE(Box(i)->isEnabled()) << i;
    }
    EXPECT_EQ(Box(kRowReserve)->text(), "kept");
    for (int n = 0; n < 8; ++n) {
        EXPECT_FALSE(W().cbInvert[n]->isEnabled());
        EXPECT_FALSE(W().cbInvert[n]->isChecked());
        if (n <= 5) {
            EXPECT_FALSE(W().cbOption[n]->isEnabled());
            EXPECT_FALSE(W().cbOption[n]->isChecked());
        }
    }
    // Clearing ticked boxes marks their rows.
    EXPECT_FALSE(Rows()[kRowOptions].WriteDone);
    EXPECT_FALSE(Rows()[kRowInverts].WriteDone);
    // The focus moves to the picture, which can be checked only while the window is active.
    EXPECT_TRUE(window_->PicAR()->hasFocus() || !window_->isActiveWindow());
}

TEST_F(Window, NormalModeClearsInversions4To6AndMarksRow15) {
    // Ticking inversion 5 from the program does not mark the row, which the assertion checks
    // before normal mode runs.
    window_->Model().SetBoxes(Bitmap::Inverts, CheckBoxBits(1U << 5));
    ASSERT_TRUE(Rows()[kRowInverts].WriteDone);  // the program setting boxes marks nothing
    // Normal mode disables inversions 4 to 6. Unticking 5 is a change, so kRowInverts is marked as
    // waiting for a write.
    window_->Model().ApplyFeatureSet();
    EXPECT_FALSE(W().cbInvert[5]->isChecked());
    EXPECT_FALSE(W().cbInvert[5]->isEnabled());
    EXPECT_FALSE(Rows()[kRowInverts].WriteDone);

    // Once the row no longer waits and inversion 5 is already unticked, a second apply finds
    // nothing to clear and leaves the row done.
    window_->Model().NothingWaits(kRowInverts);
    window_->Model().ApplyFeatureSet();  // nothing left to clear
    EXPECT_TRUE(Rows()[kRowInverts].WriteDone);
}

TEST_F(Window, ModesOfTheControllerDecideTheEditableFields) {
    // Bit 0x0008 of word 0x0050 ticks option 3, the feed mode, so the editable fields match the
    // {3} case of the table above.
    Model().SetWord(0x0050, 0x0008);  // Feed Controller Mode
    ASSERT_TRUE(ConnectDemo());
    EXPECT_TRUE(W().cbOption[3]->isChecked());
    EXPECT_EQ(W().ParameterLabel[1]->text(), "Positioning Speed");
    EXPECT_EQ(W().ParameterLabel[13]->text(), "Speed Calibration");
    for (const int i : {1, 4, 5, 6, 7, 8, 9, 11, 13, 17, 21}) {
        EXPECT_TRUE(Editable(i)) << i;
    }
    for (const int i : {3, 10, 18, 19, 20, 23, 24, 25, 27}) {
        EXPECT_FALSE(Editable(i)) << i;
    }
}
