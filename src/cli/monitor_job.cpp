#include "cli/monitor_job.h"

#include "cli/controller_session.h"
#include "params/number_text.h"

namespace {

// CSV columns are separated by commas, so numbers take the point whatever the user's locale.
QString CsvNumber(const QString& fieldText) {
    const std::optional<float> value = ParseNumber(fieldText);
    return value ? DisplayText(*value, QLocale::c()) : QString();
}

}  // namespace

MonitorJob::MonitorJob(ControllerSession& session, std::chrono::milliseconds interval,
                       const QElapsedTimer& clock, LineSink sink, Done done)
    : PortJob(session, std::move(done)),
      interval_(interval),
      clock_(clock),
      sink_(std::move(sink)) {
    QObject::connect(&sampler_, &QTimer::timeout, [this] { Sample(); });
}

QString MonitorJob::Header() {
    return QStringLiteral("time,set distance,set voltage");
}

void MonitorJob::OnStarted() {
    sampler_.start(interval_);
}

void MonitorJob::Sample() {
    const QString distance = CsvNumber(Session().Model().Text(kRowSetDistance));
    const QString voltage = CsvNumber(Session().Model().Text(kRowSetVoltage));
    // Nothing to show before both values came, and while a silence has cleared them.
    if (distance.isEmpty() || voltage.isEmpty()) {
        return;
    }
    const double seconds = static_cast<double>(clock_.elapsed()) / 1000.0;
    sink_(QString::number(seconds, 'f', 3) + QLatin1Char(',') + distance + QLatin1Char(',') +
          voltage);
}

PortResult MonitorJob::Stopped(StopReason reason, const QString& why) {
    sampler_.stop();
    if (reason == StopReason::Interrupted || reason == StopReason::TimeUp) {
        return {};
    }
    return PortJob::Stopped(reason, why);
}
