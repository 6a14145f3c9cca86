/*
 * Checks how a parameter file read from bytes is set against what the window shows, and how the
 * compared lines are handed to the controller model. The fixture builds a ShownParameters
 * snapshot. Captions and units come from the catalogue, and field texts are rendered from a fixed
 * set of controller words. It also holds captioned check boxes and the two box words. Compare
 * reads the bytes with ReadParameterLines and judges them with CompareWithShown, both in one
 * locale. Each table case may adjust the snapshot first and lists, in order, the CompareLine rows
 * it expects. Other tests cover the summary counts, the folding of surplus unknown-key lines and
 * the hand-over of Differ lines only.
 */
#include "files/parameter_compare.h"
#include "model/controller_model.h"
#include "params/conversions.h"
#include "params/number_text.h"
#include "params/param_defs.h"
#include "support/scoped_locale.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a controller set up like the simulator's factory settings shows, by row and word.
const std::map<int, quint16> kControllerWords{
    {1, 127},   {3, 10},     {4, 1024}, {7, 65434}, {8, 655},  {11, 219},
    {13, 1024}, {16, 12345}, {22, 3},   {26, 4680}, {27, 195},
};

// One expected CompareLine; the reason stays at its empty default for every Equal and Differ line
// in the cases.
struct Expected {
    CompareStatus status;
    QString caption;
    QString controller;
    QString source;
    QString reason = {};
};

// One table case: the file bytes, the lines expected in order, an optional tweak of the snapshot
// made before comparing, and the locale used both for the shown texts and for reading the file,
// English unless the case names another.
struct CompareCase {
    const char* name;
    QByteArray file;
    std::vector<Expected> lines;
    std::function<void(ShownParameters&)> adjust = {};  // what the window shows otherwise
    QLocale locale = ScopedLocale::English();
};

