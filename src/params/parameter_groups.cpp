/*
 * Holds the window's tab layout and the captions of the option and inversion boxes. The captions
 * are kept in English and only marked for translation, as TranslatedCaption expects. The tabs list
 * rows 1 to 11, 13 to 15, 17 to 21 and 23 to 27; rows 0, 12, 16 and 22 sit in no frame.
 */
#include "params/parameter_groups.h"

#include "params/param_def.h"

namespace {

// Entries 6 and 7 are placeholders for options that have no box.
constexpr std::array<const char*, kBoxesPerRow> kOptionCaptions{
    QT_TRANSLATE_NOOP("Parameter", "Tachy Mode"),
    QT_TRANSLATE_NOOP("Parameter", "Speed Regulator Test-Mode"),
    QT_TRANSLATE_NOOP("Parameter", "Disable 'InPos' on 'Sensor-Tx-Error'"),
    QT_TRANSLATE_NOOP("Parameter", "Feed Controller Mode"),
    QT_TRANSLATE_NOOP("Parameter", "Disable Distance Remote Control"),
    QT_TRANSLATE_NOOP("Parameter", "Use the external Distance Sensor Input"),
    "-",
    "-",
};

constexpr std::array<const char*, kBoxesPerRow> kInvertCaptions{
    QT_TRANSLATE_NOOP("Parameter", "lower limit switch"),
    QT_TRANSLATE_NOOP("Parameter", "Upper Limit Switch"),
    QT_TRANSLATE_NOOP("Parameter", "Signal 'Up'"),
    QT_TRANSLATE_NOOP("Parameter", "Signal 'Down'"),
    QT_TRANSLATE_NOOP("Parameter", "Signal 'Manual Mode'"),
    QT_TRANSLATE_NOOP("Parameter", "Internal Switch 'Up'"),
    QT_TRANSLATE_NOOP("Parameter", "Internal Switch 'Down'"),
    QT_TRANSLATE_NOOP("Parameter", "Internal Switch 'Stop'"),
};

}  // namespace

const std::array<ParameterTab, 4>& ParameterTabs() {
    // The tabs are built once, on the first call, and every call returns the same array.
    static const std::array<ParameterTab, 4> tabs{{
        {QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Capacitiv")),
         {{QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Sensor Settings")), {2, 20, 13, 3}},
          {QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Ignition Height Settings")),
           {18, 19, 23}}}},
        {QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Arc sense")),
         {{QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Arc voltage settings")),
           {26, 25, 24, 27}}}},
        {QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Motor control")),
         {{QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Motor control")), {4, 5, 6, 7, 11, 21}},
          {QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Speed Feedback")), {10, 8, 9}},
          {QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Misc. Functions")), {1, 17}}}},
        {QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Options")),
         {{QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Options")), {kRowOptions}},
          {QStringLiteral(QT_TRANSLATE_NOOP("Parameter", "Inputs Inverted")), {kRowInverts}}}},
    }};
    return tabs;
}

QString OptionCaption(int n) {
    // n must lie in 0..7, since the index is not checked. fromLatin1 is enough because every
    // caption is plain ASCII.
    return QString::fromLatin1(kOptionCaptions[static_cast<std::size_t>(n)]);
}

QString InvertCaption(int n) {
    return QString::fromLatin1(kInvertCaptions[static_cast<std::size_t>(n)]);
}

QString CheckBoxCaption(Bitmap bitmap, int n) {
    // Any bitmap other than Options takes the inversion captions.
    return bitmap == Bitmap::Options ? OptionCaption(n) : InvertCaption(n);
}
