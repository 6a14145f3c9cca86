#pragma once

#include <QImage>
#include <QLocale>

class TrendSeries;

// Set distance and set voltage over the last windowMs before nowMs (ms since the port was
// opened), each on its own axis, as a picture for the report: set distance on the left in
// blue, set voltage on the right in red, the time in minutes before now along the bottom.
QImage TrendPicture(const TrendSeries& trend, qint64 nowMs, qint64 windowMs,
                    const QLocale& locale = QLocale());
