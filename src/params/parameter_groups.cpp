#include "params/parameter_groups.h"

#include "params/param_def.h"

namespace {

constexpr std::array<const char*, kBoxesPerRow> kOptionCaptions{
    "Tachy Mode",
    "Speed Regulator Test-Mode",
    "Disable 'InPos' on 'Sensor-Tx-Error'",
    "Feed Controller Mode",
    "Disable Distance Remote Control",
    "Use the external Distance Sensor Input",
    "-",
    "-",
};

constexpr std::array<const char*, kBoxesPerRow> kInvertCaptions{
    "lower limit switch",     "Upper Limit Switch",     "Signal 'Up'",
    "Signal 'Down'",          "Signal 'Manual Mode'",   "Internal Switch 'Up'",
    "Internal Switch 'Down'", "Internal Switch 'Stop'",
};

}  // namespace

const std::array<ParameterTab, 4>& ParameterTabs() {
    static const std::array<ParameterTab, 4> tabs{{
        {QStringLiteral("Capacitiv"),
         {{QStringLiteral("Sensor Settings"), {2, 20, 13, 3}},
          {QStringLiteral("Ignition Height Settings"), {18, 19, 23}}}},
        {QStringLiteral("Arc sense"), {{QStringLiteral("Arc voltage settings"), {26, 25, 24, 27}}}},
        {QStringLiteral("Motor control"),
         {{QStringLiteral("Motor control"), {4, 5, 6, 7, 11, 21}},
          {QStringLiteral("Speed Feedback"), {10, 8, 9}},
          {QStringLiteral("Misc. Functions"), {1, 17}}}},
        {QStringLiteral("Options"),
         {{QStringLiteral("Options"), {kRowOptions}},
          {QStringLiteral("Inputs Inverted"), {kRowInverts}}}},
    }};
    return tabs;
}

QString OptionCaption(int n) {
    return QString::fromLatin1(kOptionCaptions[static_cast<std::size_t>(n)]);
}

QString InvertCaption(int n) {
    return QString::fromLatin1(kInvertCaptions[static_cast<std::size_t>(n)]);
}

QString CheckBoxCaption(Bitmap bitmap, int n) {
    return bitmap == Bitmap::Options ? OptionCaption(n) : InvertCaption(n);
}
