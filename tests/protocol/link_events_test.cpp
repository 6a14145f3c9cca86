/*
 * Tests the link events that the communication cycle reports through LinkEvents to its observers.
 * A recorder collects the events, and the checks compare them with the bytes a counting port saw,
 * with faults injected into the simulator, and with replies fed by hand to a scripted cycle.
 * LinkEvents also follows writes the controller took. It reports a change as confirmed once its
 * value is read back, or as unconfirmed when the link is lost first.
 */
#include "protocol/link_events.h"
#include "params/changes.h"
#include "protocol/frame.h"
#include "protocol/protocol_constants.h"
#include "support/counting_port.h"
#include "support/scoped_locale.h"
#include "support/scripted_cycle.h"
#include "support/sim_fixture.h"

#include <gtest/gtest.h>

namespace {

// Keeps every event in arrival order. Of picks out one kind, and Bytes joins the bytes of the
// chosen kinds in that order so they can be compared with what the port saw.
struct EventRecorder final : LinkObserver {
    void OnLinkEvent(const LinkEvent& event) override { events.push_back(event); }
    std::vector<LinkEvent> Of(LinkEventKind kind) const {
        std::vector<LinkEvent> found;
        std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                     [kind](const LinkEvent& e) { return e.kind == kind; });
        return found;
    }
    QByteArray Bytes(std::initializer_list<LinkEventKind> kinds) const {
        QByteArray bytes;
        for (const LinkEvent& e : events) {
            if (std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end()) {
                bytes += e.bytes;
            }
        }
        return bytes;
    }
    std::vector<LinkEvent> events;
};

}  // namespace

