#include "report/setup_report.h"

#include "history/history_listing.h"
#include "params/bitmaps.h"
#include "params/conversions.h"
#include "params/feature_set.h"
#include "params/number_text.h"
#include "params/parameter_groups.h"

#include <algorithm>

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

QString Cell(const QString& text, const QString& cls = QString()) {
    return (cls.isEmpty() ? QStringLiteral("<td>") : QStringLiteral("<td class=\"%1\">").arg(cls)) +
           Escaped(text) + QStringLiteral("</td>");
}

QString Row(const QStringList& cells, bool differs = false) {
    return (differs ? QStringLiteral("<tr class=\"differs\">") : QStringLiteral("<tr>")) +
           cells.join(QString()) + QStringLiteral("</tr>");
}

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

QString Duration(qint64 seconds) {
    const qint64 minutes = seconds / 60;
    if (minutes < 60) {
        return QStringLiteral("%1 min").arg(minutes);
    }
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
}

QString OnOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

QString Limits(const ParamDef& row, const QLocale& locale) {
    return DisplayText(row.MinValue, locale) + QStringLiteral(" \u2013 ") +
           DisplayText(row.MaxValue, locale);
}

// Points across the page's text width, as the trend picture is laid out.
constexpr int kTrendWidth = 620;

class Builder {
public:
    Builder(const SetupReport& report, const ParamTable& params, const QLocale& locale)
        : r_(report),
          params_(params),
          locale_(locale),
          features_(FeaturesOf(params, report.firmware, report.shown.options)) {}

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
        html_ += QStringLiteral("<h1>Setup report</h1>");
        Pairs({{QStringLiteral("program"), r_.program},
               {QStringLiteral("date"), locale_.toString(r_.time, QLocale::LongFormat)},
               {QStringLiteral("technician"), r_.technician},
               {QStringLiteral("remark"), r_.remark}});
    }

    void Controller() {
        html_ += QStringLiteral("<h2>Controller</h2>");
        QString connected = locale_.toString(r_.connectedSince, QLocale::ShortFormat);
        if (r_.connectedSince.isValid() && r_.time.isValid()) {
            connected += QStringLiteral(" (%1)").arg(Duration(r_.connectedSince.secsTo(r_.time)));
        }
        QString errors = r_.shown.fieldText(kRowErrorCount);
        if (features_.rowsNotOffered[kRowErrorCount]) {
            errors = NotOffered();
        }
        Pairs({{QStringLiteral("serial number"),
                features_.rowsNotOffered[kRowSerialNumber] ? NotOffered() : r_.serial},
               {QStringLiteral("firmware"), r_.firmware},
               {QStringLiteral("port"), r_.port},
               {QStringLiteral("connected since"), connected},
               {features_.captions[kRowErrorCount], errors}});
    }

    static QString NotOffered() { return QStringLiteral("not offered by this firmware"); }

    // The backup's word, when the shown value differs from it.
    std::optional<quint16> BackupWordIfDiffers(int row, const QString& text) const {
        if (!r_.previousBackup || !SavedInParameterFile(row)) {
            return std::nullopt;
        }
        const quint16 backup = r_.previousBackup->words[static_cast<std::size_t>(row)];
        const std::optional<quint16> shown = DeviceWordForText(params_[row], text, locale_);
        if (shown && *shown == backup) {
            return std::nullopt;
        }
        return backup;
    }

    QString BackupNote(quint16 word, int row) const {
        return QStringLiteral("was %1 in the backup").arg(WordText(params_, row, word, locale_));
    }

    void FieldRow(int row) {
        const auto i = static_cast<std::size_t>(row);
        const ParamDef& def = params_[row];
        const QString unit = features_.units[i].trimmed();
        if (features_.rowsNotOffered[i]) {
            html_ += Row({Cell(features_.captions[i]), Cell(QString()), Cell(unit),
                          Cell(Limits(def, locale_), QStringLiteral("num")),
                          Cell(NotOffered(), QStringLiteral("note"))});
            return;
        }
        const QString text = r_.shown.fieldText(row);
        const std::optional<quint16> backup = BackupWordIfDiffers(row, text);
        QString note;
        if (IsLiveRow(row)) {
            note = QStringLiteral("live value");
        } else if (backup) {
            note = BackupNote(*backup, row);
        }
        html_ += Row(
            {Cell(features_.captions[i]), Cell(text, QStringLiteral("num")), Cell(unit),
             Cell(Limits(def, locale_), QStringLiteral("num")), Cell(note, QStringLiteral("note"))},
            backup.has_value() && !IsLiveRow(row));
    }

    void BoxRows(int row) {
        const Bitmap bitmap = *BitmapOfRow(row);
        const bool options = bitmap == Bitmap::Options;
        const CheckBoxBits shown = options ? r_.shown.options : r_.shown.inverts;
        const std::bitset<8> notOffered =
            options ? features_.optionsNotOffered : features_.invertsNotOffered;
        std::optional<CheckBoxBits> backup;
        if (r_.previousBackup) {
            backup = SplitBitmapWord(r_.previousBackup->words[static_cast<std::size_t>(row)]).boxes;
        }
        const int boxes = options ? kShownOptions : kBoxesPerRow;
        for (int n = 0; n < boxes; ++n) {
            const auto b = static_cast<std::size_t>(n);
            const QString caption = CheckBoxCaption(bitmap, n);
            if (notOffered[b]) {
                html_ += Row({Cell(caption), Cell(QString()), Cell(QString()), Cell(QString()),
                              Cell(NotOffered(), QStringLiteral("note"))});
                continue;
            }
            const bool differs = backup && (*backup)[b] != shown[b];
            html_ +=
                Row({Cell(caption), Cell(OnOff(shown[b]), QStringLiteral("num")), Cell(QString()),
                     Cell(QString()),
                     Cell(differs ? QStringLiteral("was %1 in the backup").arg(OnOff((*backup)[b]))
                                  : QString(),
                          QStringLiteral("note"))},
                    differs);
        }
    }

    void Parameters() {
        html_ += QStringLiteral("<h2>Parameters</h2>");
        if (r_.previousBackup) {
            html_ += QStringLiteral("<p class=\"note\">Marked: differs from the backup of %1.</p>")
                         .arg(Escaped(locale_.toString(r_.previousBackup->time.toLocalTime(),
                                                       QLocale::ShortFormat)));
        }
        html_ +=
            TableStart() + HeaderRow({QStringLiteral("parameter"), QStringLiteral("value"),
                                      QStringLiteral("unit"), QStringLiteral("limits"), QString()});
        for (const ParameterTab& tab : ParameterTabs()) {
            for (const ParameterFrame& frame : tab.frames) {
                html_ += QStringLiteral("<tr><td class=\"group\" colspan=\"5\">") +
                         Escaped(tab.caption + QStringLiteral(" \u203a ") + frame.caption) +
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
        if (!r_.historyProblem.isEmpty()) {
            html_ += QStringLiteral(
                         "<h2>Changes</h2><p>Not known: the controller history could "
                         "not be read (%1).</p>")
                         .arg(Escaped(r_.historyProblem));
            return;
        }
        html_ += QStringLiteral("<h2>Changes since %1</h2>").arg(Escaped(r_.changesSince));
        if (r_.changes.empty()) {
            html_ += QStringLiteral("<p>No changes.</p>");
            return;
        }
        ControllerRecords records;
        records.journal.assign(r_.changes.rbegin(), r_.changes.rend());
        std::vector<ListedRecord> listed = ListRecords(records, params_, QString(), locale_);
        std::reverse(listed.begin(), listed.end());
        html_ += TableStart() + HeaderRow({QStringLiteral("time"), QStringLiteral("parameter"),
                                           QStringLiteral("old \u2192 new"),
                                           QStringLiteral("source"), QStringLiteral("outcome")});
        for (const ListedRecord& change : listed) {
            html_ += Row({Cell(TimeText(change.time, locale_)), Cell(change.title),
                          Cell(change.before + QStringLiteral(" \u2192 ") + change.after),
                          Cell(change.source), Cell(change.outcome)});
        }
        html_ += QStringLiteral("</table>");
    }

    void Trend() {
        if (r_.trend.isNull()) {
            return;
        }
        html_ += QStringLiteral("<h2>Trend of %1</h2>").arg(Escaped(r_.trendCaption)) +
                 QStringLiteral("<p><img src=\"velto:trend\" width=\"%1\"></p>").arg(kTrendWidth);
    }

    void Signature() {
        const QString line(30, QLatin1Char('_'));
        html_ += QStringLiteral(
                     "<p>&nbsp;</p><p>&nbsp;</p><table width=\"100%\"><tr>"
                     "<td width=\"45%\">%1<br>place, date</td><td width=\"10%\"></td>"
                     "<td width=\"45%\">%1<br>signature</td></tr></table>")
                     .arg(line);
    }

    const SetupReport& r_;
    const ParamTable& params_;
    QLocale locale_;
    Features features_;
    QString html_;
};

}  // namespace

