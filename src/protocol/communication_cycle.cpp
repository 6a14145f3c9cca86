#include "protocol/communication_cycle.h"

#include "params/changes.h"
#include "params/conversions.h"
#include "protocol/cycle_timer.h"
#include "protocol/cycle_view.h"
#include "protocol/frames.h"
#include "protocol/protocol_constants.h"
#include "protocol/reply_check.h"
#include "protocol/serial_port.h"

namespace {

QString ByteValues(const QByteArray& bytes) {
    QString text;
    for (const char byte : bytes) {
        text += QString::number(static_cast<quint8>(byte)) + QLatin1Char(' ');
    }
    return text;
}

}  // namespace

CommunicationCycle::CommunicationCycle(ControllerModel& model, SerialPort& port, CycleTimer& timer,
                                       CycleView& view)
    : model_(model),
      params_(model.Rows()),
      state_(model.Link()),
      port_(port),
      timer_(timer),
      view_(view) {}

void CommunicationCycle::Start() {
    state_.CurrentIndex = kFirstRowAfterOpen;
    state_.StartOver = false;
    SendFrame(qx57::kGreeting.toBytes());
}

void CommunicationCycle::SendFrame(const QByteArray& frame) {
    state_.LastCommand = frame;
    port_.WriteText(frame);
    Report(LinkEvent::Traffic(LinkEventKind::FrameOut, frame, state_.CurrentIndex));
    state_.CollectingVersion = false;
    timer_.SetInterval(kReplyTimeout);
    timer_.Start();
    if (view_.DiagnosticShown(Diagnostic::Out)) {
        view_.ShowDiagnostic(Diagnostic::Out, QString::fromLatin1(frame));
    }
}

void CommunicationCycle::SendAddress(int index) {
    SendFrame(AddressFrame(params_[index]).toBytes());
}

void CommunicationCycle::AdvanceIndex() {
    // Rows 2 and 26 always stop the walk, so it ends within 27 steps; row 0 is never visited.
    do {
        state_.CurrentIndex = state_.CurrentIndex >= kLastRow ? 1 : state_.CurrentIndex + 1;
    } while (!IsLiveRow(state_.CurrentIndex) && params_[state_.CurrentIndex].ReadDone &&
             params_[state_.CurrentIndex].WriteDone);
}

void CommunicationCycle::OnReceive() {
    // A reply is one step: the listeners hear of it once everything it brings is taken.
    const ControllerModel::Step step(model_);
    const QByteArray r = port_.ReadAll();
    if (view_.DiagnosticShown(Diagnostic::In)) {
        view_.ShowDiagnostic(Diagnostic::In, ByteValues(r));
    }

    if (state_.CollectingVersion) {
        ShowAnswering();
        Report(LinkEvent::Traffic(LinkEventKind::ReplyIn, r, state_.CurrentIndex,
                                  ReplyKind::VersionPiece));
        state_.BytesExpected -= static_cast<int>(r.size());
        AppendToVersion(r);
        if (state_.BytesExpected < 4) {
            FinishVersion(port_.ReadAll());
            state_.CollectingVersion = false;
            if (view_.DiagnosticShown(Diagnostic::General)) {
                view_.ShowDiagnostic(Diagnostic::General, model_.Version());
            }
            SendFrame(qx57::kLRequest.toBytes());
        }
        timer_.Start();
        return;
    }
    const DecodedReply reply = Decode(state_.LastCommand, r);
    Report(LinkEvent::Traffic(LinkEventKind::ReplyIn, r, state_.CurrentIndex, reply.kind));
    if (reply.kind != ReplyKind::Answer) {
        // Too short, a bad check byte or not the reply asked for: no sign of the controller.
        // The time-out runs on from the request, so a line full of noise recovers as a silent
        // one does.
        return;
    }
    ShowAnswering();
    model_.SetAnswering(true);
    if (state_.StartOver) {
        // The first answer after a silence, whatever it answers, may be a late reply to a
        // request from before the reset: the conversation starts over as after the greeting,
        // and nothing of that reply is taken.
        state_.StartOver = false;
        SendFrame(qx57::kVersionRequest.toBytes());
        return;
    }
    HandleReply(reply, r);
}

void CommunicationCycle::ShowAnswering() {
    timer_.Stop();
    // The view shows a controller that answers from the reply with which it started to; the
    // replies after that find it shown, and only a silence or a closed port changes it.
    if (model_.Answering()) {
        return;
    }
    view_.SetStatus(kStatusConnected);
    view_.ShowProgress(false);
    view_.SetDeviceCaptionsVisible(true);
    view_.SetDeviceBoxesVisible(true);
}

