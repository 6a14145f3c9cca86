/*
 * Holds the state of every parameter row, the Options and Inverts check boxes, and the text and
 * colour each field shows, and turns changes to them into Qt signals. Each public mutator opens a
 * Step, and the Tell* calls only set pending flags. EndStep emits those flags once the outermost
 * step ends, in a fixed order: fields, boxes, features, rows, link. The row logic lives in global
 * functions called on rows_ (MarkChange, ValueRead, DropChange and others); the model wraps each
 * of them, updates what the field shows, and claims waiting changes for the controller whose
 * serial number was read. ModelFeatures lets the firmware's feature set write straight into the
 * model's arrays.
 */
#include "model/controller_model.h"

#include "params/changes.h"
#include "params/conversions.h"
#include "params/feature_set.h"
#include "params/param_defs.h"
#include "params/parameter_groups.h"

#include <algorithm>
#include <utility>

namespace {

// What the feature set does to the model: the rows and boxes it lets be changed, the captions
// it gives, the inversion boxes it clears.
class ModelFeatures final : public FeatureTarget {
public:
    // Holds references into the model, so it must not outlive the ApplyFeatureSet call that makes
    // it. options is a copy of the Options boxes as ticked at construction, which OptionTicked
    // reports.
    ModelFeatures(std::bitset<kParamCount>& editable, std::array<std::bitset<8>, 2>& boxes,
                  std::array<QString, kParamCount>& captions,
                  std::array<QString, kParamCount>& units,
                  std::array<std::optional<bool>, kParamCount>& visible, bool& serialShown,
                  CheckBoxBits options)
        : editable_(editable),
          options_(boxes[static_cast<std::size_t>(Bitmap::Options)]),
          inverts_(boxes[static_cast<std::size_t>(Bitmap::Inverts)]),
          captions_(captions),
          units_(units),
          visible_(visible),
          serialShown_(serialShown),
          ticked_(options) {}

    void EnableField(int index) override { editable_.set(Bit(index)); }
    void DisableField(int index) override { editable_.reset(Bit(index)); }
    void EnableOption(int n) override { options_.set(Bit(n)); }
    void EnableInvert(int n) override { inverts_.set(Bit(n)); }
    void DisableInvert(int n) override {
        inverts_.reset(Bit(n));
        // cleared collects the inversion boxes the feature set turns off, for the model to untick
        // afterwards.
        cleared.set(Bit(n));
    }
    bool OptionTicked(int n) const override { return ticked_[Bit(n)]; }
    void SetCaption(int index, const QString& caption) override { captions_[Bit(index)] = caption; }
    void SetUnitCaption(int index, const QString& caption) override {
        units_[Bit(index)] = caption;
    }
    void ShowSerialNumber(bool serviceView) override {
        serialShown_ = true;
        // The serial number is shown whenever the feature set asks for it, but may be edited only
        // in the service view.
        editable_.set(kRowSerialNumber, serviceView);
    }
    void SetFieldVisible(int index, bool visible) override { visible_[Bit(index)] = visible; }
    void SetVersionBoxButtonFace() override {}

    CheckBoxBits cleared;

private:
    static std::size_t Bit(int n) { return static_cast<std::size_t>(n); }

    std::bitset<kParamCount>& editable_;
    std::bitset<8>& options_;
    std::bitset<8>& inverts_;
    std::array<QString, kParamCount>& captions_;
    std::array<QString, kParamCount>& units_;
    std::array<std::optional<bool>, kParamCount>& visible_;
    bool& serialShown_;
    CheckBoxBits ticked_;
};

}  // namespace

ControllerModel::ControllerModel(ClearedBoxes clearedBoxes, QObject* parent)
    : QObject(parent), clearedBoxes_(clearedBoxes) {
    // Rows with a bitmap take their frame's caption, so the box rows are named after their group
    // rather than by their own Name.
    InitParamDefs(rows_);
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
    // A caption that was never set falls back to the row's definition.
    return caption.isEmpty() ? rows_[row].Name : caption;
}

QString ControllerModel::Unit(int row) const {
    const QString& unit = unit_[static_cast<std::size_t>(row)];
    return unit.isEmpty() ? rows_[row].Unit : unit;
}

std::optional<quint16> ControllerModel::LastRead(int row) const {
    // Only readings since the last ForgetReadings count, even though ReadWord still holds its
    // older value.
    if (!readSinceSilence_[static_cast<std::size_t>(row)]) {
        return std::nullopt;
    }
    return rows_[row].ReadWord;
}

