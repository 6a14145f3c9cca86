/*
 * Saves the controller's parameters to a text file, changes two rows by typing, and loads the file
 * back. Every saved address must return to its old word, and every editable box must lose its
 * waiting colour. Other tests check that an unwritable path, a missing file, a cancelled dialog
 * and a file over 64 KiB each leave all rows read, and that failures are named in the message
 * dialog. SetFileNamePrompt supplies the file name in place of a real file dialog, so each test
 * sets it before triggering mnuSave or mnuLoad.
 */
#include "window_fixture.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// The rows a parameter file holds, by device address.
const std::array<quint16, 20> kSavedAddresses{0x44, 0x46, 0x30, 0x32, 0x34, 0x36, 0x38,
                                              0x3A, 0x3C, 0x3E, 0x42, 0x50, 0x52, 0x48,
                                              0x4A, 0x4C, 0x4E, 0x56, 0x58, 0x66};

}  // namespace

class Files : public Window {
protected:
    // Commits the way a user does: typed, then Return.
    void TypeAndEnter(int index, const char* text) {
        TypeInto(index, text);
        QTest::keyClick(Box(index), Qt::Key_Return);
    }

    QTemporaryDir dir_;
    // dir_ is declared first, so the path lies in the temporary directory that goes away with the
    // fixture.
    QString path_ = dir_.filePath("set.txt");
};

TEST_F(Files, SavedSettingsComeBackToTheControllerFieldByField) {
    ASSERT_TRUE(ConnectDemo());
    std::map<quint16, quint16> saved;
    for (const quint16 address : kSavedAddresses) {
        saved[address] = Model().Word(address);
    }
    window_->SetFileNamePrompt([this](frmConfigurator::FileDialogKind) { return path_; });
    window_->Action("mnuSave")->trigger();
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every line of the saved file ends in CR LF, and there are exactly 22 of them.
    EXPECT_EQ(file.readAll().count("\r\n"), 22);

    window_->TabStrip()->setCurrentIndex(2);
    TypeAndEnter(4, "50");
    TypeAndEnter(11, "1");
    // Both typed values must reach the controller and be read back first, so the load starts from
    // changed words (50 in row 4 is 512 at 0x30).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Model().Word(0x3E) == 73 && Model().Word(0x30) == 512 && AllRead(); }, 5000));

    window_->Action("mnuLoad")->trigger();
    // Loading returns 0x30 to 1024, the word behind the saved 100 in box 4.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Model().Word(0x30) == 1024; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return AllRead(); }, 5000));
    for (const quint16 address : kSavedAddresses) {
        EXPECT_EQ(Model().Word(address), saved[address]) << std::hex << address;
    }
    // Row 0 and rows without an editable box are skipped.
    for (int i = 1; i < kParamCount; ++i) {
        if (Box(i) != nullptr && Editable(i)) {
            EXPECT_EQ(Box(i)->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black))
                << i;
        }
    }
    EXPECT_EQ(Box(4)->text(), "100");
    EXPECT_EQ(Box(11)->text(), "3");
}

TEST_F(Files, FailuresAreReportedAndChangeNothing) {
    ASSERT_TRUE(ConnectDemo());
    window_->SetFileNamePrompt(
        [](frmConfigurator::FileDialogKind) { return QStringLiteral("/nonexistent/dir/set.txt"); });
    window_->Action("mnuSave")->trigger();
    ASSERT_NE(window_->MessageDialog(), nullptr);
    EXPECT_TRUE(window_->MessageDialog()->lblNachricht()->text().startsWith(
        "the parameter file could not be saved"));
    window_->MessageDialog()->close();

    window_->Action("mnuLoad")->trigger();
    ASSERT_NE(window_->MessageDialog(), nullptr);
    EXPECT_TRUE(window_->MessageDialog()->lblNachricht()->text().startsWith(
        "the parameter file could not be opened"));
    window_->MessageDialog()->close();
    EXPECT_TRUE(AllRead());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->MessageDialog() == nullptr; }));

    // Cancelling either dialog does nothing.
    window_->SetFileNamePrompt([](frmConfigurator::FileDialogKind) { return QString(); });
    window_->Action("mnuSave")->trigger();
    window_->Action("mnuLoad")->trigger();
    EXPECT_EQ(window_->MessageDialog(), nullptr);
    EXPECT_TRUE(AllRead());
}

TEST_F(Files, HugeFileIsRefusedWithoutHarm) {
    ASSERT_TRUE(ConnectDemo());
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One MiB of a single repeated byte, written 100 times, is far past the 64 KiB limit the
    // message names.
    const QByteArray block(1024 * 1024, '\xA7');
    for (int i = 0; i < 100; ++i) {
        file.write(block);
    }
    file.close();
    window_->SetFileNamePrompt([this](frmConfigurator::FileDialogKind) { return path_; });
    window_->Action("mnuLoad")->trigger();
    EXPECT_TRUE(AllRead());
    ASSERT_NE(window_->MessageDialog(), nullptr);
    EXPECT_EQ(window_->MessageDialog()->lblNachricht()->text(),
              "the parameter file could not be opened: " + path_ +
                  " (not a parameter file: larger than 64 KiB)");
}
