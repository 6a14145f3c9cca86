#include "ui/compare_window.h"

#include "files/parameter_file_io.h"
#include "model/controller_model.h"
#include "params/bitmaps.h"
#include "params/parameter_groups.h"
#include "ui/language.h"
#include "ui/window_placement.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr char kSilent[] = QT_TRANSLATE_NOOP(
    "CompareWindow",
    "the controller does not answer: nothing can be written until it answers again");
constexpr char kAwaiting[] = QT_TRANSLATE_NOOP(
    "CompareWindow",
    "waiting for the controller to confirm what was written: nothing more is written until then");
// Room for every line of a full parameter file, with a few box lines, before the list scrolls.
constexpr int kVisibleLines = 32;
constexpr double kMaxScreenShare = 0.85;
// The title bar's icon, buttons and margins, in lines of the title font: the title gets the
// rest.
constexpr int kTitleBarLines = 7;

// The window manager draws the title in a font of its own, which the window's own font (the
// design's narrow one) underrates: the system's title font in bold is near enough to keep a
// title from being cut.
QFontMetrics TitleMetrics() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font);
}

int TitleBarRoom(const QFontMetrics& metrics) {
    return kTitleBarLines * metrics.height();
}

QString WriteButtonText(int ticked) {
    return ticked == 1
               ? QCoreApplication::translate("CompareWindow", "write 1 change")
               : QCoreApplication::translate("CompareWindow", "write %1 changes").arg(ticked);
}

QString CompareAgainQuestion(int unlocked) {
    return (unlocked == 1 ? QCoreApplication::translate(
                                "CompareWindow",
                                "1 line that the controller's former mode locked was not "
                                "written; the mode just written lets it be changed.")
                          : QCoreApplication::translate(
                                "CompareWindow",
                                "%1 lines that the controller's former mode locked were not "
                                "written; the mode just written lets them be changed.")
                                .arg(unlocked)) +
           QCoreApplication::translate("CompareWindow", "\nCompare again?");
}

}  // namespace

