#pragma once

#include "protocol/communication_cycle.h"
#include "protocol/frames.h"
#include "protocol/protocol_constants.h"
#include "sim/sim_link.h"
#include "sim/virtual_loop.h"
#include "support/fake_view.h"

#include <gtest/gtest.h>

// The cycle against the simulated controller on virtual time, with a recording view.
struct SimBench {
    // Paced like the real line, so virtual time moves as it would with hardware.
    explicit SimBench(LinkPacing pacing = {true, 1})
        : link(
              model, [this] { return clock.Now(); }, pacing) {
        link.Open();
        link.SetOption(PortOption::ReceiveThreshold, 4);
        link.OnReceive([this] { cycle.OnReceive(); });
        timer.OnTimeOut([this] { cycle.OnTimeOut(); });
    }

    // Runs until every row has been read once and the cycle only polls the live values.
    bool RunUntilAllRead(qint64 maxMs = 10'000) {
        return loop.RunUntil([this] { return AllRead(); }, maxMs);
    }
    bool AllRead() const { return EveryRowRead(params); }

    ControllerModel controller;
    const ParamTable& params = controller.Rows();
    LinkState& state = controller.Link();
    FakeView view;
    VirtualClock clock;
    VirtualTimer timer{clock};
    Qx57Model model;
    SimLink link;
    CommunicationCycle cycle{controller, link, timer, view};
    VirtualLoop loop{clock, link, timer};
};

// The row whose address a frame selects.
inline int RowOfAddressFrame(const ParamTable& params, const QByteArray& frame) {
    for (int i = 1; i < kParamCount; ++i) {
        if (AddressFrame(params[i]).toBytes() == frame) {
            return i;
        }
    }
    return -1;
}
