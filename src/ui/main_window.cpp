/*
 * Builds the configurator's main window at fixed twip positions: a status area, a tab bar over
 * framed parameter pages, a box per parameter row, option and invert check boxes and the menus.
 * The Build steps run first, because the port control, monitor entry and history all take the
 * menus they create. The ControllerModel's signals drive what the fields, boxes and file actions
 * show. Dialogs for file names, device paths and key errors are held as functions that the Set
 * methods can replace. The port is shut down on quitting, on closing and on destruction.
 */
#include "ui/main_window.h"

#include "files/parameter_file_io.h"
#include "params/parameter_groups.h"
#include "serial/qt_serial_port.h"
#include "sim/demo_controller.h"
#include "ui/change_guard_dialog.h"
#include "ui/communication_menu.h"
#include "ui/compare_window.h"
#include "ui/controller_history.h"
#include "ui/controller_picture.h"
#include "ui/field_styles.h"
#include "ui/fonts.h"
#include "ui/language.h"
#include "ui/link_monitor_entry.h"
#include "ui/live_value_box.h"
#include "ui/messages.h"
#include "ui/network_port_dialog.h"
#include "ui/parameter_file_dialogs.h"
#include "ui/setup_report_dialog.h"
#include "ui/status_tip_caption.h"
#include "ui/system_colours.h"
#include "ui/titled_frame.h"
#include "ui/twips.h"
#include "ui/window_placement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>

namespace {

// Kept as marked bytes; SetTranslatedToolTip translates it at use and again on each language
// change, for both the version and serial number boxes.
constexpr char kVersionToolTip[] =
    QT_TRANSLATE_NOOP("Window", "Software version of the main controller");
// The connect progress bar runs from 0 to this.
constexpr int kProgressMax = 10;
// The initial width, in twips, of the frame made as FrameLibo.
constexpr double kLiboInitialWidth = 2055;

// Where each check box stands, box n of the options and of the inverted inputs (twips).
struct CheckBoxDesign {
    QRect optionRect;
    QRect invertRect;
};

const std::array<CheckBoxDesign, kBoxesPerRow> kCheckBoxes{{
    {{120, 240, 2790, 375}, {120, 240, 2295, 375}},
    {{120, 585, 2790, 375}, {120, 600, 2295, 375}},
    {{120, 960, 2835, 375}, {120, 960, 2295, 375}},
    {{120, 1320, 2790, 375}, {120, 1320, 2295, 375}},
    {{120, 1680, 2730, 375}, {120, 1680, 2295, 375}},
    {{120, 2040, 2790, 375}, {120, 2040, 2295, 375}},
    {{120, 2400, 2790, 375}, {120, 2400, 2295, 375}},
    {{120, 2790, 2745, 375}, {120, 2760, 2295, 375}},
}};

// A hidden box at a fixed column; BuildTopArea passes 240 twips per box, so box 2 stands at 480.
QLineEdit* DiagnosticBox(QWidget* parent, double top) {
    auto* box = new QLineEdit(parent);
    box->setGeometry(TwipsRect(5040, top, 1335, 285));
    box->hide();
    return box;
}

}  // namespace

