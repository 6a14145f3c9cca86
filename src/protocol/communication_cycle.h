#pragma once

#include "model/controller_model.h"
#include "params/param_def.h"
#include "protocol/frame.h"
#include "protocol/link_observer.h"
#include "protocol/reply_check.h"

#include <QByteArray>

#include <chrono>
#include <optional>

class CycleTimer;
class CycleView;
class SerialPort;

// The conversation with the controller.
//
//   open port ──"AAAA"──> greeting answered ──"V..V"──> version reply
//        whole: ──> address frame of CurrentIndex (17 after an open)
//        split: collect the rest ──"L..L"──> acknowledged ──> address frame of row 1
//   address echoed ──> "d..d"            (row not read, or nothing to write)
//                  └─> "P..P" ──grant──> "W" word   (row changed and read since)
//   "d" word ──> field shows it (black), next row that needs work
//   "W" ──> written, read back later;  215 ──> refused, written again next visit
//   every row read, nothing to write: rows 2 and 26 in turn, without end
//
// Every frame starts a 1000 ms reply time-out. When it runs out, a single "A" goes out every
// 100 ms (four of them make a greeting for a controller that lost the frame boundary), the
// fields are cleared once, and the answered greeting starts the conversation over.
class CommunicationCycle {
public:
    static constexpr std::chrono::milliseconds kReplyTimeout{1000};
    static constexpr std::chrono::milliseconds kRecoveryTick{100};
    static constexpr int kFirstRowAfterOpen = 17;

    CommunicationCycle(ControllerModel& model, SerialPort& port, CycleTimer& timer,
                       CycleView& view);

    // Starts the conversation on a port just opened.
    void Start();
    // Who is told what happens on the line; nobody when null.
    void SetObserver(LinkObserver* observer) { observer_ = observer; }

    void SendFrame(const QByteArray& frame);
    void SendAddress(int index);
    void AdvanceIndex();

    // The receive notification of the port and the time-out of the timer.
    void OnReceive();
    void OnTimeOut();

    Frame OptionsSenden() const;
    Frame InvertsSenden() const;

private:
    // A valid reply came: the controller answers.
    void ShowAnswering();
    void HandleReply(const DecodedReply& reply, const QByteArray& r);
    void HandleValue(quint16 word);
    void HandleAddressEcho();
    void HandleWriteGrant();
    void HandleVersion(const QByteArray& r);
    void FinishVersion(const QByteArray& rest);
    void AppendToVersion(const QByteArray& bytes);
    void ReceiveBitmap(Bitmap bitmap, quint16 deviceWord);
    // The frame for a row's change; nothing when no value that passed the check waits, in
    // which case the change is dropped and the row read again.
    std::optional<Frame> WriteFrameFor(int index) const;
    // At the controller's acknowledgement: whether the row changed since its frame was sent.
    bool ChangedSinceWrite(int index) const;
    void Report(const LinkEvent& event) const;

    ControllerModel& model_;
    const ParamTable& params_;
    LinkState& state_;
    SerialPort& port_;
    CycleTimer& timer_;
    CycleView& view_;
    LinkObserver* observer_ = nullptr;
};
