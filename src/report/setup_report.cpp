/*
 * Builds the setup report as one HTML text that QTextDocument can lay out. Builder appends to
 * html_ in a fixed order: head, controller, the parameters tab by tab and frame by frame, the
 * changes, the trend picture and the signature lines. Every text that comes from the report or the
 * table passes through Escaped before it goes in. TakeChanges fills the report's change list and
 * previous backup from the controller records, so it has to run before ReportHtml for the changes
 * and the backup marks to appear. Fixed texts are translated in the "SetupReport" context, and
 * captions through the window's own translation.
 */
#include "report/setup_report.h"

#include "history/history_listing.h"
#include "params/bitmaps.h"
#include "params/conversions.h"
#include "params/feature_set.h"
#include "params/number_text.h"
#include "params/param_defs.h"
#include "params/parameter_groups.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// Kept plain: QTextDocument knows a small part of CSS, and a printer shows no colour but grey.
const QString kStyle = QStringLiteral(
    "h1 { font-size: 15pt; margin-bottom: 2pt; }"
    "h2 { font-size: 11pt; margin-top: 10pt; margin-bottom: 3pt; }"
    "table { border-collapse: collapse; }"
    "th { background-color: #e4e4e4; text-align: left; font-weight: bold; }"
    "td.group { background-color: #f2f2f2; font-weight: bold; }"
    "td.num { text-align: right; }"
    "tr.differs td { background-color: #fff1a8; }"
    ".note { color: #555555; }");

QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The class name goes in unescaped; only fixed names from this file are passed as cls.
QString Cell(const QString& text, const QString& cls = QString()) {
    return (cls.isEmpty() ? QStringLiteral("<td>") : QStringLiteral("<td class=\"%1\">").arg(cls)) +
           Escaped(text) + QStringLiteral("</td>");
}

// The cells are already HTML and are joined with no separator; differs gives the row the
// tr.differs background.
QString Row(const QStringList& cells, bool differs = false) {
    return (differs ? QStringLiteral("<tr class=\"differs\">") : QStringLiteral("<tr>")) +
           cells.join(QString()) + QStringLiteral("</tr>");
}

// A thead row becomes the table's header row, which the printed pages repeat and which page layout
// skips over when it keeps a heading with what follows.
QString HeaderRow(const QStringList& captions) {
    QString row = QStringLiteral("<thead><tr>");
    for (const QString& caption : captions) {
        row += QStringLiteral("<th>") + Escaped(caption) + QStringLiteral("</th>");
    }
    return row + QStringLiteral("</tr></thead>");
}

QString TableStart(int width = 100) {
    return QStringLiteral(
               "<table width=\"%1%\" cellpadding=\"2\" cellspacing=\"0\" border=\"0.5\">")
        .arg(width);
}

QString Tr(const char* source) {
    return QCoreApplication::translate("SetupReport", source);
}

// A caption of the window (a row, a tab, a frame, a check box) in the window's language.
QString Caption(const QString& source) {
    return TranslatedCaption(source);
}

// Seconds are cut down to whole minutes: 3725 s gives 62 min, shown as "1 h 2 min"; 59 s gives "0
// min".
QString Duration(qint64 seconds) {
    const qint64 minutes = seconds / 60;
    if (minutes < 60) {
        return Tr(QT_TRANSLATE_NOOP("SetupReport", "%1 min")).arg(minutes);
    }
    return Tr(QT_TRANSLATE_NOOP("SetupReport", "%1 h %2 min")).arg(minutes / 60).arg(minutes % 60);
}

