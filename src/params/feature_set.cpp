/*
 * Decides which fields, options and inversion boxes a controller may edit, from its firmware
 * version and the modes its option boxes hold. ApplyFeatureSet first runs each version block whose
 * threshold the version reaches, then the steps that hold for all firmware, then the mode steps.
 * The mode steps come last, so they set the final state of every row they name. FeaturesOf replays
 * the same rules on recorders instead of a window. Versions compare as strings, so an empty
 * version reaches no block.
 */
#include "params/feature_set.h"

#include "params/firmware.h"

#include <functional>
#include <initializer_list>

namespace {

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

// Collects what the feature set does to a window that is not there.
class Recorder final : public FeatureTarget {
public:
    // Captions and units start as the catalogue's, so a row the feature set does not rename keeps
    // its name. ticked_ answers OptionTicked, so the mode steps follow the controller's option
    // word.
    Recorder(const ParamTable& params, std::bitset<8> ticked) : ticked_(ticked) {
        for (int i = 0; i < kParamCount; ++i) {
            features.captions[static_cast<std::size_t>(i)] = params[i].Name;
            features.units[static_cast<std::size_t>(i)] = params[i].Unit;
        }
    }

    void EnableField(int index) override { rows.set(static_cast<std::size_t>(index)); }
    // Disables are not recorded, so a row that a mode locks still counts as offered.
    void DisableField(int) override {}
    void EnableOption(int n) override { options.set(static_cast<std::size_t>(n)); }
    void EnableInvert(int n) override { inverts.set(static_cast<std::size_t>(n)); }
    void DisableInvert(int n) override { features.invertsCleared.set(static_cast<std::size_t>(n)); }
    bool OptionTicked(int n) const override { return ticked_[static_cast<std::size_t>(n)]; }
    void SetCaption(int index, const QString& caption) override {
        features.captions[static_cast<std::size_t>(index)] = caption;
    }
    void SetUnitCaption(int index, const QString& caption) override {
        features.units[static_cast<std::size_t>(index)] = caption;
    }
    void ShowSerialNumber(bool) override { rows.set(kRowSerialNumber); }
    // The visible flag is ignored, so the error-count row counts as offered from 07364-109 on even
    // outside the service view.
    void SetFieldVisible(int index, bool) override { rows.set(static_cast<std::size_t>(index)); }
    void SetVersionBoxButtonFace() override {}

    Features features;
    std::bitset<kParamCount> rows;  // enabled, shown or made visible
    std::bitset<8> options;
    std::bitset<8> inverts;

private:
    std::bitset<8> ticked_;
};

}  // namespace

Features FeaturesOf(const ParamTable& params, const QString& version, std::bitset<8> options) {
    Recorder window(params, options);
    ApplyFeatureSet(window, params, version, false);
    // What only a newer firmware's block brings is not offered by this one.
    Recorder newer(params, options);
    // newer collects what the blocks beyond this version grant, and reached collects what the
    // reached blocks grant. For "07364-113", blocks 118, 116 and 115 are newer, so rows 23, 24, 25
    // and 27 and option 5 end up not offered.
    for (const VersionBlock& block : kVersionBlocks) {
        if (!FirmwareAtLeast(version, QLatin1String(block.threshold))) {
            block.apply(newer, false);
        }
    }
    Recorder reached(params, options);
    for (const VersionBlock& block : kVersionBlocks) {
        if (FirmwareAtLeast(version, QLatin1String(block.threshold))) {
            block.apply(reached, false);
        }
    }
    Features features = window.features;
    // Subtracting reached keeps anything a reached block grants offered, even if a newer block
    // names it too.
    features.rowsNotOffered = newer.rows & ~reached.rows;
    features.optionsNotOffered = newer.options & ~reached.options;
    features.invertsNotOffered = newer.inverts & ~reached.inverts;
    return features;
}

void ApplyFeatureSet(FeatureTarget& t, const ParamTable& params, const QString& version,
                     bool serviceView) {
    for (const VersionBlock& block : kVersionBlocks) {
        if (FirmwareAtLeast(version, QLatin1String(block.threshold))) {
            block.apply(t, serviceView);
        }
    }

    // Options 0 and 1 and these fields are editable on every firmware; the mode steps below may
    // lock some of them again.
    t.EnableOption(0);
    t.EnableOption(1);
    EnableFields(t, {3, 4, 5, 6, 7, 8, 9, 10, 11, 13});

    // Tachy mode uses row 10 instead of rows 8, 9 and 21. The other branch turns this round, so
    // unticking the mode undoes it.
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
    // Normal operation restores row 13's catalogue caption and unit and clears inversion boxes 4
    // to 6. Test or feed controller mode locks rows 3, 18, 19, 20 and 23 and the arc-voltage rows
    // 24 to 27, and recaptions row 13.
    if (!testMode && !feedMode) {
        EnableFields(t, {20, 3, 18, 19, 23});
        t.SetCaption(kRowLoopGainCap, params[kRowLoopGainCap].Name);
        t.SetUnitCaption(kRowLoopGainCap, params[kRowLoopGainCap].Unit);
        for (const int n : {4, 5, 6}) {
            t.DisableInvert(n);
        }
    } else {
        DisableFields(t, {20, 3, 18, 19, 23, 26, 25, 24, 27});
        t.SetCaption(kRowLoopGainCap,
                     QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Speed Calibration")));
        t.SetUnitCaption(kRowLoopGainCap, QStringLiteral("V"));
    }

    if (testMode) {
        t.DisableField(kRowManualSpeed);
        t.DisableField(kRowQuickPosDelay);
    } else {
        t.EnableField(kRowManualSpeed);
        t.EnableField(kRowQuickPosDelay);
    }

    // Feed controller mode is checked after test mode, so with both ticked, rows 1 and 17 end up
    // enabled under the positioning captions.
    if (feedMode) {
        t.EnableField(kRowManualSpeed);
        t.SetCaption(kRowManualSpeed,
                     QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Positioning Speed")));
        t.EnableField(kRowQuickPosDelay);
        t.SetCaption(kRowQuickPosDelay,
                     QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Positioning Speed Delay")));
    } else {
        // Restoring the catalogue names undoes an earlier feed-mode caption.
        t.SetCaption(kRowManualSpeed, params[kRowManualSpeed].Name);
        t.SetCaption(kRowQuickPosDelay, params[kRowQuickPosDelay].Name);
    }

    t.SetVersionBoxButtonFace();
}
