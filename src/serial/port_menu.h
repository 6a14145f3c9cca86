#pragma once

#include <QString>

// The entries of the Communication menu, 1..9: the ports found, then "close port". The
// entries for other devices, the demo controller and the search for the controller follow
// them below a separator and are enabled together with the port entries.
class PortMenu {
public:
    static constexpr int kEntries = 9;

    virtual ~PortMenu() = default;

    virtual void SetEntryCaption(int index, const QString& caption) = 0;
    virtual void SetEntryEnabled(int index, bool enabled) = 0;
    virtual void SetEntryVisible(int index, bool visible) = 0;
    virtual void SetEntryChecked(int index, bool checked) = 0;
    // The tool tip (several lines) and the status tip (one line) of an entry.
    virtual void SetEntryTips(int index, const QString& toolTip, const QString& statusTip) = 0;
    virtual void SetOtherEntriesEnabled(bool enabled) = 0;
};
