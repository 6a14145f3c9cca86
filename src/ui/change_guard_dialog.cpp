#include "ui/change_guard_dialog.h"

#include "model/controller_model.h"
#include "params/parameter_groups.h"
#include "serial/port_control.h"
#include "ui/twips.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr double kTextWidth = 5400;  // twips

}  // namespace

ChangeGuardDialog::ChangeGuardDialog(ControllerModel& model, PortControl& ports, QWidget& over)
    : QDialog(&over, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      model_(model),
      ports_(ports),
      guard_(model.Rows(), model.Link(), *this),
      question_(new QLabel(this)),
      progress_(new QLabel(this)),
      wait_(new QPushButton(QCoreApplication::translate("ChangeGuard", "&wait"), this)),
      discard_(new QPushButton(QCoreApplication::translate("ChangeGuard", "&discard"), this)),
      cancel_(new QPushButton(QCoreApplication::translate("ChangeGuard", "&cancel"), this)) {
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
    // The question follows the model while it is open. It is looked at once the event loop
    // comes round: an action that goes ahead must not run inside the cycle's handling of a reply.
    connect(&model, &ControllerModel::rowChanged, this, [this] { RefreshSoon(); });
    connect(&model, &ControllerModel::linkChanged, this, [this] { RefreshSoon(); });
    ports.SetLossReport([this] { return guard_.LossReport(); });
}

bool ChangeGuardDialog::Allows(GuardedAction action, std::function<void()> goAhead) {
    if (passing_) {
        return true;
    }
    if (isVisible()) {
        // One question at a time; the one open decides.
        return false;
    }
    if (!guard_.Ask(action, ports_.IsOpen())) {
        return true;
    }
    goAhead_ = std::move(goAhead);
    Refresh();
    open();
    return false;
}

void ChangeGuardDialog::Refresh() {
    const ChangeGuard::Step step = guard_.Update(ports_.IsOpen());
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
    const std::function<void()> goAhead = std::exchange(goAhead_, nullptr);
    if (result != QDialog::Accepted || !goAhead) {
        return;
    }
    passing_ = true;
    goAhead();
    passing_ = false;
}

QString ChangeGuardDialog::RowCaption(int row) const {
    return model_.Caption(row);
}

QString ChangeGuardDialog::BoxCaption(Bitmap bitmap, int n) const {
    return CheckBoxCaption(bitmap, n);
}
