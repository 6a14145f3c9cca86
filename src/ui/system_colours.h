#pragma once

#include <QColor>

// The colour roles that the field and check-box looks are described in.
enum class SystemColour {
    WindowText,
    WindowBackground,
    ButtonFace,
    GreyText,
    ApplicationWorkspace,
    InactiveTitleText,
    ActiveTitle,
};

QColor ColourOf(SystemColour role);