QString ControllerModel::HeldText(int row) const {
    const std::optional<quint16> held = HeldWord(rows_[row]);
    // Empty when the row holds no word to show.
    return held ? WordDisplayText(rows_[row], *held) : QString();
}

void ControllerModel::SetText(int row, const QString& text) {
    const Step step(*this);
    QString& shown = text_[static_cast<std::size_t>(row)];
    // Only a real change marks the field, so setting the same text twice emits nothing.
    if (shown != text) {
        shown = text;
        TellField(row);
    }
}

void ControllerModel::SetColour(int row, FieldColour colour) {
    const Step step(*this);
    FieldColour& shown = colour_[static_cast<std::size_t>(row)];
    if (shown != colour) {
        shown = colour;
        TellField(row);
    }
}

void ControllerModel::Show(int row, const QString& text, FieldColour colour) {
    const Step step(*this);
    const auto i = static_cast<std::size_t>(row);
    if (text_[i] != text || colour_[i] != colour) {
        text_[i] = text;
        colour_[i] = colour;
        TellField(row);
    }
}

void ControllerModel::SetBoxes(Bitmap bitmap, CheckBoxBits boxes) {
    const Step step(*this);
    if (boxes_[Slot(bitmap)] != boxes) {
        boxes_[Slot(bitmap)] = boxes;
        TellBoxes(bitmap);
    }
}

void ControllerModel::ClickBoxes(Bitmap bitmap, CheckBoxBits boxes) {
    const Step step(*this);
    // The display is set first; then the click is recorded in the row, claimed for the controller
    // read last, and told.
    SetBoxes(bitmap, boxes);
    CheckBoxClicked(rows_, bitmap, boxes);
    Own(RowOf(bitmap));
    TellRow(RowOf(bitmap));
}

void ControllerModel::Own(int row) {
    // Only a waiting change is claimed. Before the serial number is read, Identity() is empty, so
    // the change belongs to no controller yet.
    if (rows_[row].Source != ChangeSource::None) {
        rows_[row].ForController = Identity();
    }
}

quint16 ControllerModel::BoxWord(Bitmap bitmap) const {
    // Combines the ticked boxes with the high bits the link state holds for this bitmap.
    return BitmapDeviceWord(Boxes(bitmap), StateOf(link_, bitmap).highBits);
}

bool ControllerModel::BoxEditable(Bitmap bitmap, int n) const {
    return boxEditable_[Slot(bitmap)][static_cast<std::size_t>(n)];
}

void ControllerModel::ApplyFeatureSet() {
    const Step step(*this);
    // Built on the Options boxes as ticked now, which the feature set may consult through
    // OptionTicked.
    ModelFeatures features(editable_, boxEditable_, caption_, unit_, visible_, serialShown_,
                           Boxes(Bitmap::Options));
    ::ApplyFeatureSet(features, rows_, Version(), serviceView_);
    // Inversion boxes the firmware turns off are unticked after the feature set has run.
    ClearBoxes(Bitmap::Inverts, features.cleared);
    TellFeatures();
}

void ControllerModel::ClearBoxes(Bitmap bitmap, CheckBoxBits cleared) {
    const CheckBoxBits boxes = Boxes(bitmap);
    // Nothing happens when no cleared box is ticked. For example, boxes 0b0101 with cleared 0b0100
    // leave 0b0001.
    if ((boxes & cleared).none()) {
        return;
    }
    SetBoxes(bitmap, boxes & ~cleared);
    // With ClearedBoxes::Written the unticking becomes a change to write and is claimed; otherwise
    // only the display changes and the row keeps its value.
    if (clearedBoxes_ == ClearedBoxes::Written) {
        CheckBoxChanged(rows_, bitmap);
        Own(RowOf(bitmap));
        TellRow(RowOf(bitmap));
    }
}

void ControllerModel::SetServiceView(bool on) {
    const Step step(*this);
    serviceView_ = on;
    ApplyFeatureSet();
    // The service view opens the serial number whatever the firmware.
    if (editable_[kRowSerialNumber] != on) {
        editable_.set(kRowSerialNumber, on);
        TellFeatures();
    }
}

void ControllerModel::SetAnswering(bool answering) {
    const Step step(*this);
    // NoDevice is the inverse of answering, so equality means the state flips.
    if (link_.NoDevice == answering) {
        link_.NoDevice = !answering;
        TellLink();
    }
}

