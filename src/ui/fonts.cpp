#include "ui/fonts.h"

namespace {

// Each Windows font and the free font drawn in its place, from the Debian package named beside
// it (installed by scripts/deps.sh; the .deb depends on it).
//
// "MS Sans Serif" is a bitmap font; Liberation Sans keeps its widths best. Measured under X
// at the em sizes of 8, 10 and 12 point against Wine's metric copy of it (digits, values, the
// captions and check-box texts), Liberation Sans, Nimbus Sans and FreeSans are 1.5 to 3.5 %
// off on average, DejaVu Sans Condensed 3 to 6 %, the desktop's DejaVu Sans 12 to 16 % wider.
// Liberation Sans is hinted for the screen and already stands in for "Arial". Its bold is 7 to
// 10 % narrower than the emboldened bitmap font, which errs on the side of fitting.
void SubstituteWindowsFonts() {
    QFont::insertSubstitution(kMsSansSerif,
                              QStringLiteral("Liberation Sans"));           // fonts-liberation2
    QFont::insertSubstitution(kArial, QStringLiteral("Liberation Sans"));   // fonts-liberation2
    QFont::insertSubstitution(kComicSansMs, QStringLiteral("Comic Neue"));  // fonts-comic-neue
}

}  // namespace

QFont DesignFont(const QString& family, double points, bool bold) {
    // The substitutions must be in place before Qt resolves the first of these fonts.
    static const bool substituted = (SubstituteWindowsFonts(), true);
    Q_UNUSED(substituted);
    // Named by its stand-in: Qt then looks up that family's fallbacks once, not once more for
    // each Windows name, which shortens the start by a few milliseconds.
    QFont font(QFont::substitute(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont WindowFont() {
    return DesignFont(kMsSansSerif, 8.25);
}
