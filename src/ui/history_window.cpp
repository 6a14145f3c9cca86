/*
 * Shows the controllers that a BackgroundHistory knows and, for the selected one, its backups and
 * changes, and lets a backup be compared or exported as a parameter file. Data takes one path:
 * Refresh asks the history for the controllers, ShowControllers fills the left list and keeps the
 * earlier selection, FetchRecords asks for that controller's records, and ShowRecords filters them
 * through ListRecords into the right tree. The answers come back through callbacks, so each one
 * holds a QPointer and is dropped if the window is gone. Items keep indexes into known_ or
 * shownRecords_ in their user roles, and SelectedController and SelectedSnapshot read these back
 * with range checks.
 */
#include "ui/history_window.h"

#include "files/parameter_file_io.h"
#include "history/background_history.h"
#include "history/history_listing.h"
#include "ui/language.h"
#include "ui/parameter_file_dialogs.h"
#include "ui/window_placement.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Where an item of the records keeps what it shows: backup or change, and its index.
constexpr int kKindRole = Qt::UserRole;
// Index into known_ for a controller item; for a record item, an index into
// shownRecords_.snapshots or .journal, depending on its kind.
constexpr int kIndexRole = Qt::UserRole + 1;
// The record's stored id; ShowRecords matches it, together with the kind, to keep the selection
// across a refill.
constexpr int kIdRole = Qt::UserRole + 2;

}  // namespace

