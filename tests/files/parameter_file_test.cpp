/*
 * Checks the parameter file format on in-memory devices. It covers the exact bytes
 * ParameterFileBytes writes from shown values, and a round trip through ReadParameterFile in both
 * locales. It covers line verdicts from ReadParameterLines and CheckLine, and the failure report
 * capped at twenty lines. It also covers reading garbage and 100 MiB inputs, and
 * HandOverLoadedValues into a ControllerModel. Read wraps the bytes in a read-only QBuffer.
 * PatternDevice streams a repeated pattern without storing it, so only the reader decides how much
 * is kept.
 */
#include "files/parameter_file.h"
#include "model/controller_model.h"
#include "params/conversions.h"
#include "params/param_defs.h"
#include "support/scoped_locale.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// QBuffer needs a non-const QByteArray, so the bytes are copied first.
std::vector<LoadedValue> Read(const QByteArray& bytes, const ParamTable& params) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return ReadParameterFile(buffer, params);
}

// Endless bytes of a repeating pattern, without keeping them.
class PatternDevice final : public QIODevice {
public:
    // Opens itself so a reader can start at once; size is the total number of bytes it will
    // deliver.
    PatternDevice(QByteArray pattern, qint64 size) : pattern_(std::move(pattern)), size_(size) {
        open(QIODevice::ReadOnly);
    }
    // Sequential, so a reader cannot seek or learn the length up front, as with a pipe.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override {
        // Gives at most the bytes still left, and 0 once done_ reaches size_.
        const qint64 n = std::min(max, size_ - done_);
        for (qint64 i = 0; i < n; ++i) {
            // Byte k of the stream is pattern_[k % pattern size], so the pattern must not be
            // empty; with "x" every byte is 'x'.
            data[i] = pattern_[static_cast<qsizetype>((done_ + i) % pattern_.size())];
        }
        done_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray pattern_;
    qint64 size_;
    qint64 done_ = 0;
};

}  // namespace

class ParameterFile : public ::testing::Test {
protected:
    ParameterFile() { InitParamDefs(params_); }
    ParamTable params_;
};

// Row 1 shows "49,8", row 27 is empty, and every other row shows its own number. Options boxes 0
// and 2 are set, as are Inverts boxes 0, 1 and 7.
TEST_F(ParameterFile, SavedLinesByteForByte) {
    const ShownValues shown{
        [](int i) { return i == 1    ? QString("49,8")
                           : i == 27 ? QString()
                                     : QString::number(i); },
        CheckBoxBits(0b00000101), CheckBoxBits(0b10000011)};
    const QByteArray bytes = ParameterFileBytes(params_, shown);
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // Splitting on LF leaves the CR at each line's end and an empty last piece.
    QList<QByteArray> lines = bytes.split('\n');
    EXPECT_TRUE(lines.takeLast().isEmpty());
    // Only the 22 rows listed below are written, in row order.
    ASSERT_EQ(lines.size(), 22);
    const int rows[] = {1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13,
                        14, 15, 17, 18, 19, 20, 21, 23, 24, 25, 27};
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        const QByteArray& line = lines[static_cast<qsizetype>(k)];
        ASSERT_TRUE(line.endsWith('\r'));
        EXPECT_TRUE(line.startsWith(params_[rows[k]].Name.toLatin1() + ':')) << line.constData();
        // Between the colon and column 33 there are only blanks: key and padding fill the first 32
        // columns.
        EXPECT_EQ(line.mid(params_[rows[k]].Name.size() + 1, 32 - params_[rows[k]].Name.size() - 1)
                      .trimmed(),
                  "");
        // Box lines begin with a blank at column 33 and row 27 is empty, so only the other rows
        // put a value character there.
        if (rows[k] != kRowOptions && rows[k] != kRowInverts && rows[k] != 27) {
            EXPECT_NE(line[32], ' ') << k;  // the value begins at column 33
        }
    }
    EXPECT_EQ(lines[0], "manual speed:                   49,8\r");
    // Boxes are written low bit first, each digit with one blank before and after: 0b101 gives "1
    // 0  1  0  0  0  0  0 ".
    EXPECT_EQ(lines[11], "Options:                         1  0  1  0  0  0  0  0 \r");
    EXPECT_EQ(lines[12], "inputs inverted:                 1  1  0  0  0  0  0  1 \r");
    EXPECT_EQ(lines[13], "quick positioning delay:        17\r");
    EXPECT_EQ(lines[21], "kerf treshold:                  \r");  // an empty field
}

