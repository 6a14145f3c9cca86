#pragma once

#include "sim/fault_settings.h"

#include <QByteArray>
#include <QMap>

#include <functional>
#include <random>
#include <vector>

// One piece of a reply, due delayMs after the frame that asked for it has arrived.
struct ReplyChunk {
    QByteArray bytes;
    int delayMs = 0;
};

struct WordWrite {
    quint16 address = 0;
    quint16 word = 0;
    friend bool operator==(const WordWrite&, const WordWrite&) = default;
};

// The QX57 distance controller as seen from its serial port: a memory of 16-bit words by
// device address, a firmware version text, two live values that move like a machine at work,
// and the controller's side of the protocol, frame by frame.
class Qx57Model {
public:
    static constexpr int kBootMs = 300;
    // A single "A" that comes after this much quiet counts towards a resynchronising greeting.
    static constexpr int kResyncGapMs = 50;
    static constexpr quint16 kSetDistanceAddress = 0x0060;
    static constexpr quint16 kSetVoltageAddress = 0x0062;

    enum class Direction { In, Out };
    using Logger = std::function<void(Direction, const QByteArray&)>;

    explicit Qx57Model(QByteArray version = QByteArrayLiteral("07364118"));

    // Bytes from the line, received at nowMs; the replies they cause, in order.
    std::vector<ReplyChunk> Receive(const QByteArray& bytes, qint64 nowMs);

    quint16 Word(quint16 address, qint64 nowMs = 0) const;
    void SetWord(quint16 address, quint16 word) { memory_[address] = word; }
    // Every write frame the controller carried out, in order.
    const std::vector<WordWrite>& Writes() const { return writes_; }
    void ClearWrites() { writes_.clear(); }

    FaultSettings& Faults() { return faults_; }
    void SetFaults(const FaultSettings& faults);
    void SilenceUntil(qint64 untilMs) { silentUntil_ = untilMs; }
    void Reboot(qint64 nowMs);
    void SetLogger(Logger logger) { logger_ = std::move(logger); }

private:
    std::vector<ReplyChunk> HandleFrame(const QByteArray& frame, qint64 nowMs);
    std::vector<ReplyChunk> Answer(const QByteArray& reply);
    QByteArray Process(const QByteArray& frame, qint64 nowMs);
    bool Draw(double rate);

    QByteArray version_;
    QMap<quint16, quint16> memory_;
    std::vector<WordWrite> writes_;
    FaultSettings faults_;
    std::mt19937 random_;
    Logger logger_;

    QByteArray frame_;
    quint16 selected_ = 0;
    bool writeGranted_ = false;
    qint64 silentUntil_ = -1;
    qint64 lastByteMs_ = -1'000'000;
    int singleAs_ = 0;
};
