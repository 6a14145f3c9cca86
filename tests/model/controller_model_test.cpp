#include "model/controller_model.h"

#include <gtest/gtest.h>

#include <QObject>

#include <functional>

namespace {

struct Signals {
    explicit Signals(const ControllerModel& model) {
        QObject::connect(&model, &ControllerModel::fieldChanged, [this](int) { ++fields; });
        QObject::connect(&model, &ControllerModel::boxesChanged, [this](Bitmap) { ++boxes; });
        QObject::connect(&model, &ControllerModel::rowChanged, [this](int) { ++rows; });
        QObject::connect(&model, &ControllerModel::linkChanged, [this] { ++links; });
    }
    int fields = 0;
    int boxes = 0;
    int rows = 0;
    int links = 0;
};

class Model : public ::testing::Test {
protected:
};

}  // namespace

// A silence: every row unread and every field empty but the reserve; option boxes 6 and 7 stay;
// changes that wait stay. Whether the cleared boxes are written follows the model's rule.
TEST_F(Model, ForgettingTheReadingsKeepsWhatWaits) {
    struct Case {
        ControllerModel::ClearedBoxes rule;
        bool boxRowsWritten;
    };
    for (const Case c : {Case{ControllerModel::ClearedBoxes::Written, true},
                         Case{ControllerModel::ClearedBoxes::LeftAlone, false}}) {
        ControllerModel model(c.rule);
        const ParamTable& rows = model.Rows();
        model.SetAnswering(true);
        for (int i = 1; i < kParamCount; ++i) {
            model.ValueRead(i, 0);
            model.SetText(i, QStringLiteral("1"));
        }
        model.SetBoxes(Bitmap::Options, CheckBoxBits(0xC3));
        model.SetBoxes(Bitmap::Inverts, CheckBoxBits(0x01));
        ASSERT_TRUE(model.MarkChange(4, QStringLiteral("50"), ChangeSource::Typed));
        model.SetAnswering(false);
        model.ForgetReadings();
        for (int i = 0; i < kParamCount; ++i) {
            EXPECT_FALSE(rows[i].ReadDone) << i;
            EXPECT_EQ(model.Text(i).isEmpty(), i != kRowReserve && i != 4) << i;
            EXPECT_FALSE(model.Editable(i)) << i;
        }
        // The change that waits is still shown as one.
        EXPECT_EQ(model.Text(4), "50");
        EXPECT_EQ(model.Colour(4), FieldColour::Red);
        EXPECT_EQ(model.Boxes(Bitmap::Options), CheckBoxBits(0xC0));
        EXPECT_EQ(model.Boxes(Bitmap::Inverts), CheckBoxBits());
        EXPECT_EQ(rows[kRowOptions].WriteDone, !c.boxRowsWritten);
        EXPECT_EQ(rows[kRowInverts].WriteDone, !c.boxRowsWritten);
        EXPECT_EQ(UnconfirmedRows(rows), std::vector<int>{4});
        EXPECT_FALSE(model.ShowsController());
    }
}

