#include "model/controller_model.h"

#include "params/changes.h"
#include "params/conversions.h"
#include "params/feature_set.h"
#include "params/parameter_groups.h"

#include <algorithm>
#include <utility>

namespace {

// What the feature set does to the model: the rows and boxes it lets be changed, the captions
// it gives, the inversion boxes it clears.
class ModelFeatures final : public FeatureTarget {
public:
    ModelFeatures(std::bitset<kParamCount>& editable, std::array<std::bitset<8>, 2>& boxes,
                  std::array<QString, kParamCount>& captions,
                  std::array<QString, kParamCount>& units, CheckBoxBits options)
        : editable_(editable),
          options_(boxes[static_cast<std::size_t>(Bitmap::Options)]),
          inverts_(boxes[static_cast<std::size_t>(Bitmap::Inverts)]),
          captions_(captions),
          units_(units),
          ticked_(options) {}

    void EnableField(int index) override { editable_.set(Bit(index)); }
    void DisableField(int index) override { editable_.reset(Bit(index)); }
    void EnableOption(int n) override { options_.set(Bit(n)); }
    void EnableInvert(int n) override { inverts_.set(Bit(n)); }
    void DisableInvert(int n) override {
        inverts_.reset(Bit(n));
        cleared.set(Bit(n));
    }
    bool OptionTicked(int n) const override { return ticked_[Bit(n)]; }
    void SetCaption(int index, const QString& caption) override { captions_[Bit(index)] = caption; }
    void SetUnitCaption(int index, const QString& caption) override {
        units_[Bit(index)] = caption;
    }
    void ShowSerialNumber(bool serviceView) override {
        editable_.set(kRowSerialNumber, serviceView);
    }
    void SetFieldVisible(int, bool) override {}
    void SetVersionBoxButtonFace() override {}

    CheckBoxBits cleared;

private:
    static std::size_t Bit(int n) { return static_cast<std::size_t>(n); }

    std::bitset<kParamCount>& editable_;
    std::bitset<8>& options_;
    std::bitset<8>& inverts_;
    std::array<QString, kParamCount>& captions_;
    std::array<QString, kParamCount>& units_;
    CheckBoxBits ticked_;
};

}  // namespace

ControllerModel::ControllerModel(ParamTable& rows, ClearedBoxes clearedBoxes, QObject* parent)
    : QObject(parent), rows_(rows), clearedBoxes_(clearedBoxes) {
    for (const ParameterTab& tab : ParameterTabs()) {
        for (const ParameterFrame& frame : tab.frames) {
            for (const int row : frame.rows) {
                if (BitmapOfRow(row)) {
                    caption_[static_cast<std::size_t>(row)] = frame.caption;
                }
            }
        }
    }
}

QString ControllerModel::Caption(int row) const {
    const QString& caption = caption_[static_cast<std::size_t>(row)];
    return caption.isEmpty() ? rows_[row].Name : caption;
}

QString ControllerModel::Unit(int row) const {
    const QString& unit = unit_[static_cast<std::size_t>(row)];
    return unit.isEmpty() ? rows_[row].Unit : unit;
}

std::optional<quint16> ControllerModel::LastRead(int row) const {
    if (!readSinceSilence_[static_cast<std::size_t>(row)]) {
        return std::nullopt;
    }
    return rows_[row].ReadWord;
}

QString ControllerModel::HeldText(int row) const {
    const std::optional<quint16> held = HeldWord(rows_[row]);
    return held ? WordDisplayText(rows_[row], *held) : QString();
}

void ControllerModel::SetText(int row, const QString& text) {
    QString& shown = text_[static_cast<std::size_t>(row)];
    if (shown != text) {
        shown = text;
        emit fieldChanged(row);
    }
}

void ControllerModel::SetColour(int row, FieldColour colour) {
    FieldColour& shown = colour_[static_cast<std::size_t>(row)];
    if (shown != colour) {
        shown = colour;
        emit fieldChanged(row);
    }
}

void ControllerModel::Show(int row, const QString& text, FieldColour colour) {
    const auto i = static_cast<std::size_t>(row);
    if (text_[i] != text || colour_[i] != colour) {
        text_[i] = text;
        colour_[i] = colour;
        emit fieldChanged(row);
    }
}