// A number with its unit, a space between them: "6 A"; the number alone where there is none.
QString WithUnit(const QString& number, const QString& unit) {
    // Empty numbers stay empty, so a field with no value gets no lone unit.
    return unit.isEmpty() || number.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

// The unit follows only the maximum, e.g. "0 – 100 A".
QString Limits(const ParamDef& row, const QString& unit, const QLocale& locale) {
    return DisplayText(row.MinValue, locale) + QStringLiteral(" \u2013 ") +
           WithUnit(DisplayText(row.MaxValue, locale), unit);
}

// Where a change came from and how it ended, as the report names them.
QString SourceName(const JournalEntry& entry) {
    // A loaded file is named by its file name alone, without the folder.
    switch (entry.source) {
        case ChangeSource::Typed:
            return Tr(QT_TRANSLATE_NOOP("SetupReport", "typed"));
        case ChangeSource::CheckBox:
            return Tr(QT_TRANSLATE_NOOP("SetupReport", "check box"));
        case ChangeSource::File:
            return entry.file.isEmpty() ? Tr(QT_TRANSLATE_NOOP("SetupReport", "loaded file"))
                                        : Tr(QT_TRANSLATE_NOOP("SetupReport", "loaded file %1"))
                                              .arg(QFileInfo(entry.file).fileName());
        case ChangeSource::Compare:
            return Tr(QT_TRANSLATE_NOOP("SetupReport", "compare window"));
        case ChangeSource::None:
            break;
    }
    // ChangeSource::None and any value that the switch does not list fall back to "program".
    return Tr(QT_TRANSLATE_NOOP("SetupReport", "program"));
}

QString OutcomeName(ChangeOutcome outcome) {
    switch (outcome) {
        case ChangeOutcome::Confirmed:
            return Tr(QT_TRANSLATE_NOOP("SetupReport", "confirmed"));
        case ChangeOutcome::Refused:
            return Tr(QT_TRANSLATE_NOOP("SetupReport", "refused"));
        case ChangeOutcome::Dropped:
            return Tr(QT_TRANSLATE_NOOP("SetupReport", "dropped at close"));
        case ChangeOutcome::Unconfirmed:
            return Tr(QT_TRANSLATE_NOOP("SetupReport", "written, not confirmed (link lost)"));
        case ChangeOutcome::PortGone:
            return Tr(QT_TRANSLATE_NOOP("SetupReport", "lost: port gone"));
        case ChangeOutcome::OtherController:
            return Tr(QT_TRANSLATE_NOOP("SetupReport", "dropped: another controller answered"));
    }
    // Any outcome that the switch does not list falls back to OutcomeText.
    return OutcomeText(outcome);
}

// The check boxes by their captions as the window shows them, in its language.
BoxCaptions ShownBoxCaptions() {
    // Indexed by bitmap and then by box number; ListRecords gets these so that box changes carry
    // the captions the window shows.
    BoxCaptions boxes;
    for (const Bitmap bitmap : {Bitmap::Options, Bitmap::Inverts}) {
        for (int n = 0; n < kBoxesPerRow; ++n) {
            boxes[static_cast<std::size_t>(bitmap)][static_cast<std::size_t>(n)] =
                Caption(CheckBoxCaption(bitmap, n));
        }
    }
    return boxes;
}

// Points across the page's text width, as the trend picture is laid out.
constexpr int kTrendWidth = 620;

class Builder {
    Q_DECLARE_TR_FUNCTIONS(SetupReport)

public:
    // features_ is worked out once from the table, the firmware and the shown options; it decides
    // below which rows and boxes are not offered, and their captions and units.
    Builder(const SetupReport& report, const ParamTable& params, const QLocale& locale)
        : r_(report),
          params_(params),
          locale_(locale),
          features_(FeaturesOf(params, report.firmware, report.shown.options)) {}

    // The sections are appended in print order; html_ is started afresh here, so each call builds
    // one whole document.
    QString Html() {
        html_ = QStringLiteral("<html><head><style>") + kStyle +
                QStringLiteral("</style></head><body>");
        Head();
        Controller();
        Parameters();
        Changes();
        Trend();
        Signature();
        return html_ + QStringLiteral("</body></html>");
    }

private:
    // Each pair is a row with the caption in a quarter-width column and the escaped text beside
    // it.
    void Pairs(const std::vector<std::pair<QString, QString>>& pairs) {
        html_ += TableStart();
        for (const auto& [caption, text] : pairs) {
            html_ += Row(
                {QStringLiteral("<td width=\"25%\">") + Escaped(caption) + QStringLiteral("</td>"),
                 Cell(text)});
        }
        html_ += QStringLiteral("</table>");
    }

    void Head() {
        html_ += QStringLiteral("<h1>") + Escaped(tr("Setup report")) + QStringLiteral("</h1>");
        Pairs({{tr("program"), r_.program},
               {tr("date"), locale_.toString(r_.time, QLocale::LongFormat)},
               {tr("technician"), r_.technician},
               {tr("remark"), r_.remark}});
    }

    void Heading(const QString& text) {
        html_ += QStringLiteral("<h2>") + Escaped(text) + QStringLiteral("</h2>");
    }

    void Controller() {
        Heading(tr("Controller"));
        QString connected = locale_.toString(r_.connectedSince, QLocale::ShortFormat);
        // The duration is added only when both times are valid: connected at 10:00 with the report
        // at 11:30 gives "(1 h 30 min)".
        if (r_.connectedSince.isValid() && r_.time.isValid()) {
            connected += QStringLiteral(" (%1)").arg(Duration(r_.connectedSince.secsTo(r_.time)));
        }
        QString errors = r_.shown.fieldText(kRowErrorCount);
        // A firmware without an error counter gets the note instead of whatever the field shows.
        if (features_.rowsNotOffered[kRowErrorCount]) {
            errors = NotOffered();
        }
        Pairs({{tr("serial number"),
                features_.rowsNotOffered[kRowSerialNumber] ? NotOffered() : r_.serial},
               {tr("firmware"), r_.firmware},
               {tr("port"), r_.port},
               {tr("connected since"), connected},
               {Caption(features_.captions[kRowErrorCount]), errors}});
    }

    static QString NotOffered() { return tr("not offered by this firmware"); }

    static QString OnOff(bool on) { return on ? tr("on") : tr("off"); }

    static QString WasInTheBackup(const QString& text) {
        return tr("was %1 in the backup").arg(text);
    }

    // The backup's word, when the shown value differs from it.
    std::optional<quint16> BackupWordIfDiffers(int row, const QString& text) const {
        // Without a backup, or for a row that a parameter file does not keep, nothing is marked.
        if (!r_.previousBackup || !SavedInParameterFile(row)) {
            return std::nullopt;
        }
        const quint16 backup = r_.previousBackup->words[static_cast<std::size_t>(row)];
        // The shown text is turned back into a device word, so a value written in another way but
        // with the same word is not marked; text that gives no word counts as differing.
        const std::optional<quint16> shown = DeviceWordForText(params_[row], text, locale_);
        if (shown && *shown == backup) {
            return std::nullopt;
        }
        return backup;
    }

    // Each field is one row of four columns: caption, value with unit, limits and a note.
    void FieldRow(int row) {
        const auto i = static_cast<std::size_t>(row);
        const ParamDef& def = params_[row];
        const QString unit = features_.units[i].trimmed();
        const QString caption = Caption(features_.captions[i]);
        if (features_.rowsNotOffered[i]) {
            html_ += Row({Cell(caption), Cell(QString()),
                          Cell(Limits(def, unit, locale_), QStringLiteral("num")),
                          Cell(NotOffered(), QStringLiteral("note"))});
            return;
        }
        const QString text = r_.shown.fieldText(row);
        const std::optional<quint16> backup = BackupWordIfDiffers(row, text);
        QString note;
        // A live row gets its own note, and the row mark below is left off for it even when its
        // word differs from the backup.
        if (IsLiveRow(row)) {
            note = tr("live value");
        } else if (backup) {
            note = WasInTheBackup(WordText(params_, row, *backup, locale_));
        }
        html_ += Row({Cell(caption), Cell(WithUnit(text, unit), QStringLiteral("num")),
                      Cell(Limits(def, unit, locale_), QStringLiteral("num")),
                      Cell(note, QStringLiteral("note"))},
                     backup.has_value() && !IsLiveRow(row));
    }

    // Called only for rows that BitmapOfRow names, so the dereference holds; each check box
    // becomes a row of its own.
    void BoxRows(int row) {
        const Bitmap bitmap = *BitmapOfRow(row);
        const bool options = bitmap == Bitmap::Options;
        const CheckBoxBits shown = options ? r_.shown.options : r_.shown.inverts;
        const std::bitset<8> notOffered =
            options ? features_.optionsNotOffered : features_.invertsNotOffered;
        std::optional<CheckBoxBits> backup;
        if (r_.previousBackup) {
            // The backup's boxes come from the same split of the bitmap word that the shown boxes
            // use.
            backup = SplitBitmapWord(r_.previousBackup->words[static_cast<std::size_t>(row)]).boxes;
        }
        // Options show only kShownOptions boxes; inverted inputs show all kBoxesPerRow.
        const int boxes = options ? kShownOptions : kBoxesPerRow;
        for (int n = 0; n < boxes; ++n) {
            const auto b = static_cast<std::size_t>(n);
            const QString caption = Caption(CheckBoxCaption(bitmap, n));
            if (notOffered[b]) {
                html_ += Row({Cell(caption), Cell(QString()), Cell(QString()),
                              Cell(NotOffered(), QStringLiteral("note"))});
                continue;
            }
            // Without a backup no box is marked, and the note stays empty.
            const bool differs = backup && (*backup)[b] != shown[b];
            html_ +=
                Row({Cell(caption), Cell(OnOff(shown[b]), QStringLiteral("num")), Cell(QString()),
                     Cell(differs ? WasInTheBackup(OnOff((*backup)[b])) : QString(),
                          QStringLiteral("note"))},
                    differs);
        }
    }

    void Parameters() {
        Heading(tr("Parameters"));
        // The explanation of the marks is printed only when there is a backup to compare with.
        if (r_.previousBackup) {
            html_ += QStringLiteral("<p class=\"note\">") +
                     Escaped(tr("Marked: differs from the backup of %1.")
                                 .arg(locale_.toString(r_.previousBackup->time.toLocalTime(),
                                                       QLocale::ShortFormat))) +
                     QStringLiteral("</p>");
        }
        html_ += TableStart() + HeaderRow({tr("parameter"), tr("value"), tr("limits"), QString()});
        // The rows follow the window's tabs and frames; each frame opens with a grey row spanning
        // the four columns, "Tab › Frame".
        for (const ParameterTab& tab : ParameterTabs()) {
            for (const ParameterFrame& frame : tab.frames) {
                html_ += QStringLiteral("<tr><td class=\"group\" colspan=\"4\">") +
                         Escaped(Caption(tab.caption) + QStringLiteral(" \u203a ") +
                                 Caption(frame.caption)) +
                         QStringLiteral("</td></tr>");
                for (const int row : frame.rows) {
                    if (BitmapOfRow(row)) {
                        BoxRows(row);
                    } else {
                        FieldRow(row);
                    }
                }
            }
        }
        html_ += QStringLiteral("</table>");
    }

    void Changes() {
        // When the history could not be read, that reason stands in place of the whole change
        // list.
        if (!r_.historyProblem.isEmpty()) {
            Heading(tr("Changes"));
            html_ += QStringLiteral("<p>") +
                     Escaped(tr("Not known: the controller history could not be read (%1).")
                                 .arg(r_.historyProblem)) +
                     QStringLiteral("</p>");
            return;
        }
        Heading(tr("Changes since %1").arg(r_.changesSince));
        if (r_.changes.empty()) {
            html_ += QStringLiteral("<p>") + Escaped(tr("No changes.")) + QStringLiteral("</p>");
            return;
        }
        ControllerRecords records;
        // report.changes is oldest first, so the copy restores the journal's newest-first order;
        // change.index below indexes this copy.
        records.journal.assign(r_.changes.rbegin(), r_.changes.rend());
        std::vector<ListedRecord> listed =
            ListRecords(records, params_, QString(), locale_,
                        std::numeric_limits<std::size_t>::max(), ShownBoxCaptions());
        // The listed order is turned around before the table is written.
        std::reverse(listed.begin(), listed.end());
        html_ += TableStart() + HeaderRow({tr("time"), tr("parameter"), tr("old \u2192 new"),
                                           tr("source"), tr("outcome")});
        for (const ListedRecord& change : listed) {
            const JournalEntry& entry = records.journal[static_cast<std::size_t>(change.index)];
            // A check box changed is one line of its own, named by its caption as the history
            // names it ("Tachy Mode: off -> on"); the two columns are one for it.
            const bool boxChange =
                BitmapOfRow(entry.row).has_value() && change.title != params_[entry.row].Name;
            const QString what =
                boxChange ? QStringLiteral("<td colspan=\"2\">") + Escaped(change.title) +
                                QStringLiteral("</td>")
                          : Cell(Caption(change.title)) +
                                Cell(change.before + QStringLiteral(" \u2192 ") + change.after);
            html_ += Row({Cell(TimeText(change.time, locale_)), what, Cell(SourceName(entry)),
                          Cell(OutcomeName(entry.outcome))});
        }
        html_ += QStringLiteral("</table>");
    }

    void Trend() {
        if (r_.trend.isNull()) {
            return;
        }
        Heading(tr("Trend of %1").arg(r_.trendCaption));
        // The picture is the resource that ReportDocument adds under velto:trend; without it the
        // section is left out above.
        html_ += QStringLiteral("<p><img src=\"velto:trend\" width=\"%1\"></p>").arg(kTrendWidth);
    }

    void Signature() {
        // Thirty underscores give a line to write on, one above each of the two captions, with a
        // narrow gap column between them.
        const QString line(30, QLatin1Char('_'));
        html_ += QStringLiteral(
                     "<p>&nbsp;</p><p>&nbsp;</p><table width=\"100%\"><tr>"
                     "<td width=\"45%\">%1<br>%2</td><td width=\"10%\"></td>"
                     "<td width=\"45%\">%1<br>%3</td></tr></table>")
                     .arg(line, Escaped(tr("place, date")), Escaped(tr("signature")));
    }

    // r_ and params_ are references, so a Builder must not outlive the report and table;
    // ReportHtml keeps it only for one call.
    const SetupReport& r_;
    const ParamTable& params_;
    QLocale locale_;
    Features features_;
    QString html_;
};

}  // namespace