// A change belongs to the controller it was made for: one with another serial number (or, for
// firmware without one, another firmware) gets none of it; the same one back gets it all.
TEST_F(Model, ChangesWaitOnlyForTheControllerTheyWereMadeFor) {
    struct Case {
        const char* what;
        const char* firmware;
        std::optional<quint16> serialAtMark;  // nothing: marked before the controller was known
        const char* firmwareAfter;
        quint16 serialAfter;
        bool firstReading;
        bool dropped;
    };
    const Case cases[] = {
        {"another controller", "07364-118", 40321, "07364-118", 40555, true, true},
        {"the same one back", "07364-118", 40321, "07364-118", 40321, true, false},
        {"marked before it was known", "07364-118", std::nullopt, "07364-118", 40555, true, false},
        {"its serial number written", "07364-118", 40321, "07364-118", 40322, false, false},
        {"old firmware, same version", "07364-110", 1, "07364-110", 2, true, false},
        {"old firmware, other version", "07364-110", 1, "07364-111", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ControllerModel model;
        const ParamTable& rows = model.Rows();
        model.SetAnswering(true);
        model.SetText(kRowVersion, QString::fromLatin1(c.firmware));
        if (c.serialAtMark) {
            model.ValueRead(kRowSerialNumber, *c.serialAtMark);
            model.SerialNumberRead(true);
        }
        model.ValueRead(4, 1024);
        ASSERT_TRUE(model.MarkChange(4, QStringLiteral("50"), ChangeSource::Typed));
        if (c.firstReading) {
            model.SetAnswering(false);
            model.ForgetReadings();
            model.SetAnswering(true);
        }
        model.SetText(kRowVersion, QString::fromLatin1(c.firmwareAfter));
        model.ValueRead(kRowSerialNumber, c.serialAfter);
        QList<int> droppedRows;
        QString names;
        QObject::connect(&model, &ControllerModel::changesDropped,
                         [&](const ControllerIdentity& earlier, const ControllerIdentity& now,
                             const QList<int>& dropped) {
                             droppedRows = dropped;
                             names = earlier.Name() + " -> " + now.Name();
                         });
        if (c.firstReading) {
            EXPECT_EQ(model.ChangesForOthers().size(), c.dropped ? 1U : 0U);
        }
        model.SerialNumberRead(c.firstReading);
        EXPECT_EQ(droppedRows, c.dropped ? QList<int>{4} : QList<int>{});
        EXPECT_EQ(UnconfirmedRows(rows).empty(), c.dropped);
        if (!c.dropped) {
            // Whatever it waited for before, it is this controller's change now.
            ASSERT_TRUE(rows[4].ForController);
            EXPECT_TRUE(rows[4].ForController->Is(*model.Identity()));
        } else if (c.serialAtMark == 40321) {
            EXPECT_EQ(names, "40321 -> 40555");
        }
    }
}

// Listeners hear of a change once, and of nothing that did not change: a live value read again
// with the same word, a text set again, a reading that confirms nothing.
TEST_F(Model, TellsWhatChangedAndOnlyThat) {
    ControllerModel model;
    const Signals heard(model);
    struct Step {
        const char* what;
        std::function<void()> act;
        int fields, boxes, rows, links;
    };
    const Step steps[] = {
        {"answering", [&] { model.SetAnswering(true); }, 0, 0, 0, 1},
        {"answering again", [&] { model.SetAnswering(true); }, 0, 0, 0, 1},
        {"first reading", [&] { model.ValueRead(kRowSetDistance, 7); }, 0, 0, 1, 1},
        {"same word", [&] { model.ValueRead(kRowSetDistance, 7); }, 0, 0, 1, 1},
        {"reading confirms nothing", [&] { model.ConfirmChange(kRowSetDistance); }, 0, 0, 1, 1},
        {"text", [&] { model.Show(5, QStringLiteral("3"), FieldColour::Black); }, 1, 0, 1, 1},
        {"same text", [&] { model.Show(5, QStringLiteral("3"), FieldColour::Black); }, 1, 0, 1, 1},
        {"colour", [&] { model.SetColour(5, FieldColour::Red); }, 2, 0, 1, 1},
        {"click", [&] { model.ClickBoxes(Bitmap::Options, CheckBoxBits(1)); }, 2, 1, 2, 1},
        {"same boxes", [&] { model.SetBoxes(Bitmap::Options, CheckBoxBits(1)); }, 2, 1, 2, 1},
        {"port", [&] { model.PortOpened(QStringLiteral("ttyUSB0"), false); }, 2, 1, 2, 2},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(heard.fields, step.fields) << step.what;
        EXPECT_EQ(heard.boxes, step.boxes) << step.what;
        EXPECT_EQ(heard.rows, step.rows) << step.what;
        EXPECT_EQ(heard.links, step.links) << step.what;
    }
}

// The feature set decides what may be edited and the captions, from the version and the option
// boxes the model holds; without the service view the serial number stays closed.
TEST_F(Model, FeaturesFollowTheVersionTheModesAndTheServiceView) {
    ControllerModel model;
    model.SetText(kRowVersion, QStringLiteral("07364-118"));
    model.SetBoxes(Bitmap::Options, CheckBoxBits(1U << 3));  // feed controller mode
    model.ApplyFeatureSet();
    EXPECT_EQ(model.Caption(kRowManualSpeed), "Positioning Speed");
    EXPECT_EQ(model.Unit(kRowLoopGainCap), "V");
    EXPECT_FALSE(model.Editable(3));
    EXPECT_TRUE(model.Editable(4));
    EXPECT_FALSE(model.Editable(kRowSerialNumber));
    EXPECT_TRUE(model.BoxEditable(Bitmap::Options, 5));
    model.SetServiceView(true);
    EXPECT_TRUE(model.Editable(kRowSerialNumber));

    model.SetBoxes(Bitmap::Options, CheckBoxBits());
    model.SetBoxes(Bitmap::Inverts, CheckBoxBits(0x70));
    model.ApplyFeatureSet();
    EXPECT_EQ(model.Caption(kRowManualSpeed), model.Rows()[kRowManualSpeed].Name);
    EXPECT_TRUE(model.Editable(3));
    // Normal mode clears the inverted inputs 4 to 6, and the window writes that.
    EXPECT_EQ(model.Boxes(Bitmap::Inverts), CheckBoxBits());
    EXPECT_FALSE(model.Rows()[kRowInverts].WriteDone);
    EXPECT_FALSE(model.BoxEditable(Bitmap::Inverts, 5));
}

// The fields show the controller once it answers and every row has been read; the cycle only
// polls once nothing waits to be written either.
TEST_F(Model, ShowingTheControllerComesBeforeEveryRowRead) {
    ControllerModel model;
    for (int i = 1; i < kParamCount; ++i) {
        model.ValueRead(i, 0);
    }
    EXPECT_FALSE(model.ShowsController());  // silent
    model.SetAnswering(true);
    EXPECT_TRUE(model.ShowsController());
    EXPECT_TRUE(model.EveryRowRead());
    ASSERT_TRUE(model.MarkChange(4, QStringLiteral("50"), ChangeSource::Typed));
    EXPECT_TRUE(model.ShowsController());
    EXPECT_FALSE(model.EveryRowRead());
    // Typed back to what the controller holds: nothing waits, and the field is black again.
    model.SetColour(4, FieldColour::Red);
    EXPECT_FALSE(model.MarkChange(4, QStringLiteral("0"), ChangeSource::Typed));
    EXPECT_EQ(model.Colour(4), FieldColour::Black);
    EXPECT_TRUE(model.EveryRowRead());
}
