#pragma once

#include "params/param_def.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

// The controls of the parameter fields, by parameter index. A control that a field does not
// have is null, and every operation on it is skipped.
struct FieldWidgets {
    std::array<QLineEdit*, kParamCount> Parameter{};
    std::array<QLabel*, kParamCount> ParameterLabel{};
    std::array<QLabel*, kParamCount> Einheit{};
    std::array<QLabel*, kParamCount> HWA{};
    std::array<QCheckBox*, 8> cbOption{};
    std::array<QCheckBox*, 8> cbInvert{};

    QLineEdit* Box(int i) const { return i >= 0 && i < kParamCount ? Parameter[i] : nullptr; }
    QLabel* Caption(int i) const { return i >= 0 && i < kParamCount ? ParameterLabel[i] : nullptr; }
    QLabel* Unit(int i) const { return i >= 0 && i < kParamCount ? Einheit[i] : nullptr; }
    QLabel* Address(int i) const { return i >= 0 && i < kParamCount ? HWA[i] : nullptr; }
    QCheckBox* Option(int n) const { return n >= 0 && n < 8 ? cbOption[n] : nullptr; }
    QCheckBox* Invert(int n) const { return n >= 0 && n < 8 ? cbInvert[n] : nullptr; }
};
