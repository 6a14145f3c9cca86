#include "ui/system_colours.h"

#include <QApplication>
#include <QPalette>

// The roles map onto the application palette, so the window follows the desktop's theme.
// Qt has no workspace or title-bar roles: the workspace takes Midlight, the grey behind
// read-only values, and title texts take the disabled window text and the highlight colour.
// Grey text takes Shadow rather than the disabled Text, which is too faint on a grey
// background to read a live value from.
QColor ColourOf(SystemColour role) {
    const QPalette palette = QApplication::palette();
    switch (role) {
        case SystemColour::WindowText:
            return palette.color(QPalette::Active, QPalette::Text);
        case SystemColour::WindowBackground:
            return palette.color(QPalette::Active, QPalette::Base);
        case SystemColour::ButtonFace:
            return palette.color(QPalette::Active, QPalette::Button);
        case SystemColour::GreyText:
            return palette.color(QPalette::Active, QPalette::Shadow);
        case SystemColour::ApplicationWorkspace:
            return palette.color(QPalette::Active, QPalette::Midlight);
        case SystemColour::InactiveTitleText:
            return palette.color(QPalette::Disabled, QPalette::WindowText);
        case SystemColour::ActiveTitle:
            return palette.color(QPalette::Active, QPalette::Highlight);
    }
    return {};
}
