#pragma once

#include "params/param_def.h"

#include <QString>

#include <array>
#include <bitset>

// What the feature set changes on the window.
class FeatureTarget {
public:
    virtual ~FeatureTarget() = default;

    virtual void EnableField(int index) = 0;
    virtual void DisableField(int index) = 0;
    virtual void EnableOption(int n) = 0;
    virtual void EnableInvert(int n) = 0;
    virtual void DisableInvert(int n) = 0;
    virtual bool OptionTicked(int n) const = 0;
    virtual void SetCaption(int index, const QString& caption) = 0;
    virtual void SetUnitCaption(int index, const QString& caption) = 0;
    // Box 16 (serial number) as firmware 07364-113 and later have it.
    virtual void ShowSerialNumber(bool serviceView) = 0;
    virtual void SetFieldVisible(int index, bool visible) = 0;
    virtual void SetVersionBoxButtonFace() = 0;
};

// Options that act as modes.
inline constexpr int kOptionTachyMode = 0;
inline constexpr int kOptionTestMode = 1;
inline constexpr int kOptionFeedControllerMode = 3;

// Makes editable what the controller's firmware version and modes allow.
void ApplyFeatureSet(FeatureTarget& target, const ParamTable& params, const QString& version,
                     bool serviceView);

// What the feature set makes of a controller, worked out without a window: the captions and
// units as the window shows them, and what the controller's firmware does not offer at all
// (what its modes lock for now is offered all the same).
struct Features {
    std::array<QString, kParamCount> captions;
    std::array<QString, kParamCount> units;
    std::bitset<kParamCount> rowsNotOffered;
    std::bitset<8> optionsNotOffered;
    std::bitset<8> invertsNotOffered;
    // The inversion boxes the controller's modes clear, as the window clears them.
    std::bitset<8> invertsCleared;
};

// options: the option boxes as the controller holds them, box n for bit n.
Features FeaturesOf(const ParamTable& params, const QString& version, std::bitset<8> options);
