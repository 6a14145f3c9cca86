/*
 * Checks how stored history is turned into text: WordText writes one register word in a locale
 * with its unit, ControllerCaption names a controller, and ListRecords merges a controller's
 * backups and journal entries into ListedRecord rows, newest first, filtered by their shown
 * caption. Check-box rows are split box by box using BoxCaptions, and a limit caps how many rows
 * are worked out. SnapshotFileBytes writes a backup that ReadParameterLines reads back. The
 * Listing fixture fills a ParamTable and builds backups and changes whose id and time both follow
 * a minute count, so ordering by either agrees.
 */
#include "history/history_listing.h"
#include "files/parameter_file.h"
#include "params/conversions.h"
#include "params/param_defs.h"
#include "report/report_language.h"
#include "support/scoped_locale.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Fixed base time for all records, so the expected order depends only on the minute offsets.
const QDateTime kMonday = QDateTime(QDate(2024, 3, 4), QTime(8, 0), Qt::UTC);

class Listing : public ::testing::Test {
protected:
    // The table is filled before any helper or listing reads it.
    Listing() { InitParamDefs(params_); }

    Snapshot Backup(qint64 minutes) const {
        Snapshot snapshot;
        snapshot.id = minutes;
        snapshot.firmware = QStringLiteral("07364-118");
        snapshot.port = QStringLiteral("QX57 demo controller");
        snapshot.time = kMonday.addSecs(60 * minutes);
        snapshot.words[4] = 512;
        snapshot.words[7] = 65434;
        snapshot.words[17] = 254;
        // The bitmap rows: the low byte of 0x0309 sets bits 0 and 3, that of 0x0083 bits 0, 1 and
        // 7; bits 8 and 9 of the options word are set but lie outside the boxes.
        snapshot.words[kRowOptions] = 0x0309;
        snapshot.words[kRowInverts] = 0x0083;
        return snapshot;
    }
    static JournalEntry Change(int row, qint64 minutes) {
        JournalEntry entry;
        entry.id = minutes;
        entry.time = kMonday.addSecs(60 * minutes);
        entry.row = row;
        // Row 4 shows 512 as "50 %" and 1024 as "100 %", which the listing checks below rely on.
        entry.oldWord = 512;
        entry.newWord = 1024;
        entry.source = ChangeSource::Typed;
        return entry;
    }

    ParamTable params_;
};

}  // namespace

TEST_F(Listing, ValuesShowInTheUsersLocaleWithTheirUnits) {
    struct Case {
        QLocale locale;
        int row;
        quint16 word;
        const char* text;
    };
    // 65434 read as a signed 16-bit word is -102; the serial number row is shown as a plain
    // unsigned number; the options word shows only its low eight bits, bit 0 first.
    const Case cases[] = {
        {ScopedLocale::English(), 4, 512, "50 %"},
        {ScopedLocale::English(), 7, 65434, "-9.96 %"},  // signed row
        {ScopedLocale::German(), 7, 65434, "-9,96 %"},
        {ScopedLocale::German(), 17, 254, "25,4 s"},
        {ScopedLocale::English(), 1, 127, "49.8 %(vmax)"},
        {ScopedLocale::English(), kRowSerialNumber, 65535, "65535"},       // unsigned, no unit
        {ScopedLocale::German(), kRowOptions, 0x0309, "1 0 0 1 0 0 0 0"},  // bits 8..15 no box
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordText(params_, c.row, c.word, c.locale), c.text) << c.row;
    }
    // The demo flag adds " (demo)" to the serial; the unknown serial is shown as "unknown".
    EXPECT_EQ(ControllerCaption({QStringLiteral("12345"), true}), "12345 (demo)");
    EXPECT_EQ(ControllerCaption({kUnknownSerial, false}), "unknown");
}

