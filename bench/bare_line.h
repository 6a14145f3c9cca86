#pragma once

#include <QString>

#include <atomic>

// A loop of plain poll, read and write calls that asks qx57-sim --paced for a value again and
// again, one wake-up per exchange as the program has: what polling costs the machine without
// the program.
class BareLine {
public:
    // Opens the simulator's pseudo-terminal at path and greets it; Open() tells whether it
    // answered.
    explicit BareLine(const QString& path);
    ~BareLine();
    BareLine(const BareLine&) = delete;
    BareLine& operator=(const BareLine&) = delete;

    bool Open() const { return answered_; }
    // Polls until stop is set or the simulator stops answering; the CPU time the calling thread
    // spent on it, in milliseconds, or a negative value when an answer failed to come.
    double Poll(const std::atomic<bool>& stop);

private:
    int fd_ = -1;
    bool answered_ = false;
};
