/*
 * Builds the parameter table from the catalogue and answers two questions over it: which changes
 * are unconfirmed, and whether every row has been read.
 */
#include "params/param_defs.h"

#include "params/catalogue.h"
#include "params/changes.h"

#include <QCoreApplication>

void InitParamDefs(ParamTable& table) {
    // The session state first: it starts the rows afresh, catalogue fields included.
    StartState(table);
    for (int i = 0; i < kParamCount; ++i) {
        const CatalogueRow& src = kCatalogue[static_cast<std::size_t>(i)];
        ParamDef& row = table[i];
        row.Address = static_cast<qint16>(src.address);
        row.Factor = src.factor;
        row.IsSigned = src.isSigned;
        // The unit is blank-padded to kUnitWidth; a longer unit is kept whole.
        row.Unit = QString::fromLatin1(src.unit.data(), static_cast<qsizetype>(src.unit.size()))
                       .leftJustified(kUnitWidth, u' ');
        row.MinValue = src.minValue;
        row.MaxValue = src.maxValue;
        row.Name = QString::fromLatin1(src.name.data(), static_cast<qsizetype>(src.name.size()));
    }
    // Rows 14 and 15, the options and inversions, get a low-byte mask; every other row keeps the
    // full 0xFFFF.
    table[kRowOptions].ChangeMask = 0x00FF;
    table[kRowInverts].ChangeMask = 0x00FF;
}

std::vector<int> UnconfirmedRows(const ParamTable& table) {
    std::vector<int> rows;
    for (int i = 0; i < kParamCount; ++i) {
        // A row counts as unconfirmed exactly while a change source is set, whatever its texts
        // hold.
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

QString TranslatedCaption(const QString& caption) {
    // An empty caption is returned as it is, without a translation lookup.
    return caption.isEmpty()
               ? caption
               : QCoreApplication::translate("Parameter", caption.toUtf8().constData());
}
