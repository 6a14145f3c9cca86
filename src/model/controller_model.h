#pragma once

// The controller as the program knows it, without widgets: per row the word it holds and
// whether that was read since the row's last write or reset (the catalogue rows), the text a
// field shows and its colour, the pending change, whether the row can be edited now and its
// caption; the firmware version and serial number (rows 0 and 16), the check boxes of rows 14
// and 15 with the bits 8..15 they have no box for, and the link: answering or silent, the port.
//
// Who writes it, and in what order:
// - The communication cycle, from the controller's replies: readings, shown texts, boxes, the
//   feature set, silence. It changes the rows first and then tells, so a listener always reads
//   a whole step.
// - Entry, loading, comparing and the port control, through the change functions here: what
//   the user confirmed, and what closing a port drops.
// Who reads it: the main window mirrors texts, colours, boxes and features into its widgets;
// the compare window, the change guard, the history, the setup report and velto-cli read it
// and listen to its signals. No reader looks at another window's widgets.

#include "model/link_state.h"
#include "params/bitmaps.h"
#include "params/changes.h"
#include "params/controller_identity.h"
#include "params/param_def.h"

#include <QList>

#include <QObject>
#include <QString>

#include <array>
#include <bitset>
#include <optional>
#include <vector>

enum class FieldColour { Black, Red };

class ControllerModel final : public QObject {
    Q_OBJECT
public:
    // Whether a check box the program clears (a silence, an inverted input the controller's
    // mode does not allow) leaves its row to be written. The window writes what its boxes show;
    // velto-cli writes only what a file asks for.
    enum class ClearedBoxes { Written, LeftAlone };

    explicit ControllerModel(ClearedBoxes clearedBoxes = ClearedBoxes::Written,
                             QObject* parent = nullptr);

