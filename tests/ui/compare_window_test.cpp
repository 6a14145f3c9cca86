#include "ui/compare_window.h"
#include "params/conversions.h"
#include "params/number_text.h"
#include "ui/field_styles.h"
#include "window_fixture.h"

#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <limits>

class Compare : public Window {
protected:
    // Writes a parameter file with the values in the user's locale, as a save would.
    void WriteFile(const QByteArray& text) {
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Opens "compare with file..." on the file, as a user does from the File menu.
    CompareWindow* OpenCompare() {
        window_->SetFileNamePrompt([this](frmConfigurator::FileDialogKind kind) {
            EXPECT_EQ(kind, frmConfigurator::FileDialogKind::Load);
            return path_;
        });
        window_->Action("mnuCompare")->trigger();
        auto* compare = window_->findChild<CompareWindow*>();
        if (compare != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(compare));
        }
        return compare;
    }
    // Clicks the tick box of a line.
    static void ClickTick(CompareWindow* compare, QTreeWidgetItem* item) {
        QTreeWidget* tree = compare->Lines();
        const QRect row = tree->visualItemRect(item);
        QStyleOptionViewItem option;
        option.initFrom(tree);
        option.rect =
            QRect(tree->header()->sectionViewportPosition(CompareWindow::TickColumn), row.y(),
                  tree->header()->sectionSize(CompareWindow::TickColumn), row.height());
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    }
    bool WaitUntilClosed(const QPointer<CompareWindow>& compare) {
        return QTest::qWaitFor([&] { return compare.isNull(); }, 2000);
    }

    QTemporaryDir dir_;
    QString path_ = dir_.filePath("set.txt");
};

class CompareInLocales : public Compare, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Locales, CompareInLocales, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "German" : "English"; });

