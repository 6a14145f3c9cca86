/*
 * Plots two trend series against the seconds since start, each on its own coloured axis, over a
 * chosen window of minutes. Refresh records the time it is given. It calls Draw only when not
 * paused, when visible, and when the plot would move by at least a pixel. Draw sets the time range
 * and splits each series at its gaps into line pieces made by Line. It refits an axis only when
 * the low or high of its values changed. A pause freezes drawnAt_, and both the window choice and
 * CSV saving then use that moment.
 */
#include "ui/trend_view.h"

#include "monitor/trend_series.h"
#include "ui/language.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

constexpr std::array<int, 3> kWindowMinutes{1, 10, 60};
// Time ticks fall on round seconds since the start, at most eight across the plot.
constexpr std::array<int, 13> kTickSeconds{1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600};
constexpr double kMostTicks = 8;

// Takes the smallest tick that leaves at most eight ticks across the span. For 600 s, 60 s would
// give ten ticks, so 120 s is chosen. Spans over eight hours fall back to one hour.
double TickSeconds(double spanSeconds) {
    const auto* fits = std::find_if(kTickSeconds.begin(), kTickSeconds.end(),
                                    [&](int tick) { return spanSeconds / tick <= kMostTicks; });
    return fits != kTickSeconds.end() ? *fits : kTickSeconds.back();
}
constexpr int kDefaultWindow = 1;  // 10 minutes
// New values move a 10-minute plot by a pixel about every second; redrawing more than twice a
// second would show nothing more and cost the machine's time.
constexpr qint64 kMinRedrawMs = 500;
// One colour per series, shared by its line pieces and its axis.
const std::array<QColor, 2> kColours{QColor(0x1F, 0x5F, 0xBF), QColor(0xD0, 0x60, 0x00)};

}  // namespace

