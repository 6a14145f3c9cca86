#include "support/window_soak.h"

#include "protocol/cycle_view.h"
#include "sim/qx57_model.h"
#include "sim/sim_link.h"
#include "support/script_port.h"
#include "support/write_invariant.h"
#include "ui/change_guard_dialog.h"
#include "ui/compare_window.h"
#include "ui/controller_picture.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <random>

namespace {

using Origin = WriteInvariant::Origin;

// Rows a file may set; the version and the live values are refused.
constexpr int kLoadableRows[] = {1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13,
                                 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27};
// Lines a load refuses whatever the values: the version and the live values, and a key that
// is no parameter's name.
constexpr const char* kRefusedLines[] = {
    "Software Version: 1", "set distance: 3", "set voltage: 150",
    "Reserve: 5",          "Bogus key: 7",    "no colon on this line",
};
constexpr const char* kNoNumbers[] = {"-", "--1", "1-", "1-2", "-.", "abc"};
constexpr int kMostExchangesPerStep = 20;

constexpr quint16 kSerialNumberAddress = 0x01F0;

// The user's own reading of a text: a number in its locale, written with its decimal separator
// and without grouping, within the row's limits.
bool WithinLimits(const ParamDef& row, const QString& text) {
    const QLocale locale;
    if (text.contains(locale.groupSeparator())) {
        return false;
    }
    bool ok = false;
    const auto value = static_cast<float>(locale.toDouble(text.trimmed(), &ok));
    return ok && value >= row.MinValue && value <= row.MaxValue;
}

QString NumberText(double value, int decimals) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

// A value within the row's limits with the locale's group separator among its digits, as a
// user used to the other locale types it: "1,5" under English.
QString GroupedText(const ParamDef& row) {
    QString text = NumberText((row.MinValue + row.MaxValue) / 2.0, 0);
    return text.insert(text.size() > 1 ? 1 : 0, QLocale().groupSeparator());
}

class ScriptedUser {
public:
    explicit ScriptedUser(const WindowSoakPlan& plan)
        : plan_(plan), random_(plan.seed), link_(model_, [this] { return clock_.elapsed(); }) {
        clock_.start();
    }
    ~ScriptedUser() {
        window_.reset();
        link_.SetWatcher(nullptr);
    }

    WindowSoakResult Run();

private:
    // The window as the user sees it.
    const FieldWidgets& W() const { return window_->Fields(); }
    const ParamTable& Rows() const { return window_->Model().Rows(); }
    bool Connected() const { return window_->Label1()->text() == kStatusConnected; }
    int FocusedBox() const;
    std::vector<int> EditableBoxes() const;
    frmMessagebox* OpenMessage() const;
    ChangeGuardDialog* OpenQuestion() const;