TEST_P(CompareInLocales, OnlyTheTickedRowsAreWrittenEachOnce) {
    const ScopedLocale user(GetParam() ? ScopedLocale::German() : ScopedLocale::English());
    EXPECT_FALSE(window_->Action("mnuCompare")->isEnabled());
    ASSERT_TRUE(ConnectDemo());
    // Against the demo controller: P 100 %, I 20.02 %/ms, D 4.98 %/ms, offset -9.96 %, current
    // limit 3 A, options 0x0004.
    WriteFile(
        "Proportional gain (P):           50\r\n"
        "Integral gain (I):               30\r\n"
        "Differential gain (D):           5\r\n"
        "Output Offset:                   " +
        DisplayText(-5.5F).toLatin1() +
        "\r\n"
        "Current Limit:                   99\r\n"
        "Options:                          1  0  1  0  0  0  0  0 \r\n"
        "set voltage:                     150\r\n");
    CompareWindow* compare = OpenCompare();
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(window_->Action("mnuCompare")->shortcut(), QKeySequence("Ctrl+K"));
    EXPECT_TRUE(compare->isModal());
    EXPECT_EQ(compare->windowTitle(),
              QString::fromUtf8("set.txt \u2014 4 differ, 1 equal, 2 not taken"));
    EXPECT_EQ(compare->WriteButton()->text(), "write 4 changes");
    ASSERT_EQ(compare->Lines()->topLevelItemCount(), 7);
    QTreeWidgetItem* equal = compare->Item(3);  // 5 %/ms gives the word the controller holds
    ASSERT_NE(equal, nullptr);
    EXPECT_FALSE(equal->flags() & Qt::ItemIsEnabled);
    compare->ShowUnchanged()->click();
    EXPECT_TRUE(equal->isHidden());
    EXPECT_EQ(compare->Item(5)->text(CompareWindow::TickColumn), "must be between 0 and 6");
    EXPECT_EQ(compare->Item(6, 0)->text(CompareWindow::CaptionColumn),
              QString::fromUtf8("Tachy Mode: off \u2192 on"));
    EXPECT_EQ(compare->Item(4)->text(CompareWindow::SourceColumn), DisplayText(-5.5F));

    ClickTick(compare, compare->Item(2));
    EXPECT_EQ(compare->Item(2)->checkState(CompareWindow::TickColumn), Qt::Unchecked);
    EXPECT_EQ(compare->WriteButton()->text(), "write 3 changes");
    Model().ClearWrites();
    const QPointer<CompareWindow> open(compare);
    QTest::keyClick(compare->Lines(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntilClosed(open));
    EXPECT_EQ(Box(4)->text(), "50");
    EXPECT_EQ(Box(4)->palette().color(QPalette::Active, QPalette::Text),
              ColoursOf(BoxLook::Waiting).text);

    ASSERT_TRUE(QTest::qWaitFor([&] { return Model().Writes().size() >= 3 && AllRead(); }, 5000));
    std::map<quint16, std::vector<quint16>> written;
    for (const WordWrite& write : Model().Writes()) {
        written[write.address].push_back(write.word);
    }
    const std::map<quint16, std::vector<quint16>> expected{
        {0x30, {512}}, {0x36, {static_cast<quint16>(-56)}}, {0x50, {0x0005}}};
    EXPECT_EQ(written, expected);
    EXPECT_EQ(Model().Word(0x32), 205);  // unticked: the controller's value stays
    EXPECT_EQ(Box(5)->text(), DisplayText(20.02F));
    EXPECT_EQ(Box(4)->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
}

TEST_F(Compare, CancelChangesNothingAndASilentControllerHoldsTheWrite) {
    ASSERT_TRUE(ConnectDemo());
    WriteFile("Proportional gain (P): 50\r\nIntegral gain (I): 30\r\n");
    CompareWindow* compare = OpenCompare();
    ASSERT_NE(compare, nullptr);
    Model().ClearWrites();
    QPointer<CompareWindow> open(compare);
    QTest::keyClick(compare, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntilClosed(open));
    // Every row read with nothing waiting: a change handed over would have gone out by now.
    ASSERT_TRUE(QTest::qWaitFor([this] { return AllRead(); }, 5000));
    EXPECT_TRUE(Model().Writes().empty());
    EXPECT_EQ(Box(4)->text(), "100");
    EXPECT_TRUE(UnconfirmedRows(Rows()).empty());

    compare = OpenCompare();
    ASSERT_NE(compare, nullptr);
    open = compare;
    // A change made while the window is open stands; its line cannot be ticked. The window is
    // modal, so the keys go to the box directly.
    Box(5)->selectAll();
    QTest::keyClicks(Box(5), "40");
    QTest::keyClick(Box(5), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return compare->Item(2)->text(CompareWindow::TickColumn) == "changed meanwhile"; }));
    EXPECT_EQ(compare->WriteButton()->text(), "write 1 change");

    Model().SilenceUntil(std::numeric_limits<qint64>::max());
    ASSERT_TRUE(QTest::qWaitFor([&] { return compare->SilentNotice()->isVisible(); }, 3000));
    EXPECT_FALSE(compare->WriteButton()->isEnabled());
    QTest::keyClick(compare->Lines(), Qt::Key_Return);
    EXPECT_FALSE(open.isNull());
    EXPECT_EQ(compare->Item(1)->text(CompareWindow::ControllerColumn), "100");

    Model().ClearWrites();
    Model().SilenceUntil(0);
    // Once every row is read again the button is offered, but the boxes the feature set cleared
    // are written back right after, and the window writes nothing while a row is being read
    // back: the key waits until that is done too.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return compare->WriteButton()->isEnabled() && AllRead(); }, 5000));
    EXPECT_FALSE(compare->SilentNotice()->isVisible());
    QTest::keyClick(compare->Lines(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntilClosed(open));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AllRead() && Model().Word(0x30) == 512; }, 5000));
    EXPECT_EQ(Model().Word(0x32), 410);
}

// The controller column shows the word the controller holds; a change that waits for it, here
// one the controller keeps refusing, stands beside it, marked as such.
TEST_F(Compare, TheControllerColumnShowsTheHeldWordAndAPendingChangeBesideIt) {
    ASSERT_TRUE(ConnectDemo());
    FaultSettings refusing;
    refusing.refuseWrites = true;
    Model().SetFaults(refusing);
    Box(4)->setFocus();
    Box(4)->selectAll();
    QTest::keyClicks(Box(4), "77");
    QTest::keyClick(Box(4), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows()[4].Refusals > 0; }, 3000));
    WriteFile("Proportional gain (P): 50\r\n");
    CompareWindow* compare = OpenCompare();
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->Item(1)->text(CompareWindow::ControllerColumn), "100 (77 pending)");
    // A change that waits for the controller, here one it refuses, does not hold up the others.
    EXPECT_TRUE(compare->WriteButton()->isEnabled());
    QTest::keyClick(compare, Qt::Key_Escape);
}

TEST_F(Compare, AMessageWhileOpenCanBeAcknowledgedAndTheWindowWorksOn) {
    ASSERT_TRUE(ConnectDemo());
    WriteFile("Proportional gain (P): 50\r\n");
    CompareWindow* compare = OpenCompare();
    ASSERT_NE(compare, nullptr);
    const QPointer<CompareWindow> open(compare);
    // A port message comes while the window is open. Keys go through the window system, which
    // drops them for a window that a modal one blocks.
    window_->Nachricht("port is not available any more: gone");
    ASSERT_NE(window_->MessageDialog(), nullptr);
    EXPECT_FALSE(compare->isEnabled());
    QTest::qWait(50);
    QTest::keyClick(window_->MessageDialog()->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->MessageDialog() == nullptr; }));
    EXPECT_TRUE(compare->isEnabled());
    QTest::keyClick(compare->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(WaitUntilClosed(open));
    EXPECT_TRUE(window_->isEnabled());
}