// A reply or port timer passed in WindowTimers is used in place of the window's own.
frmConfigurator::frmConfigurator(SerialPort& serial, WindowTimers timers, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      timeOut_(timers.reply != nullptr ? *timers.reply : ownReplyTimer_),
      portTimer_(timers.port != nullptr ? *timers.port : ownPortTimer_) {
    setWindowTitle(QStringLiteral("Velto Configurator"));
    setWindowIcon(QIcon(QStringLiteral(":/velto/velto-configurator.png")));
    client_ = new QWidget(this);
    setCentralWidget(client_);
    // The frames and pages come before the field controls that are placed in them; BuildMenus
    // makes the menus that the port control, monitor entry and history take further down.
    BuildTopArea();
    BuildPages();
    BuildFieldControls();
    BuildCheckBoxes();
    BuildMenus();
    connect(&model_, &ControllerModel::fieldChanged, this, &frmConfigurator::ShowField);
    connect(&model_, &ControllerModel::boxesChanged, this, &frmConfigurator::ShowBoxes);
    connect(&model_, &ControllerModel::featuresChanged, this, &frmConfigurator::ShowFeatures);
    // A row change refreshes the refusals in the status line and may change whether the file
    // actions are offered.
    connect(&model_, &ControllerModel::rowChanged, this, [this](int row) {
        refusals_.Update(row, *label1_);
        UpdateFileActions();
    });
    connect(&model_, &ControllerModel::linkChanged, this, &frmConfigurator::UpdateFileActions);
    // The message that the port went away is news no more once the controller answers again
    // on the port that came back.
    connect(&model_, &ControllerModel::linkChanged, this, [this] {
        // The prefix is translated at the moment of the check, so it matches a message shown in
        // the current language.
        const QString lost =
            QCoreApplication::translate("Ports", "port is not available any more: ");
        // The dialog closes only while the controller answers and the visible message still starts
        // with that text.
        if (model_.Answering() && MessageDialog() != nullptr && MessageDialog()->isVisible() &&
            MessageDialog()->lblNachricht()->text().startsWith(lost)) {
            MessageDialog()->close();
        }
    });
    connect(&model_, &ControllerModel::changesDropped, this, &frmConfigurator::ShowDroppedChanges);
    // The port control reports through Nachricht and is given a function that makes a
    // QtSerialPort.
    ports_ = std::make_unique<PortControl>(
        model_, serial, timeOut_, *this, *mnuCommunication_,
        [this](const QString& text) { Nachricht(text); }, portTimer_,
        [] { return std::make_unique<QtSerialPort>(); });
    new StatusTipCaption(this, label1_);
    // Made after the port control, which it takes.
    guard_ = new ChangeGuardDialog(model_, *ports_, *this);
    // Made at start-up, so the monitor follows the port's events before its window ever opens.
    monitorEntry_ = std::make_unique<LinkMonitorEntry>(*mnuCommunication_->Menu(), params_,
                                                       ports_->Events(), *this);
    history_ = std::make_unique<ControllerHistory>(model_, *ports_, *this, messages_,
                                                   [this] { return FinishEntry(); });
    // The terminate action already exists, found by its object name.
    history_->AddMenuEntry(*mnuFile_, Action("mnuTerminate"));
    SetupReportDialog::AddMenuEntry(*mnuFile_, Action("mnuTerminate"),
                                    {model_, *history_, ports_->Events(), monitorEntry_->Monitor()},
                                    *this);
    keyErrorReporter_ = [this](const QString& title, const QString& text) {
        KeyErrorBox(this, title, text)->exec();
    };
    // Save and load each get their own dialog title.
    fileNamePrompt_ = [this](FileDialogKind kind) {
        // The platform's dialog asks before a saved file is replaced.
        return kind == FileDialogKind::Save
                   ? AskParameterFileToSave(
                         this, QCoreApplication::translate("Window", "open parameter file (save)"))
                   : AskParameterFileToLoad(
                         this, QCoreApplication::translate("Window", "open parameter file (load)"));
    };
    devicePathPrompt_ = [this] {
        return QInputDialog::getText(
            this, QCoreApplication::translate("Window", "other port"),
            QCoreApplication::translate("Window",
                                        "Device path (e.g. /dev/ttyUSB0 or a pseudo-terminal):"));
    };

    // Start-up.
    InitMessages();
    // Captions, units and addresses are filled only after the Build steps have made their labels.
    InitFields();
    InitCheckBoxes();
    SizeMainWindow();
    ShowTab(tabBar_->currentIndex());
    // Centred, and on a screen smaller than the window scrolled rather than cut off.
    FitOnScreen(*this);
    KeepWindowsOnScreen(*this);
    // Fills the communication menu with the ports found.
    ports_->ScanPorts();
    prbConnect_->hide();
    // The status line shows that no device is connected until a port answers.
    label1_->Show(kStatusNoDevice, QString(), 0);
    // Address labels stay hidden until the service view; this loop and OnPicturePressed both begin
    // at row 1.
    for (int i = 1; i < kParamCount; ++i) {
        if (QLabel* address = w_.Address(i)) {
            address->hide();
        }
    }
    for (QLineEdit* box : diagnostics_) {
        box->hide();
    }
}

frmConfigurator::~frmConfigurator() {
    // The port is shut down in the destructor body, before any member is destroyed.
    ports_->Shutdown();
}

void frmConfigurator::BuildTopArea() {
    // Set first, so the children made below inherit the font.
    client_->setFont(WindowFont());
    label1_ = new StatusLine(client_);
    label1_->setGeometry(TwipsRect(120, 240, 3615, 255));
    // Lets the window behind show through the status caption.
    label1_->setAttribute(Qt::WA_TranslucentBackground);
    prbConnect_ = new QProgressBar(client_);
    // Below the status caption rather than over its end, where it would hide most of
    // "no QX57 device connected" in the desktop's font.
    prbConnect_->setGeometry(TwipsRect(120, 540, 1575, 195));
    prbConnect_->setRange(0, kProgressMax);
    prbConnect_->setValue(0);
    prbConnect_->setTextVisible(false);
    picAR_ = new ControllerPicture(client_);
    connect(picAR_, &ControllerPicture::pressed, this, &frmConfigurator::OnPicturePressed);
    for (std::size_t i = 0; i < diagnostics_.size(); ++i) {
        diagnostics_[i] = DiagnosticBox(client_, 240.0 * static_cast<double>(i));
    }
}

void frmConfigurator::BuildPages() {
    tabBar_ = new QTabBar(client_);
    for (const ParameterTab& tab : ParameterTabs()) {
        // Each tab's text is marked with the Parameter context, so it follows the language.
        SetTranslatedTabText(tabBar_, tabBar_->addTab(QString()), "Parameter", tab.caption);
    }
    tabBar_->setDrawBase(false);
    tabPanel_ = new QFrame(client_);
    tabPanel_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // Every change of tab lays the chosen page out through ShowTab.
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) { ShowTab(index); });
    // The keys of tabbed windows everywhere: Ctrl+Tab and Ctrl+PgDn to the next page, with
    // Shift or Ctrl+PgUp to the one before, round at the ends.
    const std::pair<QKeySequence, int> steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [keys, step] : steps) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, step] {
            const int count = tabBar_->count();
            // Adding count keeps the left side non-negative before the modulo: with 4 tabs, step
            // -1 from 0 gives (0-1+4)%4 = 3, and step +1 from 3 gives 0. It needs at least one
            // tab.
            tabBar_->setCurrentIndex((tabBar_->currentIndex() + step + count) % count);
        });
    }
    for (QFrame*& page : tabRahmen_) {
        page = new QFrame(tabPanel_);
        page->setFrameStyle(QFrame::NoFrame);
    }
    // The caption comes from ParameterTabs at the page and frame position; the object name is what
    // Frame looks up.
    const auto makeFrame = [this](int page, int frameOnPage, const char* name) {
        const QString& caption = ParameterTabs()[page].frames[frameOnPage].caption;
        auto* frame =
            new TitledFrame(caption, ColourOf(SystemColour::ActiveTitle), tabRahmen_[page]);
        SetTranslatedText(frame, "Parameter", caption);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setFont(DesignFont(kComicSansMs, 8.25));
        return frame;
    };
    frameSensor_ = makeFrame(0, 0, "FrameSensor");
    frameIgnition_ = makeFrame(0, 1, "FrameIgnition");
    frameLibo_ = makeFrame(1, 0, "FrameLibo");
    // Only the width changes; the height stays as made.
    frameLibo_->resize(TwipsToPixelsX(kLiboInitialWidth), frameLibo_->height());
    framePID_ = makeFrame(2, 0, "FramePID");
    frameNVal_ = makeFrame(2, 1, "FrameNVal");
    frameMisc_ = makeFrame(2, 2, "FrameMisc");
    frameOptions_ = makeFrame(3, 0, "FrameOptions");
    frameInputs_ = makeFrame(3, 1, "FrameInputs");
}

