#include "history/history_listing.h"

#include "files/parameter_file.h"
#include "params/conversions.h"
#include "protocol/bitmaps.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool Matches(const ParamTable& params, int row, const QString& filter) {
    return filter.isEmpty() || params[row].Name.contains(filter, Qt::CaseInsensitive);
}

QString SourceOf(const JournalEntry& entry) {
    if (entry.source == ChangeSource::File && !entry.file.isEmpty()) {
        return SourceText(entry.source) + QLatin1Char(' ') + QFileInfo(entry.file).fileName();
    }
    return SourceText(entry.source);
}

}  // namespace

QString ControllerCaption(const ControllerId& controller) {
    return controller.demo ? controller.serial + QStringLiteral(" (demo)") : controller.serial;
}

QString TimeText(const QDateTime& time, const QLocale& locale) {
    return locale.toString(time.toLocalTime(), QLocale::ShortFormat);
}

QString WordText(const ParamTable& params, int row, quint16 word, const QLocale& locale) {
    if (BitmapOfRow(row)) {
        return BoxDigits(SplitBitmapWord(word).boxes);
    }
    return WordDisplayTextWithUnit(params[row], word, locale);
}

namespace {

ListedRecord ListSnapshot(const Snapshot& snapshot, int index, const ParamTable& params,
                          const QString& filter, const QLocale& locale) {
    ListedRecord record;
    record.kind = ListedRecord::Kind::Snapshot;
    record.time = snapshot.time;
    record.index = index;
    record.title = QStringLiteral("backup");
    record.source = QStringLiteral("firmware %1, %2").arg(snapshot.firmware, snapshot.port);
    for (int row = 1; row < kParamCount; ++row) {
        if (Matches(params, row, filter)) {
            record.values.push_back(
                {row, params[row].Name, WordText(params, row, snapshot.words[row], locale)});
        }
    }
    return record;
}

ListedRecord ListChange(const JournalEntry& entry, int index, const ParamTable& params,
                        const QLocale& locale) {
    ListedRecord record;
    record.time = entry.time;
    record.index = index;
    record.title = params[entry.row].Name;
    record.before = entry.oldWord ? WordText(params, entry.row, *entry.oldWord, locale) : QString();
    record.after = WordText(params, entry.row, entry.newWord, locale);
    record.source = SourceOf(entry);
    record.outcome = OutcomeText(entry.outcome);
    return record;
}

}  // namespace

std::vector<ListedRecord> ListRecords(const ControllerRecords& records, const ParamTable& params,
                                      const QString& filter, const QLocale& locale,
                                      std::size_t limit) {
    std::vector<ListedRecord> listed;
    std::size_t s = 0;
    std::size_t j = 0;
    // Both lists come newest first: merged, only what is listed is worked out.
    while (listed.size() < limit && (s < records.snapshots.size() || j < records.journal.size())) {
        const bool snapshotNext =
            j == records.journal.size() ||
            (s < records.snapshots.size() && records.snapshots[s].time >= records.journal[j].time);
        if (snapshotNext) {
            ListedRecord record =
                ListSnapshot(records.snapshots[s], static_cast<int>(s), params, filter, locale);
            ++s;
            if (!record.values.empty()) {
                listed.push_back(std::move(record));
            }
            continue;
        }
        const JournalEntry& entry = records.journal[j];
        if (entry.row > 0 && entry.row < kParamCount && Matches(params, entry.row, filter)) {
            listed.push_back(ListChange(entry, static_cast<int>(j), params, locale));
        }
        ++j;
    }
    return listed;
}

QByteArray SnapshotFileBytes(const Snapshot& snapshot, const ParamTable& params,
                             const QLocale& locale) {
    const ShownValues shown{
        [&](int row) { return WordDisplayText(params[row], snapshot.words[row], locale); },
        SplitBitmapWord(snapshot.words[kRowOptions]).boxes,
        SplitBitmapWord(snapshot.words[kRowInverts]).boxes,
    };
    return ParameterFileBytes(params, shown);
}
