// frmConfigurator's value boxes: the events of each box handed to parameter entry.

#include "ui/main_window.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

// Focus that the window system moves: a menu or popup, another window activated, or the
// window given back after a message. None of these is the user leaving or entering a box.
bool MovedByWindowSystem(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

}  // namespace

int frmConfigurator::BoxIndex(const QObject* object) const {
    for (int i = 0; i < kParamCount; ++i) {
        if (w_.Parameter[i] == object) {
            return i;
        }
    }
    return -1;
}

bool frmConfigurator::eventFilter(QObject* watched, QEvent* event) {
    const int index = BoxIndex(watched);
    if (index >= 0 && HandleBoxEvent(index, event)) {
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool frmConfigurator::HandleBoxEvent(int index, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            entry_.FocusGained(index, MovedByWindowSystem(reason)
                                          ? ParameterEntry::FocusCause::WindowSystem
                                          : ParameterEntry::FocusCause::User);
            return false;
        }
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A disabled window (a message over it) clears the focus of its boxes as well, and
            // a box the program locks (the feature set applied again) gives it up: neither is
            // the user leaving the box.
            if (MovedByWindowSystem(reason) || !isEnabled() || !w_.Parameter[index]->isEnabled()) {
                return false;
            }
            if (entry_.FocusLeaving(index)) {
                ReturnFocusAfterRefusal(w_.Parameter[index]);
            }
            return false;
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                entry_.Enter(index);
                return false;
            }
            // Editing keys (Delete, Backspace, arrows, Ctrl+C and the like) work as in any text
            // box; only typed characters are filtered.
            if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) !=
                0) {
                return false;
            }
            const QString text = key->text();
            for (const QChar k : text) {
                if (ParameterEntry::IsTypedCharacter(k) && !ParameterEntry::KeyPasses(k)) {
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
    }
}

void frmConfigurator::ReturnFocusAfterRefusal(QLineEdit* box) {
    if (frmMessagebox* dialog = MessageDialog(); dialog != nullptr && dialog->isVisible()) {
        messages_.ReturnFocusTo(box);
        // The refusal ends with the message. When the box cannot take the focus back (its page
        // was switched away, or it was locked meanwhile), the boxes the user goes to next are
        // entered and left as usual, each restoring its own text.
        connect(
            dialog, &frmMessagebox::ended, this, [this] { entry_.Reset(); },
            Qt::SingleShotConnection);
        return;
    }
    QTimer::singleShot(0, box, [this, box] {
        box->setFocus(Qt::OtherFocusReason);
        entry_.Reset();
    });
}