void TakeChanges(SetupReport& report, const ControllerRecords& records, ChangesFrom from,
                 const QDateTime& since, const QLocale& locale) {
    // since counts for ThisConnection and Date; LastBackup replaces it.
    QDateTime start = since;
    switch (from) {
        case ChangesFrom::ThisConnection:
            report.changesSince = Tr(QT_TRANSLATE_NOOP("SetupReport", "this connection"));
            break;
        case ChangesFrom::LastBackup:
            // With no backup at all, start is left invalid, so every journal entry is taken.
            if (records.snapshots.empty()) {
                start = QDateTime();
                report.changesSince = Tr(QT_TRANSLATE_NOOP("SetupReport", "the first connection"));
            } else {
                // The front snapshot is taken as the last backup.
                start = records.snapshots.front().time;
                report.changesSince =
                    Tr(QT_TRANSLATE_NOOP("SetupReport", "the last backup, %1"))
                        .arg(locale.toString(start.toLocalTime(), QLocale::ShortFormat));
            }
            break;
        case ChangesFrom::Date:
            report.changesSince = locale.toString(since.toLocalTime(), QLocale::ShortFormat);
            break;
    }
    // report.changes is cleared first so that a second call never keeps entries from the first.
    report.changes.clear();
    // The journal comes newest first.
    for (auto entry = records.journal.rbegin(); entry != records.journal.rend(); ++entry) {
        // Walking the journal backwards fills report.changes oldest first; an invalid start keeps
        // every entry.
        if (!start.isValid() || entry->time >= start) {
            report.changes.push_back(*entry);
        }
    }
    // The previous backup is the first snapshot, in list order, at or before the oldest kept
    // change, or before the report's time when no change was kept: with changes from 10:05 and
    // snapshots [10:00, 9:00], it is 10:00.
    const QDateTime limit = report.changes.empty() ? report.time : report.changes.front().time;
    // Reset first, so a backup from an earlier call never stays when no snapshot qualifies.
    report.previousBackup.reset();
    for (const Snapshot& snapshot : records.snapshots) {
        if (snapshot.time <= limit) {
            report.previousBackup = snapshot;
            break;
        }
    }
}

QString ReportHtml(const SetupReport& report, const ParamTable& params, const QLocale& locale) {
    // A fresh Builder for each call, so html_ never carries text from an earlier report.
    return Builder(report, params, locale).Html();
}
