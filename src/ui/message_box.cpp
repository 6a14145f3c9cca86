#include "ui/message_box.h"

#include "ui/fonts.h"
#include "ui/twips.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

namespace {

constexpr double kDialogWidth = 3615;
constexpr double kDialogHeight = 2160;
constexpr double kLabelLeft = 240;
constexpr double kLabelTop = 240;
constexpr double kLabelWidth = 3120;
constexpr double kLabelHeight = 195;
constexpr double kButtonLeft = 1080;
constexpr double kButtonTop = 1680;
constexpr double kButtonWidth = 1575;
constexpr double kButtonHeight = 375;

}  // namespace

frmMessagebox::frmMessagebox(QWidget* owner)
    // The dialog has no parent widget: a disabled owner would disable its children too. It
    // stays on top of the owner as its transient window instead.
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      label_(new QLabel(this)),
      button_(new QPushButton(QStringLiteral("o.k."), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Velto Configurator"));
    setFont(DesignFont(kMsSansSerif, 9.75));
    label_->setFont(DesignFont(kMsSansSerif, 8.25));
    label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label_->setWordWrap(true);
    label_->setGeometry(TwipsRect(kLabelLeft, kLabelTop, kLabelWidth, kLabelHeight));
    FitButtonBelow(0);
    button_->setDefault(true);
    connect(button_, &QPushButton::clicked, this, &QDialog::close);
    // Escape ends the message as o.k. does.
    connect(this, &QDialog::rejected, this, &QDialog::close);
    if (owner != nullptr) {
        winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
}

void frmMessagebox::FitButtonBelow(int labelBottom) {
    // The button keeps its place unless a long text (a list of refused file lines) would run
    // under it; then button and dialog move down so that every line can be read.
    const QRect design = TwipsRect(kButtonLeft, kButtonTop, kButtonWidth, kButtonHeight);
    const int gap = TwipsToPixelsY(kLabelTop);
    const int top = std::max(design.top(), labelBottom + gap);
    button_->setGeometry(design.translated(0, top - design.top()));
    setFixedSize(TwipsToPixelsX(kDialogWidth),
                 TwipsToPixelsY(kDialogHeight) + (top - design.top()));
}

frmMessagebox::~frmMessagebox() {
    emit ended();
}

void frmMessagebox::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    emit ended();
}

MessageShower::~MessageShower() {
    if (!dialog_.isNull()) {
        dialog_->disconnect();
        delete dialog_;
    }
}

void MessageShower::Nachricht(const QString& text) {
    if (!showing_) {
        showing_ = true;
        focusAfter_ = owner_->window()->focusWidget();
    }
    owner_->setEnabled(false);
    if (dialog_.isNull()) {
        dialog_ = new frmMessagebox(owner_);
        QObject::connect(dialog_, &frmMessagebox::ended, owner_, [this] { Ended(); });
        const QRect owner = owner_->window()->frameGeometry();
        dialog_->move(owner.center() - dialog_->rect().center());
    }
    // A modal dialog that waits for the user (a file dialog, the report of a text that is no
    // number) blocks every other window, and disabling the owner disables it too: neither could
    // be ended. The message stands over that dialog instead, which the dialog does not block.
    if (QWidget* modal = QApplication::activeModalWidget();
        modal != nullptr && modal != dialog_ && modal->windowHandle() != nullptr) {
        dialog_->windowHandle()->setTransientParent(modal->windowHandle());
    }
    dialog_->show();
    dialog_->raise();
    QLabel* label = dialog_->lblNachricht();
    // Lines of a message are joined by carriage returns; the label breaks lines at line feeds.
    label->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // The label keeps its width and grows downward to fit the text.
    label->setFixedHeight(
        std::max(TwipsToPixelsY(kLabelHeight), label->heightForWidth(label->width())));
    dialog_->FitButtonBelow(label->geometry().bottom());
}

void MessageShower::Ended() {
    if (!showing_) {
        return;
    }
    showing_ = false;
    owner_->setEnabled(true);
    if (!focusAfter_.isNull() && focusAfter_->isEnabled() && focusAfter_->isVisible()) {
        owner_->window()->activateWindow();
        // Given back by the window system, not moved there by the user.
        focusAfter_->setFocus(Qt::ActiveWindowFocusReason);
    }
}
