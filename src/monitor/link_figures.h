#pragma once

#include "params/param_def.h"
#include "protocol/link_observer.h"

// How the line has done since the port was opened; "close port" starts them at zero again.
struct FigureValues {
    qint64 exchanges = 0;  // frames answered as asked
    double exchangesPerSecond = 0;
    qint64 timeOuts = 0;
    qint64 badReplies = 0;  // too short, bad check byte or not the reply asked for
    qint64 refusals = 0;
    qint64 recoveries = 0;  // times the controller answered again after falling silent
    qint64 bytesOut = 0;
    qint64 bytesIn = 0;
    double lineUse = 0;  // share of the time the line carried bytes, 0..1
    qint64 unconfirmed = 0;
    qint64 connectedMs = 0;  // time since the port was opened; zero while none is open
};

class LinkFigures final : public LinkObserver {
public:
    void OnLinkEvent(const LinkEvent& event) override;

    // The figures at nowMs since the port was opened, with the changes that wait for the
    // controller's confirmation in params.
    FigureValues At(qint64 nowMs, const ParamTable& params) const;

private:
    FigureValues counts_;
    bool open_ = false;
    bool recovering_ = false;
};
