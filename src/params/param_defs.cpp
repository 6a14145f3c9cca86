#include "params/param_defs.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// The catalogue as the controller's documentation lists it: addresses as "&H" hex text and
// factors as "."-decimal text, converted when the table is filled.
struct CatalogueRow {
    const char* name;
    const char* address;
    const char* factor;
    const char* isSigned;
    const char* unit;
    float minValue;
    float maxValue;
};

constexpr std::array<CatalogueRow, kParamCount> kCatalogue{{
    // The version row has no unit of its own; it shows as a blank one.
    {QT_TRANSLATE_NOOP("Parameter", "Software Version"), "&H0000", "1", "N", "", 0, 0},
    {QT_TRANSLATE_NOOP("Parameter", "manual speed"), "&H0044", "2.55", "J", "%(vmax)", 0, 100},
    {QT_TRANSLATE_NOOP("Parameter", "set distance"), "&H0060", "39", "N", "mm", 0, 50},
    {QT_TRANSLATE_NOOP("Parameter", "window 'InPos.'"), "&H0046", "19.5", "N", "mm", 0, 50},
    {QT_TRANSLATE_NOOP("Parameter", "Proportional gain (P)"), "&H0030", "10.24", "J", "%", 0, 1000},
    {QT_TRANSLATE_NOOP("Parameter", "Integral gain (I)"), "&H0032", "10.24", "J", "% / ms", 0,
     1000},
    {QT_TRANSLATE_NOOP("Parameter", "Differential gain (D)"), "&H0034", "10.24", "J", "% / ms", 0,
     1000},
    {QT_TRANSLATE_NOOP("Parameter", "Output Offset"), "&H0036", "10.24", "J", "%", -100, 100},
    {QT_TRANSLATE_NOOP("Parameter", "Armature Voltage"), "&H0038", "27.31", "J", "V", 0, 37.5F},
    {QT_TRANSLATE_NOOP("Parameter", "IxR Compensation"), "&H003A", "10.24", "N", "% (Imax)", 0,
     200},
    {QT_TRANSLATE_NOOP("Parameter", "nom. Tacho Voltage"), "&H003C", "16.069", "J", "V", 0, 63.72F},
    {QT_TRANSLATE_NOOP("Parameter", "Current Limit"), "&H003E", "73", "N", "A", 0, 6},
    {QT_TRANSLATE_NOOP("Parameter", "Reserve"), "&H0060", "1", "N", "ohne", 0, 0},
    {QT_TRANSLATE_NOOP("Parameter", "Loop Gain Cap."), "&H0042", "10.24", "J", "%", 0, 1000},
    {QT_TRANSLATE_NOOP("Parameter", "Options"), "&H0050", "1", "N", "", 0, 65535},
    {QT_TRANSLATE_NOOP("Parameter", "inputs inverted"), "&H0052", "1", "N", "", 0, 65535},
    {QT_TRANSLATE_NOOP("Parameter", "Serial Number"), "&H01F0", "1", "N", "", 0, 65531},
    {QT_TRANSLATE_NOOP("Parameter", "quick positioning delay"), "&H0048", "10", "N", "s", 0, 25.4F},
    {QT_TRANSLATE_NOOP("Parameter", "ign. hight factor"), "&H004A", "10.24", "J", "%", 0, 1000},
    {QT_TRANSLATE_NOOP("Parameter", "ignition time"), "&H004C", "10", "N", "s", 0, 25.4F},
    {QT_TRANSLATE_NOOP("Parameter", "scale distance"), "&H004E", "10.24", "J", "%", 0, 1000},
    {QT_TRANSLATE_NOOP("Parameter", "output hysteresis"), "&H0056", "10.24", "N", "%", 0, 103},
    {QT_TRANSLATE_NOOP("Parameter", "number of corrected data sets"), "&H0200", "1", "N", "", 0,
     65531},
    {QT_TRANSLATE_NOOP("Parameter", "ignition height bypass time"), "&H0058", "10", "N", "s", 0,
     25.4F},
    {QT_TRANSLATE_NOOP("Parameter", "Loop Gain Arc."), "&H0068", "10.24", "N", "%", 0, 1000},
    {QT_TRANSLATE_NOOP("Parameter", "voltage scale"), "&H0064", "10.24", "N", "%", 0, 1000},
    {QT_TRANSLATE_NOOP("Parameter", "set voltage"), "&H0062", "39", "N", "V", 0, 200},
    {QT_TRANSLATE_NOOP("Parameter", "kerf treshold"), "&H0066", "39", "N", "V/ms", 1, 100},
}};

constexpr int kUnitWidth = 10;

}  // namespace

ParamTable& ParamDefs() {
    static ParamTable table;
    return table;
}

void InitParamDefs(ParamTable& table) {
    for (ParamDef& row : table) {
        row.ReadDone = false;
        row.WriteDone = true;
        row.FileValue.clear();
        row.PendingText.clear();
        row.Source = ChangeSource::None;
        row.WriteUnderWay = false;
        row.Refusals = 0;
    }
    const QLocale c = QLocale::c();
    for (int i = 0; i < kParamCount; ++i) {
        const CatalogueRow& src = kCatalogue[i];
        ParamDef& row = table[i];
        // A text that does not convert leaves the field as it was and the next one is set.
        const QString address = QString::fromLatin1(src.address);
        bool ok = false;
        if (address.startsWith(QLatin1String("&H"))) {
            const int value = address.mid(2).toInt(&ok, 16);
            if (ok) {
                row.Address = static_cast<qint16>(value);
            }
        }
        const float factor = c.toFloat(QString::fromLatin1(src.factor), &ok);
        if (ok) {
            row.Factor = factor;
        }
        row.Unit = QString::fromLatin1(src.unit).leftJustified(kUnitWidth, u' ', true);
        row.Signed = QString::fromLatin1(src.isSigned);
        row.MinValue = src.minValue;
        row.MaxValue = src.maxValue;
        row.Name = QString::fromLatin1(src.name);
    }
    table[kRowOptions].ChangeMask = 0x00FF;
    table[kRowInverts].ChangeMask = 0x00FF;
    // Row 12 shares its address with the set distance; it stays out of the cycle until a reset.
    table[kRowReserve].ReadDone = true;
    table[kRowReserve].WriteDone = true;
}

std::vector<int> UnconfirmedRows(const ParamTable& table) {
    std::vector<int> rows;
    for (int i = 0; i < kParamCount; ++i) {
        if (table[i].Source != ChangeSource::None) {
            rows.push_back(i);
        }
    }
    return rows;
}

bool EveryRowRead(const ParamTable& table) {
    // Row 0, the version, is read by its own request and never visited.
    return std::all_of(table.begin() + 1, table.end(),
                       [](const ParamDef& row) { return row.ReadDone && row.WriteDone; });
}
