#pragma once

#include "history/background_history.h"
#include "history/history_recorder.h"
#include "params/param_def.h"
#include "protocol/link_observer.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class CompareWindow;
class QAction;
class QMenu;
class ControllerModel;
class HistoryWindow;
class MessageShower;
class PortControl;

// The controller history of the main window: the store, opened in the background at start-up,
// the recorder that follows the line through the port control's events, the one message when
// the history is off, and the "controller history" window.
class ControllerHistory final : public QObject, public LinkObserver {
    Q_OBJECT
public:
    // over: the main window, which the history's windows and messages belong to;
    // finishEntry ends the entry under way in it before a comparison opens, false when a
    // refused value's message comes first.
    ControllerHistory(ControllerModel& model, PortControl& ports, QWidget& over,
                      MessageShower& messages, std::function<bool()> finishEntry,
                      QString path = HistoryStore::DefaultPath());
    ~ControllerHistory() override;

    // Puts "controller history..." (Ctrl+H) into menu, before the entry before.
    void AddMenuEntry(QMenu& menu, QAction* before);
    // Opens the window, or raises it when it is open.
    void ShowWindow();

    BackgroundHistory& Store() { return store_; }
    HistoryRecorder& Recorder() { return recorder_; }
    // The window, while it is open.
    HistoryWindow* Window() const;

    // "compare with this backup": opens the compare window on the backup's values. A backup of
    // another controller than the one connected, or of one not known, is compared only when
    // the user confirms it.
    void CompareWithBackup(const Snapshot& backup);
    // Where that confirmation is asked (true: compare); tests answer without a dialog.
    void SetOtherControllerPrompt(std::function<bool(const QString&)> prompt);
    // The compare window opened on a backup, while it is open.
    CompareWindow* Comparison() const;

    void OnLinkEvent(const LinkEvent& event) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SessionInfo Session() const;
    // What the user is told about the history file: where a damaged one went, why nothing new
    // is recorded.
    QStringList StateMessages() const;
    void OnStateChanged();

    ControllerModel& model_;
    PortControl& ports_;
    QWidget& main_;
    MessageShower& messages_;
    std::function<bool()> finishEntry_;
    const ParamTable& params_;
    BackgroundHistory store_;
    HistoryRecorder recorder_;
    QPointer<HistoryWindow> window_;
    QPointer<CompareWindow> compare_;
    // The controller connected when the comparison with a backup opened, or the first one
    // known after when none was known then. One without a serial number is held only while
    // its connection lasts.
    std::optional<ControllerId> comparedWith_;
    std::function<bool(const QString&)> otherControllerPrompt_;
    QStringList told_;
    bool offTold_ = false;  // the user was told the history is off, and not yet that it is on
};