TEST_F(Listing, BackupsAndChangesComeNewestFirstAndTheFilterSelectsByCaption) {
    ControllerRecords records;
    records.snapshots = {Backup(30), Backup(10)};
    // Merged by time, the order is the row 6 change at 40, the backup at 30, row 4 at 20, row 7 at
    // 15 and the backup at 10, which the empty filter expects.
    records.journal = {Change(6, 40), Change(4, 20), Change(7, 15)};
    records.journal[1].source = ChangeSource::File;
    records.journal[1].file = QStringLiteral("/home/tech/plasma 3.txt");
    records.journal[2].oldWord.reset();
    records.journal[2].outcome = ChangeOutcome::Refused;

    struct Case {
        const char* filter;
        std::vector<std::pair<const char*, int>> titlesAndValues;  // values of a backup
    };
    // A backup lists every row, the two check-box rows box by box.
    const int rows = kParamCount - 1 - 2 + 2 * 8;
    // rows counts rows 1 to kParamCount - 1 without the two bitmap rows, plus eight boxes for each
    // of them. The filter matches parts of captions, case aside; a backup keeps only its matching
    // values and is left out when none match, as the last case shows.
    const Case cases[] = {
        {"",
         {{"Differential gain (D)", 0},
          {"backup", rows},
          {"Proportional gain (P)", 0},
          {"Output Offset", 0},
          {"backup", rows}}},
        {"GAIN (",
         {{"Differential gain (D)", 0},
          {"backup", 3},
          {"Proportional gain (P)", 0},
          {"backup", 3}}},
        {"offset", {{"backup", 1}, {"Output Offset", 0}, {"backup", 1}}},
        {"inputs inv", {{"backup", 8}, {"backup", 8}}},
        {"no such caption", {}},
    };
    for (const Case& c : cases) {
        const std::vector<ListedRecord> listed =
            ListRecords(records, params_, c.filter, ScopedLocale::English());
        ASSERT_EQ(listed.size(), c.titlesAndValues.size()) << c.filter;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(listed[i].title, c.titlesAndValues[i].first) << c.filter << " " << i;
            EXPECT_EQ(static_cast<int>(listed[i].values.size()), c.titlesAndValues[i].second)
                << c.filter << " " << i;
        }
    }

    // Only what the list shows is worked out: the newest, however many there are.
    const std::vector<ListedRecord> newest =
        ListRecords(records, params_, "gain", ScopedLocale::English(), 2);
    // With a limit of 2 only the row 6 change and the newer backup are built; index is the
    // backup's position in records.snapshots.
    ASSERT_EQ(newest.size(), 2U);
    EXPECT_EQ(newest[1].title, "backup");
    EXPECT_EQ(newest[1].index, 0);

    // Without German texts installed the words stay English; the file source shows the file name
    // without its folder.
    const std::vector<ListedRecord> all = ListRecords(records, params_, "", ScopedLocale::German());
    EXPECT_EQ(all[2].before, "50 %");
    EXPECT_EQ(all[2].after, "100 %");
    EXPECT_EQ(all[2].source, "loaded file plasma 3.txt");
    EXPECT_EQ(all[2].outcome, "confirmed");
    // Row 7 had no old word, so before is empty.
    EXPECT_EQ(all[3].before, "");
    EXPECT_EQ(all[3].outcome, "refused");
    EXPECT_EQ(all[1].source, "firmware 07364-118, QX57 demo controller");
    EXPECT_EQ(all[1].index, 0);
    EXPECT_EQ(all[4].index, 1);
}

TEST_F(Listing, CheckBoxRowsAreListedBoxByBoxAsTheCompareWindowNamesThem) {
    BoxCaptions boxes;
    // Captions per bitmap row, box 0 first; "-" counts as no caption, so bit 6 of 0x0040 is listed
    // as box 7.
    boxes[0] = {"Tachy Mode", "Test-Mode", "InPos", "Feed Controller Mode", "o4", "o5", "-", "-"};
    boxes[1] = {"lower limit switch", "i1", "i2", "i3", "i4", "i5", "i6", "i7"};
    struct Case {
        const char* what;
        int row;
        std::optional<quint16> before;
        quint16 after;
        const char* filter;
        std::vector<std::array<const char*, 3>> records;  // title, before, after
    };
    // A change becomes one record per changed box, titled with its caption and old and new state;
    // without an old word, or with no box changed, it stays one record for the whole row, naming
    // the boxes that are on.
    const Case cases[] = {
        {"one box", kRowOptions, 0x0004, 0x0005, "", {{"Tachy Mode: off \u2192 on", "off", "on"}}},
        {"two boxes, high bits kept",
         kRowInverts,
         0x8001,
         0x8002,
         "",
         {{"lower limit switch: on \u2192 off", "on", "off"}, {"i1: off \u2192 on", "off", "on"}}},
        {"a box without a caption",
         kRowOptions,
         0x0000,
         0x0040,
         "",
         {{"box 7: off \u2192 on", "off", "on"}}},
        {"the filter finds a box by its caption",
         kRowOptions,
         0x0000,
         0x0009,
         "feed",
         {{"Feed Controller Mode: off \u2192 on", "off", "on"}}},
        {"the filter finds the boxes by their row",
         kRowInverts,
         0x0000,
         0x0003,
         "INPUTS",
         {{"lower limit switch: off \u2192 on", "off", "on"}, {"i1: off \u2192 on", "off", "on"}}},
        {"not read before",
         kRowOptions,
         std::nullopt,
         0x0009,
         "",
         {{"Options", "", "Tachy Mode, Feed Controller Mode"}}},
        {"only high bits changed",
         kRowOptions,
         0x0100,
         0x0000,
         "",
         {{"Options", "none on", "none on"}}},
    };
    for (const Case& c : cases) {
        ControllerRecords records;
        JournalEntry entry = Change(c.row, 10);
        entry.oldWord = c.before;
        entry.newWord = c.after;
        records.journal = {entry};
        // A limit of 1000 leaves every record built.
        const std::vector<ListedRecord> listed =
            ListRecords(records, params_, c.filter, ScopedLocale::English(), 1000, boxes);
        ASSERT_EQ(listed.size(), c.records.size()) << c.what;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(listed[i].title, QString::fromUtf8(c.records[i][0])) << c.what;
            EXPECT_EQ(listed[i].before, c.records[i][1]) << c.what;
            EXPECT_EQ(listed[i].after, c.records[i][2]) << c.what;
            // All records split from one entry share its index.
            EXPECT_EQ(listed[i].index, 0) << c.what;
            EXPECT_EQ(listed[i].source, "typed") << c.what;
        }
    }

    ControllerRecords backup;
    backup.snapshots = {Backup(0)};  // options 0x0309, inversions 0x0083
    // Only the options row's box 0 matches "tachy"; bit 0 of 0x0309 is set, so it shows on.
    const std::vector<ListedRecord> listed =
        ListRecords(backup, params_, "tachy", ScopedLocale::English(), 1000, boxes);
    ASSERT_EQ(listed.size(), 1U);
    ASSERT_EQ(listed[0].values.size(), 1U);
    EXPECT_EQ(listed[0].values[0].caption, "Options: Tachy Mode");
    EXPECT_EQ(listed[0].values[0].text, "on");
}

