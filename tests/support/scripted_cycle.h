#pragma once

#include "protocol/communication_cycle.h"
#include "sim/virtual_time.h"
#include "support/fake_view.h"
#include "support/script_port.h"

// The cycle on a port driven by hand and a virtual clock: whoever uses it feeds the replies and
// fires the timer itself, byte by byte and tick by tick.
struct ScriptedCycle {
    ScriptedCycle() {
        port.open = true;
        port.OnReceive([this] { cycle.OnReceive(); });
        timer.OnTimeOut([this] { cycle.OnTimeOut(); });
    }
    ScriptedCycle(const ScriptedCycle&) = delete;
    ScriptedCycle& operator=(const ScriptedCycle&) = delete;

    ControllerModel controller;
    const ParamTable& params = controller.Rows();
    LinkState& state = controller.Link();
    FakeView view;
    VirtualClock clock;
    VirtualTimer timer{clock};
    ScriptPort port;
    CommunicationCycle cycle{controller, port, timer, view};
};