void CommunicationCycle::HandleReply(const DecodedReply& reply, const QByteArray& r) {
    switch (reply.answer) {
        case ControllerAnswer::Greeting:
            SendFrame(qx57::kVersionRequest.toBytes());
            break;
        case ControllerAnswer::AddressAccepted:
            HandleAddressEcho();
            break;
        case ControllerAnswer::Value:
            HandleValue(reply.word);
            break;
        case ControllerAnswer::WriteGrant:
            HandleWriteGrant();
            break;
        case ControllerAnswer::Written:
            model_.WriteAcknowledged(state_.CurrentIndex, ChangedSinceWrite(state_.CurrentIndex));
            AdvanceIndex();
            SendAddress(state_.CurrentIndex);
            break;
        case ControllerAnswer::Version:
            HandleVersion(r);
            break;
        case ControllerAnswer::LAcknowledged:
            state_.CurrentIndex = 1;
            SendAddress(1);
            break;
        case ControllerAnswer::Refused:
            model_.WriteRefused(state_.CurrentIndex, ChangedSinceWrite(state_.CurrentIndex));
            AdvanceIndex();
            SendAddress(state_.CurrentIndex);
            break;
        case ControllerAnswer::UnknownWriteAnswer:
        case ControllerAnswer::None:
            // An answer to a write frame that means nothing here: let the time-out recover
            // instead of waiting for ever. Whatever its first byte, it is no reading, no echo
            // and no grant.
            timer_.Start();
            break;
    }
}

void CommunicationCycle::HandleValue(quint16 word) {
    const int i = state_.CurrentIndex;
    const ParamDef& row = params_[i];
    const std::optional<quint16> lastRead = model_.LastRead(i);
    const quint16 before = lastRead.value_or(word);
    model_.ValueRead(i, word);
    Report(LinkEvent::Word(LinkEventKind::ValueReceived, i, word, before));
    if (i == kRowSerialNumber) {
        // Known by its serial number: a controller other than the one the changes were made
        // for gets none of them.
        if (!lastRead) {
            for (const int other : model_.ChangesForOthers()) {
                Report(LinkEvent::Of(LinkEventKind::ChangeDropped, other));
            }
        }
        model_.SerialNumberRead(!lastRead);
    }
    if (const std::optional<Bitmap> bitmap = BitmapOfRow(i)) {
        ReceiveBitmap(*bitmap, word);
    } else if (model_.TakeUpLoadedValue(i)) {
        model_.Show(i, row.PendingText, FieldColour::Red);
    } else if (!row.WriteDone && row.Source != ChangeSource::None) {
        // A change that waits stays shown, also after a silence cleared the fields.
        model_.Show(i, row.PendingText, FieldColour::Red);
    } else {
        if (row.WriteDone) {
            model_.ConfirmChange(i);
        }
        model_.Show(i, WordDisplayText(row, word), FieldColour::Black);
    }
    AdvanceIndex();
    SendAddress(state_.CurrentIndex);
}

void CommunicationCycle::ReceiveBitmap(Bitmap bitmap, quint16 deviceWord) {
    const ParamDef& row = params_[RowOf(bitmap)];
    // The bits without a box always come from the controller; a loaded file or the user's
    // clicks that wait to be written set the boxes.
    const BitmapWord received = SplitBitmapWord(deviceWord);
    StateOf(state_, bitmap).highBits = received.highBits;
    StateOf(state_, bitmap).received = received.boxes;
    model_.TakeUpLoadedValue(RowOf(bitmap));
    if (!row.WriteDone && row.Source != ChangeSource::None) {
        model_.SetBoxes(bitmap, BoxesOfText(row.PendingText));
    } else {
        if (row.WriteDone) {
            model_.ConfirmChange(RowOf(bitmap));
        }
        model_.SetBoxes(bitmap, received.boxes);
    }
    // Boxes set to what the controller holds change nothing there: no write follows. A box
    // that the feature set clears next does change the word, and is written.
    if (HoldsAlready(row, model_.BoxWord(bitmap))) {
        model_.NothingWaits(RowOf(bitmap));
    }
    model_.ApplyFeatureSet();
}

void CommunicationCycle::HandleAddressEcho() {
    const int i = state_.CurrentIndex;
    const ParamDef& row = params_[i];
    // Nothing is written before the controller is known by its serial number: the changes
    // that wait may have been made for another one.
    if (!row.WriteDone && row.ReadDone && model_.Identity()) {
        const std::optional<Frame> frame = WriteFrameFor(i);
        if (!frame) {
            model_.DropChange(i);
            SendFrame(qx57::kReadRequest.toBytes());
            return;
        }
        if (HoldsAlready(row, frame->word())) {
            // The controller holds that word already: nothing to write, the reading confirms.
            model_.NothingWaits(i);
            SendFrame(qx57::kReadRequest.toBytes());
            return;
        }
        SendFrame(qx57::kWriteRequest.toBytes());
    } else {
        SendFrame(qx57::kReadRequest.toBytes());
    }
}

