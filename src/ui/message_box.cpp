#include "ui/message_box.h"

#include "ui/twips.h"

#include <QCloseEvent>
#include <QFont>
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

}  // namespace

frmMessagebox::frmMessagebox(QWidget* owner)
    // The dialog has no parent widget: a disabled owner would disable its children too. It
    // stays on top of the owner as its transient window instead.
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      owner_(owner),
      label_(new QLabel(this)),
      button_(new QPushButton(QStringLiteral("o.k."), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Velto Configurator"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    setFixedSize(TwipsToPixelsX(kDialogWidth), TwipsToPixelsY(kDialogHeight));
    label_->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label_->setWordWrap(true);
    label_->setGeometry(TwipsRect(kLabelLeft, kLabelTop, kLabelWidth, kLabelHeight));
    button_->setGeometry(TwipsRect(1080, 1680, 1575, 375));
    button_->setDefault(true);
    connect(button_, &QPushButton::clicked, this, &QDialog::close);
    if (owner_ != nullptr) {
        winId();
        windowHandle()->setTransientParent(owner_->window()->windowHandle());
    }
}

void frmMessagebox::closeEvent(QCloseEvent* event) {
    // o.k. and the close box both end here.
    if (owner_ != nullptr) {
        owner_->setEnabled(true);
    }
    event->accept();
}

void Nachrichten::Nachricht(const QString& text) {
    owner_->setEnabled(false);
    if (dialog_.isNull()) {
        dialog_ = new frmMessagebox(owner_);
        const QRect owner = owner_->window()->frameGeometry();
        dialog_->move(owner.center() - dialog_->rect().center());
    }
    dialog_->show();
    dialog_->raise();
    QLabel* label = dialog_->lblNachricht();
    // Lines of a message are joined by carriage returns; the label breaks lines at line feeds.
    label->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // The label keeps its width and grows downward to fit the text.
    label->setFixedHeight(
        std::max(TwipsToPixelsY(kLabelHeight), label->heightForWidth(label->width())));
}