CompareWindow::CompareWindow(ControllerModel& model, QWidget& over, CompareSource source)
    : QDialog(&over),
      model_(model),
      params_(model.Rows()),
      source_(std::move(source)),
      lines_(new QTreeWidget(this)),
      silent_(new QLabel(QCoreApplication::translate("CompareWindow", kSilent), this)),
      showUnchanged_(
          new QCheckBox(QCoreApplication::translate("CompareWindow", "show unchanged rows"), this)),
      selectAll_(new QPushButton(QCoreApplication::translate("CompareWindow", "select all"), this)),
      selectNone_(
          new QPushButton(QCoreApplication::translate("CompareWindow", "select none"), this)),
      write_(new QPushButton(this)),
      cancel_(new QPushButton(QCoreApplication::translate("CompareWindow", "cancel"), this)) {
    PlaceBesideMain(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    for (int i = 0; i < kParamCount; ++i) {
        changesAtOpening_[static_cast<std::size_t>(i)] = params_[i].ChangeCount;
    }

    lines_->setHeaderLabels({QCoreApplication::translate("CompareWindow", "parameter"),
                             QCoreApplication::translate("CompareWindow", "unit"),
                             QCoreApplication::translate("CompareWindow", "controller"),
                             source_.kind, QCoreApplication::translate("CompareWindow", "write")});
    lines_->setRootIsDecorated(false);
    lines_->setUniformRowHeights(true);
    lines_->setSelectionMode(QAbstractItemView::SingleSelection);
    lines_->header()->setStretchLastSection(true);
    lines_->header()->setSectionsMovable(false);
    QPalette warning = silent_->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    silent_->setPalette(warning);
    silent_->setWordWrap(true);
    // The notice comes and goes without the list losing a line to it.
    QSizePolicy keepRoom = silent_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    silent_->setSizePolicy(keepRoom);
    showUnchanged_->setChecked(true);
    write_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectAll_);
    buttons->addWidget(selectNone_);
    buttons->addStretch();
    buttons->addWidget(write_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lines_);
    layout->addWidget(silent_);
    layout->addWidget(showUnchanged_);
    layout->addLayout(buttons);

    // Window-modal and open: the line to the controller goes on while the question waits.
    compareAgainPrompt_ = [this](const QString& question, std::function<void(bool)> answer) {
        auto* box = new QMessageBox(QMessageBox::Question,
                                    QCoreApplication::translate("CompareWindow", "compare again"),
                                    question, QMessageBox::NoButton, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        QPushButton* again = box->addButton(
            QCoreApplication::translate("CompareWindow", "compare &again"), QMessageBox::YesRole);
        box->addButton(QCoreApplication::translate("CompareWindow", "&close"),
                       QMessageBox::RejectRole);
        box->setDefaultButton(again);
        connect(box, &QMessageBox::finished, this, [box, again, answer = std::move(answer)] {
            answer(box->clickedButton() == again);
        });
        box->open();
    };
    // Space ticks the current line, which the view itself would not do: the tick is not in the
    // current column.
    lines_->installEventFilter(this);
    connect(lines_, &QTreeWidget::itemChanged, this, &CompareWindow::OnItemChanged);
    connect(showUnchanged_, &QCheckBox::toggled, this, &CompareWindow::ShowLines);
    connect(selectAll_, &QPushButton::clicked, this, [this] { ChooseAll(true); });
    connect(selectNone_, &QPushButton::clicked, this, [this] { ChooseAll(false); });
    connect(write_, &QPushButton::clicked, this, &CompareWindow::Write);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // What the model tells is gathered and shown once the event loop comes round: a reply
    // changes several things at once.
    for (const auto signal : {&ControllerModel::fieldChanged, &ControllerModel::rowChanged}) {
        connect(&model_, signal, this, [this](int row) {
            if (!IsLiveRow(row)) {
                refreshSoon_.Request();
            }
        });
    }
    for (const auto signal : {&ControllerModel::featuresChanged, &ControllerModel::linkChanged}) {
        connect(&model_, signal, this, [this] { refreshSoon_.Request(); });
    }
    connect(&model_, &ControllerModel::boxesChanged, this, [this] { refreshSoon_.Request(); });

    shown_ = TakeShown();
    Refresh();
    SizeToLines();
    const auto first = std::find_if(comparison_.lines.begin(), comparison_.lines.end(),
                                    [](const CompareLine& line) { return line.Tickable(); });
    lines_->setCurrentItem(lines_->topLevelItem(
        first == comparison_.lines.end() ? 0
                                         : static_cast<int>(first - comparison_.lines.begin())));
    lines_->setFocus(Qt::OtherFocusReason);
}

void CompareWindow::SizeToLines() {
    for (int c = CaptionColumn; c <= TickColumn; ++c) {
        lines_->resizeColumnToContents(c);
    }
    const int rowHeight = std::max(lines_->sizeHintForRow(0), fontMetrics().height());
    const int rows = std::min(kVisibleLines, lines_->topLevelItemCount() + 1);
    const QSize list(
        lines_->header()->length() + lines_->verticalScrollBar()->sizeHint().width() +
            2 * lines_->frameWidth(),
        lines_->header()->sizeHint().height() + rows * rowHeight + 2 * lines_->frameWidth());
    // The layout works out the rest of the window around a list of that size; afterwards the
    // list follows the window when the user resizes it.
    lines_->setMinimumSize(list);
    QSize size = sizeHint();
    lines_->setMinimumSize(0, 0);
    // Wide enough for the whole title, as far as the screen allows; beyond that it is elided.
    const QFontMetrics metrics = TitleMetrics();
    const QString title = source_.title + QStringLiteral(" \u2014 ") + CountsText(comparison_);
    const int titleWidth = metrics.horizontalAdvance(title) + TitleBarRoom(metrics);
    size.setWidth(std::max(size.width(), titleWidth));
    if (const QScreen* screen = parentWidget()->screen()) {
        size = size.boundedTo(screen->availableGeometry().size() * kMaxScreenShare);
    }
    resize(size);
}

void CompareWindow::ShowTitle() {
    const QString counts = QStringLiteral(" \u2014 ") + CountsText(comparison_);
    const QFontMetrics metrics = TitleMetrics();
    const int room = width() - TitleBarRoom(metrics) - metrics.horizontalAdvance(counts);
    // A long title keeps its start and its end: a file's folder and name, a backup's
    // controller and time.
    setWindowTitle(metrics.elidedText(source_.title, Qt::ElideMiddle, std::max(room, 0)) + counts);
}

void CompareWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ShowTitle();
}

void CompareWindow::SetCompareAgainPrompt(CompareAgainPrompt prompt) {
    compareAgainPrompt_ = std::move(prompt);
}

void CompareWindow::CompareWithFile(ControllerModel& model, QWidget& over,
                                    const std::function<QString()>& askFileName,
                                    const std::function<void(const QString&)>& tell) {
    const QString name = askFileName();
    if (name.isEmpty()) {
        return;
    }
    LoadedFile loaded = LoadParameterFile(
        name, model.Rows(), model.ServiceView() ? ServiceRows::Taken : ServiceRows::Refused);
    if (!loaded.lines) {
        tell(loaded.failure);
        return;
    }
    CompareSource source;
    source.title = QFileInfo(name).fileName();
    source.lines = std::move(*loaded.lines);
    (new CompareWindow(model, over, std::move(source)))->open();
}