TrendView::TrendView(const TrendSeries& trend, const MonitorFilePrompt& prompt, QWidget* parent)
    : QWidget(parent), trend_(trend), prompt_(prompt) {
    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignBottom);
    // Axis labels in the user's own numbers: "4,0" under a German locale.
    chart_->setLocalizeNumbers(true);
    chart_->setLocale(QLocale());
    time_ = new QValueAxis(chart_);
    time_->setTitleText(QCoreApplication::translate("LinkMonitor", "s since start"));
    time_->setLabelFormat(QStringLiteral("%.0f"));
    time_->setTickType(QValueAxis::TicksDynamic);
    time_->setTickAnchor(0);
    chart_->addAxis(time_, Qt::AlignBottom);
    // Each series gets its first line piece now, so its legend entry exists before any value
    // comes.
    for (int s = 0; s < 2; ++s) {
        axes_[s] = new QValueAxis(chart_);
        axes_[s]->setTitleText(trend.Caption(s));
        axes_[s]->setTitleBrush(kColours[s]);
        axes_[s]->setLabelsColor(kColours[s]);
        chart_->addAxis(axes_[s], s == 0 ? Qt::AlignLeft : Qt::AlignRight);
        Line(s, 0);
    }
    chartView_ = new QChartView(chart_, this);
    chartView_->setRenderHint(QPainter::Antialiasing);

    window_ = new QComboBox(this);
    for (const int minutes : kWindowMinutes) {
        window_->addItem(
            minutes == 1
                ? QCoreApplication::translate("LinkMonitor", "last minute")
                : QCoreApplication::translate("LinkMonitor", "last %1 minutes").arg(minutes));
    }
    // The index is set before the signals are connected, so building the view draws nothing.
    window_->setCurrentIndex(kDefaultWindow);
    pause_ = new QPushButton(this);
    SetTranslatedText(pause_, "LinkMonitor",
                      QStringLiteral(QT_TRANSLATE_NOOP("LinkMonitor", "pause")));
    pause_->setCheckable(true);
    saveCsv_ = new QPushButton(this);
    SetTranslatedText(saveCsv_, "LinkMonitor",
                      QStringLiteral(QT_TRANSLATE_NOOP("LinkMonitor", "save as CSV...")));
    savePng_ = new QPushButton(this);
    SetTranslatedText(savePng_, "LinkMonitor",
                      QStringLiteral(QT_TRANSLATE_NOOP("LinkMonitor", "save as PNG...")));
    // Paused, the plot keeps its moment and only widens or narrows around it.
    connect(window_, &QComboBox::currentIndexChanged, this,
            [this] { Draw(pause_->isChecked() ? drawnAt_ : lastNow_); });
    // Pausing draws nothing; releasing the pause draws the latest time that Refresh was given.
    connect(pause_, &QPushButton::toggled, this, [this](bool paused) {
        if (!paused) {
            Draw(lastNow_);
        }
    });
    connect(saveCsv_, &QPushButton::clicked, this, [this] { Save(true); });
    connect(savePng_, &QPushButton::clicked, this, [this] { Save(false); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(window_);
    controls->addStretch();
    controls->addWidget(pause_);
    controls->addWidget(saveCsv_);
    controls->addWidget(savePng_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(chartView_);
}

qint64 TrendView::WindowMs() const {
    // Turns the chosen minutes into milliseconds; the default index 1 gives 600 000.
    return kWindowMinutes[static_cast<std::size_t>(window_->currentIndex())] * 60'000LL;
}

QLineSeries* TrendView::Line(int series, std::size_t segment) {
    std::vector<QLineSeries*>& lines = lines_[static_cast<std::size_t>(series)];
    // Pieces are made up to the one asked for and are never removed; Draw empties the ones it does
    // not need.
    while (lines.size() <= segment) {
        auto* line = new QLineSeries(chart_);
        line->setName(trend_.Caption(series));
        line->setPen(QPen(kColours[static_cast<std::size_t>(series)], 1.5));
        chart_->addSeries(line);
        line->attachAxis(time_);
        line->attachAxis(axes_[static_cast<std::size_t>(series)]);
        // One entry in the legend per value, however many gaps split its line.
        if (!lines.empty()) {
            chart_->legend()->markers(line).front()->setVisible(false);
        }
        lines.push_back(line);
    }
    return lines[segment];
}

std::vector<QLineSeries*> TrendView::Lines(int series) const {
    return lines_[static_cast<std::size_t>(series)];
}

void TrendView::Refresh(qint64 nowMs) {
    // lastNow_ is kept even while paused or hidden, so releasing the pause or choosing a new
    // window draws the latest moment.
    lastNow_ = nowMs;
    if (pause_->isChecked() || !isVisible()) {
        return;
    }
    // A plot moves by a pixel per (window / plot width); drawing more often shows nothing new.
    const auto plotWidth = static_cast<qint64>(std::max(1.0, chart_->plotArea().width()));
    // Example: a 10-minute window is 600 000 ms over an 800-pixel plot, so it moves a pixel every
    // 750 ms. A 1-minute window would move every 75 ms and is held to 500.
    const qint64 pixelMs = std::max(WindowMs() / plotWidth, kMinRedrawMs);
    // A new window, or a time earlier than the last drawing, always draws.
    if (WindowMs() == drawnWindow_ && nowMs >= drawnAt_ && nowMs - drawnAt_ < pixelMs) {
        return;
    }
    Draw(nowMs);
}

void TrendView::Draw(qint64 nowMs) {
    drawnAt_ = nowMs;
    drawnWindow_ = WindowMs();
    const qint64 from = std::max<qint64>(0, nowMs - WindowMs());
    // The series is asked for one bucket per pixel of plot width.
    const int buckets = static_cast<int>(std::max(1.0, chart_->plotArea().width()));
    const double first = static_cast<double>(from) / 1000.0;
    // Near the start the range is at least one second wide, so at time 0 the axis runs from 0 s to
    // 1 s rather than having no width.
    const double last = static_cast<double>(std::max(nowMs, from + 1000)) / 1000.0;
    time_->setRange(first, last);
    if (const double tick = TickSeconds(last - first); tick != time_->tickInterval()) {
        time_->setTickInterval(tick);
    }
    for (int s = 0; s < 2; ++s) {
        const std::vector<TrendPoint> points = trend_.Points(s, from, nowMs, buckets);
        std::vector<QList<QPointF>> segments(1);
        // With no points, low and high are both 0; the margin below still gives the axis a range.
        float low = points.empty() ? 0.0F : points.front().value;
        float high = low;
        for (const TrendPoint& p : points) {
            // A point after a gap starts a new piece, so no line joins values across the gap.
            if (p.afterGap) {
                segments.emplace_back();
            }
            segments.back().append({static_cast<double>(p.ms) / 1000.0, p.value});
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
        const std::size_t drawn =
            std::max(segments.size(), lines_[static_cast<std::size_t>(s)].size());
        for (std::size_t i = 0; i < drawn; ++i) {
            // Pieces beyond those needed now are emptied, not removed, and later draws reuse them.
            Line(s, i)->replace(i < segments.size() ? segments[i] : QList<QPointF>());
        }
        // An unset entry never equals a pair, so each axis is fitted on its first draw.
        if (fitted_[static_cast<std::size_t>(s)] == std::pair(low, high)) {
            continue;
        }
        fitted_[static_cast<std::size_t>(s)] = {low, high};
        // A flat line sits in the middle of its axis rather than on its edge.
        const double margin = std::max(0.05 * (high - low), 0.5);
        axes_[s]->setRange(low - margin, high + margin);
        axes_[s]->applyNiceNumbers();
    }
}

void TrendView::Save(bool csv) {
    const QString name =
        csv ? prompt_(QCoreApplication::translate("LinkMonitor", "save trend as CSV"),
                      QCoreApplication::translate("LinkMonitor", "CSV files (*.csv)"))
            : prompt_(QCoreApplication::translate("LinkMonitor", "save trend as PNG"),
                      QCoreApplication::translate("LinkMonitor", "PNG images (*.png)"));
    if (name.isEmpty()) {
        return;
    }
    if (!csv) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The chart is encoded to PNG in memory first, so a failed encoding is reported and no
        // file is written.
        if (!chartView_->grab().save(&buffer, "PNG")) {
            ReportSaveFailure(
                this, name,
                QCoreApplication::translate("LinkMonitor", "the image could not be made"));
            return;
        }
        SaveMonitorFile(this, name, png);
        return;
    }
    // What the plot shows, paused or not.
    SaveMonitorFile(this, name, [&](QTextStream& out) {
        // Uses drawnAt_ and drawnWindow_ from the last Draw, not lastNow_, and clamps the start at
        // 0 as Draw does.
        trend_.WriteCsv(out, std::max<qint64>(0, drawnAt_ - drawnWindow_), drawnAt_, QLocale());
    });
}
