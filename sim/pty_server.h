#pragma once

#include "sim/qx57_model.h"
#include "sim/sim_link.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <deque>

// Serves the simulated controller on a pseudo-terminal, in real time: a program opens the
// terminal's path as a serial port and talks to the model as to a QX57.
class PtyServer {
public:
    PtyServer(Qx57Model& model, LinkPacing pacing, bool log);
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;
    ~PtyServer();

    // Creates the terminal; false with a reason when the system refuses.
    bool Open(QString* error);
    QString Path() const { return path_; }
    // Serves until stop becomes true.
    void Serve(const std::atomic<bool>& stop);

private:
    struct Piece {
        QByteArray bytes;
        double due = 0;
    };
    double NowMs() const;
    double WireMs(qsizetype bytes) const;
    void Log(const char* direction, const QByteArray& bytes) const;
    void ReadInput();
    void WriteDue();

    Qx57Model& model_;
    LinkPacing pacing_;
    bool log_;
    int master_ = -1;
    int slave_ = -1;  // kept open so the terminal survives while no program has it open
    QString path_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::deque<Piece> pending_;
    double inFree_ = 0;
    double outFree_ = 0;
};
