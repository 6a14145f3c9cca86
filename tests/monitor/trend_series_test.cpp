#include "monitor/trend_series.h"
#include "params/param_defs.h"

#include <gtest/gtest.h>

namespace {

LinkEvent Value(qint64 ms, int row, quint16 word) {
    LinkEvent e = LinkEvent::Word(LinkEventKind::ValueReceived, row, word);
    e.ms = ms;
    return e;
}

class Trend : public ::testing::Test {
protected:
    Trend() { InitParamDefs(params_); }
    ParamTable params_;
};

}  // namespace

TEST_F(Trend, KeepsTheLiveValuesOfTheLongestWindowInTheirUnits) {
    TrendSeries trend(params_);
    trend.OnLinkEvent(Value(0, 2, 390));     // 10 mm
    trend.OnLinkEvent(Value(10, 26, 3900));  // 100 V
    trend.OnLinkEvent(Value(20, 4, 1000));   // not a live value
    trend.OnLinkEvent(Value(TrendSeries::kLongestWindowMs + 1, 2, 78));

    EXPECT_EQ(trend.Size(0), 1U);  // the first value of row 2 is older than an hour
    EXPECT_EQ(trend.Size(1), 1U);
    EXPECT_EQ(trend.Points(1, 0, 100, 10), (std::vector<TrendPoint>{{10, 100.0F}}));
    EXPECT_EQ(trend.Points(0, 0, TrendSeries::kLongestWindowMs + 1, 10),
              (std::vector<TrendPoint>{{TrendSeries::kLongestWindowMs + 1, 2.0F}}));
    EXPECT_EQ(trend.Caption(0), "set distance (mm)");
    EXPECT_EQ(trend.Caption(1), "set voltage (V)");

    trend.OnLinkEvent(LinkEvent::Of(LinkEventKind::PortOpened));
    EXPECT_EQ(trend.Size(0) + trend.Size(1), 0U);
}

TEST_F(Trend, HoldsNoMoreThanItsCapacity) {
    TrendSeries trend(params_, 3);
    for (int i = 0; i < 10; ++i) {
        trend.OnLinkEvent(Value(i, 2, static_cast<quint16>(39 * i)));
    }
    EXPECT_EQ(trend.Points(0, 0, 100, 100),
              (std::vector<TrendPoint>{{7, 7.0F}, {8, 8.0F}, {9, 9.0F}}));
}

TEST_F(Trend, ThinnedPointsKeepTheLowestAndHighestOfEachSpanInOrder) {
    TrendSeries trend(params_);
    // Span 0..99 of 0..199 in two buckets: a peak at 30 and a dip at 60.
    const std::vector<std::pair<qint64, int>> values{{0, 5},   {30, 9},  {60, 1},  {90, 5},
                                                     {120, 4}, {150, 4}, {199, 7}, {250, 3}};
    for (const auto& [ms, mm] : values) {
        trend.OnLinkEvent(Value(ms, 2, static_cast<quint16>(39 * mm)));
    }
    EXPECT_EQ(trend.Points(0, 0, 199, 2),
              (std::vector<TrendPoint>{{30, 9.0F}, {60, 1.0F}, {120, 4.0F}, {199, 7.0F}}));
    EXPECT_EQ(trend.Points(0, 100, 199, 1), (std::vector<TrendPoint>{{120, 4.0F}, {199, 7.0F}}));
    EXPECT_TRUE(trend.Points(0, 300, 400, 10).empty());
}

TEST_F(Trend, CsvHasOneLinePerValueInTimeOrder) {
    TrendSeries trend(params_);
    trend.OnLinkEvent(Value(5, 2, 97));      // 2.49 mm
    trend.OnLinkEvent(Value(10, 26, 3900));  // 100 V
    trend.OnLinkEvent(Value(15, 2, 39));
    trend.OnLinkEvent(Value(900, 2, 39));  // outside
    QString text;
    QTextStream out(&text);
    trend.WriteCsv(out, 0, 100);
    out.flush();
    EXPECT_EQ(text,
              "ms,set distance (mm),set voltage (V)\r\n"
              "5,2.49,\r\n"
              "10,,100\r\n"
              "15,1,\r\n");
}
