#pragma once

#include "params/param_def.h"
#include "protocol/link_observer.h"

#include <QLocale>
#include <QTextStream>

#include <array>
#include <chrono>
#include <deque>
#include <vector>

struct TrendPoint {
    qint64 ms = 0;  // since the start
    float value = 0;
    bool afterGap = false;  // no value came between the point before and this one

    friend bool operator==(const TrendPoint&, const TrendPoint&) = default;
};

// The live values, set distance (row 2) and set voltage (row 26), as the cycle receives them,
// for the longest window the trend offers, over every port opened since the start. Where the
// controller fell silent or the port was closed, the next value starts a new line: a plot
// leaves a gap there rather than drawing a value across a time nobody measured.
class TrendSeries final : public LinkObserver {
public:
    static constexpr qint64 kLongestWindowMs =
        std::chrono::milliseconds(std::chrono::hours(1)).count();
    // A value of one row takes an address frame and a read request with their replies, 16
    // bytes, and the rows take turns: at most one value every 16.7 ms, 60 a second.
    static constexpr std::size_t kCapacity = 60 * 60 * 60;

    explicit TrendSeries(const ParamTable& params, std::size_t capacity = kCapacity);

    void OnLinkEvent(const LinkEvent& event) override;

    std::size_t Size(int series) const { return samples_[series].size(); }
    // Values received since the start; a view redraws only when it grew.
    quint64 Added() const { return added_; }

    // The points of series 0 (set distance) or 1 (set voltage) in [fromMs, toMs], thinned to
    // the lowest and the highest of each of buckets equal spans, in order of time, so that a
    // plot as wide as buckets pixels shows every peak; a gap ends a span.
    std::vector<TrendPoint> Points(int series, qint64 fromMs, qint64 toMs, int buckets) const;

    // Every value in [fromMs, toMs], one line each: ms, set distance, set voltage, the one not
    // received at that time left empty; fields and numbers as the locale's spreadsheets read
    // them (see CsvFormat).
    void WriteCsv(QTextStream& out, qint64 fromMs, qint64 toMs, const QLocale& locale) const;

    QString Caption(int series) const;  // "set distance (mm)"

private:
    struct Sample {
        quint64 ms : 47;
        quint64 afterGap : 1;
        quint64 word : 16;
    };
    float Value(int series, quint64 word) const;
    std::deque<Sample>::const_iterator First(int series, qint64 fromMs) const;

    const ParamTable& params_;
    std::size_t capacity_;
    std::array<std::deque<Sample>, kLiveRows.size()> samples_;
    quint64 added_ = 0;
    // Per series: the controller fell silent or the port closed since its last value.
    std::array<bool, kLiveRows.size()> gap_{};
};