QTreeWidgetItem* CompareWindow::Item(int number, int box) const {
    for (int k = 0; k < lines_->topLevelItemCount(); ++k) {
        const CompareLine& line = comparison_.lines[static_cast<std::size_t>(k)];
        if (line.number == number && line.box == box) {
            return lines_->topLevelItem(k);
        }
    }
    return nullptr;
}

ShownParameters CompareWindow::TakeShown() const {
    ShownParameters shown;
    for (int i = 0; i < kParamCount; ++i) {
        ShownField& field = shown.fields[static_cast<std::size_t>(i)];
        field.caption = model_.Caption(i);
        field.unit = model_.Unit(i);
        field.text = model_.Text(i);
        field.held = model_.HeldText(i);
        field.editable = model_.Editable(i);
    }
    for (const Bitmap bitmap : {Bitmap::Options, Bitmap::Inverts}) {
        const auto slot = static_cast<std::size_t>(bitmap);
        for (int n = 0; n < 8; ++n) {
            shown.boxes[slot][static_cast<std::size_t>(n)] = {CheckBoxCaption(bitmap, n),
                                                              model_.BoxEditable(bitmap, n)};
        }
        shown.words[slot] = model_.BoxWord(bitmap);
    }
    return shown;
}

bool CompareWindow::MayWrite() const {
    if (!model_.ShowsController()) {
        return false;
    }
    const std::vector<int> unconfirmed = UnconfirmedRows(params_);
    return std::none_of(awaiting_.begin(), awaiting_.end(), [&](int row) {
        return std::find(unconfirmed.begin(), unconfirmed.end(), row) != unconfirmed.end();
    });
}

void CompareWindow::Refresh() {
    // While the controller is silent or its values are being read again, the fields are empty
    // or stale: the lines keep what the window showed last.
    if (model_.ShowsController()) {
        shown_ = TakeShown();
    }
    if (MayWrite()) {
        awaiting_.clear();
    }
    for (int i = 0; i < kParamCount; ++i) {
        shown_.changedMeanwhile[static_cast<std::size_t>(i)] =
            params_[i].ChangeCount != changesAtOpening_[static_cast<std::size_t>(i)];
    }
    Comparison comparison = CompareWithShown(source_.lines, params_, shown_);
    if (comparison != comparison_) {
        comparison_ = std::move(comparison);
        ShowLines();
    }
    UpdateControls();
}

void CompareWindow::ShowLines() {
    // Updated in place: the live values change several times a second, and a list built anew
    // would lose the user's place in it.
    const QSignalBlocker quiet(lines_);
    const int count = static_cast<int>(comparison_.lines.size());
    while (lines_->topLevelItemCount() > count) {
        delete lines_->takeTopLevelItem(lines_->topLevelItemCount() - 1);
    }
    while (lines_->topLevelItemCount() < count) {
        new QTreeWidgetItem(lines_);
    }
    for (int k = 0; k < count; ++k) {
        FillItem(lines_->topLevelItem(k), comparison_.lines[static_cast<std::size_t>(k)]);
    }
}

