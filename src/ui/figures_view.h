#pragma once

#include "monitor/link_figures.h"

#include <QWidget>

#include <array>

class QLabel;

// The figures part of the link monitor: one caption and one value per figure.
class FiguresView final : public QWidget {
public:
    static constexpr int kFigures = 11;

    explicit FiguresView(QWidget* parent = nullptr);

    // Shows the values; a label whose text stays the same is not touched, so it is not redrawn.
    void Show(const FigureValues& values);
    // The value label of a figure by its caption, e.g. "recoveries".
    QLabel* Value(const QString& caption) const;

private:
    std::array<QLabel*, kFigures> captions_{};
    std::array<QLabel*, kFigures> values_{};
};