void frmConfigurator::BuildFieldControls() {
    // The frames' caption font is not meant for what they hold.
    const auto normalFont = [](QWidget* w) { w->setFont(WindowFont()); };
    for (int i = 0; i < kParamCount; ++i) {
        // Bitmap rows get no box; their bits are the check boxes.
        if (BitmapOfRow(i)) {
            continue;
        }
        // Rows whose frame lookup gives null go on the client area.
        QWidget* parent = FrameOf(i);
        if (parent == nullptr) {
            parent = client_;
        }
        // Live rows get a LiveValueBox, which repaints without its frame.
        auto* box = LiveSlot(i) ? new LiveValueBox(parent) : new QLineEdit(parent);
        auto* caption = new QLabel(parent);
        normalFont(box);
        normalFont(caption);
        box->setAlignment(Qt::AlignRight);
        // Every box's events pass through this window's eventFilter first.
        box->installEventFilter(this);
        w_.Parameter[i] = box;
        w_.ParameterLabel[i] = caption;
        // A screen reader names the box by its caption, in the window's language.
        caption->setBuddy(box);
        // These three rows get no unit label; the version's unit stands on the fourth page.
        if (i != kRowReserve && i != kRowSerialNumber && i != kRowErrorCount) {
            auto* unit = new QLabel(i == kRowVersion ? tabRahmen_[3] : parent);
            unit->setFont(DesignFont(kArial, 8.25));
            w_.Einheit[i] = unit;
        }
        // Every row but the version gets an address label.
        if (i != kRowVersion) {
            auto* address = new QLabel(parent);
            normalFont(address);
            w_.HWA[i] = address;
        }
    }
    // The address labels of the bitmap rows stand on the options page.
    for (const int i : {kRowOptions, kRowInverts}) {
        // Both bitmap rows' address labels go on the fourth page, at 600 twips down and columns 0
        // and 3120.
        auto* address = new QLabel(tabRahmen_[3]);
        address->setAlignment(Qt::AlignRight);
        w_.HWA[i] = address;
    }
    PlaceTwips(w_.HWA[kRowOptions], 0, 600);
    PlaceTwips(w_.HWA[kRowInverts], 3120, 600);
    PlaceTwips(w_.Einheit[kRowVersion], 0, 0);

    // The version and the serial number sit in the top area.
    for (const int i : {kRowVersion, kRowSerialNumber}) {
        // Both top-area boxes are frameless, disabled and hidden from the start, and share the
        // version tool tip.
        QLineEdit* box = w_.Parameter[i];
        box->setFrame(false);
        box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        box->setFont(DesignFont(kMsSansSerif, 13.5, true));
        SetBackground(box, ColourOf(SystemColour::ButtonFace));
        box->setEnabled(false);
        box->hide();
        SetTranslatedToolTip(box, "Window", QString::fromUtf8(kVersionToolTip));
        w_.ParameterLabel[i]->hide();
        w_.ParameterLabel[i]->setAttribute(Qt::WA_TranslucentBackground);
    }
    w_.Parameter[kRowSerialNumber]->setGeometry(TwipsRect(3480, 25, 1519, 360));
    w_.Parameter[kRowVersion]->setGeometry(TwipsRect(3480, 375, 1519, 360));
    w_.ParameterLabel[kRowSerialNumber]->setGeometry(TwipsRect(1800, 120, 1095, 255));
    w_.ParameterLabel[kRowVersion]->setGeometry(TwipsRect(1800, 480, 1455, 255));
    w_.HWA[kRowSerialNumber]->setGeometry(TwipsRect(4800, 120, 495, 255));
    // Design positions beyond the right edge of the window: never seen.
    w_.ParameterLabel[kRowErrorCount]->setGeometry(TwipsRect(6840, 600, 1095, 255));
    w_.Parameter[kRowErrorCount]->setGeometry(TwipsRect(7680, 600, 600, 285));
    w_.HWA[kRowErrorCount]->move(TwipsToPixelsX(8280), TwipsToPixelsY(600));
    w_.ParameterLabel[kRowReserve]->setGeometry(TwipsRect(9000, 600, 1095, 255));
    w_.Parameter[kRowReserve]->setGeometry(TwipsRect(9720, 600, 600, 285));
    w_.HWA[kRowReserve]->move(TwipsToPixelsX(10440), TwipsToPixelsY(600));

    // The numbers are row indices; each text is marked, so it follows the language.
    const auto toolTip = [this](int index, const char* text) {
        SetTranslatedToolTip(w_.Parameter[index], "Window", QString::fromUtf8(text));
    };
    toolTip(17,
            QT_TRANSLATE_NOOP("Window", "Delay time before before fast distance changing occurs."));
    toolTip(18, QT_TRANSLATE_NOOP("Window", "Igition hight = this factor * normal hight"));
    toolTip(19, QT_TRANSLATE_NOOP("Window", "Time on igition hight"));
    toolTip(20, QT_TRANSLATE_NOOP("Window",
                                  "After changing this value please re-callibrate the "
                                  "sensor system of the QX57-2."));
    w_.Parameter[20]->setCursor(Qt::IBeamCursor);
    toolTip(23, QT_TRANSLATE_NOOP("Window",
                                  "Bypass Time: Prevents the \"InPos\" output to "
                                  "switch-off when moving from ignition height to the "
                                  "normal height while this time."));
}