    // Waits until the program has sent count more frames or recovery bytes, the status line
    // has changed, or maxMs passed.
    void Pump(int count, int maxMs = 3000);
    int Draw(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    template <typename T, std::size_t N>
    const T& Any(const T (&items)[N]) {
        return items[Draw(0, static_cast<int>(N) - 1)];
    }
    template <typename T>
    const T& Any(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Draw(0, static_cast<int>(items.size()) - 1))];
    }
    double Between(double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random_);
    }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    void Count(const char* action) { ++actions_[action]; }

    void Step();
    void EnsureActive();
    bool Activate(QWidget* window);
    // A move of the user's that may take the focus out of a value box: leaving a box whose
    // text is a number within its limits confirms it while a controller answers.
    void Leave(const std::function<void()>& move);
    bool ChooseFromMenu(QMenu* menu, QAction* action);

    void Type();
    QString TextFor(const ParamDef& row);
    void Enter();
    void Tab();
    void Delete();
    void Escape();
    void ClickOtherBox();
    void SwitchPage();
    void ClickCheckBox();
    void ClickPicture();
    void BrowseMenus();
    void About();
    void SwitchWindow();
    // A parameter file of values the user means (their rows in meant), now and then with
    // lines a load refuses, which keep the whole file from being taken.
    bool WriteFile(std::vector<int>& meant);
    void Load();
    void Compare();
    void AnswerComparison(CompareWindow* comparison);
    void Save();
    void ClosePort();
    void CloseMessage();
    void AnswerQuestion();
    // The port was closed since the user last looked, by "close port" or by its question.
    void NoticeClosedPort();
    void WhileSilent();
    // Ctrl+S while the controller is silent: the file saved before must stay as it was.
    void SaveWhileSilent();

    const WindowSoakPlan& plan_;
    std::mt19937 random_;
    QElapsedTimer clock_;
    Qx57Model model_;
    SimLink link_;
    WriteInvariant invariant_{model_};
    ScriptPort machinePorts_;  // the machine has no serial ports
    std::unique_ptr<frmConfigurator> window_;
    QWidget otherWindow_;
    QTemporaryDir dir_;
    QString fileName_;
    int files_ = 0;
    std::vector<int> compared_;  // the rows the file under comparison means to change
    bool closeWhileSilent_ = false;
    bool portOpen_ = false;
    qint64 exchanges_ = 0;
    qint64 target_ = 0;
    QEventLoop* waiting_ = nullptr;
    bool connectedBefore_ = false;  // the user looks again when the status line changes
    std::map<std::string, int> actions_;
    int badSaves_ = 0;
};

int ScriptedUser::FocusedBox() const {
    const QWidget* focus = window_->focusWidget();
    for (int i = 0; i < kParamCount; ++i) {
        if (focus != nullptr && W().Parameter[i] == focus) {
            return i;
        }
    }
    return -1;
}

std::vector<int> ScriptedUser::EditableBoxes() const {
    std::vector<int> rows;
    for (int i = 0; i < kParamCount; ++i) {
        const QLineEdit* box = W().Parameter[i];
        if (box != nullptr && box->isVisible() && box->isEnabled() && !box->isReadOnly() &&
            !box->visibleRegion().isEmpty()) {
            rows.push_back(i);
        }
    }
    return rows;
}

ChangeGuardDialog* ScriptedUser::OpenQuestion() const {
    auto* question = window_->findChild<ChangeGuardDialog*>();
    return question != nullptr && question->isVisible() ? question : nullptr;
}

