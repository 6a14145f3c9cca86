#include "ui/traffic_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

void TrafficDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    // The style draws the background, the selection and the focus as for any cell.
    const QWidget* widget = item.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = item.rect.adjusted(margin, 0, -margin, 0);
    // The view's font is of fixed pitch, so the length tells whether a text fits; only one
    // that does not is measured and cut short with an ellipsis.
    const QFontMetrics& metrics = item.fontMetrics;
    const bool fits = text.size() * metrics.horizontalAdvance(QLatin1Char('0')) <= room.width();
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(
        group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(room, static_cast<int>(item.displayAlignment) | Qt::TextSingleLine,
                      fits ? text : metrics.elidedText(text, Qt::ElideRight, room.width()));
    painter->restore();
}
