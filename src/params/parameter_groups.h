#pragma once

#include "params/bitmaps.h"

#include <QString>

#include <array>
#include <bitset>
#include <vector>

// How the window groups the parameters: four tabs, each with its captioned frames, each frame
// with its rows from top to bottom. The two check-box rows fill the last tab, box by box. The
// report lists the parameters in the same order, so a technician finds each where the window
// shows it.

struct ParameterFrame {
    QString caption;
    std::vector<int> rows;  // rows of fields; for a frame of check boxes, the row of the boxes
};

struct ParameterTab {
    QString caption;
    std::vector<ParameterFrame> frames;
};

const std::array<ParameterTab, 4>& ParameterTabs();

// The captions of the check boxes of rows 14 and 15, box n for bit n. Options 6 and 7 have no
// box of their own and are never shown.
inline constexpr int kShownOptions = 6;
inline constexpr int kBoxesPerRow = 8;
QString OptionCaption(int n);
QString InvertCaption(int n);
QString CheckBoxCaption(Bitmap bitmap, int n);
