/*
 * Drives the link monitor tool window through the main window fixture. A demo controller is
 * connected, and faults are injected through the model's fault settings. The tests then wait for
 * the traffic table, the figures labels and the trend chart to show what the link did. The fixture
 * subclass adds helpers that find traffic rows by their meaning column, count drawn trend points
 * across every line piece, collect the chart's label texts, and save a view by replacing the file
 * prompt with a fixed path in a temporary directory before clicking the save button. The monitor
 * fills from polling, so tests rely on waiting loops with timeouts.
 */
#include "ui/link_monitor_window.h"
#include "support/own_settings.h"
#include "ui/figures_view.h"
#include "ui/link_monitor_entry.h"
#include "ui/traffic_table_model.h"
#include "ui/traffic_view.h"
#include "ui/trend_view.h"
#include "window_fixture.h"

#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLineSeries>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Fixture that reaches the monitor through the main window's monitor entry, so every helper acts
// on the window the menu action shows; the temporary directory holds the saved files for the
// test's lifetime.
class MonitorWindow : public Window {
protected:
    // The window's place is kept in the settings.
    OwnSettings settings_;
    // Looked up through the entry on every call rather than cached, so helpers always act on
    // whichever window the entry currently holds.
    LinkMonitorWindow& Monitor() { return window_->MonitorEntry().Window(); }
    // The rows of the traffic table whose meaning is text.
    std::vector<int> RowsMeaning(const QString& text) {
        const TrafficTableModel* model = Monitor().Traffic()->Model();
        std::vector<int> rows;
        // Rows are scanned in order and the meaning column's display data is compared as text, so
        // the result is in ascending row order; an empty result means no such row yet, which the
        // tests poll for.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, TrafficTableModel::Meaning).data().toString() == text) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    QString SavedFile(QPushButton* button, const QString& name) {
        const QString path = dir_.filePath(name);
        // The prompt ignores its two string arguments and returns the chosen path, so no file
        // dialog blocks the click; the lambda captures the path by value, so it stays valid after
        // this function returns.
        Monitor().SetFilePrompt([path](const QString&, const QString&) { return path; });
        QTest::mouseClick(button, Qt::LeftButton);
        return path;
    }
    // The points drawn of a trend series, over all pieces of its line.
    static qsizetype Points(const TrendView& trend, int series) {
        qsizetype points = 0;
        // A series can be drawn as several line pieces, split where the port was closed, so the
        // points of every piece are summed.
        for (const QLineSeries* line : trend.Lines(series)) {
            points += line->count();
        }
        return points;
    }
    // The texts of the chart's axis labels.
    static QStringList AxisLabels(const TrendView& trend) {
        QStringList labels;
        // findChild expects the trend view to contain a chart view; the scene's text items carry
        // the rendered label strings that the locale test inspects.
        for (const QGraphicsItem* item : trend.findChild<QChartView*>()->scene()->items()) {
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item)) {
                labels.append(text->toPlainText());
            }
        }
        return labels;
    }
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(MonitorWindow, ShowsBadRepliesRecoveriesAndTheTrendOfAFaultyController) {
    ASSERT_TRUE(ConnectDemo());
    QTest::keyClick(window_.get(), Qt::Key_M, Qt::ControlModifier);
    LinkMonitorWindow& monitor = Monitor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&monitor));
    EXPECT_FALSE(monitor.isModal());

    FaultSettings& faults = Model().Faults();
    // A 10% corrupt rate and a 5% drop rate make bad check bytes and time-outs frequent enough to
    // appear within the 20-second waits.
    faults.corruptRate = 0.1;
    faults.dropRate = 0.05;
    const TrafficTableModel* traffic = monitor.Traffic()->Model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !RowsMeaning("bad check byte").empty(); }, 20000));
    const int bad = RowsMeaning("bad check byte").front();
    // A bad check byte is reported on an incoming line, and its meaning is drawn in a different
    // foreground colour from the row above it.
    EXPECT_EQ(traffic->index(bad, TrafficTableModel::Direction).data().toString(), "in");
    EXPECT_NE(traffic->index(bad, TrafficTableModel::Meaning).data(Qt::ForegroundRole),
              traffic->index(bad - 1, TrafficTableModel::Meaning).data(Qt::ForegroundRole));

    monitor.Traffic()->ErrorsOnly()->click();
    // Rows and lines are read from the model itself, so the errors-only filter must shrink the
    // model and not just hide view rows.
    for (int row = 0; row < traffic->rowCount(); ++row) {
        EXPECT_TRUE(IsError(*traffic->Line(row)));
    }

    monitor.Parts()->setCurrentWidget(monitor.Figures());
    QLabel* recoveries = monitor.Figures()->Value("recoveries");
    // Dropped replies should lead to at least one time-out and one recovery.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recoveries->text().toInt() >= 1; }, 20000));
    EXPECT_GE(monitor.Figures()->Value("time-outs")->text().toInt(), 1);

    monitor.Parts()->setCurrentWidget(monitor.Trend());
    const TrendView& trend = *monitor.Trend();
    // Both series must have points before the baseline is taken; growth within five seconds shows
    // the trend keeps updating while its tab is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Points(trend, 0) > 0 && Points(trend, 1) > 0; }));
    const qsizetype before = Points(trend, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Points(trend, 0) > before; }, 5000));

    // Saved as a user would, each to its file.
    QFile text(SavedFile(monitor.Traffic()->SaveAs(), "traffic.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The text export separates columns with tabs, so a direction cell appears between two tab
    // characters.
    EXPECT_TRUE(text.readAll().contains("\tin\t"));
    QFile csv(SavedFile(monitor.Trend()->SaveCsv(), "trend.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The header uses commas because the default locale applies here; under the German locale the
    // second test expects semicolons.
    EXPECT_TRUE(csv.readLine().startsWith("ms,set distance (mm),set voltage (V)"));
    EXPECT_FALSE(csv.readLine().isEmpty());
    // QImage loads the file by its contents, so a null image means no readable PNG was written.
    EXPECT_FALSE(QImage(SavedFile(monitor.Trend()->SavePng(), "trend.png")).isNull());
}

// Closing the port and opening it again keeps the traffic, with a line at each, and the trend,
// with a gap where the port was closed. Saved while paused, the trend is what the plot shows,
// in the locale's form, and its axes are labelled in the locale's numbers.
TEST_F(MonitorWindow, TrafficAndTrendOutliveThePortAndPauseHoldsWhatIsSaved) {
    ScopedLocale german{ScopedLocale::German()};
    ASSERT_TRUE(ConnectDemo());
    window_->Action("mnuLinkMonitor")->trigger();
    LinkMonitorWindow& monitor = Monitor();
    monitor.Parts()->setCurrentWidget(monitor.Trend());
    TrendView& trend = *monitor.Trend();
    trend.Window()->setCurrentIndex(0);  // the last minute: the gap is many pixels wide
    ASSERT_TRUE(QTest::qWaitFor([&] { return Points(trend, 0) > 0; }));
    window_->Ports().ClosePort();
    // Keeping the port closed for 1.5 seconds leaves a gap long enough to split the series into
    // separate line pieces.
    QTest::qWait(1500);
    ASSERT_TRUE(ConnectDemo());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return trend.Lines(0).size() > 1 && Points(trend, 0) > 2; }, 20000));
    // The first piece keeps its points, so data from before the closing is retained.
    EXPECT_GT(trend.Lines(0).front()->count(), 0);
    // A comma in the labels shows the German decimal separator; the joined labels are printed on
    // failure.
    EXPECT_TRUE(AxisLabels(trend).join(' ').contains(QLatin1Char(',')))
        << AxisLabels(trend).join(' ').toStdString();

    trend.Pause()->click();
    const QString first = SavedFile(trend.SaveCsv(), "first.csv");
    // A running trend would gain points during the 1.2-second wait; identical files show that the
    // pause freezes what is saved.
    QTest::qWait(1200);
    const QString second = SavedFile(trend.SaveCsv(), "second.csv");
    QFile a(first);
    QFile b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray saved = a.readAll();
    // Under the German locale the CSV uses semicolons and CRLF line ends.
    EXPECT_TRUE(saved.startsWith("ms;set distance (mm);set voltage (V)\r\n"));
    EXPECT_EQ(saved, b.readAll());

    monitor.Parts()->setCurrentWidget(monitor.Traffic());
    // Exactly one closing row and one opening row show that each event is logged once.
    ASSERT_EQ(RowsMeaning("port closed").size(), 1U);
    ASSERT_EQ(RowsMeaning("port opened").size(), 1U);
    EXPECT_GT(RowsMeaning("port closed").front(), 0);  // what came before the closing stays
    EXPECT_GT(RowsMeaning("port opened").front(), RowsMeaning("port closed").front());

    // The traffic, too, is saved as the paused table shows it.
    monitor.Traffic()->Pause()->click();
    QFile shown(SavedFile(monitor.Traffic()->SaveAs(), "shown.txt"));
    // The wait lets traffic arrive; a paused table must not grow, so its row count still matches
    // the file's newline count, one per row.
    QTest::qWait(600);
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_EQ(shown.readAll().count('\n'), monitor.Traffic()->Model()->rowCount());
}

