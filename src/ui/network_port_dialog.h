#pragma once

#include <QDialog>

class PortControl;
class QComboBox;
class QLineEdit;
class QSpinBox;

// "network port...": a controller behind a serial device server, by host, port and kind. The
// last five addresses opened are offered again.
class NetworkPortDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRemembered = 5;

    explicit NetworkPortDialog(QWidget* parent);

    // The address made of the fields, e.g. rfc2217://host:2001; empty without a host.
    QString Address() const;

    // The addresses opened last, newest first.
    static QStringList Recent();
    static void Remember(const QString& address);

private:
    void ShowAddress(const QString& address);

    QComboBox* recent_;
    QLineEdit* host_;
    QSpinBox* port_;
    QComboBox* kind_;
};

// Asks for a network port and opens it, unless a port is open.
void OpenNetworkPort(QWidget* parent, PortControl& ports);