    // The verbs called while a Step lives are one change: the listeners hear of it once it is
    // whole, once per kind and row, when the outermost Step ends. Every verb is a step of its
    // own; a caller that makes one change of several verbs (a reply of the controller, a file
    // loaded) holds a Step over them.
    class Step {
    public:
        explicit Step(ControllerModel& model) : model_(model) { ++model_.depth_; }
        ~Step() { model_.EndStep(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ControllerModel& model_;
    };

    // The rows as the catalogue describes them and the state of each; the model holds them
    // and changes them only by the verbs below.
    const ParamTable& Rows() const { return rows_; }
    // The cycle's conversation state.
    LinkState& Link() { return link_; }
    const LinkState& Link() const { return link_; }

    // What a field shows. Live rows and the version change at every reading; the others when
    // read or changed.
    const QString& Text(int row) const { return text_[static_cast<std::size_t>(row)]; }
    FieldColour Colour(int row) const { return colour_[static_cast<std::size_t>(row)]; }
    void SetText(int row, const QString& text);
    void SetColour(int row, FieldColour colour);
    void Show(int row, const QString& text, FieldColour colour);
    QString Version() const { return Text(kRowVersion); }
    QString SerialNumber() const { return Text(kRowSerialNumber); }

    // The boxes of rows 14 and 15 as shown; the program setting them marks nothing.
    CheckBoxBits Boxes(Bitmap bitmap) const { return boxes_[Slot(bitmap)]; }
    void SetBoxes(Bitmap bitmap, CheckBoxBits boxes);
    // The user clicked a box: the boxes as they are now wait to be written.
    void ClickBoxes(Bitmap bitmap, CheckBoxBits boxes);
    // The word the boxes stand for, with the bits 8..15 the controller sent last.
    quint16 BoxWord(Bitmap bitmap) const;

    // What the controller's firmware and modes let the user change now, and the captions they
    // give: the feature set, applied to the model and then to every view.
    void ApplyFeatureSet();
    bool Editable(int row) const { return editable_[static_cast<std::size_t>(row)]; }
    bool BoxEditable(Bitmap bitmap, int n) const;
    QString Caption(int row) const;
    QString Unit(int row) const;
    // Whether the firmware shows or hides a row (the error counter); nothing where it says
    // nothing.
    std::optional<bool> Visible(int row) const { return visible_[static_cast<std::size_t>(row)]; }
    // Whether the firmware has a serial number to show.
    bool SerialNumberShown() const { return serialShown_; }
    // Rows 14 and 15 are named by the frame of their boxes.
    // The text of the word the controller holds for a row; empty while it is not known.
    QString HeldText(int row) const;
    // The word read last since the port opened or the controller fell silent, kept while a
    // write of the row waits for its read-back; nothing before the first reading.
    std::optional<quint16> LastRead(int row) const;
    // The service view makes the serial number editable.
    bool ServiceView() const { return serviceView_; }
    void SetServiceView(bool on);

    // Whether the controller answers. A silence ends with the next valid reply.
    bool Answering() const { return !link_.NoDevice; }
    void SetAnswering(bool answering);
    // The controller fell silent or the port closed: every row is unread and every field
    // empty but the reserve; option boxes 6 and 7 keep their state. Changes that wait stay.
    void ForgetReadings();
    // Whether the fields show what the controller holds: it answers and every row has been read
    // since it last fell silent. Changes may still wait to be written.
    bool ShowsController() const;
    // As ShowsController, and nothing waits to be written: from here on the cycle only polls
    // the live values.
    bool EveryRowRead() const;
    // Whether every row has been read since the controller last fell silent or the port opened,
    // and the controller answers: what a parameter file may be saved from, loaded into or
    // compared with. Unlike ShowsController it stays true while a write waits for its read-back.
    bool EveryRowReadSinceSilence() const;

    // The controller that answers, once its serial number has been read since it last fell
    // silent or the port opened; nothing before.
    std::optional<ControllerIdentity> Identity() const;
    // The serial number has just been read. At its first reading since the controller answered
    // again, changes made for another controller are dropped (and told by changesDropped), and
    // changes made before any controller was known become this one's. A later reading is the
    // same controller with a serial number written in the service view: its changes follow.
    void SerialNumberRead(bool firstReading);
    // The rows whose waiting change was made for another controller than the one that answers
    // now; SerialNumberRead at a first reading drops them.
    std::vector<int> ChangesForOthers() const;

    // The port opened last, kept after it closed; empty before the first. Demo: the built-in
    // demo controller.
    const QString& PortName() const { return portName_; }
    bool Demo() const { return demo_; }
    void PortOpened(const QString& name, bool demo);
    // Listeners hear that the link ended even when the controller was silent already.
    void PortClosed() { TellLink(); }

    // The change model on the rows, telling the listeners. See params/changes.h.
    bool MarkChange(int row, const QString& text, ChangeSource source);
    void ValueRead(int row, quint16 word);
    void WriteSent(int row);
    void WriteRefused(int row, bool changedSinceWrite);
    void ConfirmChange(int row);
    void NothingWaits(int row);
    void DropChange(int row);
    void DropUnconfirmedEdits(PortEnd end);
    // The controller acknowledged the row's write frame; it is read back next.
    void WriteAcknowledged(int row, bool changedSinceWrite);
    // At a reading of the row: a loaded value that waited becomes the change that waits.
    bool TakeUpLoadedValue(int row);
    // A value from a parameter file, checked already, as a change that waits. A row read
    // already shows it at once and is written with it; any other row takes it up when it is
    // read. A value the controller holds already is no change.
    void LoadValue(int row, const QString& value, const QString& fileName);

    // The text a box had when the user entered it, kept until the user leaves the box or the
    // fields are cleared; nothing while no entry is open in it.
    const std::optional<QString>& EntryText(int row) const {
        return entryText_[static_cast<std::size_t>(row)];
    }
    // The user entered box row, which showed text: any entry open in another box ends.
    void StartEntry(int row, const QString& text);
    void EndEntry(int row) { entryText_[static_cast<std::size_t>(row)].reset(); }
    void EndEntries() { entryText_.fill(std::nullopt); }

signals:
    void fieldChanged(int row);
    void boxesChanged(Bitmap bitmap);
    void featuresChanged();
    void rowChanged(int row);
    void linkChanged();
    // The changes of rows were made for the controller earlier and are dropped, unwritten,
    // because now answered.
    void changesDropped(const ControllerIdentity& earlier, const ControllerIdentity& now,
                        const QList<int>& rows);

private:
    static std::size_t Slot(Bitmap bitmap) { return static_cast<std::size_t>(bitmap); }
    // The program clears boxes; their row is written or not as clearedBoxes_ says.
    void ClearBoxes(Bitmap bitmap, CheckBoxBits cleared);
    // A change was just marked for the row: it is meant for the controller that answers now.
    void Own(int row);
    // Listeners are told at once outside a Step, else when the outermost Step ends.
    void TellField(int row);
    void TellBoxes(Bitmap bitmap);
    void TellRow(int row);
    void TellFeatures();
    void TellLink();
    void EndStep();
    // What a field shows while nothing has been read: a change that waits, in red, or nothing.
    void ShowUnread(int row);
    // A change ended without a reading to confirm it: the field shows what the controller
    // holds, where known, in black.
    void ShowChangeEnded(int row);

    ParamTable rows_;
    ClearedBoxes clearedBoxes_;
    LinkState link_;
    // Rows read since the port opened or the controller fell silent; their word is ReadWord.
    std::bitset<kParamCount> readSinceSilence_;
    std::array<QString, kParamCount> text_;
    std::array<FieldColour, kParamCount> colour_{};
    std::array<CheckBoxBits, 2> boxes_{};
    std::bitset<kParamCount> editable_;
    std::array<std::bitset<8>, 2> boxEditable_{};
    // Empty: the row's own name and unit, which the catalogue may fill after the model is made.
    std::array<QString, kParamCount> caption_;
    std::array<QString, kParamCount> unit_;
    std::array<std::optional<bool>, kParamCount> visible_{};
    bool serialShown_ = false;
    bool serviceView_ = false;
    std::array<std::optional<QString>, kParamCount> entryText_{};
    // Open Steps, and what they have to tell.
    int depth_ = 0;
    std::bitset<kParamCount> fieldsToTell_;
    std::bitset<kParamCount> rowsToTell_;
    std::bitset<2> boxesToTell_;
    bool featuresToTell_ = false;
    bool linkToTell_ = false;
    QString portName_;
    bool demo_ = false;
};
