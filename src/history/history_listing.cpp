/*
 * Turns a controller's stored snapshots and journal entries into display records for the history
 * window, and a snapshot into parameter-file bytes. ListRecords merges both newest-first lists and
 * stops once limit records are listed. A snapshot becomes one record whose values are its rows
 * passing the filter; a journal entry becomes one record, or one per changed box for check-box
 * rows. Filtering always compares against translated captions through Named and Matches, and
 * check-box rows are expanded through BoxCaption so a box's own caption matches too.
 */
#include "history/history_listing.h"

#include "files/parameter_compare.h"
#include "files/parameter_file.h"
#include "params/bitmaps.h"
#include "params/conversions.h"
#include "params/param_defs.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

// A row's caption in the program's language: what the window shows and the filter looks in.
QString Named(const ParamTable& params, int row) {
    // Translated, so the filter matches the caption the user reads rather than the stored name.
    return TranslatedCaption(params[row].Name);
}

bool Matches(const ParamTable& params, int row, const QString& filter) {
    // An empty filter matches every row without building the caption.
    return filter.isEmpty() || Named(params, row).contains(filter, Qt::CaseInsensitive);
}

// A box of a check-box row: its row's caption or its own holds the filter.
bool BoxMatches(const ParamTable& params, int row, const QString& box, const QString& filter) {
    return Matches(params, row, filter) || box.contains(filter, Qt::CaseInsensitive);
}

QString BoxCaption(const BoxCaptions& boxes, Bitmap bitmap, std::size_t n) {
    // The outer index is the Bitmap value, the inner one the box number; the given caption and the
    // number both go to BoxName.
    return BoxName(boxes[static_cast<std::size_t>(bitmap)][n], static_cast<int>(n));
}

// The boxes that are on, by name: for a change whose word before is not known.
QString BoxesOnText(const BoxCaptions& boxes, Bitmap bitmap, CheckBoxBits bits) {
    // Example: boxes 1 and 3 on gives "caption 1, caption 3"; no box on gives "none on".
    QStringList on;
    for (std::size_t n = 0; n < bits.size(); ++n) {
        if (bits[n]) {
            on << BoxCaption(boxes, bitmap, n);
        }
    }
    return on.isEmpty() ? QCoreApplication::translate("History", "none on")
                        : on.join(QStringLiteral(", "));
}

QString SourceOf(const JournalEntry& entry) {
    // Only a file source with a recorded name gets the name, folders stripped: "/x/cutter.txt"
    // adds " cutter.txt".
    if (entry.source == ChangeSource::File && !entry.file.isEmpty()) {
        return SourceShown(entry.source) + QLatin1Char(' ') + QFileInfo(entry.file).fileName();
    }
    return SourceShown(entry.source);
}

}  // namespace

QString ControllerCaption(const ControllerId& controller) {
    // The demo suffix is translated, so the caption differs by language.
    return controller.demo ? controller.serial + QCoreApplication::translate("History", " (demo)")
                           : controller.serial;
}

QString TimeText(const QDateTime& time, const QLocale& locale) {
    // Converted to local time first; the recorder's default clock stamps UTC.
    return locale.toString(time.toLocalTime(), QLocale::ShortFormat);
}

QString WordText(const ParamTable& params, int row, quint16 word, const QLocale& locale) {
    // Check-box rows show only their boxes as digits, with no unit; other bits of the word are not
    // shown.
    if (BitmapOfRow(row)) {
        return BoxDigits(SplitBitmapWord(word).boxes);
    }
    return WordDisplayTextWithUnit(params[row], word, locale);
}

