#pragma once

#include "protocol/serial_port.h"

#include <QString>

#include <chrono>
#include <optional>

// After the open port was pulled out, looks for the same adapter to come back: the port with
// the same USB serial number or, where the port has none, the same device path. A port opened
// by its path or the demo controller cannot be looked up in the port list; it is back when it
// opens again.
class ReconnectWatch {
public:
    static constexpr std::chrono::milliseconds kWatchTime{30'000};
    static constexpr std::chrono::milliseconds kLookInterval{500};

    // The port as it was opened: its line, the selection it was opened under (a port number
    // text for a listed port, a path, or empty), and its details.
    struct Opened {
        SerialPort* port = nullptr;
        QString selection;
        bool listed = false;
        PortInfo info;
    };

    void Start(const Opened& lost);
    void Stop() { lost_.reset(); }
    bool Waiting() const { return lost_.has_value(); }
    const Opened& Lost() const { return *lost_; }

    // One look, every kLookInterval: the selection to open the port under, or nothing while
    // it is not back.
    std::optional<QString> Look();
    // Whether kWatchTime of looks have passed.
    bool TimeUp() const { return looks_ * kLookInterval >= kWatchTime; }

private:
    std::optional<Opened> lost_;
    int looks_ = 0;
};