frmMessagebox* ScriptedUser::OpenMessage() const {
    frmMessagebox* dialog = window_->MessageDialog();
    return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

void ScriptedUser::Pump(int count, int maxMs) {
    if (!window_->Ports().IsOpen()) {
        return;
    }
    target_ = exchanges_ + count;
    connectedBefore_ = Connected();
    QEventLoop loop;
    waiting_ = &loop;
    QTimer::singleShot(maxMs, &loop, &QEventLoop::quit);
    if (exchanges_ < target_) {
        loop.exec();
    }
    waiting_ = nullptr;
}

WindowSoakResult ScriptedUser::Run() {
    window_ = std::make_unique<frmConfigurator>(machinePorts_);
    window_->SetKeyErrorReporter([this](const QString&, const QString&) { Count("no number"); });
    window_->SetFileNamePrompt([this](frmConfigurator::FileDialogKind kind) {
        return kind == frmConfigurator::FileDialogKind::Save ? dir_.filePath("saved.txt")
                                                             : fileName_;
    });
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) {
        Count("window not shown");
    }
    otherWindow_.resize(200, 100);
    EnsureActive();

    link_.SetWatcher([this](Qx57Model::Direction direction, const QByteArray& text) {
        if (direction == Qx57Model::Direction::Out) {
            invariant_.Read(text);
            return;
        }
        invariant_.Sent(text);
        ++exchanges_;
        if (waiting_ != nullptr && (exchanges_ >= target_ || Connected() != connectedBefore_)) {
            waiting_->quit();
        }
    });
    link_.StartLive();
    model_.SetFaults(plan_.faults);
    window_->Ports().OpenDemo(link_);
    portOpen_ = window_->Ports().IsOpen();
    Pump(200);

    // Between two silences the user closes and re-opens the port once while it answers.
    const qint64 silenceEvery = plan_.exchanges / (plan_.silences + 1);
    qint64 nextSilence = plan_.silences > 0 ? silenceEvery : plan_.exchanges;
    qint64 nextClose = silenceEvery / 2;
    while (exchanges_ < plan_.exchanges) {
        if (exchanges_ >= nextClose && Connected() && OpenMessage() == nullptr &&
            OpenQuestion() == nullptr) {
            ClosePort();
            nextClose += silenceEvery;
        }
        if (exchanges_ >= nextSilence) {
            // Every other silence the user gives up on the controller and closes the port.
            closeWhileSilent_ = actions_["silence"]++ % 2 == 0;
            model_.SilenceUntil(clock_.elapsed() + Draw(1200, 2000));
            // Now and then another controller answers when the line comes back: the changes
            // made for this one are given up.
            if (Chance(0.5)) {
                Count("another controller");
                model_.SetWord(kSerialNumberAddress,
                               static_cast<quint16>(model_.Word(kSerialNumberAddress) + 1));
                invariant_.PortClosed();
            }
            nextSilence += silenceEvery;
        }
        if (plan_.saboteur) {
            plan_.saboteur(window_->Model(), invariant_);
        }
        Step();
    }

    // The line comes good and the last changes go out, so they are checked too.
    model_.SetFaults({});
    model_.SilenceUntil(0);
    if (ChangeGuardDialog* question = OpenQuestion()) {
        QTest::mouseClick(question->CancelButton(), Qt::LeftButton);
    }
    if (auto* comparison = window_->findChild<CompareWindow*>();
        comparison != nullptr && comparison->isVisible()) {
        QTest::mouseClick(comparison->CancelButton(), Qt::LeftButton);
    }
    while (OpenMessage() != nullptr) {
        CloseMessage();
    }
    NoticeClosedPort();
    if (!window_->Ports().IsOpen()) {
        window_->Ports().OpenDemo(link_);
    }
    Pump(300);
    invariant_.CheckNewWrites();

    WindowSoakResult result;
    result.exchanges = exchanges_;
    result.writes = invariant_.WritesChecked();
    result.uncheckedWrites = invariant_.Broken();
    result.reports = invariant_.Reports();
    result.actions = actions_;
    result.badSaves = badSaves_;
    return result;
}

void ScriptedUser::Step() {
    NoticeClosedPort();
    if (OpenQuestion() != nullptr) {
        AnswerQuestion();
        NoticeClosedPort();
        Pump(1, 200);
        return;
    }
    if (OpenMessage() != nullptr) {
        CloseMessage();
        // A glance at the window, not a wait: a silence stays in view.
        Pump(1, 200);
        return;
    }
    if (auto* comparison = window_->findChild<CompareWindow*>();
        comparison != nullptr && comparison->isVisible()) {
        AnswerComparison(comparison);
        Pump(1, 200);
        return;
    }
    if (!window_->Ports().IsOpen()) {
        Count("open port");
        window_->Ports().OpenDemo(link_);
        portOpen_ = window_->Ports().IsOpen();
    } else if (!Connected()) {
        WhileSilent();
        return;
    } else {
        EnsureActive();
        const int pick = Draw(0, 99);
        if (pick < 30) {
            Type();
        } else if (pick < 38) {
            Enter();
        } else if (pick < 45) {
            Tab();
        } else if (pick < 51) {
            Delete();
        } else if (pick < 55) {
            Escape();
        } else if (pick < 61) {
            ClickOtherBox();
        } else if (pick < 67) {
            SwitchPage();
        } else if (pick < 72) {
            ClickCheckBox();
        } else if (pick < 74) {
            ClickPicture();
        } else if (pick < 80) {
            BrowseMenus();
        } else if (pick < 83) {
            About();
        } else if (pick < 86) {
            SwitchWindow();
        } else if (pick < 90) {
            Load();
        } else if (pick < 92) {
            Compare();
        } else if (pick < 93) {
            Save();
        } else {
            Count("watch");
        }
    }
    Pump(Draw(1, kMostExchangesPerStep));
}

