/*
 * Draws two trend series as a high-resolution picture for the report: a grid with time labels
 * along the bottom, then, for each series, its own value scale, caption and line. Each series is
 * fetched for the same time window and scaled by RangeOf independently, so the two lines share the
 * time axis but not the value axis. Painting works in the 640 x 240 point space, and the painter's
 * scale turns it into device pixels.
 */
#include "report/trend_picture.h"

#include "monitor/trend_series.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace {

// The picture is drawn in points of a 640 x 240 area, three pixels to the point, so that it
// stays sharp when printed.
constexpr int kWidth = 640;
constexpr int kHeight = 240;
constexpr int kScale = 3;
// Left, top, right and bottom: the plot runs from 56 to 584 across and from 22 to 210 down,
// leaving room for the value labels at the sides, the captions above and the time labels below.
constexpr QMarginsF kMargins{56, 22, 56, 30};
constexpr int kTicks = 4;
// Series 0 is drawn in the first colour and series 1 in the second.
const std::array<QColor, 2> kColours{QColor(0x1f, 0x4e, 0xb4), QColor(0xc0, 0x1c, 0x1c)};

struct Range {
    float low = 0;
    float high = 1;
};

// Gives the value span a series is drawn over. Empty input keeps the default 0..1, which keeps the
// scale's divisor nonzero.
Range RangeOf(const std::vector<TrendPoint>& points) {
    if (points.empty()) {
        return {};
    }
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(),
        [](const TrendPoint& a, const TrendPoint& b) { return a.value < b.value; });
    Range range{low->value, high->value};
    // A flat line sits in the middle of its axis.
    const float pad = range.high > range.low ? (range.high - range.low) * 0.05F : 1.0F;
    range.low -= pad;
    range.high += pad;
    return range;
}

}  // namespace

QImage TrendPicture(const TrendSeries& trend, qint64 nowMs, qint64 windowMs,
                    const QLocale& locale) {
    QImage image(kWidth * kScale, kHeight * kScale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(9);
    painter.setFont(font);
    const QRectF plot = QRectF(0, 0, kWidth, kHeight).marginsRemoved(kMargins);
    // Clamped at 0 because times count from the port's opening: with nowMs 120000 and a 10 minute
    // window, the axis starts at 0, not in negative time.
    const qint64 fromMs = std::max<qint64>(0, nowMs - windowMs);

    painter.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 0.5));
    // The horizontal and vertical grid lines share the same five fractions, 0, 1/4, 1/2, 3/4 and
    // 1, of the plot.
    for (int t = 0; t <= kTicks; ++t) {
        const double y = plot.top() + plot.height() * t / kTicks;
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        const double x = plot.left() + plot.width() * t / kTicks;
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    painter.setPen(Qt::black);
    for (int t = 0; t <= kTicks; ++t) {
        const double x = plot.left() + plot.width() * t / kTicks;
        // For a window of 600000 ms the labels read 10, 7.5, 5 and 2.5 minutes before the last
        // one, which reads "now".
        const double minutesBefore =
            static_cast<double>(windowMs) * (kTicks - t) / kTicks / 60000.0;
        const QString label =
            t == kTicks
                ? QStringLiteral("now")
                : QStringLiteral("\u2212%1 min").arg(locale.toString(minutesBefore, 'g', 3));
        painter.drawText(QRectF(x - 40, plot.bottom() + 4, 80, 14), Qt::AlignCenter, label);
    }
    painter.drawRect(plot);

    for (int series = 0; series < 2; ++series) {
        const std::vector<TrendPoint> points =
            trend.Points(series, fromMs, nowMs, static_cast<int>(plot.width()) * kScale);
        const Range range = RangeOf(points);
        // The low end of the range maps to the plot's bottom and the high end to its top.
        const auto yOf = [&](float value) {
            return plot.bottom() - plot.height() * (value - range.low) / (range.high - range.low);
        };
        painter.setPen(kColours[static_cast<std::size_t>(series)]);
        const bool left = series == 0;
        for (int t = 0; t <= kTicks; ++t) {
            const float value =
                range.low + (range.high - range.low) * static_cast<float>(t) / kTicks;
            const QRectF box =
                left ? QRectF(0, yOf(value) - 7, plot.left() - 4, 14)
                     : QRectF(plot.right() + 4, yOf(value) - 7, kMargins.right() - 4, 14);
            painter.drawText(box, (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                             locale.toString(value, 'f', range.high - range.low < 10 ? 2 : 1));
        }
        // The right caption box starts 200 points left of the plot's edge and reaches the
        // picture's right edge at 640, where it is right-aligned.
        painter.drawText(QRectF(left ? 0 : plot.right() - 200, 2, 200 + kMargins.right(), 16),
                         (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                         trend.Caption(series));
        QPainterPath path;
        for (const TrendPoint& point : points) {
            const QPointF at(
                plot.left() + plot.width() * static_cast<double>(point.ms - fromMs) /
                                  static_cast<double>(std::max<qint64>(1, nowMs - fromMs)),
                yOf(point.value));
            // A point after a gap starts a new stroke, so no line is drawn across the missing
            // stretch.
            if (path.elementCount() == 0 || point.afterGap) {
                path.moveTo(at);
            } else {
                path.lineTo(at);
            }
        }
        painter.setPen(QPen(kColours[static_cast<std::size_t>(series)], 1.2));
        painter.drawPath(path);
    }
    return image;
}