// Builds captions that hold the non-ASCII arrow from UTF-8, as the box lines read "caption: old →
// new".
QString Name(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

// Holds one catalogue, filled by InitParamDefs on construction and used by both Shown and Compare.
class ParameterCompare : public ::testing::Test {
protected:
    ParameterCompare() { InitParamDefs(params_); }

    // Every field and box editable, captions as the catalogue names them.
    ShownParameters Shown(const QLocale& locale) const {
        ShownParameters shown;
        for (int i = 0; i < kParamCount; ++i) {
            ShownField& field = shown.fields[static_cast<std::size_t>(i)];
            field.caption = params_[i].Name;
            field.unit = params_[i].Unit;
            field.editable = true;
            // Only rows listed in kControllerWords get a text; every other field stays empty, as
            // one not read yet. For example, row 8's word 655 is shown as "23.98" in English.
            if (const auto word = kControllerWords.find(i); word != kControllerWords.end()) {
                float wert = word->second;
                field.text = DisplayText(Klarschrift(params_[i], wert), locale);
            }
        }
        // Captions of the Options boxes. Only the first six are editable (n < 6), and a "-"
        // caption is reported as "box N", counted from 1, so index 6 appears as "box 7". The
        // Inverts boxes are all editable and named "in 0" to "in 7".
        const char* const options[] = {
            "Tachy Mode", "Speed Regulator Test-Mode", "b2", "b3", "b4", "b5", "-", "-"};
        for (std::size_t n = 0; n < 8; ++n) {
            shown.boxes[0][n] = {QString::fromLatin1(options[n]), n < 6};
            shown.boxes[1][n] = {QStringLiteral("in %1").arg(n), true};
        }
        // Options 0x0004 sets only the third box, giving "0 0 1 0 0 0 0 0". Inverts 0x0083 sets
        // boxes 0, 1 and 7, giving "1 1 0 0 0 0 0 1".
        shown.words = {0x0004, 0x0083};
        return shown;
    }

    Comparison Compare(const QByteArray& file, const ShownParameters& shown,
                       const QLocale& locale) const {
        // QBuffer needs a non-const QByteArray, so the const input is copied; the buffer only
        // reads it.
        QByteArray copy = file;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        // Reading and comparing share the case's locale, so "49,8" is a number only under German.
        return CompareWithShown(ReadParameterLines(buffer, params_, locale), params_, shown,
                                locale);
    }

    ParamTable params_;
};

TEST_F(ParameterCompare, LinesAsTheControllerAndTheFileHaveThem) {
    const QLocale german = ScopedLocale::German();
    // Equality is judged on device words, not text: window 'InPos.' shows 0.51, while 0.52 maps to
    // the same word 10 and counts as Equal. 0.54 maps to 11 and differs. Bits above the eight
    // boxes are ignored, so a shown word of 0x8104 still equals "0 0 1 0 0 0 0 0". Under English a
    // comma is a group separator, so "49,8" is no number.
    const CompareCase cases[] = {
        {"equal",
         "Proportional gain (P): 100\r\n",
         {{CompareStatus::Equal, "Proportional gain (P)", "100", "100"}}},
        {"differ",
         "Proportional gain (P):           50\r\n",
         {{CompareStatus::Differ, "Proportional gain (P)", "100", "50"}}},
        {"last shown digit, same word: 0.52 mm and 0.51 mm both give 10",
         "window 'InPos.': 0.52\r\n",
         {{CompareStatus::Equal, "window 'InPos.'", "0.51", "0.52"}}},
        {"last shown digit, another word: 0.54 mm gives 11",
         "window 'InPos.': 0.54\r\n",
         {{CompareStatus::Differ, "window 'InPos.'", "0.51", "0.54"}}},
        {"a field not read yet differs",
         "kerf treshold: 5\r\n",
         {{CompareStatus::Differ, "kerf treshold", "", "5"}},
         [](ShownParameters& s) { s.fields[27].text.clear(); }},
        {"caption and unit as shown",
         "Loop Gain Cap.: 50\r\n",
         {{CompareStatus::Differ, "Speed Calibration", "100", "50"}},
         [](ShownParameters& s) {
             // The expected line carries the shown caption "Speed Calibration", not the file's key
             // "Loop Gain Cap.", so a compare line takes its caption from the window.
             s.fields[kRowLoopGainCap].caption = "Speed Calibration";
             s.fields[kRowLoopGainCap].unit = "V";
         }},
        {"a check box changed",
         "Options:                         1  0  1  0  0  0  0  0 \r\n",
         {{CompareStatus::Differ, Name("Tachy Mode: off \u2192 on"), "off", "on"}}},
        {"two boxes changed, one line each",
         "inputs inverted: 0 1 1 0 0 0 0 1\r\n",
         {{CompareStatus::Differ, Name("in 0: on \u2192 off"), "on", "off"},
          {CompareStatus::Differ, Name("in 2: off \u2192 on"), "off", "on"}}},
        {"a high bit set in the controller's word",
         "Options: 0 0 1 0 0 0 0 0\r\n",
         {{CompareStatus::Equal, "Options", "0 0 1 0 0 0 0 0", "0 0 1 0 0 0 0 0"}},
         [](ShownParameters& s) { s.words[0] = 0x8104; }},
        {"a box digit other than 0 or 1",
         "inputs inverted: 1 1 0 0 0 0 0 3\r\n",
         {{CompareStatus::NotTaken, "inputs inverted", "1 1 0 0 0 0 0 1", "11000003",
           "eight check boxes 0 or 1 expected"}}},
        {"unknown key",
         "Reserve2: 5\r\n",
         {{CompareStatus::NotTaken, "Reserve2", "", "5", "unknown key"}}},
        {"no number",
         "Current Limit: 3x\r\n",
         {{CompareStatus::NotTaken, "Current Limit", "3", "3x", "no number"}}},
        {"out of range",
         "Current Limit: 99\r\n",
         {{CompareStatus::NotTaken, "Current Limit", "3", "99", "must be between 0 and 6"}}},
        {"a live value",
         "set voltage: 150\r\n",
         {{CompareStatus::NotTaken, "set voltage", "120", "150", "read only"}}},
        {"a field not editable",
         "Armature Voltage: 20\r\n",
         {{CompareStatus::NotEditable, "Armature Voltage", "23.98", "20", "not editable"}},
         [](ShownParameters& s) { s.fields[8].editable = false; }},
        {"a field not editable that holds the value already",
         "Armature Voltage: 23.98\r\n",
         {{CompareStatus::Equal, "Armature Voltage", "23.98", "23.98"}},
         [](ShownParameters& s) { s.fields[8].editable = false; }},
        {"a box not editable, without a caption",
         "Options: 0 0 1 0 0 0 1 0\r\n",
         {{CompareStatus::NotEditable, Name("box 7: off \u2192 on"), "off", "on", "not editable"}}},
        {"a box not editable before one that is",
         "Options: 1 0 1 0 0 0 1 0\r\n",
         {{CompareStatus::NotEditable, Name("Tachy Mode: off \u2192 on"), "off", "on",
           "not editable"},
          {CompareStatus::Differ, Name("box 7: off \u2192 on"), "off", "on"}},
         [](ShownParameters& s) {
             // The first Options box becomes read-only and the seventh editable. Both changes are
             // reported in box order: the first as NotEditable, and the seventh as a tickable
             // Differ still captioned "box 7".
             s.boxes[0][0].editable = false;
             s.boxes[0][6].editable = true;
         }},
        {"edited while open",
         "Proportional gain (P): 50\r\n",
         {{CompareStatus::ChangedMeanwhile, "Proportional gain (P)", "70", "50",
           "changed meanwhile"}},
         [](ShownParameters& s) {
             // The field shows 70 and row 4 is flagged as changed meanwhile. The line reports
             // ChangedMeanwhile with controller text "70" and cannot be ticked.
             s.fields[4].text = "70";
             s.changedMeanwhile.set(4);
         }},
        {"a row given again: the first line stands, the later ones are not taken",
         "Current Limit: 2\r\nProportional gain (P): 100\r\nCurrent Limit: 99\r\n"
         "Current Limit: 5\r\n",
         {{CompareStatus::Differ, "Current Limit", "3", "2"},
          {CompareStatus::Equal, "Proportional gain (P)", "100", "100"},
          {CompareStatus::NotTaken, "Current Limit", "3", "99", "given again, first in line 1"},
          {CompareStatus::NotTaken, "Current Limit", "3", "5", "given again, first in line 1"}}},
        {"German file, German user",
         "manual speed: 49,8\r\nOutput Offset: -9,96\r\n",
         {{CompareStatus::Equal, "manual speed", "49,8", "49,8"},
          {CompareStatus::Equal, "Output Offset", "-9,96", "-9,96"}},
         {},
         german},
        {"German file, English user: a group separator is no number of this locale",
         "manual speed: 49,8\r\nOutput Offset: -9,96\r\nCurrent Limit: 0,5\r\n",
         {{CompareStatus::NotTaken, "manual speed", "49.8", "49,8", "no number"},
          {CompareStatus::NotTaken, "Output Offset", "-9.96", "-9,96", "no number"},
          {CompareStatus::NotTaken, "Current Limit", "3", "0,5", "no number"}}},
    };
    // ScopedLocale also makes the case's locale the user locale for this pass, besides passing it
    // to Shown and Compare explicitly.
    for (const CompareCase& c : cases) {
        const ScopedLocale user(c.locale);
        ShownParameters shown = Shown(c.locale);
        if (c.adjust) {
            c.adjust(shown);
        }
        const Comparison result = Compare(c.file, shown, c.locale);
        // ASSERT ends the test on a count mismatch, so the index loop never reads past
        // result.lines.
        ASSERT_EQ(result.lines.size(), c.lines.size()) << c.name;
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            const CompareLine& line = result.lines[k];
            const Expected& want = c.lines[k];
            EXPECT_EQ(line.status, want.status) << c.name << " line " << k;
            EXPECT_EQ(line.caption, want.caption) << c.name;
            EXPECT_EQ(line.controllerText, want.controller) << c.name;
            EXPECT_EQ(line.sourceText, want.source) << c.name;
            EXPECT_EQ(line.reason, want.reason) << c.name;
            // Only Differ lines can be ticked; every other status in the table is checked not to
            // be.
            EXPECT_EQ(line.Tickable(), want.status == CompareStatus::Differ) << c.name;
        }
    }
}