void TakeChanges(SetupReport& report, const ControllerRecords& records, ChangesFrom from,
                 const QDateTime& since, const QLocale& locale) {
    QDateTime start = since;
    switch (from) {
        case ChangesFrom::ThisConnection:
            report.changesSince = QStringLiteral("this connection");
            break;
        case ChangesFrom::LastBackup:
            if (records.snapshots.empty()) {
                start = QDateTime();
                report.changesSince = QStringLiteral("the first connection");
            } else {
                start = records.snapshots.front().time;
                report.changesSince = QStringLiteral("the last backup, ") +
                                      locale.toString(start.toLocalTime(), QLocale::ShortFormat);
            }
            break;
        case ChangesFrom::Date:
            report.changesSince = locale.toString(since.toLocalTime(), QLocale::ShortFormat);
            break;
    }
    report.changes.clear();
    // The journal comes newest first.
    for (auto entry = records.journal.rbegin(); entry != records.journal.rend(); ++entry) {
        if (!start.isValid() || entry->time >= start) {
            report.changes.push_back(*entry);
        }
    }
    const QDateTime limit = report.changes.empty() ? report.time : report.changes.front().time;
    report.previousBackup.reset();
    for (const Snapshot& snapshot : records.snapshots) {
        if (snapshot.time <= limit) {
            report.previousBackup = snapshot;
            break;
        }
    }
}

QString ReportHtml(const SetupReport& report, const ParamTable& params, const QLocale& locale) {
    return Builder(report, params, locale).Html();
}