// The cycle against the simulator, watched through the events as the link monitor sees them
// and through a port that keeps every byte each way.
class LinkEventsOfCycle : public ::testing::Test {
protected:
    // The recorder is added before the cycle can report anything. PortOpened is reported before
    // Start, so it is the first event and every frame follows it.
    LinkEventsOfCycle() {
        events_.Add(recorder_);
        cycle_.SetObserver(&events_);
        port_.OnReceive([this] { cycle_.OnReceive(); });
        bench_.timer.OnTimeOut([this] { cycle_.OnTimeOut(); });
        events_.OnLinkEvent(LinkEvent::Of(LinkEventKind::PortOpened));
        cycle_.Start();
    }
    bool RunUntilAllRead() {
        return bench_.loop.RunUntil([this] { return bench_.AllRead(); }, 10'000);
    }

    ScopedLocale locale_{ScopedLocale::English()};
    SimBench bench_;
    CountingPort port_{bench_.link};
    CommunicationCycle cycle_{bench_.controller, port_, bench_.timer, bench_.view};
    // This clock runs 5000 ahead of the bench clock, yet the first event is expected at 0, so the
    // times checked are relative ones.
    LinkEvents events_{bench_.controller, [this] { return bench_.clock.Now() + 5000; }};
    EventRecorder recorder_;
};

TEST_F(LinkEventsOfCycle, EveryByteOnTheLineIsReportedOnceWhateverGoesWrong) {
    FaultSettings& faults = bench_.model.Faults();
    faults.corruptRate = 0.05;
    faults.dropRate = 0.05;
    faults.splitRate = 0.1;
    faults.silenceRate = 0.01;
    faults.silenceMs = 1500;
    faults.splitVersion = true;
    // The condition is never true, so the loop runs its whole span with all the faults active.
    bench_.loop.RunUntil([] { return false; }, 30'000);

    // Frames and recovery bytes together must equal everything sent, and replies everything
    // received, byte for byte. A byte that is missed or reported twice breaks the match.
    EXPECT_EQ(recorder_.Bytes({LinkEventKind::FrameOut, LinkEventKind::RecoveryByte}), port_.sent);
    EXPECT_EQ(recorder_.Bytes({LinkEventKind::ReplyIn}), port_.received);

    for (const ReplyKind kind :
         {ReplyKind::Answer, ReplyKind::VersionPiece, ReplyKind::BadCheckByte}) {
        EXPECT_TRUE(std::any_of(recorder_.events.begin(), recorder_.events.end(),
                                [kind](const LinkEvent& e) {
                                    return e.kind == LinkEventKind::ReplyIn && e.reply == kind;
                                }))
            << static_cast<int>(kind);
    }
    EXPECT_FALSE(recorder_.Of(LinkEventKind::TimeOut).empty());
    // A time-out is followed by recovery bytes at later ticks, so there are more of those than
    // time-outs.
    EXPECT_GT(recorder_.Of(LinkEventKind::RecoveryByte).size(),
              recorder_.Of(LinkEventKind::TimeOut).size());
    // With a < b as the comparator, is_sorted allows equal times but no event earlier than the one
    // before it.
    EXPECT_TRUE(std::is_sorted(recorder_.events.begin(), recorder_.events.end(),
                               [](const LinkEvent& a, const LinkEvent& b) { return a.ms < b.ms; }));
    EXPECT_EQ(recorder_.events.front().ms, 0);
}

TEST_F(LinkEventsOfCycle, RefusalsAndTheConfirmedChangeAreTold) {
    ASSERT_TRUE(RunUntilAllRead());
    bench_.model.Faults().refuseWrites = true;
    bench_.controller.MarkChange(11, "2", ChangeSource::Typed);
    // Waiting for a second refusal shows that the write is sent again after it is refused.
    // Accepting writes afterwards then lets it through.
    ASSERT_TRUE(bench_.loop.RunUntil(
        [&] { return recorder_.Of(LinkEventKind::WriteRefused).size() == 2; }, 2000));
    const std::size_t confirmedBefore = recorder_.Of(LinkEventKind::ChangeConfirmed).size();

    bench_.model.Faults().refuseWrites = false;
    ASSERT_TRUE(RunUntilAllRead());
    // Each refusal carries row 11 and the word that was to be written, 146. The one new
    // confirmation goes from 219 to 146.
    for (const LinkEvent& refused : recorder_.Of(LinkEventKind::WriteRefused)) {
        EXPECT_EQ(refused.row, 11);
        EXPECT_EQ(refused.word, 146);
    }
    const std::vector<LinkEvent> confirmed = recorder_.Of(LinkEventKind::ChangeConfirmed);
    ASSERT_EQ(confirmed.size(), confirmedBefore + 1);
    EXPECT_EQ(confirmed.back().row, 11);
    EXPECT_EQ(confirmed.back().oldWord, 219);
    EXPECT_EQ(confirmed.back().word, 146);
    // Told right after the read-back it follows from.
    const auto at = std::find_if(
        recorder_.events.begin(), recorder_.events.end(),
        [](const LinkEvent& e) { return e.kind == LinkEventKind::ChangeConfirmed && e.row == 11; });
    EXPECT_EQ(std::prev(at)->kind, LinkEventKind::ValueReceived);
    EXPECT_EQ(std::prev(at)->row, 11);
}

// Replies the simulator would never send, judged and reported one by one.
TEST(LinkEventsByHand, EachReadIsReportedWithWhatTheCycleMadeOfIt) {
    ScriptedCycle rig;
    EventRecorder recorder;
    LinkEvents events(rig.controller, [&rig] { return rig.clock.Now(); });
    events.Add(recorder);
    rig.cycle.SetObserver(&events);

    const struct {
        QByteArray sent;
        QByteArray reply;
        ReplyKind kind;
    } cases[] = {
        {"d..d", QByteArray("d\x01"), ReplyKind::TooShort},
        {"d..d", QByteArray("d\x00\x05\x00", 4), ReplyKind::BadCheckByte},
        {"d..d", QByteArray("M\x00\x07J", 4), ReplyKind::Unexpected},
        {"d..d", QByteArray("d\x00\x05", 3) + char('d' ^ 5), ReplyKind::Answer},
    };
    for (const auto& c : cases) {
        // Row 4 is set before each frame, so every ReplyIn must name it. The events are cleared
        // after sending, so the first one left belongs to the reply.
        rig.state.CurrentIndex = 4;
        rig.cycle.SendFrame(c.sent);
        recorder.events.clear();
        rig.port.Feed(c.reply);
        ASSERT_GE(recorder.events.size(), 1U);
        EXPECT_EQ(recorder.events[0].kind, LinkEventKind::ReplyIn);
        EXPECT_EQ(recorder.events[0].bytes, c.reply);
        EXPECT_EQ(recorder.events[0].reply, c.kind) << c.reply.toHex().constData();
        EXPECT_EQ(recorder.events[0].row, 4);
    }
    // After the loop the recorder holds only the last case's events: the good answer, followed by
    // its value, word 5.
    EXPECT_EQ(recorder.events[1].kind, LinkEventKind::ValueReceived);
    EXPECT_EQ(recorder.events[1].word, 5);

    // One time-out, then a recovery byte at every tick.
    recorder.events.clear();
    // The first tick gives the time-out and its recovery byte; the second gives only a recovery
    // byte.
    rig.timer.Fire();
    rig.timer.Fire();
    const std::vector<LinkEventKind> expected{LinkEventKind::TimeOut, LinkEventKind::RecoveryByte,
                                              LinkEventKind::RecoveryByte};
    std::vector<LinkEventKind> kinds;
    for (const LinkEvent& e : recorder.events) {
        kinds.push_back(e.kind);
    }
    EXPECT_EQ(kinds, expected);
}

// A write the controller took is told as unconfirmed when the link is lost before its
// read-back, ahead of the event that lost it; one read back is confirmed and no more.
TEST(LinkEventsByHand, AWriteTakenAndNeverReadBackIsToldWhenTheLinkIsLost) {
    for (const LinkEventKind lost : {LinkEventKind::PortClosed, LinkEventKind::TimeOut}) {
        for (const bool readBack : {false, true}) {
            EventRecorder recorder;
            ControllerModel model;
            LinkEvents events(model, [] { return qint64{0}; });
            events.Add(recorder);
            events.OnLinkEvent(LinkEvent::Of(LinkEventKind::PortOpened));
            // As the cycle does: the model takes the reading, then the line reports it.
            model.ValueRead(11, 3);
            events.OnLinkEvent(LinkEvent::Word(LinkEventKind::ValueReceived, 11, 3));
            LinkEvent frame = LinkEvent::Of(LinkEventKind::FrameOut, 11);
            // A write of word 4 over row 11's read value 3, then the same bytes coming back, which
            // counts as the controller taking the write.
            frame.bytes = Frame::Make(qx57::kCmdWrite, 0, 4).toBytes();
            events.OnLinkEvent(frame);
            LinkEvent taken = LinkEvent::Of(LinkEventKind::ReplyIn, 11);
            taken.bytes = frame.bytes;
            events.OnLinkEvent(taken);
            if (readBack) {
                model.ValueRead(11, 4);
                // A read-back of 4, with old word 3, settles the write.
                events.OnLinkEvent(LinkEvent::Word(LinkEventKind::ValueReceived, 11, 4, 3));
            }
            recorder.events.clear();
            // PortClosed follows the loss in both passes, twice in the PortClosed pass, and the
            // write must still be told only once.
            events.OnLinkEvent(LinkEvent::Of(lost));
            events.OnLinkEvent(LinkEvent::Of(LinkEventKind::PortClosed));

            const std::vector<LinkEvent> unconfirmed = recorder.Of(LinkEventKind::WriteUnconfirmed);
            if (readBack) {
                EXPECT_TRUE(unconfirmed.empty());
                continue;
            }
            ASSERT_EQ(unconfirmed.size(), 1U) << static_cast<int>(lost);
            EXPECT_EQ(recorder.events.front().kind, LinkEventKind::WriteUnconfirmed);
            EXPECT_EQ(unconfirmed[0].row, 11);
            EXPECT_EQ(unconfirmed[0].word, 4);
            EXPECT_EQ(unconfirmed[0].oldWord, 3);
        }
    }
}
