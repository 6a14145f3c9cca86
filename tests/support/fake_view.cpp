/*
 * Keeps the recorded check boxes and fields in step the way the window does.
 */
#include "support/fake_view.h"

void FakeView::SetCheckBoxes(Bitmap bitmap, CheckBoxBits value) {
    // CheckBoxChanged is called only when the value really differs, so setting the same bits again
    // triggers nothing.
    if (boxes[Slot(bitmap)] != value) {
        boxes[Slot(bitmap)] = value;
        CheckBoxChanged(params_, bitmap);
    }
}

void FakeView::ResetFields() {
    ++resets;
    for (int i = 0; i < kParamCount; ++i) {
        // Every row must be read again; the reserve row keeps its text.
        params_[i].ReadDone = false;
        if (i != kRowReserve) {
            text[i].clear();
        }
    }
    // Boxes 6 and 7 of the options stay as they are.
    SetCheckBoxes(Bitmap::Options, boxes[0] & CheckBoxBits(0xC0));
    SetCheckBoxes(Bitmap::Inverts, CheckBoxBits());
}
