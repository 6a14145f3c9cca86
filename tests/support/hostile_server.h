#pragma once

#include "serial/telnet_codec.h"
#include "sim/qx57_model.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <functional>

#include <sys/socket.h>
#include <memory>
#include <vector>

// A serial device server on loopback, in the test's own event loop, that behaves as badly as
// the test asks: it can play an RFC 2217 server with confirmations of its own choosing, pass
// a simulated controller's replies on with or without Telnet's escaping, flood, or reset.
class HostileServer {
public:
    // What the server does with the bytes of a client; by default it keeps them.
    using Handler = std::function<void(QTcpSocket&, const QByteArray&)>;

    HostileServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { Accept(); });
    }

    QString Address(const QString& scheme) const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(server_.serverPort());
    }
    // The last client that connected; null before the first.
    QTcpSocket* Client() const { return clients_.empty() ? nullptr : clients_.back().get(); }
    const QByteArray& Received() const { return received_; }

    std::function<void(QTcpSocket&)> onConnect;
    Handler onReceive;

    // Sends total bytes, chunk after chunk, as fast as the client takes them: a flood that
    // costs the server no more than one chunk.
    void Flood(QTcpSocket& socket, const QByteArray& chunk, qint64 total) {
        flooded_ = 0;
        auto more = [this, &socket, chunk, total] {
            while (flooded_ < total && socket.bytesToWrite() < 2 * chunk.size()) {
                const qint64 size = std::min<qint64>(chunk.size(), total - flooded_);
                socket.write(chunk.left(size));
                flooded_ += size;
            }
        };
        QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, more);
        more();
    }
    qint64 Flooded() const { return flooded_; }

    // Ends the connection with a reset (RST) rather than an orderly close (FIN).
    static void Reset(QTcpSocket& socket) {
        const linger now{1, 0};
        ::setsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &now,
                     sizeof now);
        socket.abort();
    }

    // Runs the event loop until done holds, or false after ms. Unlike QTest::qWaitFor it
    // never sleeps between turns, so a flood goes at the speed of the loop.
    static bool RunUntil(const std::function<bool()>& done, int ms) {
        const QDeadlineTimer deadline(ms);
        while (!done()) {
            if (deadline.hasExpired()) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // The server's side of the COM port option: agrees to it and answers each setting with
    // confirm(request), a whole subnegotiation's payload; by default the value asked for.
    static Handler Rfc2217(std::function<QByteArray(const QByteArray&)> confirm = {}) {
        auto decoder = std::make_shared<telnet::Decoder>();
        return [decoder, confirm](QTcpSocket& socket, const QByteArray& bytes) {
            std::vector<telnet::Command> commands;
            decoder->Decode(bytes, commands);
            for (const telnet::Command& command : commands) {
                if (command.verb == telnet::kWill && command.option == telnet::kOptionComPort) {
                    socket.write(telnet::OptionCommand(telnet::kDo, telnet::kOptionComPort));
                } else if (command.verb == telnet::kSb && !command.payload.isEmpty()) {
                    QByteArray answer = command.payload;
                    answer[0] = static_cast<char>(answer[0] + 100);
                    socket.write(telnet::Subnegotiation(telnet::kOptionComPort,
                                                        confirm ? confirm(answer) : answer));
                }
            }
        };
    }

    // A simulated controller behind a raw port, or behind a Telnet one (escaped both ways)
    // when telnet is set. Replies go out at once, whole.
    static Handler Controller(bool telnet) {
        auto model = std::make_shared<Qx57Model>();
        auto decoder = std::make_shared<telnet::Decoder>();
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        return [model, decoder, clock, telnet](QTcpSocket& socket, const QByteArray& bytes) {
            std::vector<telnet::Command> ignored;
            const QByteArray data = telnet ? decoder->Decode(bytes, ignored) : bytes;
            for (const ReplyChunk& reply : model->Receive(data, clock->elapsed())) {
                socket.write(telnet ? telnet::Escape(reply.bytes) : reply.bytes);
            }
        };
    }

private:
    void Accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            clients_.emplace_back(socket);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray bytes = socket->readAll();
                received_ += bytes;
                if (onReceive) {
                    onReceive(*socket, bytes);
                }
            });
            if (onConnect) {
                onConnect(*socket);
            }
        }
    }

    QTcpServer server_;
    std::vector<std::unique_ptr<QTcpSocket>> clients_;
    QByteArray received_;
    qint64 flooded_ = 0;
};
