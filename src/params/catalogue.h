#pragma once

#include "params/param_def.h"

#include <QtGlobal>

#include <array>
#include <string_view>

// The 28 device parameters as the controller's documentation lists them: where the controller
// keeps each, how its word scales to the unit the technician sees, and its limits. Data only,
// checked when the program is compiled; the session's state of each row is the controller
// model's.
struct CatalogueRow {
    // The field's caption, translated where shown, and the key in parameter files, always as here.
    std::string_view name;
    quint16 address;
    float factor;   // device units per display unit
    bool isSigned;  // the word is a signed 16-bit number
    std::string_view unit;
    float minValue;
    float maxValue;
};

inline constexpr std::array<CatalogueRow, kParamCount> kCatalogue{{
    // The version row has no unit of its own; it shows as a blank one.
    {QT_TRANSLATE_NOOP("Parameter", "Software Version"), 0x0000, 1, false, "", 0, 0},
    {QT_TRANSLATE_NOOP("Parameter", "manual speed"), 0x0044, 2.55F, true, "%(vmax)", 0, 100},
    {QT_TRANSLATE_NOOP("Parameter", "set distance"), 0x0060, 39, false, "mm", 0, 50},
    {QT_TRANSLATE_NOOP("Parameter", "window 'InPos.'"), 0x0046, 19.5F, false, "mm", 0, 50},
    {QT_TRANSLATE_NOOP("Parameter", "Proportional gain (P)"), 0x0030, 10.24F, true, "%", 0, 1000},
    {QT_TRANSLATE_NOOP("Parameter", "Integral gain (I)"), 0x0032, 10.24F, true, "% / ms", 0, 1000},
    {QT_TRANSLATE_NOOP("Parameter", "Differential gain (D)"), 0x0034, 10.24F, true, "% / ms", 0,
     1000},
    {QT_TRANSLATE_NOOP("Parameter", "Output Offset"), 0x0036, 10.24F, true, "%", -100, 100},
    {QT_TRANSLATE_NOOP("Parameter", "Armature Voltage"), 0x0038, 27.31F, true, "V", 0, 37.5F},
    {QT_TRANSLATE_NOOP("Parameter", "IxR Compensation"), 0x003A, 10.24F, false, "% (Imax)", 0, 200},
    {QT_TRANSLATE_NOOP("Parameter", "nom. Tacho Voltage"), 0x003C, 16.069F, true, "V", 0, 63.72F},
    {QT_TRANSLATE_NOOP("Parameter", "Current Limit"), 0x003E, 73, false, "A", 0, 6},
    // Shares the set distance's address; shown nowhere, its unit is the documentation's word
    // for none.
    {QT_TRANSLATE_NOOP("Parameter", "Reserve"), 0x0060, 1, false, "ohne", 0, 0},
    {QT_TRANSLATE_NOOP("Parameter", "Loop Gain Cap."), 0x0042, 10.24F, true, "%", 0, 1000},
    {QT_TRANSLATE_NOOP("Parameter", "Options"), 0x0050, 1, false, "", 0, 65535},
    {QT_TRANSLATE_NOOP("Parameter", "inputs inverted"), 0x0052, 1, false, "", 0, 65535},
    {QT_TRANSLATE_NOOP("Parameter", "Serial Number"), 0x01F0, 1, false, "", 0, 65531},
    {QT_TRANSLATE_NOOP("Parameter", "quick positioning delay"), 0x0048, 10, false, "s", 0, 25.4F},
    {QT_TRANSLATE_NOOP("Parameter", "ign. hight factor"), 0x004A, 10.24F, true, "%", 0, 1000},
    {QT_TRANSLATE_NOOP("Parameter", "ignition time"), 0x004C, 10, false, "s", 0, 25.4F},
    {QT_TRANSLATE_NOOP("Parameter", "scale distance"), 0x004E, 10.24F, true, "%", 0, 1000},
    {QT_TRANSLATE_NOOP("Parameter", "output hysteresis"), 0x0056, 10.24F, false, "%", 0, 103},
    {QT_TRANSLATE_NOOP("Parameter", "number of corrected data sets"), 0x0200, 1, false, "", 0,
     65531},
    {QT_TRANSLATE_NOOP("Parameter", "ignition height bypass time"), 0x0058, 10, false, "s", 0,
     25.4F},
    {QT_TRANSLATE_NOOP("Parameter", "Loop Gain Arc."), 0x0068, 10.24F, false, "%", 0, 1000},
    {QT_TRANSLATE_NOOP("Parameter", "voltage scale"), 0x0064, 10.24F, false, "%", 0, 1000},
    {QT_TRANSLATE_NOOP("Parameter", "set voltage"), 0x0062, 39, false, "V", 0, 200},
    {QT_TRANSLATE_NOOP("Parameter", "kerf treshold"), 0x0066, 39, false, "V/ms", 1, 100},
}};

// Units are shown ten characters wide.
inline constexpr std::size_t kUnitWidth = 10;

namespace catalogue_check {

constexpr bool RowsAreSane() {
    for (const CatalogueRow& row : kCatalogue) {
        if (row.minValue > row.maxValue || row.factor == 0 || row.unit.size() > kUnitWidth ||
            row.name.empty() || row.name.size() > 30) {
            return false;
        }
    }
    return true;
}

// Every address is the row's own, but the reserve's, which is the set distance's.
constexpr bool AddressesAreUnique() {
    for (std::size_t i = 1; i < kCatalogue.size(); ++i) {
        for (std::size_t j = i + 1; j < kCatalogue.size(); ++j) {
            const bool shared = (i == kRowSetDistance && j == kRowReserve);
            if ((kCatalogue[i].address == kCatalogue[j].address) != shared) {
                return false;
            }
        }
    }
    return true;
}

constexpr bool NamesAreUnique() {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        for (std::size_t j = i + 1; j < kCatalogue.size(); ++j) {
            if (kCatalogue[i].name == kCatalogue[j].name) {
                return false;
            }
        }
    }
    return true;
}

static_assert(RowsAreSane(),
              "a catalogue row has limits the wrong way round, no factor, or a "
              "unit or name too long");
static_assert(AddressesAreUnique(), "two catalogue rows share an address");
static_assert(NamesAreUnique(), "two catalogue rows share a name, which keys parameter files");

}  // namespace catalogue_check
