#include "history/history_recorder.h"

#include "params/bitmaps.h"
#include "params/changes.h"

HistoryRecorder::HistoryRecorder(const ControllerModel& model, HistorySink& sink,
                                 std::function<SessionInfo()> session, Clock now)
    : model_(model),
      params_(model.Rows()),
      sink_(sink),
      session_(std::move(session)),
      now_(std::move(now)) {}

void HistoryRecorder::OnLinkEvent(const LinkEvent& event) {
    switch (event.kind) {
        case LinkEventKind::PortOpened:
            PortOpened();
            break;
        case LinkEventKind::PortClosed:
            PortClosed(event.portGone);
            break;
        case LinkEventKind::TimeOut:
            ControllerSilent();
            break;
        case LinkEventKind::ValueReceived:
            ValueReceived(event.row, event.word);
            break;
        case LinkEventKind::ChangeConfirmed:
            ChangeConfirmed(event.row, event.oldWord, event.word);
            break;
        case LinkEventKind::WriteRefused:
            WriteRefused(event.row, event.word);
            break;
        case LinkEventKind::WriteUnconfirmed:
            WriteUnconfirmed(event.row, event.word);
            break;
        case LinkEventKind::ChangeDropped:
            ChangeDroppedForOther(event.row);
            break;
        case LinkEventKind::FrameOut:
        case LinkEventKind::ReplyIn:
        case LinkEventKind::RecoveryByte:
            break;
    }
}

void HistoryRecorder::PortOpened() {
    EndSession();
    open_ = true;
}

void HistoryRecorder::ValueReceived(int row, quint16 word) {
    if (!open_ || row <= kRowVersion || row >= kParamCount) {
        return;
    }
    if (row == kRowSerialNumber && !controller_) {
        Identify(word);
    }
    if (!snapshotTaken_ && AllRead()) {
        TakeSnapshot();
    }
}

bool HistoryRecorder::AllRead() const {
    for (int row = 1; row < kParamCount; ++row) {
        // Row 12 shares its address with the set distance; the cycle reads it only after a
        // reset.
        if (row != kRowReserve && !model_.LastRead(row)) {
            return false;
        }
    }
    return true;
}

void HistoryRecorder::ChangeConfirmed(int row, quint16 oldWord, quint16 newWord) {
    // A write of the word the row held already (boxes the feature set set as they were) changed
    // nothing.
    if (oldWord != newWord) {
        Journal(row, oldWord, newWord, ChangeOutcome::Confirmed);
    }
}

void HistoryRecorder::WriteRefused(int row, quint16 word) {
    // A refused write of the word the row holds (the boxes written back as they were read)
    // changed nothing, as a confirmed one does not.
    if (row <= kRowVersion || row >= kParamCount || model_.LastRead(row) == word) {
        return;
    }
    // The cycle writes a refused change again at every visit of its row: the journal keeps
    // one refusal of it, not one for every try.
    const std::pair<quint32, quint16> change{params_[row].ChangeCount, word};
    if (refused_[row] == change) {
        return;
    }
    refused_[row] = change;
    Journal(row, model_.LastRead(row), word, ChangeOutcome::Refused);
}

void HistoryRecorder::WriteUnconfirmed(int row, quint16 word) {
    if (row <= kRowVersion || row >= kParamCount || model_.LastRead(row) == word) {
        return;
    }
    unconfirmed_[row] = word;
    Journal(row, model_.LastRead(row), word, ChangeOutcome::Unconfirmed);
}

void HistoryRecorder::ControllerSilent() {
    if (!open_) {
        return;
    }
    EndSession();
    open_ = true;
}

void HistoryRecorder::PortClosed(bool portGone) {
    if (!open_) {
        return;
    }
    for (const int row : UnconfirmedRows(params_)) {
        if (!LostOnClose(params_[row], portGone ? PortEnd::Gone : PortEnd::Closed)) {
            continue;  // kept for the next controller
        }
        // A change the controller took before the link was lost is journalled as that already.
        if (const std::optional<quint16> word = PendingWord(row);
            word && word != unconfirmed_[row]) {
            Journal(row, model_.LastRead(row), *word,
                    portGone ? ChangeOutcome::PortGone : ChangeOutcome::Dropped);
        }
    }
    EndSession();
}

