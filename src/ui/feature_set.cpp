/*
 * Sets which fields, options and inverts a FeatureTarget enables, and which captions it shows,
 * from the firmware version and the ticked mode options. ApplyFeatureSet applies each version
 * block the firmware has reached, then the base enables, then the tachy, test and feed mode
 * overrides. Each later step can undo an earlier one, so the order decides the result.
 */
#include "ui/feature_set.h"

#include "params/firmware.h"

#include <functional>
#include <initializer_list>

namespace {

// A firmware threshold and the changes a controller at or above it gets; serviceView reaches the
// blocks that show service-only rows.
struct VersionBlock {
    const char* threshold;
    std::function<void(FeatureTarget&, bool serviceView)> apply;
};

void EnableFields(FeatureTarget& t, std::initializer_list<int> indices) {
    for (const int i : indices) {
        t.EnableField(i);
    }
}

void DisableFields(FeatureTarget& t, std::initializer_list<int> indices) {
    for (const int i : indices) {
        t.DisableField(i);
    }
}

// Newest first; a controller gets every block whose firmware it has reached.
const VersionBlock kVersionBlocks[] = {
    {"07364-118",
     [](FeatureTarget& t, bool) {
         t.EnableField(24);
         t.EnableField(25);
         t.DisableField(26);
         t.EnableField(27);
     }},
    {"07364-116", [](FeatureTarget& t, bool) { t.EnableOption(5); }},
    {"07364-115", [](FeatureTarget& t, bool) { t.EnableField(23); }},
    {kSerialNumberFirmware.data(),
     [](FeatureTarget& t, bool serviceView) {
         t.ShowSerialNumber(serviceView);
         t.EnableOption(4);
         for (int n = 0; n < 8; ++n) {
             t.EnableInvert(n);
         }
     }},
    {"07364-111", [](FeatureTarget& t, bool) { t.EnableOption(3); }},
    {"07364-109",
     [](FeatureTarget& t, bool serviceView) { t.SetFieldVisible(kRowErrorCount, serviceView); }},
    {"07364-106", [](FeatureTarget& t, bool) { t.EnableOption(2); }},
    {"07364-102",
     [](FeatureTarget& t, bool) {
         EnableFields(t, {20, 21});
     }},
    {"07364-101",
     [](FeatureTarget& t, bool) {
         EnableFields(t, {17, 18, 19});
     }},
};

}  // namespace

void ApplyFeatureSet(FeatureTarget& t, const ParamTable& params, const QString& version,
                     bool serviceView) {
    // Every reached block runs, not only the first match: a controller at 07364-116 gets the 116
    // block and each older one below it.
    for (const VersionBlock& block : kVersionBlocks) {
        if (FirmwareAtLeast(version, QLatin1String(block.threshold))) {
            block.apply(t, serviceView);
        }
    }

    t.EnableOption(0);
    t.EnableOption(1);
    EnableFields(t, {3, 4, 5, 6, 7, 8, 9, 10, 11, 13});

    // This runs after the version blocks and base enables, so the tachy tick decides fields 8, 9,
    // 10 and 21 over anything set before.
    if (t.OptionTicked(kOptionTachyMode)) {
        t.DisableField(8);
        t.DisableField(9);
        t.EnableField(10);
        t.DisableField(21);
    } else {
        t.EnableField(8);
        t.EnableField(9);
        t.DisableField(10);
        t.EnableField(21);
    }

    const bool testMode = t.OptionTicked(kOptionTestMode);
    const bool feedMode = t.OptionTicked(kOptionFeedControllerMode);
    if (!testMode && !feedMode) {
        EnableFields(t, {20, 3, 18, 19, 23});
        t.SetCaption(kRowLoopGainCap, params[kRowLoopGainCap].Name);
        t.SetUnitCaption(kRowLoopGainCap, params[kRowLoopGainCap].Unit);
        for (const int n : {4, 5, 6}) {
            t.DisableInvert(n);
        }
    } else {
        // In test or feed mode the loop gain row reads as a speed calibration in volts, and fields
        // 24, 25 and 27, which a version block may have enabled, are turned off again.
        DisableFields(t, {20, 3, 18, 19, 23, 26, 25, 24, 27});
        t.SetCaption(kRowLoopGainCap, QStringLiteral("Speed Calibration"));
        t.SetUnitCaption(kRowLoopGainCap, QStringLiteral("V"));
    }

    if (testMode) {
        t.DisableField(kRowManualSpeed);
        t.DisableField(kRowQuickPosDelay);
    } else {
        t.EnableField(kRowManualSpeed);
        t.EnableField(kRowQuickPosDelay);
    }

    // This runs after the test mode step, so with both ticked the two positioning rows end up
    // enabled and renamed.
    if (feedMode) {
        t.EnableField(kRowManualSpeed);
        t.SetCaption(kRowManualSpeed, QStringLiteral("Positioning Speed"));
        t.EnableField(kRowQuickPosDelay);
        t.SetCaption(kRowQuickPosDelay, QStringLiteral("Positioning Speed Delay"));
    } else {
        t.SetCaption(kRowManualSpeed, params[kRowManualSpeed].Name);
        t.SetCaption(kRowQuickPosDelay, params[kRowQuickPosDelay].Name);
    }

    t.SetVersionBoxButtonFace();
}
