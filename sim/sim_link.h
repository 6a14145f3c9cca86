#pragma once

#include "protocol/serial_port.h"
#include "sim/qx57_model.h"

#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

struct LinkPacing {
    bool paced = false;    // bytes take their time on a 19200-baud 8N1 line, each way
    int turnaroundMs = 0;  // the controller's time between a frame and its reply
};

// The serial line to the simulated controller, inside the process. Replies travel as pieces
// with a due time; a test hands them over one by one (DeliverNext), the demo controller lets
// a timer hand them over when they are due (StartLive).
class SimLink final : public SerialPort {
public:
    using Clock = std::function<qint64()>;
    // What passes the line as the program sees it: In for each text it writes (once the
    // controller has taken it), Out for each text it reads.
    using Watcher = std::function<void(Qx57Model::Direction, const QByteArray&)>;

    SimLink(Qx57Model& model, Clock now, LinkPacing pacing = {});

    bool IsDemo() const override { return true; }
    bool IsOpen() const override { return open_; }
    bool Open() override;
    void Close() override;
    void SelectPort(int) override {}
    void SelectPort(const QString&) override {}
    QString PortName() const override { return QStringLiteral("QX57 demo controller"); }
    void RescanPorts() override {}
    bool SetOption(PortOption option, const QVariant& value) override;
    void WriteText(const QByteArray& text) override;
    QByteArray ReadAll() override;

    std::optional<qint64> NextDue() const;
    // Moves the next reply piece into the receive buffer, whatever its due time.
    bool DeliverNext();
    void StartLive();
    // The adapter is pulled out: the open line is lost, and it does not open again until the
    // adapter is plugged back in.
    void Unplug();
    void Replug() { plugged_ = true; }
    void SetWatcher(Watcher watcher) { watcher_ = std::move(watcher); }

private:
    struct Piece {
        QByteArray bytes;
        double due = 0;
    };
    double WireMs(qsizetype bytes) const;
    void ArmLiveTimer();

    Qx57Model& model_;
    Clock now_;
    LinkPacing pacing_;
    bool open_ = false;
    bool plugged_ = true;
    qint64 threshold_ = 1;
    std::deque<Piece> pending_;
    QByteArray input_;
    double outFree_ = 0;
    double inFree_ = 0;
    std::unique_ptr<QTimer> live_;
    Watcher watcher_;
};
