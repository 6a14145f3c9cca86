// The window on a controller behind ser2net: "network port..." connects, the status line names
// the address, and a server that goes away is awaited like a pulled-out adapter.

#include "support/own_settings.h"
#include "support/ser2net_process.h"
#include "support/sim_process.h"
#include "ui/message_box.h"
#include "ui/network_port_dialog.h"
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QSpinBox>
#include <QTimer>

namespace {

class NetworkWindow : public Window {
protected:
    // The addresses used last are kept in the settings.
    OwnSettings settings_;
    void SetUp() override {
        if (!Ser2netProcess::Installed()) {
            GTEST_SKIP() << "ser2net is not installed";
        }
    }

    // Chooses "network port..." and fills in the dialog as a user does.
    void ConnectTo(const QString& host, int port, int kind) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<NetworkPortDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* hostBox = dialog->findChild<QLineEdit*>("host");
            hostBox->clear();
            QTest::keyClicks(hostBox, host);
            dialog->findChild<QSpinBox*>("port")->setValue(port);
            dialog->findChild<QComboBox*>("kind")->setCurrentIndex(kind);
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        window_->Action("mnuNetworkPort")->trigger();
    }
    QString Message() const {
        return window_->MessageDialog() != nullptr
                   ? window_->MessageDialog()->lblNachricht()->text()
                   : QString();
    }
};

TEST_F(NetworkWindow, ReadsEveryRowThroughTheDialogAndAwaitsALostServer) {
    SimProcess sim;
    Ser2netProcess server(sim.Path());
    ASSERT_TRUE(server.Running());
    const QString address = server.Rfc2217Address();
    ConnectTo("127.0.0.1", address.section(':', -1).toInt(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AllRead(); }, 20000)) << Message().toStdString();
    EXPECT_EQ(window_->Label1()->text(), "device connected: " + address);
    EXPECT_EQ(NetworkPortDialog::Recent().value(0), address);
    EXPECT_FALSE(window_->Action("mnuNetworkPort")->isEnabled());

    server.Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->Ports().Waiting(); }, 5000));
    EXPECT_EQ(Message(),
              "port is not available any more: " + address + ": the server closed the connection");
    EXPECT_EQ(window_->Label1()->text(), "waiting for the port to return...");
    QTest::mouseClick(window_->MessageDialog()->btnOK(), Qt::LeftButton);

    // The server back within the wait: the window connects again by itself.
    server.Start();
    ASSERT_TRUE(server.Running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return AllRead(); }, 20000));
    EXPECT_FALSE(window_->Ports().Waiting());
    EXPECT_EQ(window_->Label1()->text(), "device connected: " + address);

    // An address too long to stand before the serial number gives way in its middle and is
    // whole in the tool tip; a larger font makes this one too long.
    QLabel* status = window_->Label1();
    QFont larger = status->font();
    larger.setPixelSize(QFontInfo(status->font()).pixelSize() * 3 / 2);
    status->setFont(larger);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().contains(QChar(0x2026)); }));
    EXPECT_TRUE(status->text().startsWith("device connected: r"));
    EXPECT_TRUE(status->text().endsWith(address.right(3))) << status->text().toStdString();
    EXPECT_EQ(status->toolTip(), address);
    EXPECT_LE(status->x() + status->fontMetrics().horizontalAdvance(status->text()),
              W().Parameter[kRowSerialNumber]->x());
}

TEST_F(NetworkWindow, ARefusedConnectionIsToldAndLeavesThePortsFree) {
    const quint16 nobody = Ser2netProcess::FreePort();
    ConnectTo("127.0.0.1", nobody, 1);
    const QString address = QStringLiteral("tcp://127.0.0.1:%1").arg(nobody);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Message().isEmpty(); }, 5000));
    EXPECT_EQ(Message(), "cannot connect to " + address + ": connection refused");
    EXPECT_FALSE(window_->Ports().IsOpen());
    EXPECT_EQ(window_->Label1()->text(), "no QX57 device connected");
    EXPECT_TRUE(window_->Action("mnuNetworkPort")->isEnabled());
}

}  // namespace
