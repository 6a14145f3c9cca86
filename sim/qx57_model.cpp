/*
 * Simulates the controller's serial side. Receive gathers bytes into 4-byte frames, and
 * HandleFrame may then reboot or silence the model by fault draws. Process works out the reply
 * from memory_ and the protocol state, which is the selected address and a write grant that lasts
 * one frame. Answer applies the drop, corruption, delay and split faults to that reply. Every
 * fault draws from random_, an mt19937 seeded from faults_.seed, so the same bytes, times and seed
 * give the same replies.
 */
#include "sim/qx57_model.h"

#include "protocol/frame.h"
#include "protocol/protocol_constants.h"

#include <cmath>
#include <numbers>

namespace {

// A plausible set-up of a QX57 at work, by device address.
const QMap<quint16, quint16> kFactorySettings{
    {0x0044, 127},     // manual speed 50 %
    {0x0046, 10},      // window 'InPos.' 0.51 mm
    {0x0030, 1024},    // P 100 %
    {0x0032, 205},     // I 20 %/ms
    {0x0034, 51},      // D 5 %/ms
    {0x0036, 65434},   // output offset -9.96 %
    {0x0038, 655},     // armature voltage 24 V
    {0x003A, 512},     // IxR 50 %
    {0x003C, 321},     // tacho 20 V
    {0x003E, 219},     // current limit 3 A
    {0x0042, 1024},    // loop gain 100 %
    {0x0050, 0x0004},  // options: no mode, InPos off on sensor error
    {0x0052, 0x0083},  // inverted: both limit switches and the internal stop switch
    {0x01F0, 12345},   // serial number
    {0x0048, 5},       // quick positioning delay 0.5 s
    {0x004A, 1536},    // ignition height factor 150 %
    {0x004C, 3},       // ignition time 0.3 s
    {0x004E, 1024},    // scale distance 100 %
    {0x0056, 102},     // output hysteresis 10 %
    {0x0200, 3},       // corrected data sets
    {0x0058, 10},      // bypass time 1 s
    {0x0068, 1024},    // loop gain arc 100 %
    {0x0064, 1024},    // voltage scale 100 %
    {0x0066, 195},     // kerf threshold 5 V/ms
};

// The live values swing around a working point: set distance about 2 mm, set voltage about
// 120 V (39 device units per mm or V).
constexpr double kDistanceWord = 78.0;
// Distance swings 78 ± 20 words, about 2 mm ± 0.51 mm at 39 per mm; voltage swings 4680 ± 195,
// that is 120 V ± 5 V; one full swing every 4 s.
constexpr double kDistanceSwing = 20.0;
constexpr double kVoltageWord = 4680.0;
constexpr double kVoltageSwing = 195.0;
constexpr double kSwingPeriodMs = 4000.0;

QByteArray FrameBytes(quint8 command, quint16 word) {
    return Frame::Make(command, static_cast<quint8>(word >> 8), static_cast<quint8>(word & 0xFF))
        .toBytes();
}

}  // namespace

// random_ can take faults_.seed here because faults_ is declared before random_, and members are
// initialised in declaration order.
Qx57Model::Qx57Model(QByteArray version)
    : version_(std::move(version)), memory_(kFactorySettings), random_(faults_.seed) {}

void Qx57Model::SetFaults(const FaultSettings& faults) {
    faults_ = faults;
    // Reseeding restarts the sequence, so setting the same faults again replays the same draws.
    random_.seed(faults.seed);
}

quint16 Qx57Model::Word(quint16 address, qint64 nowMs) const {
    // At nowMs 1000 the phase is π/2, so distance reads 98 and voltage 4680. The two live
    // addresses never read memory_, so a word written there is stored but not returned; any other
    // unset address reads 0.
    const double phase = 2.0 * std::numbers::pi * static_cast<double>(nowMs) / kSwingPeriodMs;
    if (address == kSetDistanceAddress) {
        return static_cast<quint16>(std::lround(kDistanceWord + kDistanceSwing * std::sin(phase)));
    }
    if (address == kSetVoltageAddress) {
        return static_cast<quint16>(std::lround(kVoltageWord + kVoltageSwing * std::cos(phase)));
    }
    return memory_.value(address, 0);
}

void Qx57Model::Reboot(qint64 nowMs) {
    // The partial frame, selection, grant and greeting count are lost; memory_ and the write log
    // remain.
    silentUntil_ = nowMs + kBootMs;
    frame_.clear();
    selected_ = 0;
    writeGranted_ = false;
    singleAs_ = 0;
}

