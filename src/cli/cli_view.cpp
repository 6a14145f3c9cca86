#include "cli/cli_view.h"

#include "params/feature_set.h"

namespace {

// Of the feature set, velto-cli needs only which inversion boxes it clears.
class ClearedInverts final : public FeatureTarget {
public:
    explicit ClearedInverts(CheckBoxBits options) : options_(options) {}

    void EnableField(int) override {}
    void DisableField(int) override {}
    void EnableOption(int) override {}
    void EnableInvert(int) override {}
    void DisableInvert(int n) override { cleared.set(static_cast<std::size_t>(n)); }
    bool OptionTicked(int n) const override { return options_.test(static_cast<std::size_t>(n)); }
    void SetCaption(int, const QString&) override {}
    void SetUnitCaption(int, const QString&) override {}
    void ShowSerialNumber(bool) override {}
    void SetFieldVisible(int, bool) override {}
    void SetVersionBoxButtonFace() override {}

    CheckBoxBits cleared;

private:
    CheckBoxBits options_;
};

}  // namespace

void CliView::ResetFields() {
    // Every row is read again once the controller answers; changes that wait stay in the table.
    for (int i = 0; i < kParamCount; ++i) {
        params_[i].ReadDone = false;
        text_[i].clear();
    }
    boxes_ = {};
}

void CliView::ApplyFeatureSet() {
    ClearedInverts target(boxes_[Slot(Bitmap::Options)]);
    ::ApplyFeatureSet(target, params_, text_[kRowVersion], false);
    boxes_[Slot(Bitmap::Inverts)] &= ~target.cleared;
}