void ControllerModel::SetBoxes(Bitmap bitmap, CheckBoxBits boxes) {
    if (boxes_[Slot(bitmap)] != boxes) {
        boxes_[Slot(bitmap)] = boxes;
        emit boxesChanged(bitmap);
    }
}

void ControllerModel::ClickBoxes(Bitmap bitmap, CheckBoxBits boxes) {
    SetBoxes(bitmap, boxes);
    CheckBoxClicked(rows_, bitmap, boxes);
    Own(RowOf(bitmap));
    emit rowChanged(RowOf(bitmap));
}

void ControllerModel::Own(int row) {
    if (rows_[row].Source != ChangeSource::None) {
        rows_[row].ForController = Identity();
    }
}

quint16 ControllerModel::BoxWord(Bitmap bitmap) const {
    return BitmapDeviceWord(Boxes(bitmap), StateOf(link_, bitmap).highBits);
}

bool ControllerModel::BoxEditable(Bitmap bitmap, int n) const {
    return boxEditable_[Slot(bitmap)][static_cast<std::size_t>(n)];
}

void ControllerModel::ApplyFeatureSet() {
    ModelFeatures features(editable_, boxEditable_, caption_, unit_, Boxes(Bitmap::Options));
    ::ApplyFeatureSet(features, rows_, Version(), serviceView_);
    ClearBoxes(Bitmap::Inverts, features.cleared);
    emit featuresChanged();
}

void ControllerModel::ClearBoxes(Bitmap bitmap, CheckBoxBits cleared) {
    const CheckBoxBits boxes = Boxes(bitmap);
    if ((boxes & cleared).none()) {
        return;
    }
    SetBoxes(bitmap, boxes & ~cleared);
    if (clearedBoxes_ == ClearedBoxes::Written) {
        CheckBoxChanged(rows_, bitmap);
        Own(RowOf(bitmap));
        emit rowChanged(RowOf(bitmap));
    }
}

void ControllerModel::SetServiceView(bool on) {
    serviceView_ = on;
    ApplyFeatureSet();
    // The service view opens the serial number whatever the firmware.
    if (editable_[kRowSerialNumber] != on) {
        editable_.set(kRowSerialNumber, on);
        emit featuresChanged();
    }
}

void ControllerModel::SetAnswering(bool answering) {
    if (link_.NoDevice == answering) {
        link_.NoDevice = !answering;
        emit linkChanged();
    }
}

void ControllerModel::ForgetReadings() {
    readSinceSilence_.reset();
    for (int i = 0; i < kParamCount; ++i) {
        rows_[i].ReadDone = false;
        if (i != kRowReserve) {
            editable_.reset(static_cast<std::size_t>(i));
            ShowUnread(i);
        }
    }
    // Options 6 and 7 have no feature of their own and keep what they show.
    boxEditable_ = {};
    ClearBoxes(Bitmap::Options, ~CheckBoxBits(0xC0));
    ClearBoxes(Bitmap::Inverts, ~CheckBoxBits());
    emit linkChanged();
}

void ControllerModel::ShowUnread(int row) {
    const ParamDef& def = rows_[row];
    if (def.Source == ChangeSource::None || BitmapOfRow(row)) {
        Show(row, QString(), FieldColour::Black);
        return;
    }
    // A change waits whether or not the controller answers, until it is confirmed or dropped.
    Show(row, def.PendingText.isEmpty() ? def.FileValue : def.PendingText, FieldColour::Red);
}

bool ControllerModel::EveryRowReadSinceSilence() const {
    // Row 12 shares its address with the set distance and is read only after a reset.
    std::bitset<kParamCount> needed;
    needed.set();
    needed.reset(kRowVersion);
    needed.reset(kRowReserve);
    return Answering() && (readSinceSilence_ & needed) == needed;
}

std::optional<ControllerIdentity> ControllerModel::Identity() const {
    const std::optional<quint16> serial = LastRead(kRowSerialNumber);
    if (!serial) {
        return std::nullopt;
    }
    return ControllerIdentity{Version(), *serial};
}

std::vector<int> ControllerModel::ChangesForOthers() const {
    std::vector<int> rows;
    const std::optional<ControllerIdentity> now = Identity();
    if (!now) {
        return rows;
    }
    for (int row = 0; row < kParamCount; ++row) {
        const ParamDef& def = rows_[row];
        if (def.Source != ChangeSource::None && def.ForController && !def.ForController->Is(*now)) {
            rows.push_back(row);
        }
    }
    return rows;
}