void CompareWindow::FillItem(QTreeWidgetItem* item, const CompareLine& line) const {
    item->setText(CaptionColumn, Translated("Parameter", line.caption));
    item->setText(UnitColumn, line.unit);
    item->setText(ControllerColumn, line.controllerText);
    item->setText(SourceColumn, line.sourceText);
    item->setText(TickColumn, line.reason);
    for (const int c : {ControllerColumn, SourceColumn}) {
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    const bool equal = line.status == CompareStatus::Equal;
    QVariant tick;  // none: the reason stands in its place
    if (line.Tickable()) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        tick = static_cast<int>(Ticked(line) ? Qt::Checked : Qt::Unchecked);
    } else if (equal) {
        // Grey, with a tick box that cannot be ticked.
        item->setFlags(Qt::ItemIsSelectable);
        tick = static_cast<int>(Qt::Unchecked);
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    item->setData(TickColumn, Qt::CheckStateRole, tick);
    item->setHidden(equal && !showUnchanged_->isChecked());
}

bool CompareWindow::Ticked(const CompareLine& line) const {
    if (!line.Tickable()) {
        return false;
    }
    const auto choice = chosen_.find({line.number, line.box});
    return choice == chosen_.end() || choice->second;
}

int CompareWindow::TickedCount() const {
    return static_cast<int>(
        std::count_if(comparison_.lines.begin(), comparison_.lines.end(),
                      [this](const CompareLine& line) { return Ticked(line); }));
}

void CompareWindow::ChooseAll(bool ticked) {
    const QSignalBlocker quiet(lines_);
    for (int k = 0; k < lines_->topLevelItemCount(); ++k) {
        const CompareLine& line = comparison_.lines[static_cast<std::size_t>(k)];
        if (line.Tickable()) {
            chosen_[{line.number, line.box}] = ticked;
            lines_->topLevelItem(k)->setCheckState(TickColumn,
                                                   ticked ? Qt::Checked : Qt::Unchecked);
        }
    }
    UpdateControls();
}

void CompareWindow::OnItemChanged(QTreeWidgetItem* item, int column) {
    const int k = lines_->indexOfTopLevelItem(item);
    if (column != TickColumn || k < 0) {
        return;
    }
    const CompareLine& line = comparison_.lines[static_cast<std::size_t>(k)];
    if (line.Tickable()) {
        chosen_[{line.number, line.box}] = item->checkState(TickColumn) == Qt::Checked;
    }
    UpdateControls();
}

void CompareWindow::UpdateControls() {
    ShowTitle();
    const int ticked = TickedCount();
    write_->setText(WriteButtonText(ticked));
    write_->setEnabled(ticked > 0 && MayWrite());
    const bool silent = !model_.Answering();
    silent_->setText(QCoreApplication::translate("CompareWindow", silent ? kSilent : kAwaiting));
    silent_->setVisible(silent || !awaiting_.empty());
}

bool CompareWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lines_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Select) &&
            key->modifiers() == Qt::NoModifier) {
            ToggleCurrentTick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CompareWindow::ToggleCurrentTick() {
    QTreeWidgetItem* item = lines_->currentItem();
    const int k = item != nullptr ? lines_->indexOfTopLevelItem(item) : -1;
    if (k < 0 || !comparison_.lines[static_cast<std::size_t>(k)].Tickable()) {
        return;
    }
    // OnItemChanged keeps the user's choice.
    item->setCheckState(TickColumn,
                        item->checkState(TickColumn) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void CompareWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A message over the main window disables it, and this window with it. When the message
    // ends, the main window takes the focus back; this window is the one the keys are for.
    if (event->type() == QEvent::EnabledChange && isEnabled()) {
        QTimer::singleShot(0, this, [this] {
            raise();
            activateWindow();
        });
    }
}

void CompareWindow::Write() {
    Refresh();
    if (!write_->isEnabled()) {
        return;
    }
    std::vector<CompareLine> ticked;
    std::copy_if(comparison_.lines.begin(), comparison_.lines.end(), std::back_inserter(ticked),
                 [this](const CompareLine& line) { return Ticked(line); });
    const Comparison before = comparison_;
    HandOverComparedValues(model_, ticked);
    // Boxes written may have changed the mode, and with it which fields may be changed. The
    // window behind the question shows the comparison as it stands now.
    StartAgain(ticked);
    const int unlocked = UnlockedLines(before);
    if (unlocked == 0) {
        accept();
        return;
    }
    compareAgainPrompt_(CompareAgainQuestion(unlocked), [this](bool again) {
        if (!again) {
            accept();
        }
    });
}

int CompareWindow::UnlockedLines(const Comparison& before) const {
    const Comparison& after = comparison_;
    return static_cast<int>(
        std::count_if(before.lines.begin(), before.lines.end(), [&](const CompareLine& locked) {
            return locked.status == CompareStatus::NotEditable &&
                   std::any_of(after.lines.begin(), after.lines.end(), [&](const CompareLine& now) {
                       return now.number == locked.number && now.box == locked.box &&
                              now.Tickable();
                   });
        }));
}

void CompareWindow::StartAgain(const std::vector<CompareLine>& written) {
    // The changes just handed over are this window's own, not made meanwhile.
    for (int i = 0; i < kParamCount; ++i) {
        changesAtOpening_[static_cast<std::size_t>(i)] = params_[i].ChangeCount;
    }
    // Nothing more is written before the controller confirms these: it may not take the mode.
    for (const CompareLine& line : written) {
        if (std::find(awaiting_.begin(), awaiting_.end(), line.row) == awaiting_.end()) {
            awaiting_.push_back(line.row);
        }
    }
    shown_ = TakeShown();
    Refresh();
    // The rows of a box now stand as one line with all its boxes.
    for (const int c : {ControllerColumn, SourceColumn}) {
        lines_->resizeColumnToContents(c);
    }
}
