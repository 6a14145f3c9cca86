#include "cli/cli_view.h"

#include "params/feature_set.h"

void CliView::ResetFields() {
    // Every row is read again once the controller answers; changes that wait stay in the table.
    for (int i = 0; i < kParamCount; ++i) {
        params_[i].ReadDone = false;
        text_[i].clear();
    }
    boxes_ = {};
}

void CliView::ApplyFeatureSet() {
    boxes_[Slot(Bitmap::Inverts)] &=
        ~FeaturesOf(params_, text_[kRowVersion], boxes_[Slot(Bitmap::Options)]).invertsCleared;
}