TEST_F(ParameterCompare, CountsFollowTheLinesAndEndlessUnknownKeysAreSummedUp) {
    QByteArray file =
        "Proportional gain (P): 50\r\nCurrent Limit: 3\r\nOptions: 1 0 1 0 0 1 0 0\r\n"
        "Reserve: 1\r\n";
    // Seventy lines whose key names no parameter, "log 0" to "log 69".
    for (int i = 0; i < 70; ++i) {
        file += "log " + QByteArray::number(i) + ": entry\r\n";
    }
    const Comparison result = Compare(file, Shown(QLocale()), QLocale());
    // Proportional gain 50 differs from 100, and Current Limit 3 is equal. The Options line turns
    // on boxes 0 and 5, which gives two Differ lines, for 3 differ in all. Reserve plus the 70 log
    // lines make 71 not taken.
    EXPECT_EQ(CountsText(result), "3 differ, 1 equal, 71 not taken");
    // Two field lines, two box lines, Reserve, the first 50 unknown-key lines, and one summary
    // line for the other 20.
    ASSERT_EQ(result.lines.size(), 4U + 1 + 50 + 1);
    // number is the line in the file: Reserve is the file's fourth line but the fifth compare
    // line.
    EXPECT_EQ(result.lines[4].number, 4);  // Reserve, after the two box lines
    EXPECT_EQ(result.lines.back().reason, "20 more lines with an unknown key");
    EXPECT_FALSE(result.lines.back().Tickable());
}