void ScriptedUser::EnsureActive() {
    // A user clicking into the window brings it to the front first.
    if (!Activate(window_.get())) {
        Count("window not active");
    }
}

bool ScriptedUser::Activate(QWidget* window) {
    window->activateWindow();
    // The window system answers at once; a wait in steps of 10 ms would add up over a run.
    for (int turn = 0; turn < 100 && !window->isActiveWindow(); ++turn) {
        QCoreApplication::processEvents();
    }
    return window->isActiveWindow() || QTest::qWaitForWindowActive(window, 1000);
}

void ScriptedUser::Leave(const std::function<void()>& move) {
    const int box = FocusedBox();
    const bool confirms =
        box >= 0 && Connected() && WithinLimits(Rows()[box], W().Parameter[box]->text());
    move();
    if (confirms && FocusedBox() != box) {
        invariant_.Changed(box, Origin::Typed);
    }
}

bool ScriptedUser::ChooseFromMenu(QMenu* menu, QAction* action) {
    QMenuBar* bar = window_->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!menu->isVisible()) {
        Count("menu did not open");
        return false;
    }
    if (action == nullptr || !action->isEnabled() || !action->isVisible()) {
        // Escape closes the menu and leaves the menu bar waiting for keys; the second gives
        // the focus back.
        QTest::keyClick(menu, Qt::Key_Escape);
        if (Chance(0.7)) {
            QTest::keyClick(bar, Qt::Key_Escape);
        } else {
            EnsureActive();
        }
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return true;
}

void ScriptedUser::Type() {
    const std::vector<int> boxes = EditableBoxes();
    if (boxes.empty()) {
        SwitchPage();
        return;
    }
    const int row = Any(boxes);
    QLineEdit* box = W().Parameter[row];
    if (FocusedBox() != row) {
        Leave([&] { QTest::mouseClick(box, Qt::LeftButton); });
        if (FocusedBox() != row) {
            return;  // the box left was refused, or a message came
        }
    }
    Count("type");
    const QString text = TextFor(Rows()[row]);
    if (text.isEmpty() || Chance(0.8)) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    }
    if (text.isEmpty()) {
        Count("delete");
        QTest::keyClick(box, Qt::Key_Delete);
    }
    QTest::keyClicks(box, text);
    const int end = Draw(0, 9);
    if (end < 4) {
        Enter();
    } else if (end < 6) {
        Tab();
    } else if (end < 7) {
        ClickOtherBox();
    }
}