void CommunicationCycle::HandleWriteGrant() {
    const int i = state_.CurrentIndex;
    const std::optional<Frame> frame = WriteFrameFor(i);
    if (!frame || HoldsAlready(params_[i], frame->word())) {
        // Nothing that passed the check, or nothing new, waits any more: read the row again.
        model_.DropChange(i);
        SendAddress(i);
        return;
    }
    state_.WrittenChange = params_[i].ChangeCount;
    model_.WriteSent(i);
    const std::optional<Bitmap> bitmap = BitmapOfRow(i);
    if (bitmap) {
        StateOf(state_, *bitmap).written = model_.Boxes(*bitmap);
    }
    SendFrame(frame->toBytes());
    if (!bitmap) {
        model_.SetColour(i, FieldColour::Red);
    }
}

bool CommunicationCycle::ChangedSinceWrite(int index) const {
    if (params_[index].ChangeCount != state_.WrittenChange) {
        return true;
    }
    // The program sets boxes too: a received word, a box the feature set clears.
    const std::optional<Bitmap> bitmap = BitmapOfRow(index);
    return bitmap && model_.Boxes(*bitmap) != StateOf(state_, *bitmap).written;
}

std::optional<Frame> CommunicationCycle::WriteFrameFor(int index) const {
    if (const std::optional<Bitmap> bitmap = BitmapOfRow(index)) {
        return *bitmap == Bitmap::Options ? OptionsSenden() : InvertsSenden();
    }
    // Only a value that passed the range check goes out, never what a box shows meanwhile.
    const std::optional<quint16> word =
        CheckedDeviceWord(params_[index], params_[index].PendingText);
    if (!word) {
        return std::nullopt;
    }
    return WriteFrame(*word);
}

void CommunicationCycle::HandleVersion(const QByteArray& r) {
    state_.BytesExpected = AnnouncedVersionLength(r);
    const QByteArray t = r.mid(qx57::kVersionHeadSize);
    if (t.size() < state_.BytesExpected) {
        model_.SetText(kRowVersion, QString::fromLatin1(t));
        state_.CollectingVersion = true;
        timer_.Start();
        return;
    }
    model_.SetText(kRowVersion, FormatVersion(QString::fromLatin1(t)));
    SendAddress(state_.CurrentIndex);
}

void CommunicationCycle::AppendToVersion(const QByteArray& bytes) {
    model_.SetText(kRowVersion, model_.Version() + QString::fromLatin1(bytes));
}

void CommunicationCycle::FinishVersion(const QByteArray& rest) {
    Report(LinkEvent::Traffic(LinkEventKind::ReplyIn, rest, state_.CurrentIndex,
                              ReplyKind::VersionPiece));
    AppendToVersion(rest);
    model_.SetText(kRowVersion, FormatVersion(model_.Version()));
}

void CommunicationCycle::OnTimeOut() {
    const ControllerModel::Step step(model_);
    if (timer_.Interval() == kReplyTimeout) {
        Report(LinkEvent::Of(LinkEventKind::TimeOut, state_.CurrentIndex));
    }
    if (state_.CollectingVersion) {
        // The rest of a split version did not come: show what there is and go on.
        FinishVersion(port_.ReadAll());
        SendAddress(state_.CurrentIndex);
        return;
    }
    if (port_.IsOpen()) {
        Report(LinkEvent::Traffic(LinkEventKind::ReplyIn, port_.ReadAll(), state_.CurrentIndex,
                                  ReplyKind::Discarded));
        port_.WriteText(QByteArrayLiteral("A"));
        Report(LinkEvent::Traffic(LinkEventKind::RecoveryByte, QByteArrayLiteral("A"),
                                  state_.CurrentIndex));
        timer_.SetInterval(kRecoveryTick);
    }
    view_.SetDeviceCaptionsVisible(false);
    view_.SetStatus(kStatusNoDevice);
    view_.ShowProgress(true);
    view_.StepProgress();
    if (model_.Answering()) {
        state_.StartOver = true;
        // Changes the controller has not confirmed stay in the table and are written once it
        // answers again.
        model_.SetAnswering(false);
        view_.ResetFields();
        model_.ForgetReadings();
    }
}

Frame CommunicationCycle::OptionsSenden() const {
    return WriteFrame(model_.BoxWord(Bitmap::Options));
}

Frame CommunicationCycle::InvertsSenden() const {
    return WriteFrame(model_.BoxWord(Bitmap::Inverts));
}

void CommunicationCycle::Report(const LinkEvent& event) const {
    if (observer_ != nullptr) {
        observer_->OnLinkEvent(event);
    }
}
