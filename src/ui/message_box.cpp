#include "ui/message_box.h"

#include "ui/fonts.h"
#include "ui/twips.h"
#include "ui/window_placement.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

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
// A label wider than this takes too long to read across; longer lines are broken.
constexpr double kWidestLabel = 3 * kLabelWidth;

// What a title bar needs beside its title: the window's icon and its buttons.
constexpr int kTitleBarExtraPixels = 120;

}  // namespace

std::unique_ptr<QMessageBox> KeyErrorBox(QWidget* parent, const QString& title,
                                         const QString& text) {
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    // The box takes the width of its text; a row below it as wide as the title keeps it from
    // being narrower than the title bar needs.
    const int titleWidth =
        QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) +
        kTitleBarExtraPixels;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // Beside the window, as the other dialogs, rather than wherever the window system puts it.
    PlaceBesideMain(*box);
    return box;
}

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
    // under it; then button and dialog move down so that every line can be read. A label
    // widened for its lines widens the dialog, the button staying in its middle.
    const int extraWidth = label_->width() - TwipsToPixelsX(kLabelWidth);
    const QRect design = TwipsRect(kButtonLeft, kButtonTop, kButtonWidth, kButtonHeight);
    const int gap = TwipsToPixelsY(kLabelTop);
    const int top = std::max(design.top(), labelBottom + gap);
    button_->setGeometry(design.translated(extraWidth / 2, top - design.top()));
    setFixedSize(TwipsToPixelsX(kDialogWidth) + extraWidth,
                 TwipsToPixelsY(kDialogHeight) + (top - design.top()));
}

void frmMessagebox::FitLabelToLines() {
    // The width the label's own layout needs for the text unbroken.
    const bool list = label_->text().contains(QLatin1Char('\n'));
    const int longest = list ? label_->fontMetrics()
                                   .boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, label_->text())
                                   .width()
                             : 0;
    int widest = TwipsToPixelsX(kWidestLabel);
    if (const QScreen* screen = this->screen()) {
        widest = std::min(widest, screen->availableGeometry().width() -
                                      TwipsToPixelsX(kDialogWidth - kLabelWidth));
    }
    const int design = TwipsToPixelsX(kLabelWidth);
    // A pixel to spare, so that rounding in the layout does not break a line that just fits.
    label_->setFixedWidth(std::clamp(longest + 1, design, std::max(design, widest)));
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
    // The label widens for its longest line as far as it may, and grows downward for the rest.
    const QSize before = dialog_->size();
    dialog_->FitLabelToLines();
    label->setFixedHeight(
        std::max(TwipsToPixelsY(kLabelHeight), label->heightForWidth(label->width())));
    dialog_->FitButtonBelow(label->geometry().bottom());
    if (dialog_->width() != before.width()) {
        const QRect owner = owner_->window()->frameGeometry();
        dialog_->move(owner.center() - dialog_->rect().center());
    }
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