namespace {

ListedRecord ListSnapshot(const Snapshot& snapshot, int index, const ParamTable& params,
                          const QString& filter, const QLocale& locale, const BoxCaptions& boxes) {
    ListedRecord record;
    record.kind = ListedRecord::Kind::Snapshot;
    record.time = snapshot.time;
    record.index = index;
    record.title = QCoreApplication::translate("History", "backup");
    // The first argument is firmware, the second the port.
    record.source = QCoreApplication::translate("History", "firmware %1, %2")
                        .arg(snapshot.firmware, snapshot.port);
    // Row 0 is never listed.
    for (int row = 1; row < kParamCount; ++row) {
        if (const std::optional<Bitmap> bitmap = BitmapOfRow(row)) {
            // Each box becomes its own value, "row caption: box caption" with on or off, passing
            // the filter on either caption.
            const CheckBoxBits bits = SplitBitmapWord(snapshot.words[row]).boxes;
            for (std::size_t n = 0; n < bits.size(); ++n) {
                const QString box = BoxCaption(boxes, *bitmap, n);
                if (BoxMatches(params, row, box, filter)) {
                    record.values.push_back(
                        {row, Named(params, row) + QStringLiteral(": ") + box, OnOffText(bits[n])});
                }
            }
        } else if (Matches(params, row, filter)) {
            record.values.push_back(
                {row, Named(params, row), WordText(params, row, snapshot.words[row], locale)});
        }
    }
    // A record with no values is dropped by ListRecords.
    return record;
}

// A change of a check-box row: one record for each box it changed.
void ListBoxChanges(const JournalEntry& entry, Bitmap bitmap, ListedRecord record,
                    const ParamTable& params, const QString& filter, const BoxCaptions& boxes,
                    std::vector<ListedRecord>& listed) {
    const CheckBoxBits after = SplitBitmapWord(entry.newWord).boxes;
    const CheckBoxBits before =
        entry.oldWord ? SplitBitmapWord(*entry.oldWord).boxes : CheckBoxBits();
    // No old word, or boxes equal (only bits without a box differed): one record with the boxes on
    // before and after, filtered by the row caption only; before stays empty when unknown.
    if (!entry.oldWord || before == after) {
        if (Matches(params, entry.row, filter)) {
            record.before = entry.oldWord ? BoxesOnText(boxes, bitmap, before) : QString();
            record.after = BoxesOnText(boxes, bitmap, after);
            listed.push_back(record);
        }
        return;
    }
    // Otherwise one record per differing box that passes the filter; record is a copy, so each
    // shares time, index, source and outcome. Example: boxes 1 and 3 flipped give two records.
    for (std::size_t n = 0; n < after.size(); ++n) {
        const QString box = BoxCaption(boxes, bitmap, n);
        if (before[n] == after[n] || !BoxMatches(params, entry.row, box, filter)) {
            continue;
        }
        // The row caption set by ListChange is replaced by the box's change text.
        record.title = BoxChangeText(box, static_cast<int>(n), before[n], after[n]);
        record.before = OnOffText(before[n]);
        record.after = OnOffText(after[n]);
        listed.push_back(record);
    }
}

void ListChange(const JournalEntry& entry, int index, const ParamTable& params,
                const QString& filter, const QLocale& locale, const BoxCaptions& boxes,
                std::vector<ListedRecord>& listed) {
    // Kind stays Change by default.
    ListedRecord record;
    record.time = entry.time;
    record.index = index;
    record.title = Named(params, entry.row);
    record.source = SourceOf(entry);
    record.outcome = OutcomeShown(entry.outcome);
    if (const std::optional<Bitmap> bitmap = BitmapOfRow(entry.row)) {
        ListBoxChanges(entry, *bitmap, record, params, filter, boxes, listed);
        return;
    }
    // Non-box rows pass the filter on the row caption alone.
    if (!Matches(params, entry.row, filter)) {
        return;
    }
    // Before stays empty for an entry with no old word, such as a change dropped for another
    // controller.
    record.before = entry.oldWord ? WordText(params, entry.row, *entry.oldWord, locale) : QString();
    record.after = WordText(params, entry.row, entry.newWord, locale);
    listed.push_back(record);
}

}  // namespace

std::vector<ListedRecord> ListRecords(const ControllerRecords& records, const ParamTable& params,
                                      const QString& filter, const QLocale& locale,
                                      std::size_t limit, const BoxCaptions& boxes) {
    std::vector<ListedRecord> listed;
    // s walks the snapshots, j the journal; each record's index keeps its position in its own
    // list.
    std::size_t s = 0;
    std::size_t j = 0;
    // Both lists come newest first: merged, only what is listed is worked out.
    while (listed.size() < limit && (s < records.snapshots.size() || j < records.journal.size())) {
        // A snapshot goes first when the journal is exhausted or its time is not earlier. Example:
        // snapshots 10:05, 10:00 and changes 10:05, 10:02 list as snapshot 10:05, change 10:05,
        // change 10:02, snapshot 10:00.
        const bool snapshotNext =
            j == records.journal.size() ||
            (s < records.snapshots.size() && records.snapshots[s].time >= records.journal[j].time);
        if (snapshotNext) {
            ListedRecord record = ListSnapshot(records.snapshots[s], static_cast<int>(s), params,
                                               filter, locale, boxes);
            ++s;
            if (!record.values.empty()) {
                listed.push_back(std::move(record));
            }
            continue;
        }
        const JournalEntry& entry = records.journal[j];
        // Entries whose row is out of range are skipped yet still advance j, so later indexes stay
        // true.
        if (entry.row > 0 && entry.row < kParamCount) {
            ListChange(entry, static_cast<int>(j), params, filter, locale, boxes, listed);
        }
        ++j;
    }
    // A change of several boxes may have gone beyond the limit.
    listed.resize(std::min(listed.size(), limit));
    return listed;
}

QByteArray SnapshotFileBytes(const Snapshot& snapshot, const ParamTable& params,
                             const QLocale& locale) {
    // The rows' texts come from WordDisplayText, without the unit WordText adds; the boxes of the
    // options and inverts rows are passed separately.
    const ShownValues shown{
        [&](int row) { return WordDisplayText(params[row], snapshot.words[row], locale); },
        SplitBitmapWord(snapshot.words[kRowOptions]).boxes,
        SplitBitmapWord(snapshot.words[kRowInverts]).boxes,
    };
    return ParameterFileBytes(params, shown);
}