void frmConfigurator::BuildCheckBoxes() {
    // Each n makes option box n in the options frame and inverted input box n in the inputs frame.
    for (std::size_t n = 0; n < kCheckBoxes.size(); ++n) {
        const CheckBoxDesign& design = kCheckBoxes[n];
        const int box = static_cast<int>(n);
        auto* option = new QCheckBox(frameOptions_);
        SetTranslatedText(option, "Parameter", OptionCaption(box));
        SetGeometryTwips(option, design.optionRect);
        auto* invert = new QCheckBox(frameInputs_);
        SetTranslatedText(invert, "Parameter", InvertCaption(box));
        SetGeometryTwips(invert, design.invertRect);
        for (QCheckBox* box : {option, invert}) {
            box->setFont(WindowFont());
            // The tool tip takes the same English source as the caption, read back from the
            // property SetTranslatedText has just stored.
            SetTranslatedToolTip(box, "Parameter", box->property("veltoText").toString());
        }
        // A click on any option box hands the model the whole row of option boxes as CheckBoxes
        // reads them.
        connect(option, &QCheckBox::clicked, this,
                [this] { model_.ClickBoxes(Bitmap::Options, CheckBoxes(Bitmap::Options)); });
        connect(invert, &QCheckBox::clicked, this,
                [this] { model_.ClickBoxes(Bitmap::Inverts, CheckBoxes(Bitmap::Inverts)); });
        w_.cbOption[n] = option;
        w_.cbInvert[n] = invert;
    }
    // Tab goes down the options, then down the inverted inputs, as they stand.
    QWidget* previous = w_.cbOption[0];
    for (const auto& boxes : {w_.cbOption, w_.cbInvert}) {
        for (QCheckBox* box : boxes) {
            if (box != previous) {
                QWidget::setTabOrder(previous, box);
                previous = box;
            }
        }
    }
}