TEST_F(Listing, AnExportedBackupLoadsBackToItsWords) {
    for (const QLocale& locale : {ScopedLocale::English(), ScopedLocale::German()}) {
        const ScopedLocale user(locale);
        Snapshot snapshot = Backup(0);
        for (int row = 1; row < kParamCount; ++row) {
            // Bitmap rows and rows without a positive maximum keep the backup's words; the others
            // get the device word for a third of their maximum.
            if (!BitmapOfRow(row) && params_[row].MaxValue > 0) {
                snapshot.words[row] = DeviceWord(params_[row], params_[row].MaxValue / 3);
            }
        }
        QByteArray bytes = SnapshotFileBytes(snapshot, params_);
        QBuffer file(&bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::vector<FileLine> lines = ReadParameterLines(file, params_);
        ASSERT_EQ(lines.size(), 22U);
        for (const FileLine& line : lines) {
            ASSERT_EQ(line.verdict, LineVerdict::Taken) << line.key.toStdString();
            // A bitmap row's file value is the word as a number; any other row's text is turned
            // back into a word through its parameter.
            const quint16 word = BitmapOfRow(line.row)
                                     ? static_cast<quint16>(line.value.toUInt())
                                     : *DeviceWordForText(params_[line.row], line.value);
            // The bits 8..15 of the bitmap rows are not in a file.
            const quint16 expected =
                BitmapOfRow(line.row) ? snapshot.words[line.row] & 0xFF : snapshot.words[line.row];
            EXPECT_EQ(word, expected) << line.key.toStdString();
        }
    }
}

// In German the window lists captions, sources and outcomes in German, and the filter looks in
// the captions as shown; what the store keeps stays English.
TEST_F(Listing, InGermanCaptionsSourcesAndOutcomesAreShownInGerman) {
    const GermanTexts german;
    ASSERT_TRUE(german.Installed());
    ControllerRecords records;
    records.snapshots = {Backup(10)};
    records.journal = {Change(4, 20)};
    records.journal[0].source = ChangeSource::File;
    records.journal[0].file = QStringLiteral("/home/tech/plasma 3.txt");
    // "proportional" still finds the German caption as part of it, case aside, and the backup's
    // row 4 value with it.
    const std::vector<ListedRecord> listed =
        ListRecords(records, params_, "proportional", ScopedLocale::German());
    ASSERT_EQ(listed.size(), 2U);
    EXPECT_EQ(listed[0].title, "Proportionalverstärkung (P)");
    EXPECT_EQ(listed[0].source, "geladene Datei plasma 3.txt");
    EXPECT_EQ(listed[0].outcome, "bestätigt");
    EXPECT_EQ(listed[1].title, "Sicherung");
    EXPECT_EQ(listed[1].source, "Firmware 07364-118, QX57 demo controller");
    // The texts kept by the store stay English whatever the shown language.
    EXPECT_EQ(SourceText(ChangeSource::File), "loaded file");
    EXPECT_EQ(OutcomeText(ChangeOutcome::Confirmed), "confirmed");
}
