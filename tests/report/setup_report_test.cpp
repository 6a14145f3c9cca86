// The setup report as a technician gets it: the PDF of a simulated controller's values with a
// short journal, read back with pdftotext under a German and an English locale.

#include "files/parameter_file_io.h"
#include "history/history_listing.h"
#include "params/conversions.h"
#include "params/feature_set.h"
#include "params/number_text.h"
#include "params/parameter_groups.h"
#include "report/report_document.h"
#include "report/report_language.h"
#include "support/scoped_locale.h"
#include "support/sim_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QString Run(const char* program, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromLatin1(program), arguments);
    EXPECT_TRUE(process.waitForFinished(30'000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Squeezed(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// The text of the PDF, line by line as laid out, without blanks and line ends: how far apart
// a table's columns stand, and where a caption wraps in its cell, does not matter.
QString PdfText(const QString& path) {
    return Squeezed(Run(PDFTOTEXT_PATH, {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

bool Has(const QString& squeezedText, const QString& part) {
    return squeezedText.contains(Squeezed(part));
}

int PageCount(const QString& path) {
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(Run(PDFINFO_PATH, {path}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QDateTime At(int hour, int minute) {
    return QDateTime(QDate(2025, 5, 12), QTime(hour, minute));
}

JournalEntry Change(const QDateTime& time, int row, quint16 oldWord, quint16 newWord,
                    ChangeSource source, ChangeOutcome outcome, const QString& file = {}) {
    JournalEntry entry;
    entry.controller = {QStringLiteral("12345"), false};
    entry.time = time;
    entry.row = row;
    entry.oldWord = oldWord;
    entry.newWord = newWord;
    entry.source = source;
    entry.file = file;
    entry.outcome = outcome;
    return entry;
}

// The simulated controller read once, in the locale set when it is made.
struct ReadController : SimBench {
    ReadController() {
        cycle.Start();
        EXPECT_TRUE(RunUntilAllRead());
    }

    // A backup as the controller held it before the changes, and four changes after it, one
    // of them before the report's period.
    ControllerRecords Records() const {
        Snapshot backup;
        backup.controller = {QStringLiteral("12345"), false};
        backup.firmware = controller.Text(kRowVersion);
        backup.time = At(8, 0);
        for (int row = 1; row < kParamCount; ++row) {
            backup.words[row] = DeviceWordForText(params[row], controller.Text(row)).value_or(0);
        }
        backup.words[kRowOptions] = BitmapDeviceWord(controller.Boxes(Bitmap::Options), 0);
        backup.words[kRowInverts] = BitmapDeviceWord(controller.Boxes(Bitmap::Inverts), 0);
        ControllerRecords records;
        // Held by the backup otherwise: the current limit and an inverted input differ.
        backup.words[11] = DeviceWord(params[11], 2.5F);
        backup.words[kRowInverts] ^= 1;
        records.snapshots = {backup};
        records.journal = {
            Change(At(9, 40), 8, DeviceWord(params[8], 20), DeviceWord(params[8], 24),
                   ChangeSource::Compare, ChangeOutcome::Refused),
            Change(At(9, 35), 11, DeviceWord(params[11], 2.5F), DeviceWord(params[11], 3),
                   ChangeSource::File, ChangeOutcome::Confirmed, QStringLiteral("/tmp/cutter.txt")),
            Change(At(9, 30), 4, DeviceWord(params[4], 50), DeviceWord(params[4], 62.5F),
                   ChangeSource::Typed, ChangeOutcome::Confirmed),
            Change(At(7, 0), 5, DeviceWord(params[5], 1), DeviceWord(params[5], 2),
                   ChangeSource::Typed, ChangeOutcome::Confirmed),
        };
        return records;
    }

    SetupReport Report() const {
        SetupReport report;
        report.program = QStringLiteral("Velto Configurator 1.0.0");
        report.time = At(10, 15);
        report.technician = QStringLiteral("Anna Weber");
        report.remark = QStringLiteral("cutting table 3, after a sensor change");
        report.serial = controller.Text(kRowSerialNumber);
        report.firmware = controller.Text(kRowVersion);
        report.port = QStringLiteral("/dev/ttyUSB0");
        report.connectedSince = At(9, 0);
        report.shown = ShownBy(controller);
        TakeChanges(report, Records(), ChangesFrom::Date, At(9, 0));
        return report;
    }
};

class SetupReportPdf : public ::testing::TestWithParam<QLocale> {
protected:
    QTemporaryDir dir_;
};

}  // namespace

TEST_P(SetupReportPdf, HoldsTheControllerEveryValueAndTheChanges) {
    const QLocale locale = GetParam();
    const ScopedLocale scoped(locale);
    const ReadController controller;
    const SetupReport report = controller.Report();
    const QString path = dir_.filePath(QStringLiteral("setup.pdf"));
    ASSERT_TRUE(SaveReportPdf(path, report, controller.params));
    const QString text = PdfText(path);

    for (const QString& head : {report.technician, report.remark, report.program,
                                QStringLiteral("/dev/ttyUSB0"), report.firmware}) {
        EXPECT_TRUE(Has(text, head)) << head.toStdString();
    }
    EXPECT_TRUE(Has(text, QStringLiteral("serial number 12345")));
    EXPECT_TRUE(Has(text, locale.toString(report.time, QLocale::LongFormat)));
    EXPECT_TRUE(Has(text, QStringLiteral(" (1 h 15 min)")));

    const Features features = FeaturesOf(controller.params, report.firmware, report.shown.options);
    for (const ParameterTab& tab : ParameterTabs()) {
        EXPECT_TRUE(Has(text, tab.caption)) << tab.caption.toStdString();
        for (const ParameterFrame& frame : tab.frames) {
            for (const int row : frame.rows) {
                if (BitmapOfRow(row)) {
                    continue;
                }
                const QString line = features.captions[row] + QLatin1Char(' ') +
                                     report.shown.fieldText(row) + QLatin1Char(' ') +
                                     features.units[row].trimmed();
                EXPECT_TRUE(Has(text, line.trimmed())) << line.toStdString();
                const QString limits = DisplayText(controller.params[row].MinValue, locale) +
                                       QStringLiteral(" \u2013 ") +
                                       DisplayText(controller.params[row].MaxValue, locale);
                EXPECT_TRUE(Has(text, limits)) << limits.toStdString();
            }
        }
    }
    for (int n = 0; n < kBoxesPerRow; ++n) {
        const auto box = static_cast<std::size_t>(n);
        const auto onOff = [](bool on) {
            return on ? QStringLiteral("on") : QStringLiteral("off");
        };
        EXPECT_TRUE(
            Has(text, InvertCaption(n) + QLatin1Char(' ') + onOff(report.shown.inverts[box])))
            << n;
        if (n < kShownOptions) {
            EXPECT_TRUE(
                Has(text, OptionCaption(n) + QLatin1Char(' ') + onOff(report.shown.options[box])))
                << n;
        }
    }

    // The changes of the period, oldest first, with old and new value in the locale; the one
    // before the period is left out.
    const QString gain =
        WordText(controller.params, 4, DeviceWord(controller.params[4], 50), locale) +
        QStringLiteral(" \u2192 ") +
        WordText(controller.params, 4, DeviceWord(controller.params[4], 62.5F), locale);
    const qsizetype typed = text.indexOf(Squeezed(gain));
    const qsizetype loaded =
        text.indexOf(Squeezed(QStringLiteral("loaded file cutter.txt confirmed")));
    const qsizetype refused = text.indexOf(Squeezed(QStringLiteral("compare window refused")));
    EXPECT_GE(typed, 0) << gain.toStdString();
    EXPECT_TRUE(typed < loaded && loaded < refused) << text.toStdString();
    EXPECT_TRUE(Has(text, TimeText(At(9, 30), locale) + QStringLiteral(" Proportional gain (P)")));
    EXPECT_EQ(text.count(Squeezed(QStringLiteral("Integral gain (I)"))), 1);
    // What differs from the backup is said with the backup's value.
    EXPECT_TRUE(Has(
        text, QStringLiteral("was ") +
                  WordText(controller.params, 11, DeviceWord(controller.params[11], 2.5F), locale) +
                  QStringLiteral(" in the backup")));
    EXPECT_EQ(text.count(Squeezed(QStringLiteral("in the backup"))), 2) << text.toStdString();
    EXPECT_TRUE(Has(text, QStringLiteral("signature")));
    EXPECT_EQ(PageCount(path), 2);
}

// Named by the locale, so a test keeps its name from one build to the next.
void PrintTo(const QLocale& locale, std::ostream* os) {
    *os << locale.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, SetupReportPdf,
                         ::testing::Values(ScopedLocale::German(), ScopedLocale::English()),
                         [](const ::testing::TestParamInfo<QLocale>& info) {
                             return info.param.name().toStdString();
                         });

TEST(SetupReport, MarksWhatAnOlderFirmwareDoesNotOffer) {
    const ScopedLocale scoped(ScopedLocale::English());
    const ReadController controller;
    SetupReport report = controller.Report();
    report.firmware = QStringLiteral("07364-110");
    const QString html = ReportHtml(report, controller.params);
    // 23 (115), 24, 25 and 27 (118), the serial number (113), options 3 to 5 and all eight
    // inverted inputs (113), and the error counter (109) come with newer firmware.
    EXPECT_EQ(html.count(QStringLiteral("not offered by this firmware")), 4 + 1 + 3 + 8);
}

TEST(SetupReport, ChangesSinceTheLastBackupAreComparedWithIt) {
    const ScopedLocale scoped(ScopedLocale::English());
    const ReadController controller;
    SetupReport report = controller.Report();
    ControllerRecords records = controller.Records();
    Snapshot later = records.snapshots.front();
    later.time = At(9, 32);
    records.snapshots.insert(records.snapshots.begin(), later);
    TakeChanges(report, records, ChangesFrom::LastBackup, QDateTime());
    ASSERT_EQ(report.changes.size(), 2U);
    EXPECT_EQ(report.changes.front().row, 11);
    ASSERT_TRUE(report.previousBackup.has_value());
    EXPECT_EQ(report.previousBackup->time, At(9, 32));
    EXPECT_TRUE(report.changesSince.startsWith(QStringLiteral("the last backup, ")));

    // Without a backup every change is listed and nothing is compared.
    records.snapshots.clear();
    TakeChanges(report, records, ChangesFrom::LastBackup, QDateTime());
    EXPECT_EQ(report.changes.size(), 4U);
    EXPECT_FALSE(report.previousBackup.has_value());
}

TEST(SetupReport, AHistoryThatCouldNotBeReadIsNamedRatherThanListedEmpty) {
    const ScopedLocale scoped(ScopedLocale::English());
    const ReadController controller;
    SetupReport report = controller.Report();
    report.changes.clear();
    EXPECT_TRUE(ReportHtml(report, controller.params).contains("No changes."));
    report.historyProblem = QStringLiteral("unable to open database file");
    const QString html = ReportHtml(report, controller.params);
    EXPECT_FALSE(html.contains("No changes."));
    EXPECT_TRUE(html.contains(
        "Not known: the controller history could not be read (unable to open database file)."));
}

namespace {

// A change of Tachy Mode (the first option box) from off to on, at 9:45.
JournalEntry TachyModeOn(const ReadController& controller) {
    CheckBoxBits before = controller.controller.Boxes(Bitmap::Options);
    before[0] = false;
    CheckBoxBits after = before;
    after[0] = true;
    return Change(At(9, 45), kRowOptions, BitmapDeviceWord(before, 0), BitmapDeviceWord(after, 0),
                  ChangeSource::CheckBox, ChangeOutcome::Confirmed);
}

struct LanguageCase {
    const char* name;
    bool german;
    std::vector<QString> present;  // in the report, each as written
    std::vector<QString> absent;   // words of the other language
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

class SetupReportLanguage : public ::testing::TestWithParam<LanguageCase> {};

}  // namespace

// The report speaks the window's language: its own words, the captions of fields, frames and
// check boxes, the sources and outcomes of changes. A check box changed is named by its caption
// with both states, and a value is written with a space before its unit.
TEST_P(SetupReportLanguage, IsWrittenInTheLanguageChosen) {
    const LanguageCase& c = GetParam();
    const ScopedLocale scoped(ScopedLocale::English());
    const ReadController controller;
    std::optional<GermanTexts> german;
    if (c.german) {
        german.emplace();
        ASSERT_TRUE(german->Installed());
    }
    SetupReport report = controller.Report();
    report.changes.push_back(TachyModeOn(controller));
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("setup.pdf"));
    ASSERT_TRUE(SaveReportPdf(path, report, controller.params));
    // Unsqueezed: a space belongs between a number and its unit.
    const QString text =
        ::Run(PDFTOTEXT_PATH, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const QString current = report.shown.fieldText(11) + QStringLiteral(" A");
    EXPECT_TRUE(text.contains(current)) << current.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("0 \u2013 6 A")));
    for (const QString& part : c.present) {
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    }
    for (const QString& part : c.absent) {
        EXPECT_FALSE(text.contains(part)) << part.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SetupReportLanguage,
    ::testing::Values(
        LanguageCase{"English",
                     false,
                     {QStringLiteral("Setup report"), QStringLiteral("technician"),
                      QStringLiteral("Tachy Mode: off \u2192 on"), QStringLiteral("check box"),
                      QStringLiteral("Current Limit"), QStringLiteral("Changes since"),
                      QStringLiteral("loaded file cutter.txt"), QStringLiteral("signature")},
                     {QStringLiteral("box 1"), QStringLiteral("Einrichtungsbericht")}},
        LanguageCase{
            "German",
            true,
            {QStringLiteral("Einrichtungsbericht"), QStringLiteral("Tacho-Modus: aus \u2192 ein"),
             QStringLiteral("Strombegrenzung"), QStringLiteral("Proportionalverstärkung (P)")},
            {QStringLiteral("Setup report"), QStringLiteral("technician"),
             QStringLiteral("serial number"), QStringLiteral("Changes since"),
             QStringLiteral("Tachy Mode"), QStringLiteral("Current Limit"),
             QStringLiteral("check box"), QStringLiteral("loaded file"),
             QStringLiteral("confirmed"), QStringLiteral("refused"), QStringLiteral("live value"),
             QStringLiteral("in the backup"), QStringLiteral("signature")}}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

// Whatever the number of changes above it, a heading stands on the page of what it heads: the
// trend's heading is not left at a page's foot while its picture goes on to the next one.
TEST(SetupReport, KeepsEachHeadingOnThePageOfWhatItHeads) {
    const ScopedLocale scoped(ScopedLocale::English());
    const ReadController controller;
    SetupReport report = controller.Report();
    QImage trend(1240, 560, QImage::Format_RGB32);
    trend.fill(Qt::white);
    report.trend = trend;
    report.trendCaption = QStringLiteral("the last 10 min");
    const std::vector<JournalEntry> changes = report.changes;
    const QTemporaryDir dir;
    int partedBefore = 0;
    for (int extra = 0; extra < 40; ++extra) {
        report.changes = changes;
        for (int n = 0; n < extra; ++n) {
            report.changes.push_back(changes.front());
        }
        const std::unique_ptr<QTextDocument> document = ReportDocument(report, controller.params);
        QPdfWriter writer(dir.filePath(QStringLiteral("setup.pdf")));
        writer.setResolution(300);
        PrintReport(*document, writer);
        const qreal page = document->pageSize().height();
        QAbstractTextDocumentLayout* layout = document->documentLayout();
        const auto pageOf = [&](const QTextBlock& block) {
            return static_cast<int>(layout->blockBoundingRect(block).top() / page);
        };
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() == 0) {
                continue;
            }
            // The first line below it with text or a picture, past a table's header row.
            QTextBlock next = block.next();
            while (next.isValid() && next.text().trimmed().isEmpty()) {
                next = next.next();
            }
            if (next.isValid() && next.text() == QStringLiteral("time")) {
                for (int header = 0; header < 5; ++header) {
                    next = next.next();
                }
            }
            ASSERT_TRUE(next.isValid()) << block.text().toStdString();
            EXPECT_EQ(pageOf(block), pageOf(next))
                << extra << " changes: " << block.text().toStdString() << " / "
                << next.text().toStdString();
            partedBefore +=
                block.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore;
        }
    }
    // Some of the lengths tried did put a heading at a page's foot.
    EXPECT_GT(partedBefore, 0);
}