void HistoryRecorder::ChangeDroppedForOther(int row) {
    if (!open_ || row <= kRowVersion || row >= kParamCount) {
        return;
    }
    const std::optional<ControllerIdentity>& earlier = params_[row].ForController;
    const std::optional<quint16> word = PendingWord(row);
    if (!earlier || !word) {
        return;
    }
    JournalEntry entry = Entry(row, std::nullopt, *word, ChangeOutcome::OtherController);
    entry.controller = IdentifyController(earlier->firmware, earlier->serialWord, session_().demo);
    sink_.RecordJournal(entry);
}

void HistoryRecorder::Identify(quint16 serialWord) {
    const SessionInfo session = session_();
    controller_ = IdentifyController(session.firmware, serialWord, session.demo);
    for (JournalEntry& entry : waiting_) {
        entry.controller = *controller_;
        sink_.RecordJournal(entry);
    }
    waiting_.clear();
}

void HistoryRecorder::TakeSnapshot() {
    snapshotTaken_ = true;
    const SessionInfo session = session_();
    Snapshot snapshot;
    snapshot.controller = controller_.value_or(ControllerId{kUnknownSerial, session.demo});
    snapshot.firmware = session.firmware;
    snapshot.port = session.port;
    snapshot.time = now_();
    for (int row = 1; row < kParamCount; ++row) {
        snapshot.words[row] = model_.LastRead(row).value_or(0);
    }
    snapshot.words[kRowReserve] =
        model_.LastRead(kRowReserve).value_or(model_.LastRead(kRowSetDistance).value_or(0));
    sink_.RecordSnapshot(snapshot);
}

void HistoryRecorder::Journal(int row, std::optional<quint16> oldWord, quint16 newWord,
                              ChangeOutcome outcome) {
    if (!open_ || row <= kRowVersion || row >= kParamCount) {
        return;
    }
    JournalEntry entry = Entry(row, oldWord, newWord, outcome);
    if (controller_) {
        entry.controller = *controller_;
        sink_.RecordJournal(entry);
    } else {
        waiting_.push_back(entry);
    }
}

JournalEntry HistoryRecorder::Entry(int row, std::optional<quint16> oldWord, quint16 newWord,
                                    ChangeOutcome outcome) const {
    const ParamDef& def = params_[row];
    JournalEntry entry;
    entry.time = now_();
    entry.row = row;
    entry.oldWord = oldWord;
    entry.newWord = newWord;
    entry.source = def.Source;
    entry.file = def.Source == ChangeSource::File ? def.SourceFile : QString();
    entry.outcome = outcome;
    return entry;
}

std::optional<quint16> HistoryRecorder::PendingWord(int row) const {
    const ParamDef& def = params_[row];
    // A loaded value kept over a port that went away waits where the file left it.
    const QString& pending = WaitingText(def);
    if (BitmapOfRow(row)) {
        // The boxes as decimal text; the bits without a box stay as the controller sent them.
        bool ok = false;
        const uint boxes = pending.toUInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
        return BitmapDeviceWord(CheckBoxBits(boxes), model_.LastRead(row).value_or(0));
    }
    return CheckedDeviceWord(def, pending);
}

void HistoryRecorder::EndSession() {
    if (!waiting_.empty()) {
        const ControllerId unknown{kUnknownSerial, session_().demo};
        for (JournalEntry& entry : waiting_) {
            entry.controller = unknown;
            sink_.RecordJournal(entry);
        }
        waiting_.clear();
    }
    open_ = false;
    snapshotTaken_ = false;
    refused_.fill(std::nullopt);
    unconfirmed_.fill(std::nullopt);
    controller_.reset();
}