TEST_F(Compare, KeysTickLinesAndAModeWrittenOffersToCompareAgain) {
    ASSERT_TRUE(ConnectDemo());
    ASSERT_FALSE(Editable(10));  // Tachy Mode is off: nom. Tacho Voltage is locked
    const quint16 tacho = DeviceWord(Rows()[10], 30);
    ASSERT_NE(Model().Word(0x3C), tacho);
    // A long name is elided in the middle: its start and its end stay, and so do the counts.
    const QString name = QString(180, QLatin1Char('a')) + QStringLiteral("-cutter.txt");
    path_ = dir_.filePath(name);
    WriteFile(
        "Proportional gain (P): 50\r\nnom. Tacho Voltage: 30\r\n"
        "Options: 1 0 1 0 0 0 0 0\r\n");
    CompareWindow* compare = OpenCompare();
    ASSERT_NE(compare, nullptr);
    const QString title = compare->windowTitle();
    EXPECT_TRUE(title.startsWith("aaaa")) << title.toStdString();
    EXPECT_TRUE(title.contains(QString::fromUtf8("\u2026"))) << title.toStdString();
    EXPECT_TRUE(title.endsWith(QString::fromUtf8("er.txt \u2014 2 differ, 0 equal, 1 not taken")))
        << title.toStdString();
    EXPECT_EQ(compare->Item(2)->text(CompareWindow::TickColumn), "not editable");
    EXPECT_EQ(compare->WriteButton()->text(), "write 2 changes");

    // From the keyboard alone: the first line that can be ticked is the current one.
    QTreeWidget* lines = compare->Lines();
    QTest::keyClick(lines, Qt::Key_Space);
    EXPECT_EQ(compare->Item(1)->checkState(CompareWindow::TickColumn), Qt::Unchecked);
    EXPECT_EQ(compare->WriteButton()->text(), "write 1 change");
    QTest::keyClick(lines, Qt::Key_Space);
    EXPECT_EQ(compare->WriteButton()->text(), "write 2 changes");
    QTest::keyClick(lines, Qt::Key_Space);
    QTest::keyClick(lines, Qt::Key_Down);
    QTest::keyClick(lines, Qt::Key_Space);  // a locked line has no tick
    EXPECT_EQ(compare->WriteButton()->text(), "write 1 change");
    QTest::keyClick(lines, Qt::Key_Down);
    ASSERT_EQ(lines->currentItem(), compare->Item(3, 0));
    QTest::keyClick(lines, Qt::Key_Space);
    EXPECT_EQ(compare->WriteButton()->text(), "write 0 changes");
    EXPECT_FALSE(compare->WriteButton()->isEnabled());
    QTest::keyClick(lines, Qt::Key_Space);

    // Tachy Mode written unlocks the tacho voltage: the window says so and compares again.
    QStringList asked;
    compare->SetCompareAgainPrompt([&](const QString& question, std::function<void(bool)> again) {
        asked << question;
        again(true);
    });
    Model().ClearWrites();
    const QPointer<CompareWindow> open(compare);
    QTest::keyClick(lines, Qt::Key_Return);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(
        asked[0].startsWith("1 line that the controller's former mode locked was not "
                            "written"))
        << asked[0].toStdString();
    ASSERT_FALSE(open.isNull());
    ASSERT_NE(compare->Item(2), nullptr);
    EXPECT_EQ(compare->Item(2)->checkState(CompareWindow::TickColumn), Qt::Checked);
    EXPECT_EQ(compare->Item(1)->checkState(CompareWindow::TickColumn), Qt::Unchecked);
    // Nothing more is written until the controller has confirmed the mode.
    EXPECT_FALSE(compare->WriteButton()->isEnabled());
    EXPECT_TRUE(compare->SilentNotice()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return compare->WriteButton()->isEnabled(); }, 5000));
    EXPECT_EQ(Model().Word(0x50), 0x0005);
    EXPECT_FALSE(compare->SilentNotice()->isVisible());
    EXPECT_EQ(compare->WriteButton()->text(), "write 1 change");
    QTest::keyClick(lines, Qt::Key_Return);
    ASSERT_TRUE(WaitUntilClosed(open));
    EXPECT_EQ(asked.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Model().Word(0x3C) == tacho && AllRead(); }, 5000));
    std::map<quint16, int> written;
    for (const WordWrite& write : Model().Writes()) {
        ++written[write.address];
    }
    EXPECT_EQ(written, (std::map<quint16, int>{{0x3C, 1}, {0x50, 1}}));
}
