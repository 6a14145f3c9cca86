#include "ui/link_monitor_window.h"
#include "ui/figures_view.h"
#include "ui/link_monitor_entry.h"
#include "ui/traffic_table_model.h"
#include "ui/traffic_view.h"
#include "ui/trend_view.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QImage>
#include <QLineSeries>
#include <QPointer>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace {

class MonitorWindow : public Window {
protected:
    MonitorWindow() {
        // The window's place is kept in the settings; tests keep theirs apart from the user's.
        QStandardPaths::setTestModeEnabled(true);
    }
    LinkMonitorWindow& Monitor() { return window_->findChild<LinkMonitorEntry*>()->Window(); }
    // The rows of the traffic table whose meaning is text.
    std::vector<int> RowsMeaning(const QString& text) {
        const TrafficTableModel* model = Monitor().Traffic()->Model();
        std::vector<int> rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, TrafficTableModel::Meaning).data().toString() == text) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    QString SavedFile(QPushButton* button, const QString& name) {
        const QString path = dir_.filePath(name);
        Monitor().SetFilePrompt([path](const QString&, const QString&) { return path; });
        QTest::mouseClick(button, Qt::LeftButton);
        return path;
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
    faults.corruptRate = 0.1;
    faults.dropRate = 0.05;
    const TrafficTableModel* traffic = monitor.Traffic()->Model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !RowsMeaning("bad check byte").empty(); }, 20000));
    const int bad = RowsMeaning("bad check byte").front();
    EXPECT_EQ(traffic->index(bad, TrafficTableModel::Direction).data().toString(), "in");
    EXPECT_NE(traffic->index(bad, TrafficTableModel::Meaning).data(Qt::ForegroundRole),
              traffic->index(bad - 1, TrafficTableModel::Meaning).data(Qt::ForegroundRole));

    monitor.Traffic()->ErrorsOnly()->click();
    for (int row = 0; row < traffic->rowCount(); ++row) {
        EXPECT_TRUE(IsError(*traffic->Line(row)));
    }

    monitor.Parts()->setCurrentWidget(monitor.Figures());
    QLabel* recoveries = monitor.Figures()->Value("recoveries");
    ASSERT_TRUE(QTest::qWaitFor([&] { return recoveries->text().toInt() >= 1; }, 20000));
    EXPECT_GE(monitor.Figures()->Value("time-outs")->text().toInt(), 1);

    monitor.Parts()->setCurrentWidget(monitor.Trend());
    QLineSeries* distance = monitor.Trend()->Series(0);
    QLineSeries* voltage = monitor.Trend()->Series(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return distance->count() > 0 && voltage->count() > 0; }));
    const int before = distance->count();
    EXPECT_TRUE(QTest::qWaitFor([&] { return distance->count() > before; }, 5000));

    // Saved as a user would, each to its file.
    QFile text(SavedFile(monitor.Traffic()->SaveAs(), "traffic.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().contains("\tin\t"));
    QFile csv(SavedFile(monitor.Trend()->SaveCsv(), "trend.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readLine().startsWith("ms,set distance (mm),set voltage (V)"));
    EXPECT_FALSE(csv.readLine().isEmpty());
    EXPECT_FALSE(QImage(SavedFile(monitor.Trend()->SavePng(), "trend.png")).isNull());
}

TEST_F(MonitorWindow, ClosePortResetsTheFiguresAndTheWindowKeepsItsPlace) {
    ASSERT_TRUE(ConnectDemo());
    window_->Action("mnuLinkMonitor")->trigger();
    LinkMonitorWindow& monitor = Monitor();
    monitor.Parts()->setCurrentWidget(monitor.Figures());
    QLabel* exchanges = monitor.Figures()->Value("exchanges");
    ASSERT_TRUE(QTest::qWaitFor([&] { return exchanges->text() != "0"; }));

    window_->Ports().ClosePort();
    EXPECT_TRUE(QTest::qWaitFor([&] { return exchanges->text() == "0"; }));
    EXPECT_EQ(monitor.Figures()->Value("time connected")->text(), "0:00:00");

    monitor.setGeometry(40, 50, 640, 420);
    monitor.close();
    LinkMonitorWindow again(window_->findChild<LinkMonitorEntry*>()->Monitor(), params_,
                            window_->Ports().Events());
    EXPECT_EQ(again.size(), QSize(640, 420));
}

// Ctrl+M and Ctrl+H bring their window back from wherever it went; Escape closes it.
TEST_F(MonitorWindow, ShortcutsBringTheToolWindowsBackAndEscapeClosesThem) {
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
        QPointer<QWidget> tool;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            tool = windowOf();
            return tool != nullptr && tool->isActiveWindow();
        }));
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
