#include "ui/controller_history.h"

#include "files/parameter_file.h"
#include "history/history_listing.h"
#include "model/controller_model.h"
#include "params/parameter_groups.h"
#include "serial/port_control.h"
#include "ui/compare_window.h"
#include "ui/history_window.h"
#include "ui/language.h"
#include "ui/message_box.h"
#include "ui/window_front.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {

// Translated where they are used: the language may change while the program runs.
constexpr char kHistoryOffStart[] = QT_TRANSLATE_NOOP("History", "the controller history is off: ");
constexpr char kHistoryOnAgain[] = QT_TRANSLATE_NOOP(
    "History", "the controller history is on again: changes are kept from now on");
constexpr char kHistoryReadOnly[] =
    QT_TRANSLATE_NOOP("History",
                      "the controller history can only be read: nothing new is recorded, because "
                      "%1 may not be written (%2)");
constexpr char kHistoryMoved[] =
    QT_TRANSLATE_NOOP("History",
                      "the controller history %1 was damaged (%2): it has been moved to %3, and a "
                      "new history is started");
constexpr char kOtherController[] =
    QT_TRANSLATE_NOOP("History",
                      "This backup is of controller %1; the controller connected is %2.\n"
                      "Compare it with this controller all the same?");

QString HistoryText(const char* source) {
    return QCoreApplication::translate("History", source);
}

}  // namespace

ControllerHistory::ControllerHistory(ControllerModel& model, PortControl& ports, QWidget& over,
                                     MessageShower& messages, std::function<bool()> finishEntry,
                                     QString path)
    : model_(model),
      ports_(ports),
      main_(over),
      messages_(messages),
      finishEntry_(std::move(finishEntry)),
      params_(model.Rows()),
      store_(std::move(path)),
      recorder_(model_, store_, [this] { return Session(); }) {
    otherControllerPrompt_ = [this](const QString& question) {
        QWidget* asking = window_ ? static_cast<QWidget*>(window_) : &main_;
        // No is the default: Enter alone does not aim a backup at another controller.
        return QMessageBox::question(
                   asking, QCoreApplication::translate("History", "compare with this backup"),
                   question, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::No) == QMessageBox::Yes;
    };
    ports_.Events().Add(*this);
    connect(&store_, &BackgroundHistory::stateChanged, this, &ControllerHistory::OnStateChanged);
    // Opened once the main window has been painted: its start waits for nothing of the
    // database, and what the line reports before waits in the store's queue.
    main_.installEventFilter(this);
}

bool ControllerHistory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &main_ && event->type() == QEvent::Paint) {
        main_.removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { store_.Start(); });
    }
    return QObject::eventFilter(watched, event);
}

ControllerHistory::~ControllerHistory() {
    ports_.Events().Remove(*this);
    // The program ends: what the controller has not confirmed is dropped with it.
    recorder_.PortClosed();
    delete window_;
}

void ControllerHistory::OnLinkEvent(const LinkEvent& event) {
    // A history turned off (a full disk) is tried again at each connection, before what the
    // new connection brings.
    if (event.kind == LinkEventKind::PortOpened) {
        store_.Retry();
    }
    recorder_.OnLinkEvent(event);
    // A comparison with a backup is meant for the controller connected when it opened, or,
    // when none was known then, for the first one known after: another one answering (an
    // adapter plugged back in, a cable moved) ends it before anything of it is written.
    const std::optional<ControllerId>& connected = recorder_.Connected();
    if (compare_.isNull()) {
        return;
    }
    if (!connected) {
        // Without a serial number the one that answers next cannot be told from this one.
        if (comparedWith_ && comparedWith_->serial == kUnknownSerial) {
            compare_->close();
        }
        return;
    }
    if (!comparedWith_) {
        comparedWith_ = connected;
    } else if (*connected != *comparedWith_) {
        compare_->close();
    }
}

HistoryWindow* ControllerHistory::Window() const {
    return window_;
}

void ControllerHistory::AddMenuEntry(QMenu& menu, QAction* before) {
    auto* entry = new QAction(&menu);
    SetTranslatedText(entry, "History",
                      QStringLiteral(QT_TRANSLATE_NOOP("History", "controller history...")));
    entry->setObjectName(QStringLiteral("mnuHistory"));
    entry->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    connect(entry, &QAction::triggered, this, &ControllerHistory::ShowWindow);
    menu.insertAction(before, entry);
}