void ControllerModel::SerialNumberRead(bool firstReading) {
    const std::optional<ControllerIdentity> now = Identity();
    if (!now) {
        return;
    }
    const std::vector<int> others = firstReading ? ChangesForOthers() : std::vector<int>();
    std::vector<std::pair<ControllerIdentity, QList<int>>> dropped;
    for (int row = 0; row < kParamCount; ++row) {
        ParamDef& def = rows_[row];
        if (def.Source == ChangeSource::None) {
            continue;
        }
        if (std::find(others.begin(), others.end(), row) == others.end()) {
            def.ForController = now;
            continue;
        }
        const ControllerIdentity earlier = *def.ForController;
        auto group = std::find_if(dropped.begin(), dropped.end(),
                                  [&earlier](const auto& g) { return g.first.Is(earlier); });
        if (group == dropped.end()) {
            group = dropped.insert(dropped.end(), {earlier, {}});
        }
        group->second.append(row);
    }
    for (const auto& [earlier, rows] : dropped) {
        for (const int row : rows) {
            ::DropChange(rows_[row]);
            rows_[row].FileValue.clear();
            // Read again, and shown as the controller holds it.
            if (!BitmapOfRow(row)) {
                Show(row, QString(), FieldColour::Black);
            }
        }
        for (const int row : rows) {
            emit rowChanged(row);
        }
        emit changesDropped(earlier, *now, rows);
    }
}

bool ControllerModel::ShowsController() const {
    // Row 0, the version, is read by its own request.
    return Answering() && std::all_of(rows_.begin() + 1, rows_.end(),
                                      [](const ParamDef& row) { return row.ReadDone; });
}

bool ControllerModel::EveryRowRead() const {
    return Answering() && ::EveryRowRead(rows_);
}

void ControllerModel::PortOpened(const QString& name, bool demo) {
    portName_ = name;
    demo_ = demo;
    emit linkChanged();
}

bool ControllerModel::MarkChange(int row, const QString& text, ChangeSource source) {
    const bool marked = ::MarkChange(rows_[row], text, source);
    Own(row);
    // A field shows a change that waits in red, read or not; the boxes of rows 14 and 15 are
    // set apart. A text the controller holds already leaves nothing waiting: the field shows
    // it in black.
    if (!BitmapOfRow(row) && (marked || rows_[row].ReadDone)) {
        const auto i = static_cast<std::size_t>(row);
        const FieldColour colour = marked ? FieldColour::Red : FieldColour::Black;
        const bool shownChanged = text_[i] != text || colour_[i] != colour;
        text_[i] = text;
        colour_[i] = colour;
        if (shownChanged) {
            emit fieldChanged(row);
        }
    }
    emit rowChanged(row);
    return marked;
}

void ControllerModel::ValueRead(int row, quint16 word) {
    ParamDef& def = rows_[row];
    const bool news = !def.ReadDone || def.ReadWord != word;
    ::ValueRead(def, word);
    readSinceSilence_.set(static_cast<std::size_t>(row));
    // The live values are read again and again; only a new word is news.
    if (news) {
        emit rowChanged(row);
    }
}

void ControllerModel::WriteSent(int row) {
    ::WriteSent(rows_[row]);
    emit rowChanged(row);
}

void ControllerModel::WriteRefused(int row, bool changedSinceWrite) {
    ::WriteRefused(rows_[row], changedSinceWrite);
    emit rowChanged(row);
}

void ControllerModel::ConfirmChange(int row) {
    const bool waited = rows_[row].Source != ChangeSource::None;
    ::ConfirmChange(rows_[row]);
    // Every reading confirms; only the end of a change is news.
    if (waited) {
        emit rowChanged(row);
    }
}

void ControllerModel::NothingWaits(int row) {
    ::NothingWaits(rows_[row]);
    emit rowChanged(row);
}

void ControllerModel::DropChange(int row) {
    ::DropChange(rows_[row]);
    emit rowChanged(row);
}

void ControllerModel::DropUnconfirmedEdits(PortEnd end) {
    const std::vector<int> before = UnconfirmedRows(rows_);
    ::DropUnconfirmedEdits(rows_, end);
    for (const int row : before) {
        emit rowChanged(row);
    }
}