QString ScriptedUser::TextFor(const ParamDef& row) {
    const int kind = Draw(0, 99);
    if (kind < 5) {
        return NumberText(Chance(0.5) ? row.MinValue : row.MaxValue, Draw(0, 2));
    }
    if (kind < 50) {
        const double value = Between(row.MinValue, row.MaxValue);
        return NumberText(value, Draw(0, 2));
    }
    if (kind < 70) {
        const double beyond = Draw(1, 5000) / 10.0;
        return NumberText(Chance(0.7) ? row.MaxValue + beyond : row.MinValue - beyond, Draw(0, 1));
    }
    if (kind < 73) {
        return GroupedText(row);
    }
    if (kind < 85) {
        QString text = QString::fromLatin1(Any(kNoNumbers));
        return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    if (kind < 94) {
        // Letters among the digits, which the box does not take.
        QString text = NumberText(Between(row.MinValue, row.MaxValue), 0);
        text.insert(Draw(0, static_cast<int>(text.size())), QLatin1String("x"));
        return text;
    }
    return {};  // the box is emptied
}

void ScriptedUser::Enter() {
    const int row = FocusedBox();
    if (row < 0) {
        Type();
        return;
    }
    Count("enter");
    QLineEdit* box = W().Parameter[row];
    // Enter confirms what passes the check; a refused text confirms nothing.
    const bool confirms = WithinLimits(Rows()[row], box->text());
    QTest::keyClick(box, Qt::Key_Return);
    if (!confirms) {
        return;
    }
    invariant_.Changed(row, Origin::Typed);
    // A second entry in the same box, refused: the first one stays what is written.
    if (Chance(0.3) && OpenMessage() == nullptr && FocusedBox() == row) {
        Count("second entry");
        const ParamDef& def = Rows()[row];
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(
            box, Chance(0.5) ? NumberText(def.MaxValue + Draw(1, 900), 0) : GroupedText(def));
        QTest::keyClick(box, Qt::Key_Return);
    }
}

void ScriptedUser::Tab() {
    Count("tab");
    QWidget* focus = window_->focusWidget() != nullptr ? window_->focusWidget() : window_.get();
    const bool back = Chance(0.2);
    Leave([&] { QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab); });
}

void ScriptedUser::Delete() {
    const int row = FocusedBox();
    if (row < 0) {
        Type();
        return;
    }
    Count("delete");
    QLineEdit* box = W().Parameter[row];
    QTest::keyClick(box, Chance(0.5) ? Qt::Key_Home : Qt::Key_End);
    for (int n = Draw(1, 3); n > 0; --n) {
        QTest::keyClick(box, Qt::Key_Delete);
    }
}

void ScriptedUser::Escape() {
    Count("escape");
    QWidget* focus = window_->focusWidget() != nullptr ? window_->focusWidget() : window_.get();
    QTest::keyClick(focus, Qt::Key_Escape);
}

void ScriptedUser::ClickOtherBox() {
    std::vector<int> boxes = EditableBoxes();
    std::erase(boxes, FocusedBox());
    if (boxes.empty()) {
        return;
    }
    Count("click box");
    QLineEdit* box = W().Parameter[Any(boxes)];
    Leave([&] { QTest::mouseClick(box, Qt::LeftButton); });
}

void ScriptedUser::SwitchPage() {
    QTabBar* tabs = window_->TabStrip();
    const int page = (tabs->currentIndex() + Draw(1, tabs->count() - 1)) % tabs->count();
    Count("page");
    Leave([&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center()); });
}

void ScriptedUser::ClickCheckBox() {
    std::vector<QCheckBox*> boxes;
    for (const auto* group : {&W().cbOption, &W().cbInvert}) {
        for (QCheckBox* box : *group) {
            if (box->isVisible() && box->isEnabled()) {
                boxes.push_back(box);
            }
        }
    }
    if (boxes.empty()) {
        SwitchPage();
        return;
    }
    Count("check box");
    QCheckBox* box = Any(boxes);
    Leave([&] { QTest::mouseClick(box, Qt::LeftButton); });
}

void ScriptedUser::ClickPicture() {
    Count("picture");
    // The right button switches the service view, where the serial number is editable.
    const Qt::MouseButton button = Chance(0.5) ? Qt::RightButton : Qt::LeftButton;
    Leave([&] { QTest::mouseClick(window_->PicAR(), button); });
}

void ScriptedUser::BrowseMenus() {
    Count("menu");
    const QList<QAction*> menus = window_->menuBar()->actions();
    ChooseFromMenu(menus[Draw(0, static_cast<int>(menus.size()) - 1)]->menu(), nullptr);
}

void ScriptedUser::About() {
    Count("about");
    QAction* about = window_->Action("mnuAbout");
    ChooseFromMenu(qobject_cast<QMenu*>(about->parent()), about);
}

void ScriptedUser::SwitchWindow() {
    Count("other window");
    otherWindow_.show();
    if (!Activate(&otherWindow_)) {
        Count("other window not active");
    }
    otherWindow_.hide();
    EnsureActive();
}

