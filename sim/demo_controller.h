#pragma once

#include "sim/qx57_model.h"
#include "sim/sim_link.h"

#include <QElapsedTimer>

// The built-in demo controller: the simulated QX57 on an in-process line paced like the real
// 19200-baud one, so the program behaves as with hardware.
class DemoController {
public:
    static constexpr int kTurnaroundMs = 2;

    DemoController()
        : link_(
              model_, [this] { return clock_.elapsed(); }, LinkPacing{true, kTurnaroundMs}) {
        clock_.start();
        link_.StartLive();
    }

    SerialPort& Link() { return link_; }
    Qx57Model& Model() { return model_; }

private:
    QElapsedTimer clock_;
    Qx57Model model_;
    SimLink link_;
};