void ControllerModel::ForgetReadings() {
    const Step step(*this);
    readSinceSilence_.reset();
    for (int i = 0; i < kParamCount; ++i) {
        rows_[i].ReadDone = false;
        // The reserve row keeps whether it may be edited.
        if (i != kRowReserve) {
            editable_.reset(static_cast<std::size_t>(i));
            ShowUnread(i);
        }
    }
    // Options 6 and 7 have no feature of their own and keep what they show.
    boxEditable_ = {};
    TellFeatures();
    // ~CheckBoxBits(0xC0) has bits 0 to 5 set, so only those options are unticked. ~CheckBoxBits()
    // has every bit set, so every inversion box is unticked.
    ClearBoxes(Bitmap::Options, ~CheckBoxBits(0xC0));
    ClearBoxes(Bitmap::Inverts, ~CheckBoxBits());
    TellLink();
}

void ControllerModel::ShowUnread(int row) {
    const ParamDef& def = rows_[row];
    // A row with no waiting change, or a box row, shows blank and black.
    if (def.Source == ChangeSource::None || BitmapOfRow(row)) {
        Show(row, QString(), FieldColour::Black);
        return;
    }
    // A change waits whether or not the controller answers, until it is confirmed or dropped.
    Show(row, WaitingText(def), FieldColour::Red);
}

bool ControllerModel::EveryRowReadSinceSilence() const {
    // Row 12 shares its address with the set distance and is read only after a reset.
    std::bitset<kParamCount> needed;
    // Every row except the version and the reserve row must have been read since the last
    // ForgetReadings, and the controller must answer.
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
    // The identity pairs the firmware version with the serial word.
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
        // A change with no owner, made before any serial number was read, is never counted here.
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
    // Only the first reading after a connect drops changes. Later readings claim every waiting
    // change for the controller now read.
    const std::vector<int> others = firstReading ? ChangesForOthers() : std::vector<int>();
    std::vector<std::pair<ControllerIdentity, QList<int>>> dropped;
    {
        const Step step(*this);
        for (int row = 0; row < kParamCount; ++row) {
            ParamDef& def = rows_[row];
            if (def.Source == ChangeSource::None) {
                continue;
            }
            if (std::find(others.begin(), others.end(), row) == others.end()) {
                def.ForController = now;
                continue;
            }
            // Each row in others has an owner, since ChangesForOthers lists only owned rows.
            const ControllerIdentity earlier = *def.ForController;
            // Rows are grouped by the controller they were made for: rows 3 and 7 for one
            // controller and row 9 for another give two groups and two signals.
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
                // The loaded value is cleared too, so it is not taken up again when the row is
                // read.
                rows_[row].FileValue.clear();
                // Read again, and shown as the controller holds it.
                if (!BitmapOfRow(row)) {
                    Show(row, QString(), FieldColour::Black);
                }
            }
            for (const int row : rows) {
                TellRow(row);
            }
        }
    }
    // Told once the rows are dropped and the listeners have heard of them.
    for (const auto& [earlier, rows] : dropped) {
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
    const Step step(*this);
    portName_ = name;
    demo_ = demo;
    TellLink();
}

bool ControllerModel::MarkChange(int row, const QString& text, ChangeSource source) {
    const Step step(*this);
    // ::MarkChange tells whether a change now waits; it is false when the text is one the
    // controller already holds.
    const bool marked = ::MarkChange(rows_[row], text, source);
    Own(row);
    // A field shows a change that waits in red, read or not; the boxes of rows 14 and 15 are
    // set apart. A text the controller holds already leaves nothing waiting: the field shows
    // it in black.
    if (!BitmapOfRow(row) && (marked || rows_[row].ReadDone)) {
        Show(row, text, marked ? FieldColour::Red : FieldColour::Black);
    }
    TellRow(row);
    return marked;
}

void ControllerModel::ValueRead(int row, quint16 word) {
    const Step step(*this);
    ParamDef& def = rows_[row];
    // A reading is news when the row was never read or the word differs from the last reading.
    const bool news = !def.ReadDone || def.ReadWord != word;
    ::ValueRead(def, word);
    readSinceSilence_.set(static_cast<std::size_t>(row));
    // The live values are read again and again; only a new word is news.
    if (news) {
        TellRow(row);
    }
}

void ControllerModel::WriteSent(int row) {
    const Step step(*this);
    ::WriteSent(rows_[row]);
    TellRow(row);
}

void ControllerModel::WriteRefused(int row, bool changedSinceWrite) {
    const Step step(*this);
    ::WriteRefused(rows_[row], changedSinceWrite);
    TellRow(row);
}

void ControllerModel::ConfirmChange(int row) {
    const Step step(*this);
    // Checked before ::ConfirmChange, which ends the waiting.
    const bool waited = rows_[row].Source != ChangeSource::None;
    ::ConfirmChange(rows_[row]);
    // Every reading confirms; only the end of a change is news.
    if (waited) {
        TellRow(row);
    }
}

