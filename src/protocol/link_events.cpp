/*
 * Receives each line event from the cycle, stamps it with the times since the port opened and
 * since construction, and forwards it to every observer in the order they were added. It also
 * follows write frames: the frame in flight is kept until an answer decodes it. A refusal is
 * forwarded at once. An acknowledged word waits per row until that row is read, and the reading
 * gives a ChangeConfirmed. A TimeOut or PortClosed first reports the writes still waiting as
 * WriteUnconfirmed. PortOpened clears everything that was followed.
 */
#include "protocol/link_events.h"

#include "protocol/frame.h"
#include "protocol/frames.h"
#include "protocol/protocol_constants.h"
#include "protocol/reply_check.h"

#include <algorithm>
#include <chrono>

namespace {

// An event that follows from another happened when that one did.
void StampLike(LinkEvent& derived, const LinkEvent& cause) {
    derived.ms = cause.ms;
    derived.runMs = cause.runMs;
}

}  // namespace

// openedAt_ starts at the start time, so SinceOpen equals SinceStart until the first PortOpened.
LinkEvents::LinkEvents(const ControllerModel& model, Clock now)
    : model_(model), now_(std::move(now)), startedAt_(now_()), openedAt_(startedAt_) {}

qint64 LinkEvents::SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void LinkEvents::Add(LinkObserver& observer) {
    observers_.push_back(&observer);
}

void LinkEvents::Remove(LinkObserver& observer) {
    std::erase(observers_, &observer);
}

void LinkEvents::OnLinkEvent(const LinkEvent& event) {
    // A read that found nothing (as after a line event) carried nothing on the line.
    if (event.kind == LinkEventKind::ReplyIn && event.bytes.isEmpty()) {
        return;
    }
    if (event.kind == LinkEventKind::PortOpened) {
        // A new session starts with nothing in flight, so a write of the previous session is never
        // confirmed by a reading in this one.
        openedAt_ = now_();
        writeOut_.reset();
        awaitingReadBack_.fill(std::nullopt);
    }
    LinkEvent stamped = event;
    stamped.ms = SinceOpen();
    stamped.runMs = SinceStart();
    // The writes still waiting are sent before the event that loses them, stamped with its times,
    // while the model still holds the words read before.
    if (event.kind == LinkEventKind::PortClosed || event.kind == LinkEventKind::TimeOut) {
        ReportUnconfirmedWrites(stamped);
    }
    // The event itself goes out before anything derived from it, so an observer sees a reply
    // before the refusal or confirmation it causes.
    Forward(stamped);
    FollowWrites(stamped);
}

void LinkEvents::Forward(const LinkEvent& event) {
    for (LinkObserver* observer : observers_) {
        observer->OnLinkEvent(event);
    }
}

void LinkEvents::ReportUnconfirmedWrites(const LinkEvent& cause) {
    // Row 0 is never followed, because FollowWrites only takes rows 1 to kParamCount - 1.
    for (int row = 1; row < kParamCount; ++row) {
        std::optional<quint16>& word = awaitingReadBack_[static_cast<std::size_t>(row)];
        if (!word) {
            continue;
        }
        // Reported before the model forgets what was read: the word the write replaced.
        LinkEvent unconfirmed = LinkEvent::Word(LinkEventKind::WriteUnconfirmed, row, *word,
                                                model_.LastRead(row).value_or(*word));
        StampLike(unconfirmed, cause);
        // The word is cleared before forwarding, so each unconfirmed write is reported once.
        word.reset();
        Forward(unconfirmed);
    }
}

void LinkEvents::FollowWrites(const LinkEvent& event) {
    const bool validRow = event.row > 0 && event.row < kParamCount;
    switch (event.kind) {
        case LinkEventKind::FrameOut: {
            const std::optional<Frame> frame = Frame::FromBytes(event.bytes);
            // Any frame sent ends the one in flight; only a write frame for a valid row is
            // followed.
            writeOut_.reset();
            if (frame && frame->command() == qx57::kCmdWrite && validRow) {
                writeOut_ = Write{event.row, frame->word(), event.bytes};
            }
            break;
        }
        case LinkEventKind::ReplyIn:
            // Replies of any other kind leave the write in flight until the next frame goes out.
            if (event.reply != ReplyKind::Answer || !writeOut_) {
                break;
            }
            // The reply is decoded against the write frame's own bytes, as the cycle decodes it
            // against its last command.
            if (const ControllerAnswer answer = Decode(writeOut_->frame, event.bytes).answer;
                answer == ControllerAnswer::Written) {
                // A second acknowledged write to the same row before its reading replaces the
                // waiting word.
                awaitingReadBack_[writeOut_->row] = writeOut_->word;
            } else if (answer == ControllerAnswer::Refused) {
                LinkEvent refused =
                    LinkEvent::Word(LinkEventKind::WriteRefused, writeOut_->row, writeOut_->word);
                StampLike(refused, event);
                Forward(refused);
            }
            // Any other answer, an unknown one included, also ends the write in flight.
            writeOut_.reset();
            break;
        case LinkEventKind::ValueReceived:
            if (!validRow) {
                break;
            }
            // The first reading of the row after the acknowledgement confirms it, and the event
            // carries the word read.
            if (awaitingReadBack_[event.row]) {
                awaitingReadBack_[event.row].reset();
                // A write needs the row read before, so the reading carries the old word.
                LinkEvent confirmed = LinkEvent::Word(LinkEventKind::ChangeConfirmed, event.row,
                                                      event.word, event.oldWord);
                StampLike(confirmed, event);
                Forward(confirmed);
            }
            break;
        default:
            break;
    }
}