void frmConfigurator::BuildMenus() {
    // Each menu text is made empty and then marked, so it follows the language.
    mnuFile_ = menuBar()->addMenu(QString());
    SetTranslatedText(mnuFile_, "Window", QStringLiteral(QT_TRANSLATE_NOOP("Window", "&File")));
    QAction* load = mnuFile_->addAction(QString());
    SetTranslatedText(load, "Window",
                      QStringLiteral(QT_TRANSLATE_NOOP("Window", "load parameters")));
    load->setObjectName(QStringLiteral("mnuLoad"));
    load->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    // Load, compare and save start disabled until UpdateFileActions offers them.
    load->setEnabled(false);
    connect(load, &QAction::triggered, this, &frmConfigurator::LoadParameters);
    QAction* compare = mnuFile_->addAction(QString());
    SetTranslatedText(compare, "Window",
                      QStringLiteral(QT_TRANSLATE_NOOP("Window", "compare with file...")));
    compare->setObjectName(QStringLiteral("mnuCompare"));
    compare->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    compare->setEnabled(false);
    connect(compare, &QAction::triggered, this, [this] {
        // The comparison runs only when every row has been read and FinishEntry returns true.
        if (model_.EveryRowReadSinceSilence() && FinishEntry()) {
            CompareWindow::CompareWithFile(
                model_, *this, [this] { return fileNamePrompt_(FileDialogKind::Load); },
                [this](const QString& text) { Nachricht(text); });
        }
    });
    QAction* save = mnuFile_->addAction(QString());
    SetTranslatedText(save, "Window",
                      QStringLiteral(QT_TRANSLATE_NOOP("Window", "save parameters")));
    save->setObjectName(QStringLiteral("mnuSave"));
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    save->setEnabled(false);
    connect(save, &QAction::triggered, this, &frmConfigurator::SaveParameters);
    // These three are switched on and off together.
    fileActions_ = {load, compare, save};
    QAction* terminate = mnuFile_->addAction(QString());
    SetTranslatedText(terminate, "Window", QStringLiteral(QT_TRANSLATE_NOOP("Window", "teminate")));
    terminate->setObjectName(QStringLiteral("mnuTerminate"));
    terminate->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    connect(terminate, &QAction::triggered, this, &frmConfigurator::Terminate);

    mnuCommunication_ = new MnuCommunication(menuBar());
    connect(mnuCommunication_, &MnuCommunication::EntryClicked, this, [this](int i) {
        // Entries before CloseEntry run at once; from CloseEntry on they must pass the change
        // guard, which is handed a function that closes the port.
        if (i < ports_->CloseEntry() ||
            guard_->Allows(GuardedAction::ClosePort, [this] { ports_->ClosePort(); })) {
            ports_->ClickEntry(i);
        }
    });
    connect(mnuCommunication_, &MnuCommunication::OtherPortChosen, this,
            &frmConfigurator::OpenOtherPort);
    connect(mnuCommunication_, &MnuCommunication::NetworkPortChosen, this,
            [this] { OpenNetworkPort(this, *ports_); });
    connect(mnuCommunication_, &MnuCommunication::DemoChosen, this, &frmConfigurator::OpenDemo);
    connect(mnuCommunication_, &MnuCommunication::FindChosen, this,
            [this] { ports_->FindController(); });
    connect(mnuCommunication_->Menu(), &QMenu::aboutToShow, this, [this] {
        ports_->MenuOpening();
        // The opened entry is marked anew each time the menu opens.
        mnuCommunication_->MarkOpenedEntry(ports_->IsOpen());
    });

    QMenu* language = menuBar()->addMenu(QString());
    language->setObjectName(QStringLiteral("mnuLanguage"));
    SetTranslatedText(language, "Window", QStringLiteral(QT_TRANSLATE_NOOP("Window", "&Language")));
    AddLanguageMenu(*language);
    // The "?" title is not marked, so it reads the same in both languages.
    QMenu* help = menuBar()->addMenu(QStringLiteral("?"));
    QAction* about = help->addAction(QString());
    SetTranslatedText(about, "Window", QStringLiteral(QT_TRANSLATE_NOOP("Window", "About")));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, [this] { Nachricht(AboutText()); });
}

