/*
 * Keeps, for each live row, a deque of packed samples taken from value-received events: the raw
 * word, the run time, and a gap flag. Each deque is trimmed by count and to the last hour of run
 * time. Time-outs and port closes mark every series as gapped, so the next sample of each starts a
 * new line. Points and WriteCsv both find a window's start with First's binary search, which needs
 * the samples in rising time order. Words are converted through params_ only when read.
 */
#include "monitor/trend_series.h"

#include "monitor/csv_format.h"
#include "params/conversions.h"

#include <algorithm>
#include <iterator>

TrendSeries::TrendSeries(const ParamTable& params, std::size_t capacity)
    : params_(params), capacity_(capacity) {}

void TrendSeries::OnLinkEvent(const LinkEvent& event) {
    if (event.kind == LinkEventKind::TimeOut || event.kind == LinkEventKind::PortClosed) {
        gap_.fill(true);
        return;
    }
    if (event.kind != LinkEventKind::ValueReceived) {
        return;
    }
    const std::optional<std::size_t> series = LiveSlot(event.row);
    if (!series) {
        return;
    }
    std::deque<Sample>& samples = samples_[*series];
    // The ms field is an unsigned 47-bit field, so a negative run time is stored as 0.
    const auto ms = static_cast<quint64>(std::max<qint64>(event.runMs, 0));
    // The first sample of a series is never marked as after a gap, because there is no line before
    // it to break.
    samples.push_back({ms, gap_[*series] && !samples.empty(), event.word});
    gap_[*series] = false;
    // For example, at a run time of 4 000 000 ms, every sample before 400 000 ms is dropped.
    while (samples.size() > capacity_ ||
           static_cast<qint64>(samples.front().ms) < event.runMs - kLongestWindowMs) {
        samples.pop_front();
    }
    // This counts every value stored, including ones trimmed later, so a view compares this count
    // rather than Size, which stops growing once the deque is full.
    ++added_;
}

float TrendSeries::Value(int series, quint64 word) const {
    return DisplayValue(params_[kLiveRows[static_cast<std::size_t>(series)]],
                        static_cast<quint16>(word));
}

std::deque<TrendSeries::Sample>::const_iterator TrendSeries::First(int series,
                                                                   qint64 fromMs) const {
    const std::deque<Sample>& samples = samples_[series];
    // This finds the first sample at or after fromMs.
    return std::partition_point(samples.begin(), samples.end(), [fromMs](const Sample& s) {
        return static_cast<qint64>(s.ms) < fromMs;
    });
}

std::vector<TrendPoint> TrendSeries::Points(int series, qint64 fromMs, qint64 toMs,
                                            int buckets) const {
    std::vector<TrendPoint> points;
    const std::deque<Sample>& samples = samples_[series];
    // The span is at least 1, so the bucket arithmetic never divides by zero when toMs is not
    // after fromMs.
    const qint64 span = std::max<qint64>(toMs - fromMs, 1);
    // A gap narrower than a bucket would not show on the plot; leaving it out keeps a line
    // of a controller that keeps falling silent in few pieces.
    const qint64 bucketMs = std::max<qint64>(span / std::max(buckets, 1), 1);
    // A sample after a gap breaks the line only if it lies at least one bucket's width after the
    // sample before it.
    const auto breaks = [bucketMs](auto before, auto sample) {
        return sample->afterGap && static_cast<qint64>(sample->ms - before->ms) >= bucketMs;
    };
    auto it = First(series, fromMs);
    while (it != samples.end() && static_cast<qint64>(it->ms) <= toMs) {
        // For example, with fromMs 0, toMs 1000 and 100 buckets, a sample at 257 ms falls in
        // bucket 25.
        const qint64 bucket = (static_cast<qint64>(it->ms) - fromMs) * buckets / span;
        // The first point returned never carries a gap, because nothing is drawn before it.
        const bool afterGap = !points.empty() && breaks(std::prev(it), it);
        auto low = it;
        auto high = it;
        // This collects the run of samples in the same bucket that has no break, keeping its
        // lowest and highest values.
        for (++it; it != samples.end() && static_cast<qint64>(it->ms) <= toMs &&
                   !breaks(std::prev(it), it) &&
                   (static_cast<qint64>(it->ms) - fromMs) * buckets / span == bucket;
             ++it) {
            const float value = Value(series, it->word);
            low = value < Value(series, low->word) ? it : low;
            high = value > Value(series, high->word) ? it : high;
        }
        // The low and high points are pushed in order of time, and only the first carries the gap
        // flag. For example, values 5, 9 and 2 at 10, 12 and 14 ms give 9 at 12 ms and then 2 at
        // 14 ms. A bucket where one sample is both the low and the high gives a single point.
        const auto [first, second] =
            std::minmax(low, high, [](auto a, auto b) { return a->ms < b->ms; });
        points.push_back({static_cast<qint64>(first->ms), Value(series, first->word), afterGap});
        if (second != first) {
            points.push_back({static_cast<qint64>(second->ms), Value(series, second->word)});
        }
    }
    return points;
}

void TrendSeries::WriteCsv(QTextStream& out, qint64 fromMs, qint64 toMs,
                           const QLocale& locale) const {
    const CsvFormat csv(locale);
    const QChar sep = csv.Separator();
    // The header row and every data row have three fields.
    out << "ms" << sep << Caption(0) << sep << Caption(1) << "\r\n";
    auto a = First(0, fromMs);
    auto b = First(1, fromMs);
    const auto endA = samples_[0].end();
    const auto endB = samples_[1].end();
    const auto inWindow = [toMs](auto it, auto end) {
        return it != end && static_cast<qint64>(it->ms) <= toMs;
    };
    // The loop merges the two series by time, taking series 0 first on equal times. Each row fills
    // only the column of its own series, and the other field is left empty.
    while (inWindow(a, endA) || inWindow(b, endB)) {
        const bool takeA = inWindow(a, endA) && (!inWindow(b, endB) || a->ms <= b->ms);
        if (takeA) {
            out << static_cast<qint64>(a->ms) << sep << csv.Number(Value(0, a->word)) << sep
                << "\r\n";
            ++a;
        } else {
            out << static_cast<qint64>(b->ms) << sep << sep << csv.Number(Value(1, b->word))
                << "\r\n";
            ++b;
        }
    }
}

QString TrendSeries::Caption(int series) const {
    const ParamDef& row = params_[kLiveRows[static_cast<std::size_t>(series)]];
    // The unit is trimmed so that surrounding spaces do not end up inside the parentheses.
    return QStringLiteral("%1 (%2)").arg(row.Name, row.Unit.trimmed());
}
