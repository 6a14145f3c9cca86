/*
 * Recognises, checks and writes the network addresses of controllers behind device servers.
 * IsNetworkAddress and HasNumberAsHost look only at the raw text around "://", so they also answer
 * for texts QUrl would reject. ParseNetworkAddress runs both first. It then holds the text to a
 * strict QUrl that may carry nothing but a host and a port.
 */
#include "serial/network_address.h"

#include <QUrl>

#include <algorithm>

namespace {

const QString kRfc2217Scheme = QStringLiteral("rfc2217");
const QString kRawTcpScheme = QStringLiteral("tcp");

QString SchemeOf(const QString& text) {
    const qsizetype end = text.indexOf(QLatin1String("://"));
    return end < 0 ? QString() : text.left(end).toLower();
}

}  // namespace

QString NetworkAddress::Text() const {
    QUrl url;
    url.setScheme(kind == Kind::Rfc2217 ? kRfc2217Scheme : kRawTcpScheme);
    url.setHost(host);
    url.setPort(port);
    return url.toString();
}

bool IsNetworkAddress(const QString& text) {
    const QString scheme = SchemeOf(text);
    return scheme == kRfc2217Scheme || scheme == kRawTcpScheme;
}

bool HasNumberAsHost(const QString& text) {
    const qsizetype start = text.indexOf(QLatin1String("://"));
    if (start < 0) {
        return false;
    }
    QString host = text.mid(start + 3);
    host = host.left(host.lastIndexOf(QLatin1Char(':')));
    return !host.isEmpty() &&
           std::all_of(host.begin(), host.end(), [](QChar c) { return c.isDigit(); });
}

std::optional<NetworkAddress> ParseNetworkAddress(const QString& text) {
    if (!IsNetworkAddress(text) || HasNumberAsHost(text)) {
        return std::nullopt;
    }
    const QUrl url(text, QUrl::StrictMode);
    // port() is -1 when the text gives no port, which the range check below rejects.
    const int port = url.port();
    if (!url.isValid() || url.host().isEmpty() || port < 1 || port > 65535 ||
        !(url.path().isEmpty() || url.path() == QLatin1String("/")) || url.hasQuery() ||
        url.hasFragment() || !url.userInfo().isEmpty()) {
        return std::nullopt;
    }
    return NetworkAddress{SchemeOf(text) == kRfc2217Scheme ? NetworkAddress::Kind::Rfc2217
                                                           : NetworkAddress::Kind::RawTcp,
                          url.host(), static_cast<quint16>(port)};
}