bool ScriptedUser::WriteFile(std::vector<int>& meant) {
    // Values the user means, each row once (a row given again is refused), and in every other
    // file lines that a load refuses.
    QStringList lines;
    for (int n = Draw(1, 6); n > 0; --n) {
        const int row = Any(kLoadableRows);
        if (std::find(meant.begin(), meant.end(), row) != meant.end()) {
            continue;
        }
        const ParamDef& def = Rows()[row];
        lines.append(def.Name + QStringLiteral(":   ") +
                     NumberText(Between(def.MinValue, def.MaxValue), Draw(0, 2)));
        meant.push_back(row);
    }
    for (int n = Chance(0.5) ? Draw(1, 4) : 0; n > 0; --n) {
        const ParamDef& def = Rows()[Any(kLoadableRows)];
        const int kind = Draw(0, 2);
        if (kind == 0) {
            lines.append(def.Name + QStringLiteral(": ") +
                         NumberText(def.MaxValue + Draw(1, 900), 0));
        } else if (kind == 1) {
            lines.append(def.Name + QStringLiteral(": ") + QString::fromLatin1(Any(kNoNumbers)));
        } else {
            lines.append(QString::fromLatin1(Any(kRefusedLines)));
        }
    }
    std::shuffle(lines.begin(), lines.end(), random_);
    fileName_ = dir_.filePath(QStringLiteral("set-%1.txt").arg(++files_));
    QFile file(fileName_);
    return file.open(QIODevice::WriteOnly) &&
           file.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n") > 0;
}

void ScriptedUser::Load() {
    std::vector<int> meant;
    if (!WriteFile(meant)) {
        return;
    }
    Count("load");
    bool loaded = false;
    Leave([&] { loaded = ChooseFromMenu(window_->FileMenu(), window_->Action("mnuLoad")); });
    // A file with any line that fails is not taken at all; the report says so.
    const frmMessagebox* report = OpenMessage();
    if (loaded && (report == nullptr || !report->lblNachricht()->text().startsWith(
                                            QLatin1String("nothing was taken")))) {
        Count("loaded");
        for (const int row : meant) {
            invariant_.Changed(row, Origin::Loaded);
        }
    }
}

void ScriptedUser::Compare() {
    compared_.clear();
    if (!WriteFile(compared_)) {
        return;
    }
    Count("compare");
    Leave([&] { ChooseFromMenu(window_->FileMenu(), window_->Action("mnuCompare")); });
}

void ScriptedUser::AnswerComparison(CompareWindow* comparison) {
    const int pick = Draw(0, 9);
    if (pick < 5) {
        if (Chance(0.2)) {
            QTest::mouseClick(comparison->SelectNoneButton(), Qt::LeftButton);
        }
        const bool writes = comparison->WriteButton()->isEnabled();
        Count(writes ? "compare write" : "compare write held");
        QTest::mouseClick(comparison->WriteButton(), Qt::LeftButton);
        // The lines the user meant count as changed, like values typed and confirmed.
        for (const int row : writes ? compared_ : std::vector<int>{}) {
            invariant_.Changed(row, Origin::Typed);
        }
    } else if (pick < 8) {
        Count("compare cancel");
        QTest::mouseClick(comparison->CancelButton(), Qt::LeftButton);
    } else {
        Count("compare escape");
        QTest::keyClick(comparison, Qt::Key_Escape);
    }
}

void ScriptedUser::Save() {
    Count("save");
    Leave([&] { ChooseFromMenu(window_->FileMenu(), window_->Action("mnuSave")); });
}

void ScriptedUser::ClosePort() {
    QAction* close = window_->Action(
        QStringLiteral("mnucom%1").arg(window_->Ports().CloseEntry()).toLatin1().constData());
    const bool connected = Connected();
    if (ChooseFromMenu(window_->CommunicationMenu(), close)) {
        // Changes the controller has not confirmed yet bring a question first.
        Count(OpenQuestion() != nullptr ? "close port question"
              : connected               ? "close port"
                                        : "close port silent");
        NoticeClosedPort();
    }
}