void frmConfigurator::InitFields() {
    for (int i = 0; i < kParamCount; ++i) {
        ::DisableField(w_, i);
        if (QLabel* unit = w_.Unit(i)) {
            // Units are set as plain text and are not translated.
            unit->setText(params_[i].Unit);
            unit->resize(unit->sizeHint());
        }
        if (QLabel* caption = w_.Caption(i)) {
            SetTranslatedText(caption, "Parameter", params_[i].Name);
            // Captions take the size of their text, again after each language change.
            SetAutoSized(caption);
        }
        if (QLabel* address = w_.Address(i)) {
            // The address is shown as uppercase hex of its 16-bit value: 419 shows as "1A3" and -1
            // as "FFFF".
            address->setText(
                QString::number(static_cast<quint16>(params_[i].Address), 16).toUpper());
            address->resize(address->sizeHint());
        }
        if (QLineEdit* box = w_.Box(i)) {
            // Every box is made 16 grid steps wide and 6 high, converted from twips.
            box->resize(TwipsToPixelsX(GridSteps(16)), TwipsToPixelsY(GridSteps(6)));
            box->clear();
        }
    }
    // The serial number's address label stands just before its box, beside its caption, rather
    // than over the box's right edge.
    QLabel* serialAddress = w_.HWA[kRowSerialNumber];
    // The label's right edge ends one grid step before the box's left edge.
    serialAddress->move(
        w_.Parameter[kRowSerialNumber]->x() - serialAddress->width() - TwipsToPixelsX(GridSteps(1)),
        serialAddress->y());
    // Widened to 30 grid steps after the loop has given it the common width.
    w_.Parameter[kRowVersion]->resize(TwipsToPixelsX(GridSteps(30)),
                                      w_.Parameter[kRowVersion]->height());
}

