#pragma once

#include "serial/port_menu.h"

#include <QObject>

#include <array>

class QAction;
class QMenu;
class QMenuBar;

// The Communication menu: the port entries mnucom(1..9), then "other port...", "network
// port...", "demo controller" and "find controller". The port control fills and locks the entries;
// the window answers the choices.
class MnuCommunication final : public QObject, public PortMenu {
    Q_OBJECT
public:
    explicit MnuCommunication(QMenuBar* bar);

    QMenu* Menu() const { return menu_; }

    void SetEntryCaption(int index, const QString& caption) override;
    void SetEntryEnabled(int index, bool enabled) override;
    void SetEntryVisible(int index, bool visible) override;
    void SetEntryChecked(int index, bool checked) override;
    void SetEntryTips(int index, const QString& toolTip, const QString& statusTip) override;
    void SetOtherEntriesEnabled(bool enabled) override;

    // Marks "other port...", "network port..." or "demo controller" while the port it opened
    // is open (open), as the entry of a listed port is marked; the others show no mark and no
    // empty box.
    void MarkOpenedEntry(bool open);

signals:
    void EntryClicked(int index);
    void OtherPortChosen();
    void NetworkPortChosen();
    void DemoChosen();
    void FindChosen();

private:
    QAction* AddOther(const char* caption, const char* name, const char* shortcut);

    QMenu* menu_;
    std::array<QAction*, kEntries + 1> mnucom_{};
    std::array<QAction*, 4> others_{};
    // The entry below the separator that opened the port last, or none.
    QAction* chosen_ = nullptr;
};
