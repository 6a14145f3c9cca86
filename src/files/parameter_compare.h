#pragma once

#include "files/parameter_file.h"
#include "params/bitmaps.h"
#include "params/param_def.h"

#include <QLocale>
#include <QString>

#include <array>
#include <bitset>
#include <vector>

class ControllerModel;

// Comparing a set of parameter values with what the main window shows of the controller, so
// that the technician sees what writing them would change and picks the rows to write. The
// values come as lines the way a parameter file holds them: from a file, or from anything else
// that can be put into that form.

// What the controller is compared with.
struct CompareSource {
    QString title;                          // a file's name, for the window's title
    QString kind = QStringLiteral("file");  // heading of the column of its values
    std::vector<FileLine> lines;            // in their order, each checked by CheckLine
};

// A field as the main window shows it now: captions follow the feature set, and a field that
// is disabled or read-only is not editable.
struct ShownField {
    QString caption;
    QString unit;
    QString text;
    // The word the controller holds, as the field would show it; empty while it is not known.
    // It differs from text while a change waits for the controller.
    QString held;
    bool editable = false;
};

struct ShownBox {
    QString caption;
    bool editable = false;
};

// What the comparison needs of the main window, taken from it without widgets.
struct ShownParameters {
    std::array<ShownField, kParamCount> fields;      // rows 14 and 15: their captions only
    std::array<std::array<ShownBox, 8>, 2> boxes{};  // by Bitmap
    // By Bitmap: the controller's word, the boxes as shown and the bits 8..15 it sent.
    std::array<quint16, 2> words{};
    // Rows changed while the comparison was open, by anyone but the comparison itself.
    std::bitset<kParamCount> changedMeanwhile;
};

enum class CompareStatus {
    Differ,            // may be written; ticked until the user unticks it
    Equal,             // the controller holds this value already
    NotTaken,          // the line's key, value or row rules it out, as for a load
    NotEditable,       // the window does not let this field or box be changed now
    ChangedMeanwhile,  // changed while the comparison was open: that change stands
};

struct CompareLine {
    int number = 0;  // the source line; 0 for the line that sums up unlisted lines
    int row = -1;    // -1 for a key that no parameter has
    int box = -1;    // 0..7 for the line of one check box of rows 14 and 15
    QString caption;
    QString unit;
    QString controllerText;
    QString sourceText;  // in the user's locale when it reads as a number
    CompareStatus status = CompareStatus::NotTaken;
    QString reason;      // why the line cannot be ticked
    QString value;       // what writing hands over for a field: the value as the source has it
    bool boxOn = false;  // what writing sets a box to

    bool Tickable() const { return status == CompareStatus::Differ; }
    friend bool operator==(const CompareLine&, const CompareLine&) = default;
};

struct Comparison {
    std::vector<CompareLine> lines;
    int differ = 0;
    int equal = 0;
    int notTaken = 0;  // not taken, not editable and changed meanwhile
    friend bool operator==(const Comparison&, const Comparison&) = default;
};

// One line per line of the source, in the source's order; a row given again is not taken on
// its later lines, as a load does not take them. Rows 14 and 15 give one line per
// check box that differs (bits 8..15 have no box and are never compared), or one line when
// none does. Lines with a key that is no parameter's name are listed too.
Comparison CompareWithShown(const std::vector<FileLine>& source, const ParamTable& params,
                            const ShownParameters& shown, const QLocale& locale = QLocale());

// "N differ, M equal, K not taken"
QString CountsText(const Comparison& comparison);

// How a check box is named wherever one box of rows 14 and 15 is listed on its own, in the
// compare window and in the history.
QString OnOffText(bool on);
// The box's caption as the main window shows it; a box without one (its caption "-" or empty)
// is named by its number, counted from 1.
QString BoxName(const QString& caption, int box);
// "Tachy Mode: off → on"
QString BoxChangeText(const QString& caption, int box, bool from, bool to);

// Hands the ticked lines to the communication cycle as confirmed changes, as Enter in a field
// and a click on a box do: a field shows the new value in red until the controller confirms it;
// boxes are set, and bits 8..15 stay as the controller sent them. Lines that cannot be ticked
// are passed over.
void HandOverComparedValues(ControllerModel& model, const std::vector<CompareLine>& ticked);