void frmConfigurator::InitCheckBoxes() {
    // Eight boxes per bitmap, disabled and greyed with inactive title colours.
    for (int n = 0; n < 8; ++n) {
        for (QCheckBox* box : {w_.cbOption[n], w_.cbInvert[n]}) {
            box->setEnabled(false);
            QPalette palette = box->palette();
            palette.setColor(QPalette::WindowText, ColourOf(SystemColour::InactiveTitleText));
            palette.setColor(QPalette::Window, ColourOf(SystemColour::ButtonFace));
            box->setPalette(palette);
        }
        // Option boxes start hidden, inverted input boxes shown.
        w_.cbOption[n]->hide();
        w_.cbInvert[n]->show();
    }
    for (int n = 0; n <= 5; ++n) {
        ::ShowOptionDisabled(w_, n);
    }
}

QGroupBox* frmConfigurator::Frame(const char* name) const {
    return findChild<QGroupBox*>(QString::fromLatin1(name));
}

QAction* frmConfigurator::Action(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

void frmConfigurator::SetKeyErrorReporter(
    std::function<void(const QString&, const QString&)> reporter) {
    keyErrorReporter_ = std::move(reporter);
}

void frmConfigurator::SetDevicePathPrompt(std::function<QString()> prompt) {
    devicePathPrompt_ = std::move(prompt);
}

void frmConfigurator::SetFileNamePrompt(std::function<QString(FileDialogKind)> prompt) {
    fileNamePrompt_ = std::move(prompt);
}

bool frmConfigurator::FinishEntry() {
    // Moving focus onto the picture ends the edit of a focused box; the result is false while the
    // window is disabled.
    picAR_->setFocus(Qt::OtherFocusReason);
    return isEnabled();
}

void frmConfigurator::SaveParameters() {
    // Nothing is saved until every row has been read since the controller last fell silent.
    if (!model_.EveryRowReadSinceSilence()) {
        return;
    }
    // The box being edited is checked (and, while connected, marked) first.
    picAR_->setFocus(Qt::OtherFocusReason);
    const QString name = fileNamePrompt_(FileDialogKind::Save);
    if (name.isEmpty()) {
        return;
    }
    // The controller may have fallen silent while the dialog was open: empty fields would
    // replace a good file.
    if (!model_.EveryRowReadSinceSilence()) {
        // The message joins the not-saved text, the file name and the reason.
        Nachricht(Translated("ParameterFile", kParameterFileNotSaved) + name +
                  QCoreApplication::translate(
                      "Window", " (the controller does not answer: its values are not known)"));
        return;
    }
    // A failure gives its message; success gives nothing and shows nothing.
    if (const std::optional<QString> failure =
            SaveParameterFile(name, ParameterFileBytes(params_, ShownBy(model_)))) {
        Nachricht(*failure);
    }
}

void frmConfigurator::LoadParameters() {
    if (!model_.EveryRowReadSinceSilence()) {
        return;
    }
    picAR_->setFocus(Qt::OtherFocusReason);
    const QString name = fileNamePrompt_(FileDialogKind::Load);
    if (name.isEmpty()) {
        return;
    }
    const LoadedFile loaded = LoadParameterFile(
        name, params_, model_.ServiceView() ? ServiceRows::Taken : ServiceRows::Refused);
    if (!loaded.lines) {
        Nachricht(loaded.failure);
        return;
    }
    // All or nothing: a file that fails anywhere is not half applied.
    if (const std::vector<FileLine> failing = FailingLines(*loaded.lines); !failing.empty()) {
        Nachricht(FailingFileReport(failing, params_));
        return;
    }
    // Only a file that passes every line reaches the model.
    HandOverLoadedValues(model_, TakenValues(*loaded.lines), name);
}

void frmConfigurator::UpdateFileActions() {
    // Asked at every live value: only a change of the answer touches the actions.
    const bool offered = model_.EveryRowReadSinceSilence();
    // Nothing is touched while the answer stays the same.
    if (offered == fileActionsOffered_) {
        return;
    }
    fileActionsOffered_ = offered;
    for (QAction* action : fileActions_) {
        action->setEnabled(offered);
    }
}

void frmConfigurator::ShowDroppedChanges(const ControllerIdentity& earlier,
                                         const ControllerIdentity& now, const QList<int>& rows) {
    QStringList names;
    for (const int row : rows) {
        // Captions are given in the current language.
        names += Translated("Parameter", model_.Caption(row));
    }
    // Rows 3 and 5 give "2 changes" and "were"; a single row gives "1 change" and "was".
    Nachricht(QCoreApplication::translate(
                  "Window", "%1 for controller %2 %3 not written to controller %4: %5")
                  .arg(rows.size() == 1
                           ? QCoreApplication::translate("Window", "1 change")
                           : QCoreApplication::translate("Window", "%1 changes").arg(rows.size()),
                       earlier.Name(),
                       rows.size() == 1 ? QCoreApplication::translate("Window", "was")
                                        : QCoreApplication::translate("Window", "were"),
                       now.Name(), names.join(QStringLiteral(", "))));
}

void frmConfigurator::OnPicturePressed(Qt::MouseButton button) {
    // The right button toggles the service view; any other button applies the current state again.
    const bool serviceView =
        button == Qt::RightButton ? !model_.ServiceView() : model_.ServiceView();
    model_.SetServiceView(serviceView);
    QLineEdit* serial = w_.Parameter[kRowSerialNumber];
    serial->setEnabled(serviceView);
    // The serial number can be edited only in the service view.
    serial->setReadOnly(!serviceView);
    for (int i = 1; i < kParamCount; ++i) {
        if (QLabel* address = w_.Address(i)) {
            address->setVisible(serviceView);
        }
    }
}

QMenu* frmConfigurator::CommunicationMenu() const {
    return mnuCommunication_->Menu();
}

void frmConfigurator::OpenOtherPort() {
    // Ignored while a port is open.
    if (ports_->IsOpen()) {
        return;
    }
    // The path is trimmed; a cancelled or blank answer opens nothing.
    const QString device = devicePathPrompt_().trimmed();
    if (!device.isEmpty()) {
        ports_->OpenOtherPort(device);
    }
}

DemoController& frmConfigurator::Demo() {
    // The demo controller is made on first use and kept for later openings.
    if (!demo_) {
        demo_ = std::make_unique<DemoController>();
    }
    return *demo_;
}

void frmConfigurator::OpenDemo() {
    ports_->OpenDemo(Demo().Link());
}

void frmConfigurator::Terminate() {
    // A refusing guard is handed Terminate itself, to run again.
    if (!guard_->Allows(GuardedAction::Quit, [this] { Terminate(); })) {
        return;
    }
    ports_->Shutdown();
    close();
    // Ends the event loop once the window is closed.
    QApplication::quit();
}

void frmConfigurator::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Reacts only when the language differs from the one last laid out, and lays out the current
    // page again for the new text widths.
    if (event->type() == QEvent::LanguageChange && laidOutIn_ != CurrentLanguage()) {
        laidOutIn_ = CurrentLanguage();
        ShowTab(tabBar_->currentIndex());
    }
}

void frmConfigurator::closeEvent(QCloseEvent* event) {
    // A refusing guard keeps the window open and is handed close, to run again.
    if (!guard_->Allows(GuardedAction::Quit, [this] { close(); })) {
        event->ignore();
        return;
    }
    ports_->Shutdown();
    // An open message dialog is closed along with the window.
    if (MessageDialog() != nullptr) {
        MessageDialog()->close();
    }
    event->accept();
}
