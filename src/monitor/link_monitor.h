#pragma once

#include "monitor/link_figures.h"
#include "monitor/traffic_log.h"
#include "monitor/trend_series.h"
#include "protocol/link_observer.h"

// What the link monitor shows. The figures are counted from the program's start, so they are
// right whenever the monitor is first opened; the traffic log and the trend hold up to 100 000
// lines and an hour of values, so they are kept only once someone has looked at them.
class LinkMonitor final : public LinkObserver {
public:
    explicit LinkMonitor(const ParamTable& params) : trend(params) {}

    void OnLinkEvent(const LinkEvent& event) override {
        figures.OnLinkEvent(event);
        if (recording_) {
            traffic.OnLinkEvent(event);
            trend.OnLinkEvent(event);
        }
    }
    void StartRecording() { recording_ = true; }

    LinkFigures figures;
    TrafficLog traffic;
    TrendSeries trend;

private:
    bool recording_ = false;
};
