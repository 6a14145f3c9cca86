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
    // The status line names the controller's address below "device connected:", before the
    // captions of the serial number and the version; an address too long for that room gives
    // way in its middle and is whole in the tool tip.
    // Only the address has to give way: with a font made larger by hand, the caption may not
    // fit (captionFits false).
    void ExpectAddressShown(const QString& address, bool captionFits = true) const {
        const QLabel* status = window_->Label1();
        const QStringList lines = status->text().split('\n');
        ASSERT_EQ(lines.size(), 2) << status->text().toStdString();
        EXPECT_EQ(lines[0], "device connected:");
        if (lines[1] == address) {
            EXPECT_EQ(status->toolTip(), "");
        } else {
            EXPECT_TRUE(lines[1].contains(QChar(0x2026))) << lines[1].toStdString();
            EXPECT_TRUE(lines[1].endsWith(address.right(3))) << lines[1].toStdString();
            EXPECT_EQ(status->toolTip(), address);
        }
        for (const QString& line : captionFits ? lines : lines.mid(1)) {
            EXPECT_LE(status->x() + status->fontMetrics().horizontalAdvance(line),
                      W().ParameterLabel[kRowSerialNumber]->x())
                << line.toStdString();
        }
        // Both lines have room in the label.
        EXPECT_GE(status->height(), status->fontMetrics().lineSpacing() * 2);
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
    ExpectAddressShown(address);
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
    ExpectAddressShown(address);

    // A larger font makes the address too long for its room.
    QLabel* status = window_->Label1();
    QFont larger = status->font();
    larger.setPixelSize(QFontInfo(status->font()).pixelSize() * 3 / 2);
    status->setFont(larger);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().contains(QChar(0x2026)); }));
    ExpectAddressShown(address, false);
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
