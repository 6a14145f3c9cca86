#include "ui/controller_history.h"

#include "sim/sim_link.h"
#include "ui/history_window.h"
#include "ui/main_window.h"

#include <QEvent>
#include <QTimer>

namespace {

const QString kHistoryOff = QStringLiteral("the controller history is off: %1 (%2)");

}  // namespace

ControllerHistory::ControllerHistory(frmConfigurator& main, ParamTable& params, QString path)
    : main_(main),
      params_(params),
      store_(std::move(path)),
      recorder_(params_, store_, [this] { return Session(); }) {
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
    delete window_;
}

HistoryWindow* ControllerHistory::Window() const {
    return window_;
}

void ControllerHistory::ShowWindow() {
    store_.Start();
    if (window_.isNull()) {
        window_ = new HistoryWindow(store_, params_, &main_);
        window_->setAttribute(Qt::WA_DeleteOnClose);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

SessionInfo ControllerHistory::Session() const {
    const SerialPort* port = main_.Ports().ActivePort();
    return {port != nullptr ? port->PortName() : QString(),
            dynamic_cast<const SimLink*>(port) != nullptr, main_.FieldText(kRowVersion)};
}

void ControllerHistory::OnStateChanged() {
    if (store_.CurrentState() != BackgroundHistory::State::Off || told_) {
        return;
    }
    told_ = true;
    // The message dialog shows one text at a time: another message is not replaced.
    if (frmMessagebox* open = main_.MessageDialog()) {
        connect(open, &frmMessagebox::ended, this, &ControllerHistory::TellOff,
                Qt::SingleShotConnection);
        return;
    }
    TellOff();
}

void ControllerHistory::TellOff() {
    if (const std::optional<HistoryError>& failure = store_.Failure()) {
        main_.Nachricht(kHistoryOff.arg(failure->file, failure->reason));
    }
}