void ControllerModel::NothingWaits(int row) {
    const Step step(*this);
    ::NothingWaits(rows_[row]);
    ShowChangeEnded(row);
    TellRow(row);
}

void ControllerModel::DropChange(int row) {
    const Step step(*this);
    ::DropChange(rows_[row]);
    ShowChangeEnded(row);
    TellRow(row);
}

void ControllerModel::DropUnconfirmedEdits(PortEnd end) {
    const Step step(*this);
    // Listed before the drop, because afterwards the dropped rows are no longer unconfirmed.
    const std::vector<int> before = UnconfirmedRows(rows_);
    ::DropUnconfirmedEdits(rows_, end);
    for (const int row : before) {
        // Only rows whose change ended have their field reset, but every listed row is told.
        if (rows_[row].Source == ChangeSource::None) {
            ShowChangeEnded(row);
        }
        TellRow(row);
    }
}

void ControllerModel::ShowChangeEnded(int row) {
    if (BitmapOfRow(row)) {
        return;
    }
    const QString held = HeldText(row);
    // Falls back to the field's own text when the row holds nothing to show.
    Show(row, held.isEmpty() ? Text(row) : held, FieldColour::Black);
}

void ControllerModel::WriteAcknowledged(int row, bool changedSinceWrite) {
    const Step step(*this);
    ::WriteAcknowledged(rows_[row], changedSinceWrite);
    TellRow(row);
}

bool ControllerModel::TakeUpLoadedValue(int row) {
    const Step step(*this);
    if (!::TakeUpLoadedValue(rows_[row])) {
        return false;
    }
    TellRow(row);
    return true;
}

void ControllerModel::LoadValue(int row, const QString& value, const QString& fileName) {
    const Step step(*this);
    ParamDef& def = rows_[row];
    const std::optional<Bitmap> bitmap = BitmapOfRow(row);
    // For a field, a value the controller already holds ends here. A box row goes on, so its boxes
    // show the loaded bits.
    if (!MarkChange(row, value, ChangeSource::File) && !bitmap) {
        // The controller holds that value: nothing to write, the field shows it as read.
        Show(row, HeldText(row), FieldColour::Black);
        return;
    }
    def.SourceFile = fileName;
    TellRow(row);
    if (!def.ReadDone) {
        // Taken up when the cycle reads the row, then written.
        def.FileValue = value;
        return;
    }
    // Written with the loaded value, not with what the field had.
    if (bitmap) {
        // The Options boxes steer what the feature set allows, so it is applied again.
        SetBoxes(*bitmap, BoxesOfText(value));
        ApplyFeatureSet();
    }
}

void ControllerModel::StartEntry(int row, const QString& text) {
    EndEntries();
    entryText_[static_cast<std::size_t>(row)] = text;
}

void ControllerModel::TellField(int row) {
    // Only marks the field; the signal goes out when the outermost step ends.
    fieldsToTell_.set(static_cast<std::size_t>(row));
}

void ControllerModel::TellBoxes(Bitmap bitmap) {
    boxesToTell_.set(Slot(bitmap));
}

void ControllerModel::TellRow(int row) {
    rowsToTell_.set(static_cast<std::size_t>(row));
}

void ControllerModel::TellFeatures() {
    featuresToTell_ = true;
}

void ControllerModel::TellLink() {
    linkToTell_ = true;
}

void ControllerModel::EndStep() {
    // Only the call that brings depth_ back to zero emits.
    if (--depth_ > 0) {
        return;
    }
    // Taken first: a listener may start a step of its own.
    const std::bitset<kParamCount> fields = std::exchange(fieldsToTell_, {});
    const std::bitset<2> boxes = std::exchange(boxesToTell_, {});
    const bool features = std::exchange(featuresToTell_, false);
    const std::bitset<kParamCount> rows = std::exchange(rowsToTell_, {});
    const bool link = std::exchange(linkToTell_, false);
    for (int row = 0; row < kParamCount; ++row) {
        if (fields[static_cast<std::size_t>(row)]) {
            emit fieldChanged(row);
        }
    }
    for (const Bitmap bitmap : {Bitmap::Options, Bitmap::Inverts}) {
        if (boxes[Slot(bitmap)]) {
            emit boxesChanged(bitmap);
        }
    }
    if (features) {
        emit featuresChanged();
    }
    // Rows are told after fields, boxes and features, so a rowChanged listener already sees the
    // new display.
    for (int row = 0; row < kParamCount; ++row) {
        if (rows[static_cast<std::size_t>(row)]) {
            emit rowChanged(row);
        }
    }
    if (link) {
        emit linkChanged();
    }
}
