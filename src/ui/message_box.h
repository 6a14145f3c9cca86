#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class QLabel;
class QMessageBox;
class QPushButton;

// The report of a failure in the key handler: the system's message box with only OK, made wide
// enough for its title ("Error in SUB: Parameter_KeyPress") to be read whole in its title bar.
std::unique_ptr<QMessageBox> KeyErrorBox(QWidget* parent, const QString& title,
                                         const QString& text);

// frmMessagebox: one text above an "o.k." button. It does not block: the caller goes on at
// once, and only the owner window is disabled until the user acknowledges the message.
class frmMessagebox final : public QDialog {
    Q_OBJECT
public:
    explicit frmMessagebox(QWidget* owner);

    QLabel* lblNachricht() const { return label_; }
    QPushButton* btnOK() const { return button_; }

    ~frmMessagebox() override;

    // Keeps the button below a label that ends at labelBottom (pixels).
    void FitButtonBelow(int labelBottom);
    // For a list (a text of several lines, such as the refused lines of a file with their
    // reasons in brackets) widens the label, and the dialog with it, so that each line stands
    // whole where the screen has room for it. A message of one line keeps the dialog's size and
    // is broken into lines as it needs.
    void FitLabelToLines();

signals:
    // However the dialog goes away: o.k., its close box, Escape, hidden or destroyed.
    void ended();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* label_;
    QPushButton* button_;
};

// Shows a message over owner: disables owner, opens the dialog (or reuses the open one) and
// sets its text. Only the last text of several calls is seen; one o.k. closes the dialog.
// When the dialog ends, owner is enabled again and the focus goes back to the control that
// had it when the message came.
class MessageShower {
public:
    explicit MessageShower(QWidget* owner) : owner_(owner) {}
    MessageShower(const MessageShower&) = delete;
    MessageShower& operator=(const MessageShower&) = delete;
    ~MessageShower();

    void Nachricht(const QString& text);
    // After the open dialog ends the focus goes to widget instead.
    void ReturnFocusTo(QWidget* widget) { focusAfter_ = widget; }
    // The open dialog, or null.
    frmMessagebox* Dialog() const { return dialog_; }

private:
    void Ended();

    QWidget* owner_;
    QPointer<frmMessagebox> dialog_;
    QPointer<QWidget> focusAfter_;
    bool showing_ = false;
};
