#pragma once

#include <QStyledItemDelegate>

// Paints a cell of the traffic view with one text layout where the style makes three (to measure
// the text, to elide it and to draw it): on a busy line the view scrolls by whole screens twice a
// second, and the text of its cells was most of what the open link monitor cost.
class TrafficDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
