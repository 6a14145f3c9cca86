/*
 * Records every change the port control makes to the Communication menu, one Entry per index, so
 * that tests can read the captions, states and tips back.
 */
#pragma once

#include "serial/port_menu.h"

#include <array>

// The Communication menu as the port control sees it, recorded.
class FakeMenu final : public PortMenu {
public:
    struct Entry {
        // An entry that was never given a caption reads "dummy".
        QString caption = QStringLiteral("dummy");
        bool enabled = true;
        bool visible = false;
        bool checked = false;
        QString toolTip;
        QString statusTip;
    };

    // Entry 1 starts visible and every other entry starts hidden.
    FakeMenu() { entries[1].visible = true; }
    void SetEntryCaption(int index, const QString& caption) override {
        entries[index].caption = caption;
    }
    void SetEntryEnabled(int index, bool enabled) override { entries[index].enabled = enabled; }
    void SetEntryVisible(int index, bool visible) override { entries[index].visible = visible; }
    void SetEntryChecked(int index, bool checked) override { entries[index].checked = checked; }
    void SetEntryTips(int index, const QString& toolTip, const QString& statusTip) override {
        entries[index].toolTip = toolTip;
        entries[index].statusTip = statusTip;
    }
    void SetOtherEntriesEnabled(bool enabled) override { othersEnabled = enabled; }

    // Has kEntries + 1 slots, and the index is used as given to pick the slot.
    std::array<Entry, kEntries + 1> entries;
    bool othersEnabled = true;
};