TEST_F(MonitorWindow, ClosePortResetsTheFiguresAndTheWindowKeepsItsPlace) {
    ASSERT_TRUE(ConnectDemo());
    window_->Action("mnuLinkMonitor")->trigger();
    LinkMonitorWindow& monitor = Monitor();
    monitor.Parts()->setCurrentWidget(monitor.Figures());
    QLabel* exchanges = monitor.Figures()->Value("exchanges");
    // Waiting first for a non-zero count makes the later reset to "0" observable.
    ASSERT_TRUE(QTest::qWaitFor([&] { return exchanges->text() != "0"; }));

    window_->Ports().ClosePort();
    EXPECT_TRUE(QTest::qWaitFor([&] { return exchanges->text() == "0"; }));
    // Time connected also returns to zero, in h:mm:ss form.
    EXPECT_EQ(monitor.Figures()->Value("time connected")->text(), "0:00:00");

    // The geometry set before closing is written to the settings.
    monitor.setGeometry(40, 50, 640, 420);
    monitor.close();
    // A freshly built window over the same monitor, rows and port events reads the saved place
    // back with the same size.
    LinkMonitorWindow again(window_->MonitorEntry().Monitor(), Rows(), window_->Ports().Events());
    EXPECT_EQ(again.size(), QSize(640, 420));
}

