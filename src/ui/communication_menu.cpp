#include "ui/communication_menu.h"

#include "ui/language.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The caption the port control gives the entry after the ports.
constexpr char kClosePortCaption[] = "close port";

}  // namespace

MnuCommunication::MnuCommunication(QMenuBar* bar) : QObject(bar), menu_(bar->addMenu(QString())) {
    SetTranslatedText(menu_, "Ports", QStringLiteral(QT_TRANSLATE_NOOP("Ports", "&Communication")));
    // A port entry's tool tip tells the adapters apart: path, maker, USB serial number.
    menu_->setToolTipsVisible(true);
    for (int i = 1; i <= kEntries; ++i) {
        QAction* entry = menu_->addAction(QString());
        SetTranslatedText(entry, "Ports", QStringLiteral(QT_TRANSLATE_NOOP("Ports", "dummy")));
        entry->setObjectName(QStringLiteral("mnucom%1").arg(i));
        entry->setCheckable(true);
        entry->setVisible(i == 1);
        connect(entry, &QAction::triggered, this, [this, i] {
            // A check mark comes only from opening the port.
            mnucom_[i]->setChecked(!mnucom_[i]->isChecked());
            chosen_ = nullptr;
            emit EntryClicked(i);
        });
        mnucom_[i] = entry;
    }
    menu_->addSeparator();
    others_ = {AddOther(QT_TRANSLATE_NOOP("Ports", "other port..."), "mnuOtherPort", "Ctrl+O"),
               AddOther(QT_TRANSLATE_NOOP("Ports", "network port..."), "mnuNetworkPort", "Ctrl+N"),
               AddOther(QT_TRANSLATE_NOOP("Ports", "demo controller"), "mnuDemo", "Ctrl+D"),
               AddOther(QT_TRANSLATE_NOOP("Ports", "find controller"), "mnuFind", "Ctrl+F")};
    connect(others_[0], &QAction::triggered, this, &MnuCommunication::OtherPortChosen);
    connect(others_[1], &QAction::triggered, this, &MnuCommunication::NetworkPortChosen);
    connect(others_[2], &QAction::triggered, this, &MnuCommunication::DemoChosen);
    connect(others_[3], &QAction::triggered, this, &MnuCommunication::FindChosen);
    for (QAction* other : others_) {
        // Chosen before the port opens: its answer decides whether the entry is marked.
        connect(other, &QAction::triggered, this, [this, other] { chosen_ = other; });
    }
}

void MnuCommunication::MarkOpenedEntry(bool open) {
    for (QAction* other : others_) {
        const bool opened = open && other == chosen_ && other != others_[3];
        other->setCheckable(opened);
        other->setChecked(opened);
    }
}

QAction* MnuCommunication::AddOther(const char* caption, const char* name, const char* shortcut) {
    QAction* action = menu_->addAction(QString());
    SetTranslatedText(action, "Ports", QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    return action;
}

void MnuCommunication::SetEntryCaption(int index, const QString& caption) {
    // Port names pass through unchanged; "close port" and the like are translated.
    SetTranslatedText(mnucom_[index], "Ports", caption);
    // A port is marked when open; "close port" is never, and shows no empty box either.
    mnucom_[index]->setCheckable(caption != QLatin1String(kClosePortCaption));
}

void MnuCommunication::SetEntryEnabled(int index, bool enabled) {
    mnucom_[index]->setEnabled(enabled);
}

void MnuCommunication::SetEntryVisible(int index, bool visible) {
    mnucom_[index]->setVisible(visible);
}

void MnuCommunication::SetEntryChecked(int index, bool checked) {
    mnucom_[index]->setChecked(checked);
}

void MnuCommunication::SetEntryTips(int index, const QString& toolTip, const QString& statusTip) {
    mnucom_[index]->setToolTip(toolTip);
    mnucom_[index]->setStatusTip(statusTip);
}

void MnuCommunication::SetOtherEntriesEnabled(bool enabled) {
    for (QAction* action : others_) {
        action->setEnabled(enabled);
    }
}