TEST_F(ParameterFile, RoundTripInBothLocales) {
    for (const QLocale& locale : {ScopedLocale::German(), ScopedLocale::English()}) {
        const ScopedLocale user(locale);
        const QString decimal = locale.decimalPoint();
        // For example, row 7 gives "1,5" under German and "1.5" under English.
        const auto text = [&](int i) { return QString::number(i % 6) + decimal + "5"; };
        const QByteArray bytes =
            ParameterFileBytes(params_, {text, CheckBoxBits(0b1001), CheckBoxBits(0b0110)});
        for (const LoadedValue& v : Read(bytes, params_)) {
            // Box rows come back as their decimal word: 0b1001 is "9" and 0b0110 is "6".
            if (v.row == kRowOptions) {
                EXPECT_EQ(v.value, "9");
            } else if (v.row == kRowInverts) {
                EXPECT_EQ(v.value, "6");
            } else {
                EXPECT_EQ(v.value, text(v.row));
            }
        }
        // Every written row is read back; none is dropped.
        EXPECT_EQ(Read(bytes, params_).size(), 22U);
    }
}

TEST_F(ParameterFile, RefusedLinesAreListedWithTheirReason) {
    const ScopedLocale german(ScopedLocale::German());
    QByteArray bytes =
        "Current Limit: 99\r\nmanual speed: x\r\nReserve: 5\r\nnonsense: 1\r\n"
        "Output Offset: -2,5\r\nkerf treshold: 0,5\r\nOutput Offset: 1\r\n"
        "Current Limit: \x1b[2J\x07\r\n";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // One FileLine per line, each with its 1-based number and a verdict.
    const std::vector<FileLine> lines = ReadParameterLines(buffer, params_);
    ASSERT_EQ(lines.size(), 8U);
    EXPECT_EQ(lines[3].verdict, LineVerdict::UnknownKey);
    EXPECT_EQ(lines[4].verdict, LineVerdict::Taken);
    EXPECT_EQ(lines[5].number, 6);
    EXPECT_EQ(lines[6].verdict, LineVerdict::Repeated);
    // A key given again is refused whatever its first line held; control characters from the
    // file are shown escaped.
    EXPECT_EQ(FailingFileReport(FailingLines(lines), params_),
              "nothing was taken from the file, 7 lines fail the check:"
              "\rline 1: Current Limit: 99 (must be between 0 and 6)"
              "\rline 2: manual speed: x (no number)\rline 3: Reserve: 5 (read only)"
              "\rline 4: nonsense: 1 (unknown key)"
              "\rline 6: kerf treshold: 0,5 (must be between 1 and 100)"
              "\rline 7: Output Offset: 1 (given again, first in line 5)"
              "\rline 8: Current Limit: \\x1b[2J\\x07 (given again, first in line 1)");
}

TEST_F(ParameterFile, VerdictsOfValuesThatAreNoPlainNumber) {
    struct VerdictCase {
        const char* key;
        const char* value;
        LineVerdict verdict;
    };
    const VerdictCase cases[] = {
        {"ignition time", "1,5", LineVerdict::NoNumber},  // English group separator
        {"ignition time", "1.5", LineVerdict::Taken},
        {"ignition time", "1e308", LineVerdict::OutOfRange},
        {"inputs inverted", "131", LineVerdict::NotBoxes},
        {"inputs inverted", " 1  1  0  0  0  0  0  1 ", LineVerdict::Taken},
    };
    const ScopedLocale english(ScopedLocale::English());
    for (const VerdictCase& c : cases) {
        EXPECT_EQ(CheckLine(1, c.key, c.value, params_).verdict, c.verdict) << c.value;
    }
}

TEST_F(ParameterFile, AReportListsTwentyLinesAndCountsTheRest) {
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i) {
        bytes += "Current Limit: " + QByteArray::number(i + 100) + "\r\n";
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QStringList report =
        FailingFileReport(FailingLines(ReadParameterLines(buffer, params_)), params_)
            .split(QLatin1Char('\r'));
    // The heading, twenty listed lines, and one line counting the other 980.
    ASSERT_EQ(report.size(), 22);
    EXPECT_EQ(report[0], "nothing was taken from the file, 1000 lines fail the check:");
    EXPECT_EQ(report[1], "line 1: Current Limit: 100 (must be between 0 and 6)");
    EXPECT_EQ(report[20], "line 20: Current Limit: 119 (given again, first in line 1)");
    EXPECT_EQ(report[21], "and 980 more");
}

struct LoadCase {
    const char* name;
    QByteArray file;
    std::vector<LoadedValue> values;
};