// Ctrl+M and Ctrl+H bring their window back from wherever it went; Escape closes it.
TEST_F(MonitorWindow, ShortcutsBringTheToolWindowsBackAndEscapeClosesThem) {
    // Each tool pairs a menu action with a way to find its window: the monitor through the
    // fixture, and the history window as the active window when that is not the main window.
    const std::pair<const char*, std::function<QWidget*()>> tools[] = {
        {"mnuLinkMonitor", [this]() -> QWidget* { return &Monitor(); }},
        {"mnuHistory",
         [this]() -> QWidget* {
             return QApplication::activeWindow() != window_.get() ? QApplication::activeWindow()
                                                                  : nullptr;
         }},
    };
    for (const auto& [action, windowOf] : tools) {
        SCOPED_TRACE(action);
        window_->Action(action)->trigger();
        // QPointer turns null if the tool window is deleted, so the check after Escape holds
        // whether the window is hidden or destroyed.
        QPointer<QWidget> tool;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            tool = windowOf();
            return tool != nullptr && tool->isActiveWindow();
        }));
        // Minimizing the tool and activating the main window sets up the case the shortcut must
        // undo: triggering the action again restores and activates the tool.
        tool->showMinimized();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        window_->Action(action)->trigger();
        EXPECT_FALSE(tool->isMinimized());
        EXPECT_TRUE(QTest::qWaitForWindowActive(tool));
        QTest::keyClick(tool, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return tool.isNull() || !tool->isVisible(); }));
    }
}
