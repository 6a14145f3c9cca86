#pragma once

#include "monitor/traffic_decoder.h"
#include "monitor/traffic_line.h"
#include "protocol/link_observer.h"

#include <cstddef>
#include <deque>

// The last lines of traffic on the line, oldest first, over every port opened since the start,
// each opening and closing marked by a line; when full, the oldest line goes. Lines are
// numbered from the first ever added, so a view can tell what came and what went since it
// last looked.
class TrafficLog final : public LinkObserver {
public:
    static constexpr std::size_t kCapacity = 100'000;

    explicit TrafficLog(std::size_t capacity = kCapacity);

    void OnLinkEvent(const LinkEvent& event) override;

    std::size_t Size() const { return lines_.size(); }
    const TrafficLine& At(std::size_t i) const { return lines_[i]; }
    // The number of the next line to come; the oldest kept is Added() - Size().
    quint64 Added() const { return added_; }

    // The errors among the lines kept, oldest first, numbered like the lines.
    std::size_t ErrorCount() const { return errors_.size(); }
    const TrafficLine& ErrorAt(std::size_t i) const { return lines_[errors_[i] - FirstNumber()]; }
    quint64 ErrorsAdded() const { return errorsAdded_; }

private:
    quint64 FirstNumber() const { return added_ - lines_.size(); }
    void Append(const TrafficLine& line);

    std::size_t capacity_;
    std::deque<TrafficLine> lines_;
    std::deque<quint64> errors_;  // numbers of the error lines kept
    quint64 added_ = 0;
    quint64 errorsAdded_ = 0;
    QByteArray lastCommand_;
};