HistoryWindow::HistoryWindow(BackgroundHistory& history, const ParamTable& params,
                             BoxCaptions boxes, QWidget* transientFor)
    // No parent widget: a message that disables the main window leaves this one usable.
    : QWidget(nullptr, Qt::Window),
      history_(history),
      params_(params),
      boxes_(std::move(boxes)),
      off_(new QLabel(QCoreApplication::translate("History", "history off"), this)),
      more_(new QLabel(
          QCoreApplication::translate("History",
                                      "only the newest %1 entries are listed: a filter finds older "
                                      "ones")
              .arg(kMaxListed),
          this)),
      refresh_(new QTimer(this)),
      controllers_(new QTreeWidget(this)),
      filter_(new QLineEdit(this)),
      records_(new QTreeWidget(this)),
      compare_(new QPushButton(QCoreApplication::translate("History", "compare with this backup"),
                               this)),
      export_(new QPushButton(QCoreApplication::translate("History", "export as parameter file..."),
                              this)) {
    PlaceBesideMain(*this);
    setWindowTitle(QCoreApplication::translate("History", "controller history"));
    resize(1100, 560);
    if (transientFor != nullptr) {
        // winId() creates the native window, so windowHandle() is not null when the transient
        // parent is set.
        winId();
        windowHandle()->setTransientParent(transientFor->window()->windowHandle());
    }
    // The default prompt opens a save dialog; SetFileNamePrompt replaces it.
    fileNamePrompt_ = [this] {
        return AskParameterFileToSave(this,
                                      QCoreApplication::translate("History", "export backup"));
    };

    off_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    off_->setWordWrap(true);
    // Shown only when ShowRecords gets more than kMaxListed records back.
    more_->hide();
    controllers_->setHeaderLabels({QCoreApplication::translate("History", "controller"),
                                   QCoreApplication::translate("History", "last connection")});
    controllers_->setRootIsDecorated(false);
    controllers_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    filter_->setPlaceholderText(QCoreApplication::translate("History", "filter by caption"));
    filter_->setClearButtonEnabled(true);
    records_->setHeaderLabels({QCoreApplication::translate("History", "time"),
                               QCoreApplication::translate("History", "entry"),
                               QCoreApplication::translate("History", "before"),
                               QCoreApplication::translate("History", "after"),
                               QCoreApplication::translate("History", "outcome"),
                               QCoreApplication::translate("History", "source")});
    records_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(filter_);
    rightLayout->addWidget(records_);
    rightLayout->addWidget(more_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(compare_);
    buttons->addWidget(export_);
    rightLayout->addLayout(buttons);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(controllers_);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    // 260 and 840 add up to the 1100 pixel width given to the window above.
    splitter->setSizes({260, 840});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(off_);
    layout->addWidget(splitter, 1);

    // A change of state rewrites the notice and reads the controllers and records again.
    connect(&history_, &BackgroundHistory::stateChanged, this, [this] {
        ShowState();
        Refresh();
    });
    refresh_->setSingleShot(true);
    refresh_->setInterval(kRefreshDelayMs);
    connect(refresh_, &QTimer::timeout, this, &HistoryWindow::Refresh);
    // The timer is started only when idle, so the first record of a burst starts the 300 ms wait
    // and later ones within it are folded into the same single Refresh.
    connect(&history_, &BackgroundHistory::recorded, this, [this] {
        if (!refresh_->isActive()) {
            refresh_->start();
        }
    });
    connect(controllers_, &QTreeWidget::currentItemChanged, this, [this] { FetchRecords(); });
    // A new filter lists the records already held again without asking the history for them.
    connect(filter_, &QLineEdit::textChanged, this, [this] { ShowRecords(); });
    connect(records_, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    connect(compare_, &QPushButton::clicked, this, [this] {
        if (const std::optional<Snapshot> snapshot = SelectedSnapshot()) {
            emit compareRequested(*snapshot);
        }
    });
    connect(export_, &QPushButton::clicked, this, &HistoryWindow::Export);
    // The first fill takes the same path as a change of state.
    ShowState();
    UpdateButtons();
    Refresh();
}

void HistoryWindow::SetFileNamePrompt(std::function<QString()> prompt) {
    fileNamePrompt_ = std::move(prompt);
}

void HistoryWindow::ShowState() {
    QStringList notices;
    // The notice about a moved history and the one about a failure can be shown together, one per
    // line.
    if (const std::optional<BackgroundHistory::MovedAside>& moved = history_.Moved()) {
        notices << QCoreApplication::translate(
                       "History", "a new history was started: the damaged one is now %1")
                       .arg(moved->movedTo);
    }
    if (const std::optional<HistoryError>& failure = history_.Failure()) {
        // A failure gives a notice only in the Off and ReadOnly states; in any other state it adds
        // nothing.
        if (history_.CurrentState() == BackgroundHistory::State::Off) {
            notices << QCoreApplication::translate("History", "history off: %1: %2")
                           .arg(failure->file, failure->reason);
        } else if (history_.CurrentState() == BackgroundHistory::State::ReadOnly) {
            notices << QCoreApplication::translate(
                           "History",
                           "history read-only: nothing new is recorded, because %1 "
                           "may not be written (%2)")
                           .arg(failure->file, failure->reason);
        }
    }
    off_->setText(notices.join(QLatin1Char('\n')));
    off_->setVisible(!notices.isEmpty());
}

void HistoryWindow::Refresh() {
    // The answer comes later; the window may be gone by then.
    const QPointer<HistoryWindow> self(this);
    history_.FetchControllers([self](const std::vector<KnownController>& controllers) {
        if (self) {
            self->ShowControllers(controllers);
        }
    });
}

void HistoryWindow::ShowControllers(const std::vector<KnownController>& controllers) {
    // The selection is taken before the list is cleared and is found again by its id, because the
    // indexes may shift in the new list.
    const std::optional<ControllerId> selected = SelectedController();
    known_ = controllers;
    // With the signals blocked, clearing and refilling the list does not fetch records for each
    // passing selection; FetchRecords is called once at the end.
    const QSignalBlocker blocker(controllers_);
    controllers_->clear();
    QTreeWidgetItem* current = nullptr;
    for (std::size_t i = 0; i < known_.size(); ++i) {
        auto* item = new QTreeWidgetItem(controllers_);
        item->setText(SerialColumn, ControllerCaption(known_[i].id));
        item->setText(LastConnectionColumn, TimeText(known_[i].lastConnection));
        item->setData(SerialColumn, kIndexRole, static_cast<int>(i));
        if (selected && known_[i].id == *selected) {
            current = item;
        }
    }
    if (current == nullptr) {
        // On an empty list this is null, and FetchRecords then clears the records.
        current = controllers_->topLevelItem(0);
    }
    controllers_->setCurrentItem(current);
    FetchRecords();
}

std::optional<ControllerId> HistoryWindow::SelectedController() const {
    const QTreeWidgetItem* item = controllers_->currentItem();
    if (item == nullptr) {
        return std::nullopt;
    }
    const int index = item->data(SerialColumn, kIndexRole).toInt();
    // An index outside known_ gives no controller rather than reading past the end.
    return index >= 0 && index < static_cast<int>(known_.size())
               ? std::optional<ControllerId>(known_[static_cast<std::size_t>(index)].id)
               : std::nullopt;
}

void HistoryWindow::FetchRecords() {
    const std::optional<ControllerId> controller = SelectedController();
    if (!controller) {
        // With no controller selected, the records shown are emptied.
        shownRecords_ = {};
        ShowRecords();
        return;
    }
    const QPointer<HistoryWindow> self(this);
    // The id taken here is compared against the selection when the answer arrives.
    history_.FetchRecords(*controller, [self, id = *controller](const ControllerRecords& records) {
        // A later selection wins over an answer to an earlier one.
        if (self && self->SelectedController() == id) {
            self->shownRecords_ = records;
            self->ShowRecords();
        }
    });
}

void HistoryWindow::ShowRecords() {
    // The selection stays on the same backup or change when the list is filled again.
    const QTreeWidgetItem* was = records_->currentItem();
    // A child row holds one value of its entry; the selection is kept on the entry itself.
    if (was != nullptr && was->parent() != nullptr) {
        was = was->parent();
    }
    const QVariant wasKind = was != nullptr ? was->data(TimeColumn, kKindRole) : QVariant();
    const QVariant wasId = was != nullptr ? was->data(TimeColumn, kIdRole) : QVariant();

    const QSignalBlocker blocker(records_);
    records_->clear();
    const QString filter = filter_->text().trimmed();
    std::vector<ListedRecord> listed =
        ListRecords(shownRecords_, params_, filter, QLocale(), kMaxListed + 1, boxes_);
    more_->setVisible(listed.size() > kMaxListed);
    listed.resize(std::min(listed.size(), kMaxListed));
    for (const ListedRecord& record : listed) {
        auto* item = new QTreeWidgetItem(records_);
        item->setText(TimeColumn, TimeText(record.time));
        item->setText(EntryColumn, record.title);
        item->setText(BeforeColumn, record.before);
        item->setText(AfterColumn, record.after);
        item->setText(SourceColumn, record.source);
        item->setText(OutcomeColumn, record.outcome);
        item->setData(TimeColumn, kKindRole, static_cast<int>(record.kind));
        item->setData(TimeColumn, kIndexRole, record.index);
        // The index points into snapshots or journal according to the kind, and the id is read
        // from whichever that is.
        const qint64 id = record.kind == ListedRecord::Kind::Snapshot
                              ? shownRecords_.snapshots[static_cast<std::size_t>(record.index)].id
                              : shownRecords_.journal[static_cast<std::size_t>(record.index)].id;
        item->setData(TimeColumn, kIdRole, id);
        for (const ListedValue& value : record.values) {
            auto* child = new QTreeWidgetItem(item);
            child->setText(EntryColumn, Translated("Parameter", value.caption));
            child->setText(AfterColumn, value.text);
        }
        // While a filter is in use, entries open to show the values under them.
        item->setExpanded(!filter.isEmpty());
        if (wasKind == item->data(TimeColumn, kKindRole) && wasId == QVariant(id)) {
            records_->setCurrentItem(item);
        }
    }
    // The blocked signals did not report a new current item, so the buttons are updated here.
    UpdateButtons();
}

std::optional<Snapshot> HistoryWindow::SelectedSnapshot() const {
    const QTreeWidgetItem* item = records_->currentItem();
    // A value row stands for its entry, as in ShowRecords.
    if (item != nullptr && item->parent() != nullptr) {
        item = item->parent();
    }
    if (item == nullptr || item->data(TimeColumn, kKindRole).toInt() !=
                               static_cast<int>(ListedRecord::Kind::Snapshot)) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(item->data(TimeColumn, kIndexRole).toInt());
    // A stale index gives no backup rather than reading past the end of snapshots.
    if (index >= shownRecords_.snapshots.size()) {
        return std::nullopt;
    }
    return shownRecords_.snapshots[index];
}

void HistoryWindow::UpdateButtons() {
    const bool snapshot = SelectedSnapshot().has_value();
    compare_->setEnabled(snapshot);
    export_->setEnabled(snapshot);
}

void HistoryWindow::Export() {
    const std::optional<Snapshot> snapshot = SelectedSnapshot();
    if (!snapshot) {
        return;
    }
    const QString name = fileNamePrompt_();
    // An empty name means the prompt was cancelled.
    if (name.isEmpty()) {
        return;
    }
    // If saving returns a text, it is shown as a warning; otherwise nothing more is shown.
    if (const auto failure = SaveParameterFile(name, SnapshotFileBytes(*snapshot, params_))) {
        QMessageBox::warning(this, windowTitle(), *failure);
    }
}
