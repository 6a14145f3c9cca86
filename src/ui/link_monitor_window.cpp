#include "ui/link_monitor_window.h"

#include "protocol/link_events.h"
#include "ui/figures_view.h"
#include "ui/language.h"
#include "ui/traffic_view.h"
#include "ui/trend_view.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The one window of the program whose size and place outlive a run: a technician sets it
// beside the main window once.
const QString kGeometryKey = QStringLiteral("linkMonitor/geometry");
// The program's one settings file, named for the program ("Velto Configurator.conf" in the
// user's configuration folder); besides this it keeps only what the setup report remembers.
QString SettingsName() {
    return QCoreApplication::applicationName();
}

}  // namespace

LinkMonitorWindow::LinkMonitorWindow(LinkMonitor& monitor, const ParamTable& params,
                                     const LinkEvents& events, QWidget* parent)
    : QWidget(parent, Qt::Window), monitor_(monitor), params_(params), events_(events) {
    SetTranslatedTitle(this, "LinkMonitor",
                       QStringLiteral(QT_TRANSLATE_NOOP("LinkMonitor", "link monitor")));
    prompt_ = [this](const QString& title, const QString& filter) {
        return QFileDialog::getSaveFileName(this, title, QString(), filter);
    };
    tabs_ = new QTabWidget(this);
    traffic_ = new TrafficView(monitor.traffic, params, prompt_, tabs_);
    figures_ = new FiguresView(tabs_);
    trend_ = new TrendView(monitor.trend, prompt_, tabs_);
    SetTranslatedTabText(tabs_->tabBar(), tabs_->addTab(traffic_, QString()), "LinkMonitor",
                         QStringLiteral(QT_TRANSLATE_NOOP("LinkMonitor", "Traffic")));
    SetTranslatedTabText(tabs_->tabBar(), tabs_->addTab(figures_, QString()), "LinkMonitor",
                         QStringLiteral(QT_TRANSLATE_NOOP("LinkMonitor", "Figures")));
    SetTranslatedTabText(tabs_->tabBar(), tabs_->addTab(trend_, QString()), "LinkMonitor",
                         QStringLiteral(QT_TRANSLATE_NOOP("LinkMonitor", "Trend")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);

    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, [this] { Refresh(); });
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { Refresh(); });

    resize(720, 480);
    placed_ = restoreGeometry(QSettings(SettingsName()).value(kGeometryKey).toByteArray());
}

LinkMonitorWindow::~LinkMonitorWindow() {
    QSettings(SettingsName()).setValue(kGeometryKey, saveGeometry());
}

void LinkMonitorWindow::showEvent(QShowEvent* event) {
    monitor_.StartRecording();
    timer_->start();
    Refresh();
    QWidget::showEvent(event);
}

void LinkMonitorWindow::hideEvent(QHideEvent* event) {
    timer_->stop();
    QSettings(SettingsName()).setValue(kGeometryKey, saveGeometry());
    QWidget::hideEvent(event);
}

void LinkMonitorWindow::Refresh() {
    // Only the part in view is drawn; the others catch up when they are picked.
    QWidget* shown = tabs_->currentWidget();
    if (shown == traffic_) {
        traffic_->Refresh();
    } else if (shown == figures_) {
        figures_->Show(monitor_.figures.At(events_.SinceOpen(), params_));
    } else if (shown == trend_) {
        trend_->Refresh(events_.SinceStart());
    }
}
