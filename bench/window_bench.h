#pragma once

#include "params/param_def.h"
#include "protocol/link_observer.h"
#include "serial/qt_serial_port.h"
#include "ui/main_window.h"

#include <QString>

#include <functional>
#include <memory>

// The whole program: the real main window on the machine's serial ports, and what the line
// carried since it was opened.
class WholeProgram final : public LinkObserver {
public:
    WholeProgram();
    ~WholeProgram() override;

    void OpenMonitor(int part);
    void CloseMonitor();
    bool Open(const QString& device);
    bool AllRead() const;
    // Lines the link monitor's traffic log took since it was first opened.
    quint64 TrafficLines();
    // Runs the event loop until the condition holds after a frame went out, or timeoutMs passed.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs);
    void RunFor(int ms);

    void OnLinkEvent(const LinkEvent& event) override;

    qint64 bytes = 0;
    qint64 exchanges = 0;
    QtSerialPort serial;
    frmConfigurator window{serial};

private:
    std::function<bool()> done_;
    std::function<void()> quit_;
};