void ScriptedUser::NoticeClosedPort() {
    if (portOpen_ && !window_->Ports().IsOpen()) {
        invariant_.PortClosed();
    }
    portOpen_ = window_->Ports().IsOpen();
}

void ScriptedUser::AnswerQuestion() {
    ChangeGuardDialog* question = OpenQuestion();
    switch (Draw(0, 3)) {
        case 0:
            if (question->WaitButton()->isVisible() && question->WaitButton()->isEnabled()) {
                Count("question wait");
                QTest::mouseClick(question->WaitButton(), Qt::LeftButton);
                break;
            }
            [[fallthrough]];
        case 1:
            Count("question discard");
            QTest::mouseClick(question->DiscardButton(), Qt::LeftButton);
            break;
        case 2:
            Count("question cancel");
            QTest::mouseClick(question->CancelButton(), Qt::LeftButton);
            break;
        default:
            Count("question escape");
            QTest::keyClick(question, Qt::Key_Escape);
            break;
    }
}

void ScriptedUser::CloseMessage() {
    frmMessagebox* dialog = OpenMessage();
    const QString text = dialog->lblNachricht()->text();
    Count(text.startsWith(QLatin1String("the value of"))              ? "refused value"
          : text.startsWith(QLatin1String("nothing was taken"))       ? "file report"
          : text.contains(QLatin1String("not written to controller")) ? "changes dropped"
                                                                      : "other message");
    switch (Draw(0, 2)) {
        case 0:
            QTest::mouseClick(dialog->btnOK(), Qt::LeftButton);
            break;
        case 1:
            Count("message escape");
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        default:
            dialog->close();
            break;
    }
}

void ScriptedUser::SaveWhileSilent() {
    Count("save silent");
    QFile saved(dir_.filePath("saved.txt"));
    const QByteArray before = saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    saved.close();
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    const QByteArray after = saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    if (after != before) {
        ++badSaves_;
    }
}

void ScriptedUser::WhileSilent() {
    Count("silent");
    const int pick = Draw(0, 99);
    if (closeWhileSilent_) {
        closeWhileSilent_ = false;
        ClosePort();
    } else if (pick < 10) {
        BrowseMenus();
    } else if (pick < 17) {
        About();
        return;
    } else if (pick < 22) {
        SaveWhileSilent();
    }
    // Recovery bytes come every tenth of a second while the controller is silent.
    Pump(Draw(1, 3));
}

}  // namespace

FaultSettings WindowLineFaults(quint32 seed) {
    // Each lost, broken, late or rebooted reply costs a second of reply time-out: a handful in
    // a hundred thousand exchanges.
    FaultSettings faults;
    faults.splitRate = 0.2;
    faults.refuseRate = 0.1;
    faults.dropRate = 0.00005;
    faults.corruptRate = 0.00005;
    faults.delayRate = 0.00002;
    faults.delayMs = 1500;
    faults.rebootRate = 0.00002;
    faults.seed = seed;
    return faults;
}

WindowSoakResult RunWindowSoak(const WindowSoakPlan& plan) {
    // The offscreen platform cannot raise windows or grab the keyboard, and keys and clicks on
    // locked controls go unanswered; thousands of such warnings would bury everything else.
    static QtMessageHandler shown = nullptr;
    shown = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            const bool expected = text.startsWith(QLatin1String("This plugin does not support")) ||
                                  text.endsWith(QLatin1String("not accepted by receiving widget"));
            if (type != QtWarningMsg || !expected) {
                shown(type, context, text);
            }
        });
    ScriptedUser user(plan);
    WindowSoakResult result = user.Run();
    qInstallMessageHandler(shown);
    return result;
}
