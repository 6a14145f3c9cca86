#include "ui/titled_frame.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

TitledFrame::TitledFrame(const QString& caption, const QColor& captionColour, QWidget* parent)
    : QGroupBox(caption, parent), captionColour_(captionColour) {}

void TitledFrame::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Some styles draw the caption in the option's text colour, others in the window text of
    // its palette; the fields inside keep the palette they inherit.
    option.textColor = captionColour_;
    option.palette.setColor(QPalette::WindowText, captionColour_);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
