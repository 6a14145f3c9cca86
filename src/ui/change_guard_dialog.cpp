#include "ui/change_guard_dialog.h"

#include "ui/main_window.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr double kTextWidth = 5400;  // twips
// Often enough that the action follows the controller's last confirmation without a pause
// the user notices; the cycle's own steps take longer.
constexpr int kLookMs = 100;

}  // namespace

ChangeGuardDialog::ChangeGuardDialog(frmConfigurator& window, const ParamTable& params)
    : QDialog(&window, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      window_(window),
      guard_(params, window.State(), *this),
      question_(new QLabel(this)),
      progress_(new QLabel(this)),
      wait_(new QPushButton(QStringLiteral("&wait"), this)),
      discard_(new QPushButton(QStringLiteral("&discard"), this)),
      cancel_(new QPushButton(QStringLiteral("&cancel"), this)) {
    setWindowTitle(QStringLiteral("Velto Configurator"));
    question_->setWordWrap(true);
    question_->setFixedWidth(TwipsToPixelsX(kTextWidth));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {wait_, discard_, cancel_}) {
        // Enter answers with the default button only, never with whichever has the focus.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(question_);
    layout->addWidget(progress_);
    layout->addLayout(buttons);

    connect(wait_, &QPushButton::clicked, this, [this] {
        guard_.Wait();
        Refresh();
    });
    connect(discard_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, &ChangeGuardDialog::Ended);
    look_.setInterval(kLookMs);
    connect(&look_, &QTimer::timeout, this, &ChangeGuardDialog::Refresh);
    window.Ports().SetLossReport([this] { return guard_.LossReport(); });
}

bool ChangeGuardDialog::Allows(GuardedAction action, std::function<void()> goAhead) {
    if (passing_) {
        return true;
    }
    if (isVisible()) {
        // One question at a time; the one open decides.
        return false;
    }
    if (!guard_.Ask(action, window_.Ports().IsOpen())) {
        return true;
    }
    goAhead_ = std::move(goAhead);
    Refresh();
    open();
    look_.start();
    return false;
}

void ChangeGuardDialog::Refresh() {
    const ChangeGuard::Step step = guard_.Update(window_.Ports().IsOpen());
    switch (step) {
        case ChangeGuard::Step::GoAhead:
            accept();
            return;
        case ChangeGuard::Step::Withdrawn:
            reject();
            return;
        case ChangeGuard::Step::Asking:
        case ChangeGuard::Step::Settled:
            break;
    }
    // Only what changed is touched: the form stays still while the cycle goes on.
    const auto show = [](QLabel* label, const QString& text) {
        if (label->text() != text) {
            label->setText(text);
        }
        label->setVisible(!text.isEmpty());
    };
    show(question_, guard_.Question());
    show(progress_, guard_.Progress());
    if (discard_->text() != guard_.ActionButton()) {
        discard_->setText(guard_.ActionButton());
    }
    const bool offerWait =
        step == ChangeGuard::Step::Asking && guard_.OffersWait() && !guard_.Waiting();
    wait_->setVisible(offerWait);
    // Without a wait to offer, Enter is the harmless answer; once nothing is at risk, the
    // action is.
    QPushButton* byDefault = step == ChangeGuard::Step::Settled ? discard_
                             : offerWait                        ? wait_
                                                                : cancel_;
    if (!byDefault->isDefault()) {
        byDefault->setDefault(true);
        byDefault->setFocus();
    }
}

void ChangeGuardDialog::Ended(int result) {
    look_.stop();
    const std::function<void()> goAhead = std::exchange(goAhead_, nullptr);
    if (result != QDialog::Accepted || !goAhead) {
        return;
    }
    passing_ = true;
    goAhead();
    passing_ = false;
}

QString ChangeGuardDialog::RowCaption(int row) const {
    if (const std::optional<Bitmap> bitmap = BitmapOfRow(row)) {
        return window_.Frame(*bitmap == Bitmap::Options ? "FrameOptions" : "FrameInputs")->title();
    }
    return window_.CaptionText(row);
}

QString ChangeGuardDialog::BoxCaption(Bitmap bitmap, int n) const {
    const FieldWidgets& w = window_.Fields();
    return (bitmap == Bitmap::Options ? w.Option(n) : w.Invert(n))->text();
}