TEST_F(ParameterCompare, HandOverIsAConfirmedChangeOfTheTickedLinesOnly) {
    ControllerModel controller;
    const ParamTable& rows = controller.Rows();
    // The model's box words match the snapshot's, so only the file's box changes count as Differ.
    controller.SetBoxes(Bitmap::Options, CheckBoxBits(0x04));
    controller.SetBoxes(Bitmap::Inverts, CheckBoxBits(0x83));
    controller.SetText(4, "100");
    controller.ValueRead(4, DeviceWord(rows[4], 100));
    // Row 11 holds an earlier file value but has not been read. After the hand-over its
    // PendingText is the compared "4" and FileValue is cleared.
    controller.LoadValue(11, "2", QStringLiteral("earlier.txt"));  // not read yet: not shown
    ShownParameters shown = Shown(QLocale());
    // Row 8 is read-only, so its line is NotEditable and the model's text for it stays empty.
    shown.fields[8].editable = false;
    const Comparison result = Compare(
        "Proportional gain (P): 50\r\nCurrent Limit: 4\r\nArmature Voltage: 20\r\n"
        "Options: 1 0 1 0 0 0 0 0\r\ninputs inverted: 0 1 0 0 0 0 0 1\r\n",
        shown, QLocale());
    // Recorded so the check below can require exactly one more change on row 4.
    const quint32 countBefore = rows[4].ChangeCount;
    // All lines are passed in; only the Differ ones change the model.
    HandOverComparedValues(controller, result.lines);

    EXPECT_EQ(controller.Text(4), "50");
    EXPECT_EQ(controller.Colour(4), FieldColour::Red);
    EXPECT_EQ(rows[4].PendingText, "50");
    EXPECT_EQ(rows[4].ChangeCount, countBefore + 1);
    EXPECT_EQ(rows[11].PendingText, "4");
    EXPECT_TRUE(rows[11].FileValue.isEmpty());
    EXPECT_TRUE(controller.Text(8).isEmpty());  // not editable: passed over
    // Box 0 set on 0x04 gives 0x05; box 0 cleared on 0x83 gives 0x82.
    EXPECT_EQ(controller.Boxes(Bitmap::Options), CheckBoxBits(0x05));
    EXPECT_EQ(controller.Boxes(Bitmap::Inverts), CheckBoxBits(0x82));
    // A box row's pending text is its word in decimal: 0x05 is "5".
    EXPECT_EQ(rows[kRowOptions].PendingText, "5");
    EXPECT_EQ(rows[kRowInverts].PendingText, QString::number(0x82));
    EXPECT_TRUE(controller.Editable(3));  // the feature set followed the boxes
    // Exactly the four changed rows wait for confirmation, in row order, and row 8 is not among
    // them.
    EXPECT_EQ(UnconfirmedRows(rows), (std::vector<int>{4, 11, kRowOptions, kRowInverts}));
    for (const int i : {4, 11, kRowOptions, kRowInverts}) {
        EXPECT_FALSE(rows[i].WriteDone) << i;
        EXPECT_EQ(rows[i].Source, ChangeSource::Compare) << i;
    }
}
