#pragma once

#include "monitor/link_monitor.h"
#include "ui/monitor_file_prompt.h"

#include <QWidget>

class FiguresView;
class LinkEvents;
class QTabWidget;
class QTimer;
class TrafficView;
class TrendView;

// The link monitor: traffic, figures and trend of the line to the controller, in a window of
// its own beside the main window. It only shows what the monitor's models hold; it redraws
// on a timer at a screen's pace, not per frame, and only while it is shown.
class LinkMonitorWindow final : public QWidget {
    Q_OBJECT
public:
    // Twice a second: a technician reads the figures no faster, a trend of a minute moves by
    // less than a pixel in between, and a traffic view that scrolls by 200 lines a turn is read
    // no better at a faster pace; each turn costs the drawing of a screenful of lines.
    static constexpr int kRefreshMs = 500;

    LinkMonitorWindow(LinkMonitor& monitor, const ParamTable& params, const LinkEvents& events,
                      QWidget* parent = nullptr);
    ~LinkMonitorWindow() override;

    void SetFilePrompt(MonitorFilePrompt prompt) { prompt_ = std::move(prompt); }
    // Brings every part up to date now.
    void Refresh();
    // Whether a size and place were kept from before.
    bool Placed() const { return placed_; }

    QTabWidget* Parts() const { return tabs_; }
    TrafficView* Traffic() const { return traffic_; }
    FiguresView* Figures() const { return figures_; }
    TrendView* Trend() const { return trend_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    LinkMonitor& monitor_;
    const ParamTable& params_;
    const LinkEvents& events_;
    MonitorFilePrompt prompt_;
    QTabWidget* tabs_ = nullptr;
    TrafficView* traffic_ = nullptr;
    FiguresView* figures_ = nullptr;
    TrendView* trend_ = nullptr;
    QTimer* timer_ = nullptr;
    bool placed_ = false;
};
