#include "monitor/trend_series.h"
#include "params/param_defs.h"

#include <gtest/gtest.h>

namespace {

LinkEvent Value(qint64 ms, int row, quint16 word) {
    LinkEvent e = LinkEvent::Word(LinkEventKind::ValueReceived, row, word);
    e.runMs = ms;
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
}

// A silence or a closed port splits the line where it shows at the plot's width; the values
// of every port opened since the start stay.
TEST_F(Trend, ASilenceOrAClosedPortLeavesAGap) {
    TrendSeries trend(params_);
    const auto mm = [](int mm) { return static_cast<quint16>(39 * mm); };
    trend.OnLinkEvent(Value(0, 2, mm(1)));
    trend.OnLinkEvent(Value(100, 2, mm(2)));
    trend.OnLinkEvent(LinkEvent::Of(LinkEventKind::TimeOut));
    trend.OnLinkEvent(Value(2000, 2, mm(3)));
    trend.OnLinkEvent(Value(2100, 26, 3900));  // the first value of its series: no gap before
    trend.OnLinkEvent(LinkEvent::Of(LinkEventKind::PortClosed));
    trend.OnLinkEvent(LinkEvent::Of(LinkEventKind::PortOpened));
    trend.OnLinkEvent(Value(5000, 2, mm(4)));
    trend.OnLinkEvent(Value(5100, 2, mm(5)));

    using P = TrendPoint;
    EXPECT_EQ(
        trend.Points(0, 0, 6000, 60),
        (std::vector<P>{
            {0, 1, false}, {100, 2, false}, {2000, 3, true}, {5000, 4, true}, {5100, 5, false}}));
    EXPECT_EQ(trend.Points(1, 0, 6000, 60), (std::vector<P>{{2100, 100, false}}));
    // Three buckets of 2 s: the gap of 1.9 s after 100 ms does not show, the one of 3 s does.
    EXPECT_EQ(
        trend.Points(0, 0, 6000, 3),
        (std::vector<P>{
            {0, 1, false}, {100, 2, false}, {2000, 3, false}, {5000, 4, true}, {5100, 5, false}}));
    // The first point of a plot never starts with a gap.
    EXPECT_EQ(trend.Points(0, 4000, 6000, 60),
              (std::vector<P>{{5000, 4, false}, {5100, 5, false}}));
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

// One line per value in time order, in the form the locale's spreadsheets read: where the
// decimal separator is a comma, the fields are separated by ";".
TEST_F(Trend, CsvHasOneLinePerValueInTimeOrderInTheLocalesForm) {
    TrendSeries trend(params_);
    trend.OnLinkEvent(Value(5, 2, 97));      // 2.49 mm
    trend.OnLinkEvent(Value(10, 26, 3900));  // 100 V
    trend.OnLinkEvent(Value(15, 2, 39));
    trend.OnLinkEvent(Value(1500, 26, 39000));  // 1000 V: no group separator
    trend.OnLinkEvent(Value(1900, 2, 39));      // outside
    const std::pair<QLocale, const char*> cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates),
         "ms,set distance (mm),set voltage (V)\r\n"
         "5,2.49,\r\n"
         "10,,100\r\n"
         "15,1,\r\n"
         "1500,,1000\r\n"},
        {QLocale(QLocale::German, QLocale::Germany),
         "ms;set distance (mm);set voltage (V)\r\n"
         "5;2,49;\r\n"
         "10;;100\r\n"
         "15;1;\r\n"
         "1500;;1000\r\n"},
    };
    for (const auto& [locale, csv] : cases) {
        QString text;
        QTextStream out(&text);
        trend.WriteCsv(out, 0, 1600, locale);
        out.flush();
        EXPECT_EQ(text, csv) << locale.name().toStdString();
    }
}
