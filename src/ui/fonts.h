#pragma once

#include <QFont>
#include <QString>

// The fonts the window's design names. They are Windows fonts; each is drawn in a free font from
// Debian's packages with the same widths (fonts.cpp), so texts fit the boxes drawn for them.
inline const QString kMsSansSerif = QStringLiteral("MS Sans Serif");
inline const QString kArial = QStringLiteral("Arial");
inline const QString kComicSansMs = QStringLiteral("Comic Sans MS");

// A design font at a point size. The first call maps the Windows fonts to their stand-ins.
QFont DesignFont(const QString& family, double points, bool bold = false);

// The window's own font, which every control takes unless its font is named: "MS Sans Serif"
// 8.25 point.
QFont WindowFont();
