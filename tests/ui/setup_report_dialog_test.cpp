// File › setup report... on the real main window with the demo controller.

#include "ui/setup_report_dialog.h"
#include "params/parameter_groups.h"
#include "window_fixture.h"

#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// Emits the menu's aboutToShow signal by hand so the window can refresh the setup report action's
// enabled state before it is read, as if the File menu were being opened.
bool Offered(frmConfigurator& window) {
    emit window.FileMenu()->aboutToShow();
    return window.Action("mnuSetupReport")->isEnabled();
}

}  // namespace

// Each tab's caption must match ParameterTabs, and each row's widget must sit directly in a group
// box titled with its frame's caption; bitmap rows are checked through their first check box.
TEST_F(Window, FramesHoldTheRowsTheReportGroupsThemBy) {
    for (std::size_t tab = 0; tab < ParameterTabs().size(); ++tab) {
        EXPECT_EQ(window_->TabStrip()->tabText(static_cast<int>(tab)),
                  ParameterTabs()[tab].caption);
        for (const ParameterFrame& frame : ParameterTabs()[tab].frames) {
            for (const int row : frame.rows) {
                const QWidget* shown =
                    BitmapOfRow(row) ? static_cast<QWidget*>(row == kRowOptions ? W().cbOption[0]
                                                                                : W().cbInvert[0])
                                     : Box(row);
                const auto* group = qobject_cast<const QGroupBox*>(shown->parentWidget());
                ASSERT_NE(group, nullptr) << row;
                EXPECT_EQ(group->title(), frame.caption) << row;
            }
        }
    }
}

TEST_F(Window, SetupReportOfTheDemoControllerWithATypedChange) {
    const ScopedLocale user(ScopedLocale::German());
    // The report is not offered until a controller is connected.
    EXPECT_FALSE(Offered(*window_));
    ASSERT_TRUE(ConnectDemo());
    ASSERT_TRUE(Offered(*window_));
    window_->TabStrip()->setCurrentIndex(2);
    TypeInto(4, "50");
    QTest::keyClick(Box(4), Qt::Key_Return);
    // Waits up to five seconds for the typed value to reach the demo model and for every row to be
    // read again, so the report sees settled values.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Model().Word(0x30) == 512 && AllRead(); }, 5000));

    window_->Action("mnuSetupReport")->trigger();
    QPointer<SetupReportDialog> dialog = window_->findChild<SetupReportDialog*>();
    ASSERT_FALSE(dialog.isNull());
    // The link monitor was never opened: there is no trend to add.
    EXPECT_FALSE(dialog->WithTrend()->isEnabled());
    // The width is taken before the history arrives, so the later check catches any resize caused
    // by the note.
    const int width = dialog->width();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->RecordsKnown(); }, 5000))
        << dialog->HistoryNote()->text().toStdString();
    // The note on the history, come after the dialog was placed, leaves its width alone and
    // has the room its lines need.
    EXPECT_EQ(dialog->width(), width);
    const QLabel* note = dialog->HistoryNote();
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    dialog->Technician()->setText("Anna Weber");
    const SetupReport report = dialog->Report();
    EXPECT_EQ(report.serial, "12345");
    EXPECT_EQ(report.port, "demo controller");
    EXPECT_EQ(report.technician, "Anna Weber");
    EXPECT_EQ(report.shown.fieldText(4), "50");
    // The changes of this connection: the typed one, last.
    ASSERT_FALSE(report.changes.empty());
    EXPECT_EQ(report.changes.back().row, 4);
    EXPECT_EQ(report.changes.back().source, ChangeSource::Typed);

    QTemporaryDir dir;
    const QString path = dir.filePath("setup.pdf");
    // Replaces the file prompt with a path in the temporary directory, so the click saves there
    // without any dialog.
    dialog->SetFileNamePrompt([&] { return path; });
    QTest::mouseClick(dialog->SavePdf(), Qt::LeftButton);
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A saved PDF begins with the five bytes "%PDF-".
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // The dialog closes itself after saving, so the window eventually holds no SetupReportDialog
    // child.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window_->findChild<SetupReportDialog*>() == nullptr; }));
}
