#include "ui/network_port_dialog.h"

#include "serial/network_address.h"
#include "serial/port_control.h"
#include "ui/window_placement.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

namespace {

const QString kRecentKey = QStringLiteral("networkPorts/recent");
constexpr int kServerPort = 2001;

QSettings Settings() {
    return QSettings(QCoreApplication::applicationName());
}

}  // namespace

NetworkPortDialog::NetworkPortDialog(QWidget* parent) : QDialog(parent) {
    PlaceBesideMain(*this);
    setWindowTitle(QCoreApplication::translate("NetworkPort", "network port"));
    recent_ = new QComboBox(this);
    recent_->setObjectName(QStringLiteral("recent"));
    recent_->addItems(Recent());
    recent_->setEnabled(recent_->count() > 0);
    host_ = new QLineEdit(this);
    host_->setObjectName(QStringLiteral("host"));
    host_->setPlaceholderText(
        QCoreApplication::translate("NetworkPort", "e.g. 192.168.1.20 or cabinet-7.local"));
    port_ = new QSpinBox(this);
    port_->setObjectName(QStringLiteral("port"));
    port_->setRange(1, 65535);
    port_->setValue(kServerPort);
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("kind"));
    kind_->addItem(QCoreApplication::translate("NetworkPort", "RFC 2217 (Telnet, sets 19200 8N1)"),
                   static_cast<int>(NetworkAddress::Kind::Rfc2217));
    kind_->addItem(QCoreApplication::translate("NetworkPort", "raw TCP (line set on the server)"),
                   static_cast<int>(NetworkAddress::Kind::RawTcp));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("NetworkPort", "connect"));

    auto* form = new QFormLayout(this);
    form->addRow(QCoreApplication::translate("NetworkPort", "last used:"), recent_);
    form->addRow(QCoreApplication::translate("NetworkPort", "host:"), host_);
    form->addRow(QCoreApplication::translate("NetworkPort", "port:"), port_);
    form->addRow(QCoreApplication::translate("NetworkPort", "kind:"), kind_);
    form->addRow(buttons);

    const auto okEnabled = [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!Address().isEmpty());
    };
    connect(host_, &QLineEdit::textChanged, this, okEnabled);
    connect(recent_, &QComboBox::currentTextChanged, this, &NetworkPortDialog::ShowAddress);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowAddress(recent_->currentText());
    okEnabled();
}

QString NetworkPortDialog::Address() const {
    const QString host = host_->text().trimmed();
    if (host.isEmpty()) {
        return {};
    }
    const NetworkAddress address{static_cast<NetworkAddress::Kind>(kind_->currentData().toInt()),
                                 host, static_cast<quint16>(port_->value())};
    return address.Text();
}

void NetworkPortDialog::ShowAddress(const QString& text) {
    const std::optional<NetworkAddress> address = ParseNetworkAddress(text);
    if (!address) {
        return;
    }
    host_->setText(address->host);
    port_->setValue(address->port);
    kind_->setCurrentIndex(kind_->findData(static_cast<int>(address->kind)));
}

QStringList NetworkPortDialog::Recent() {
    return Settings().value(kRecentKey).toStringList();
}

void NetworkPortDialog::Remember(const QString& address) {
    QStringList recent = Recent();
    recent.removeAll(address);
    recent.prepend(address);
    Settings().setValue(kRecentKey, recent.mid(0, kRemembered));
}

void OpenNetworkPort(QWidget* parent, PortControl& ports) {
    if (ports.IsOpen()) {
        return;
    }
    NetworkPortDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted || dialog.Address().isEmpty()) {
        return;
    }
    NetworkPortDialog::Remember(dialog.Address());
    ports.OpenOtherPort(dialog.Address());
}