bool Qx57Model::Draw(double rate) {
    // A zero rate consumes no random number, so a disabled fault does not shift the draws of the
    // others.
    if (rate <= 0.0) {
        return false;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate;
}

std::vector<ReplyChunk> Qx57Model::Receive(const QByteArray& bytes, qint64 nowMs) {
    // The quiet is measured from the previous call, even a call ignored while silent; the initial
    // lastByteMs_ of -1,000,000 lets the very first bytes count as after a quiet.
    const bool afterQuiet = nowMs - lastByteMs_ >= kResyncGapMs;
    lastByteMs_ = nowMs;
    if (logger_) {
        logger_(Direction::In, bytes);
    }
    // While silent, bytes are discarded and never join a frame.
    if (nowMs < silentUntil_) {
        return {};
    }
    // Four single "A" bytes, each after a pause, are a greeting however the frame boundary
    // was lost.
    singleAs_ = bytes == QByteArrayLiteral("A") && afterQuiet ? singleAs_ + 1 : 0;
    if (singleAs_ == 4) {
        singleAs_ = 0;
        frame_.clear();
        return Answer(qx57::kGreeting.toBytes());
    }
    std::vector<ReplyChunk> replies;
    for (const char byte : bytes) {
        frame_.append(byte);
        // Frames are four bytes; a remainder waits in frame_ for the next call.
        if (frame_.size() < 4) {
            continue;
        }
        const QByteArray frame = frame_;
        frame_.clear();
        for (ReplyChunk& chunk : HandleFrame(frame, nowMs)) {
            replies.push_back(std::move(chunk));
        }
        // Once this frame drew a reboot or silence, the rest of the call's bytes are lost.
        if (nowMs < silentUntil_) {
            break;
        }
    }
    return replies;
}

std::vector<ReplyChunk> Qx57Model::HandleFrame(const QByteArray& frame, qint64 nowMs) {
    if (Draw(faults_.rebootRate)) {
        Reboot(nowMs);
        return {};
    }
    if (Draw(faults_.silenceRate)) {
        silentUntil_ = nowMs + faults_.silenceMs;
        return {};
    }
    const QByteArray reply = Process(frame, nowMs);
    if (reply.isEmpty()) {
        return {};
    }
    std::vector<ReplyChunk> chunks = Answer(reply);
    // Only a reply not already split or dropped by Answer is cut, after the header plus three
    // bytes; the second piece is due 1 ms later.
    if (faults_.splitVersion && reply[0] == static_cast<char>(qx57::kCmdVersionReply) &&
        chunks.size() == 1 && reply.size() > qx57::kVersionHeadSize + 3) {
        const int at = qx57::kVersionHeadSize + 3;
        const ReplyChunk whole = chunks.front();
        chunks = {{whole.bytes.left(at), whole.delayMs}, {whole.bytes.mid(at), whole.delayMs + 1}};
    }
    return chunks;
}

std::vector<ReplyChunk> Qx57Model::Answer(const QByteArray& reply) {
    if (Draw(faults_.dropRate)) {
        return {};
    }
    QByteArray bytes = reply;
    if (Draw(faults_.corruptRate)) {
        // The mask is 1 to 255, so the chosen byte always changes.
        const auto at = std::uniform_int_distribution<qsizetype>(0, bytes.size() - 1)(random_);
        const auto flip = std::uniform_int_distribution<int>(1, 255)(random_);
        bytes[at] = static_cast<char>(static_cast<quint8>(bytes[at]) ^ flip);
    }
    const int delay = Draw(faults_.delayRate) ? faults_.delayMs : 0;
    if (bytes.size() > 1 && Draw(faults_.splitRate)) {
        // The cut lies between 1 and size-1, so neither piece is empty.
        const auto at = std::uniform_int_distribution<qsizetype>(1, bytes.size() - 1)(random_);
        return {{bytes.left(at), delay}, {bytes.mid(at), delay + 1}};
    }
    return {{bytes, delay}};
}

QByteArray Qx57Model::Process(const QByteArray& bytes, qint64 nowMs) {
    const Frame frame = *Frame::FromBytes(bytes);
    if (!frame.isValid()) {
        return {};
    }
    // Any valid frame uses up the grant, so a write counts only in the frame right after the write
    // request; invalid frames leave it standing.
    const bool granted = writeGranted_;
    writeGranted_ = false;
    if (frame == qx57::kGreeting) {
        return bytes;
    }
    switch (frame.command()) {
        case qx57::kCmdAddress:
            selected_ = frame.word();
            return bytes;
        case qx57::kCmdRead:
            return FrameBytes(qx57::kCmdRead, Word(selected_, nowMs));
        case qx57::kCmdVersion: {
            // The version reply is a header frame with a length byte one less than the text's
            // length, then the text; "07364118" gives 7.
            const auto lengthByte = static_cast<quint8>(version_.size() - 1);
            return Frame::Make(qx57::kCmdVersionReply, 0, lengthByte).toBytes() + version_;
        }
        case qx57::kCmdWrite:
            if (!granted || faults_.refuseWrites || Draw(faults_.refuseRate)) {
                // A refused write leaves memory_ and the write log unchanged.
                return FrameBytes(qx57::kWriteRefused, 0);
            }
            memory_[selected_] = frame.word();
            writes_.push_back({selected_, frame.word()});
            return bytes;
        default:
            break;
    }
    if (frame == qx57::kLRequest) {
        return qx57::kLAcknowledge.toBytes();
    }
    if (frame == qx57::kWriteRequest) {
        writeGranted_ = true;
        return qx57::kWriteGrant.toBytes();
    }
    // Any other valid frame gets no reply.
    return {};
}