void ControllerHistory::ShowWindow() {
    store_.Start();
    if (window_.isNull()) {
        BoxCaptions boxes;
        for (const Bitmap bitmap : {Bitmap::Options, Bitmap::Inverts}) {
            for (int n = 0; n < 8; ++n) {
                boxes[static_cast<std::size_t>(bitmap)][static_cast<std::size_t>(n)] =
                    CheckBoxCaption(bitmap, n);
            }
        }
        window_ = new HistoryWindow(store_, params_, std::move(boxes), &main_);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        connect(window_, &HistoryWindow::compareRequested, this,
                &ControllerHistory::CompareWithBackup);
        CloseOnEscape(*window_);
    }
    BringToFront(*window_);
}

CompareWindow* ControllerHistory::Comparison() const {
    return compare_;
}

void ControllerHistory::SetOtherControllerPrompt(std::function<bool(const QString&)> prompt) {
    otherControllerPrompt_ = std::move(prompt);
}

void ControllerHistory::CompareWithBackup(const Snapshot& backup) {
    // One comparison at a time over the main window, whether of a backup or of a file: the one
    // open is shown before anything is asked.
    if (auto* open = main_.findChild<CompareWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return;
    }
    // A copy: the line goes on while the question is open, and the answer holds for the
    // controller it names.
    const std::optional<ControllerId> connected = recorder_.Connected();
    if (!SameController(backup.controller, connected) &&
        !otherControllerPrompt_(
            HistoryText(kOtherController)
                .arg(ControllerCaption(backup.controller),
                     connected ? ControllerCaption(*connected)
                               : QCoreApplication::translate("History", "not known")))) {
        return;
    }
    if (!finishEntry_()) {
        return;
    }
    // The backup is compared as the parameter file it exports to, read as a load reads it.
    QByteArray bytes = SnapshotFileBytes(backup, params_);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    CompareSource source;
    source.title = QCoreApplication::translate("History", "backup of %1, %2")
                       .arg(ControllerCaption(backup.controller), TimeText(backup.time));
    source.kind = QCoreApplication::translate("History", "backup");
    source.lines = ReadParameterLines(file, params_);
    main_.raise();
    main_.activateWindow();
    comparedWith_ = connected;
    compare_ = new CompareWindow(model_, main_, std::move(source));
    compare_->open();
}

SessionInfo ControllerHistory::Session() const {
    return {model_.PortName(), model_.Demo(), model_.Version()};
}

QStringList ControllerHistory::StateMessages() const {
    QStringList messages;
    if (const std::optional<BackgroundHistory::MovedAside>& moved = store_.Moved()) {
        messages << HistoryText(kHistoryMoved).arg(moved->file, moved->reason, moved->movedTo);
    }
    const std::optional<HistoryError>& failure = store_.Failure();
    if (failure && store_.CurrentState() == BackgroundHistory::State::Off) {
        messages << HistoryText(kHistoryOffStart) +
                        QStringLiteral("%1 (%2)").arg(failure->file, failure->reason);
    } else if (failure && store_.CurrentState() == BackgroundHistory::State::ReadOnly) {
        messages << HistoryText(kHistoryReadOnly).arg(failure->file, failure->reason);
    }
    return messages;
}

void ControllerHistory::OnStateChanged() {
    QStringList news;
    const BackgroundHistory::State state = store_.CurrentState();
    if (state == BackgroundHistory::State::On && offTold_) {
        // On again after it was off: said once, and a later fault is told anew.
        news << HistoryText(kHistoryOnAgain);
        offTold_ = false;
        told_.removeIf(
            [](const QString& told) { return told.startsWith(HistoryText(kHistoryOffStart)); });
    }
    for (const QString& message : StateMessages()) {
        if (!told_.contains(message)) {
            news << message;
            offTold_ = offTold_ || state == BackgroundHistory::State::Off;
        }
    }
    if (news.isEmpty()) {
        return;
    }
    told_ << news;
    // Lines of a message are joined by carriage returns.
    const QString text = news.join(QLatin1Char('\r'));
    // The message dialog shows one text at a time: another message is not replaced.
    if (frmMessagebox* open = messages_.Dialog()) {
        connect(
            open, &frmMessagebox::ended, this, [this, text] { messages_.Nachricht(text); },
            Qt::SingleShotConnection);
        return;
    }
    messages_.Nachricht(text);
}
