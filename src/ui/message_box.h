#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

// frmMessagebox: one text above an "o.k." button. It does not block: the caller goes on at
// once, and only the owner window is disabled until the user acknowledges the message.
class frmMessagebox final : public QDialog {
    Q_OBJECT
public:
    explicit frmMessagebox(QWidget* owner);

    QLabel* lblNachricht() const { return label_; }
    QPushButton* btnOK() const { return button_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* owner_;
    QLabel* label_;
    QPushButton* button_;
};

// Shows a message over owner: disables owner, opens the dialog (or reuses the open one) and
// sets its text. Only the last text of several calls is seen; one o.k. closes the dialog.
class Nachrichten {
public:
    explicit Nachrichten(QWidget* owner) : owner_(owner) {}

    void Nachricht(const QString& text);
    // The open dialog, or null.
    frmMessagebox* Dialog() const { return dialog_; }

private:
    QWidget* owner_;
    QPointer<frmMessagebox> dialog_;
};
