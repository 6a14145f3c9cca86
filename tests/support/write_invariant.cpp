/*
 * Checks every word the simulated controller writes against what the scripted user changed, by
 * following the line's traffic. Watch sends frames the program writes to Sent and replies it reads
 * to Read. Sent first checks the controller's new writes, then records the last frame, the
 * selected address and when a write was sent. Read marks a changed row acknowledged once a later
 * write is acknowledged, and clears the change once a read reply follows. CheckNewWrites walks the
 * model's write record from next_ and reports writes that break the promise.
 */
#include "support/write_invariant.h"

#include "params/param_defs.h"
#include "protocol/protocol_constants.h"
#include "sim/sim_link.h"

namespace {

// Only this many reports keep their text; Broken still counts every failing write.
constexpr int kReportsKept = 20;

// Bitmap rows skip the changed and limits checks, but a repeated word in them is still reported.
bool IsBitmapRow(int row) {
    return row == kRowOptions || row == kRowInverts;
}

}  // namespace

// next_ starts at the current end of the write record, so writes made before construction are
// never checked; held_ is seeded with the model's word at each catalogue address.
WriteInvariant::WriteInvariant(const Qx57Model& model)
    : model_(model), next_(model.Writes().size()) {
    InitParamDefs(catalogue_);
    for (const ParamDef& row : catalogue_) {
        const auto address = static_cast<quint16>(row.Address);
        held_[address] = model_.Word(address);
    }
}

void WriteInvariant::Changed(int row, Origin origin) {
    RowState& state = rows_[static_cast<std::size_t>(row)];
    state.changed = true;
    state.origin = origin;
    // The shared step counter orders changes against sent frames, so a write sent before this
    // change cannot acknowledge it.
    state.changedAt = ++step_;
    state.acknowledged = false;
}

// Acknowledged flags are left as they are; the next Changed resets the row's flag.
void WriteInvariant::PortClosed() {
    for (RowState& state : rows_) {
        state.changed = false;
    }
}

void WriteInvariant::Watch(SimLink& link) {
    link.SetWatcher([this](Qx57Model::Direction direction, const QByteArray& text) {
        if (direction == Qx57Model::Direction::In) {
            Sent(text);
        } else {
            Read(text);
        }
    });
}

void WriteInvariant::Sent(const QByteArray& text) {
    // The controller has taken the text already: what it wrote was written under the changes
    // known before it.
    CheckNewWrites();
    const std::optional<Frame> frame = Frame::FromBytes(text);
    if (!frame) {
        return;  // a recovery byte
    }
    // Only the first four bytes are kept, the same amount the program takes as a reply.
    lastFrame_ = text.left(4);
    ++step_;
    if (frame->command() == qx57::kCmdAddress) {
        // The greeting deselects; any other address frame selects its word, and Read applies
        // replies to the rows at that address.
        selected_ = *frame == qx57::kGreeting ? std::nullopt : std::optional(frame->word());
    } else if (frame->command() == qx57::kCmdWrite) {
        writeSentAt_ = step_;
    }
}

void WriteInvariant::Read(const QByteArray& text) {
    // The program takes the first four bytes of what it reads as the reply to its last frame.
    const std::optional<Frame> reply = Frame::FromBytes(text);
    const std::optional<Frame> asked = Frame::FromBytes(lastFrame_);
    if (!reply || !reply->isValid() || !asked || !selected_) {
        return;
    }
    // Confirmation takes two steps: the acknowledgement of a write sent after the change, then a
    // read reply. A read that comes before the acknowledgement leaves the row changed.
    const bool acknowledged =
        asked->command() == qx57::kCmdWrite && reply->command() == qx57::kCmdWrite;
    const bool value = *asked == qx57::kReadRequest && reply->command() == qx57::kCmdRead;
    for (const int row : RowsAt(*selected_)) {
        RowState& state = rows_[static_cast<std::size_t>(row)];
        if (acknowledged && writeSentAt_ > state.changedAt) {
            state.acknowledged = true;
        } else if (value && state.acknowledged) {
            state.changed = false;
        }
    }
}

void WriteInvariant::CheckNewWrites() {
    const std::vector<WordWrite>& writes = model_.Writes();
    for (; next_ < writes.size(); ++next_) {
        const WordWrite& write = writes[next_];
        ++checked_;
        const std::vector<int> rows = RowsAt(write.address);
        const bool bitmap = std::any_of(rows.begin(), rows.end(), IsBitmapRow);
        const bool live = std::any_of(rows.begin(), rows.end(), IsLiveRow);
        // Checks in order: unknown address, then a repeated word on a non-live address, then, for
        // non-bitmap rows, whether the row was changed and whether the word is within limits. Each
        // write gets at most one report.
        if (rows.empty()) {
            Report(write, QStringLiteral("no parameter has this address"));
        } else if (!live && write.word == held_[write.address]) {
            Report(write, QStringLiteral("the controller held this word already"));
        } else if (!bitmap) {
            const bool changed = std::any_of(rows.begin(), rows.end(), [this](int row) {
                return rows_[static_cast<std::size_t>(row)].changed;
            });
            const bool allowed = std::any_of(
                rows.begin(), rows.end(), [&](int row) { return WithinLimits(row, write.word); });
            if (!changed) {
                Report(write, QStringLiteral("row %1 (%2) was not changed since it was confirmed")
                                  .arg(rows.front())
                                  .arg(catalogue_[rows.front()].Name));
            } else if (!allowed) {
                const ParamDef& def = catalogue_[rows.front()];
                Report(write, QStringLiteral("outside %1..%2 of %3")
                                  .arg(def.MinValue)
                                  .arg(def.MaxValue)
                                  .arg(def.Name));
            }
        }
        // held_ is updated even after a report, so the next write is compared with this word.
        held_[write.address] = write.word;
    }
}

std::vector<int> WriteInvariant::RowsAt(quint16 address) const {
    std::vector<int> rows;
    // The loop starts at 1, so row 0 never matches any address.
    for (int i = 1; i < kParamCount; ++i) {
        if (static_cast<quint16>(catalogue_[i].Address) == address) {
            rows.push_back(i);
        }
    }
    return rows;
}

bool WriteInvariant::WithinLimits(int row, quint16 word) const {
    const ParamDef& def = catalogue_[row];
    // For example, with MinValue 0, MaxValue 100 and Factor 10, readings from -0.5 to 1000.5 pass,
    // so unsigned words 0 through 1000 are allowed.
    const double reading = def.IsSigned ? static_cast<qint16>(word) : static_cast<double>(word);
    // Half a device unit either side: the word a limit itself rounds to is within.
    return reading >= def.MinValue * def.Factor - 0.5 && reading <= def.MaxValue * def.Factor + 0.5;
}

void WriteInvariant::Report(const WordWrite& write, const QString& why) {
    ++broken_;
    if (reports_.size() < kReportsKept) {
        // The address is printed as four hexadecimal digits padded with zeros.
        reports_.append(QStringLiteral("write %1 <- %2: %3")
                            .arg(write.address, 4, 16, QLatin1Char('0'))
                            .arg(write.word)
                            .arg(why));
    }
}