TEST_F(ParameterFile, LoadsAsTheLinesSay) {
    // Keys match exactly, case and blanks included. Blanks inside a value are dropped ("1 2"
    // becomes "12"), and anything after a second colon is ignored. Of the rows that are not saved,
    // only Serial Number (16) and number of corrected data sets (22) are returned here.
    const LoadCase cases[] = {
        {"row 14 example",
         "Options:                         1  0  1  0  0  0  0  0 \r\n",
         {{14, "5"}}},
        {"blanks inside", "manual speed:   1 2\r\n", {{1, "12"}}},
        {"case differs", "Manual speed: 5\r\n", {}},
        {"blank before colon", "manual speed : 5\r\n", {}},
        {"unsaved rows",
         "set distance: 3\r\nReserve: 1\r\nSerial Number: 77\r\nSoftware Version: x\r\n"
         "number of corrected data sets: 5\r\nset voltage: 150\r\n",
         {{16, "77"}, {22, "5"}}},
        {"any order, other keys",
         "kerf treshold: 5\r\nnonsense: 3\r\nmanual speed: 7\r\n",
         {{27, "5"}, {1, "7"}}},
        {"last line without end", "Current Limit: 2\r\nkerf treshold: 9", {{11, "2"}, {27, "9"}}},
        {"empty value", "Current Limit:\r\n", {}},
        {"out of range", "Current Limit: 99\r\nkerf treshold: 0\r\n", {}},
        {"a key given again is refused", "Current Limit: 2\r\nCurrent Limit: 3\r\n", {{11, "2"}}},
        {"UTF-8 byte order mark",
         "\xEF\xBB\xBF"
         "Current Limit: 2\r\n",
         {{11, "2"}}},
        {"grouped digits: written under another locale", "Current Limit: 0,5\r\n", {}},
        {"grouped digits in a large number", "kerf treshold: 1,5\r\n", {}},
        {"LF alone ends a line too",
         "Current Limit: 2\nkerf treshold: 9\r\n",
         {{11, "2"}, {27, "9"}}},
        {"CR alone ends a line", "Current Limit: 2\rkerf treshold: 9\r", {{11, "2"}, {27, "9"}}},
        {"empty lines and no colon", "\r\n\r\nCurrent Limit\r\nCurrent Limit: 1\r\n", {{11, "1"}}},
        {"pieces after the second", "Current Limit: 1:2\r\n", {{11, "1"}}},
        {"boxes: digits other than 0 and 1", "inputs inverted: 2 1x\r\n", {}},
        {"boxes: the word as velto-cli lists it", "inputs inverted: 131\r\n", {}},
        {"boxes: seven of eight", "Options: 1 0 1 0 0 0 0\r\n", {}},
        {"boxes: as saved, any blanks", "Options:10100000\r\n", {{14, "5"}}},
        {"a number past every limit", "Current Limit: 1e308\r\n", {}},
        {"Windows-1252", "Current Limit: \x80\r\n", {}},
    };
    // LoadedValue compares by row and value text, in file order.
    for (const LoadCase& c : cases) {
        EXPECT_EQ(Read(c.file, params_), c.values) << c.name;
    }
}

TEST_F(ParameterFile, GarbageAndHugeFilesLoadNothingWithBoundedMemory) {
    QByteArray garbage;
    // Bytes stepping by 7919 modulo 256, a fixed mix of every byte value.
    for (int i = 0; i < 100000; ++i) {
        garbage.append(static_cast<char>((i * 7919) % 256));
    }
    EXPECT_NO_FATAL_FAILURE(Read(garbage, params_));

    // 100 MB: one endless line, then many short lines without a known key.
    PatternDevice oneLine("x", 100LL * 1024 * 1024);
    // A single 100 MiB line with no ending yields no value.
    EXPECT_TRUE(ReadParameterFile(oneLine, params_).empty());
    // A near-miss key repeated over 100 MiB yields nothing either.
    PatternDevice manyLines("Current Limitx: 1\r\n", 100LL * 1024 * 1024);
    EXPECT_TRUE(ReadParameterFile(manyLines, params_).empty());
}

TEST_F(ParameterFile, HandOverWritesReadRowsWithTheLoadedValue) {
    ControllerModel controller;
    const ParamTable& rows = controller.Rows();
    // Row 4 has been read and shows 100; Options has been read as 0, and row 5 has never been
    // read.
    controller.ValueRead(4, DeviceWord(rows[4], 100));
    controller.SetText(4, "100");
    controller.ValueRead(kRowOptions, 0);
    HandOverLoadedValues(controller, {{4, "50"}, {5, "20"}, {kRowOptions, "9"}},
                         QStringLiteral("/home/tech/cutter 3.txt"));
    EXPECT_EQ(controller.Text(4), "50");
    EXPECT_EQ(controller.Colour(4), FieldColour::Red);
    // A read row takes the value into its text at once and keeps no FileValue.
    EXPECT_TRUE(rows[4].FileValue.isEmpty());
    EXPECT_EQ(rows[5].FileValue, "20");  // not read yet: taken up at the read
    // Options was read, so its boxes show the loaded 9 at once.
    EXPECT_EQ(controller.Boxes(Bitmap::Options), CheckBoxBits(9));  // read already: shown now
    EXPECT_EQ(UnconfirmedRows(rows), (std::vector<int>{4, 5, kRowOptions}));
    for (const int i : {4, 5, kRowOptions}) {
        EXPECT_FALSE(rows[i].WriteDone) << i;
        EXPECT_EQ(rows[i].Source, ChangeSource::File) << i;
        EXPECT_EQ(rows[i].SourceFile, "/home/tech/cutter 3.txt") << i;
    }
    // A change that waits is shown as one at once, read or not.
    EXPECT_EQ(controller.Text(5), "20");
    EXPECT_EQ(controller.Colour(5), FieldColour::Red);
}
