#pragma once

#include "ui/monitor_file_prompt.h"

#include <QWidget>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QChart;
class QChartView;
class QComboBox;
class QLineSeries;
class QPushButton;
class QValueAxis;
class TrendSeries;

// The trend part of the link monitor: set distance and set voltage against the seconds since the
// start, each with its own axis, over the last 1, 10 or 60 minutes, with pause and saving as CSV
// or PNG.
class TrendView final : public QWidget {
public:
    TrendView(const TrendSeries& trend, const MonitorFilePrompt& prompt, QWidget* parent = nullptr);

    // Redraws for the time nowMs since the port was opened, unless paused or the plot would
    // not move by a pixel.
    void Refresh(qint64 nowMs);

    qint64 WindowMs() const;
    // The pieces of the line of series 0 (set distance) or 1 (set voltage), split where no
    // value came; pieces not needed now are empty.
    std::vector<QLineSeries*> Lines(int series) const;
    QComboBox* Window() const { return window_; }
    QPushButton* Pause() const { return pause_; }
    QPushButton* SaveCsv() const { return saveCsv_; }
    QPushButton* SavePng() const { return savePng_; }

private:
    void Draw(qint64 nowMs);
    // The piece of a series' line, made when first needed.
    QLineSeries* Line(int series, std::size_t segment);
    void Save(bool csv);

    const TrendSeries& trend_;
    const MonitorFilePrompt& prompt_;
    QChart* chart_ = nullptr;
    QChartView* chartView_ = nullptr;
    QValueAxis* time_ = nullptr;
    std::array<std::vector<QLineSeries*>, 2> lines_{};
    std::array<QValueAxis*, 2> axes_{};
    // The lowest and highest value each axis was last fitted to. A new range lays the chart
    // out again, which costs more than drawing it; at most redraws the values stay within it.
    std::array<std::optional<std::pair<float, float>>, 2> fitted_{};
    QComboBox* window_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* saveCsv_ = nullptr;
    QPushButton* savePng_ = nullptr;
    qint64 drawnAt_ = 0;
    qint64 drawnWindow_ = 0;
    qint64 lastNow_ = 0;
};
