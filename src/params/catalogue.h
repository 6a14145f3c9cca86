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
    std::string_view name;  // the field's caption and the key in parameter files
    quint16 address;
    float factor;   // device units per display unit
    bool isSigned;  // the word is a signed 16-bit number
    std::string_view unit;
    float minValue;
    float maxValue;
};

inline constexpr std::array<CatalogueRow, kParamCount> kCatalogue{{
    // The version row has no unit of its own; it shows as a blank one.
    {"Software Version", 0x0000, 1, false, "", 0, 0},
    {"manual speed", 0x0044, 2.55F, true, "%(vmax)", 0, 100},
    {"set distance", 0x0060, 39, false, "mm", 0, 50},
    {"window 'InPos.'", 0x0046, 19.5F, false, "mm", 0, 50},
    {"Proportional gain (P)", 0x0030, 10.24F, true, "%", 0, 1000},
    {"Integral gain (I)", 0x0032, 10.24F, true, "% / ms", 0, 1000},
    {"Differential gain (D)", 0x0034, 10.24F, true, "% / ms", 0, 1000},
    {"Output Offset", 0x0036, 10.24F, true, "%", -100, 100},
    {"Armature Voltage", 0x0038, 27.31F, true, "V", 0, 37.5F},
    {"IxR Compensation", 0x003A, 10.24F, false, "% (Imax)", 0, 200},
    {"nom. Tacho Voltage", 0x003C, 16.069F, true, "V", 0, 63.72F},
    {"Current Limit", 0x003E, 73, false, "A", 0, 6},
    // Shares the set distance's address; shown nowhere, its unit is the documentation's word
    // for none.
    {"Reserve", 0x0060, 1, false, "ohne", 0, 0},
    {"Loop Gain Cap.", 0x0042, 10.24F, true, "%", 0, 1000},
    {"Options", 0x0050, 1, false, "", 0, 65535},
    {"inputs inverted", 0x0052, 1, false, "", 0, 65535},
    {"Serial Number", 0x01F0, 1, false, "", 0, 65531},
    {"quick positioning delay", 0x0048, 10, false, "s", 0, 25.4F},
    {"ign. hight factor", 0x004A, 10.24F, true, "%", 0, 1000},
    {"ignition time", 0x004C, 10, false, "s", 0, 25.4F},
    {"scale distance", 0x004E, 10.24F, true, "%", 0, 1000},
    {"output hysteresis", 0x0056, 10.24F, false, "%", 0, 103},
    {"number of corrected data sets", 0x0200, 1, false, "", 0, 65531},
    {"ignition height bypass time", 0x0058, 10, false, "s", 0, 25.4F},
    {"Loop Gain Arc.", 0x0068, 10.24F, false, "%", 0, 1000},
    {"voltage scale", 0x0064, 10.24F, false, "%", 0, 1000},
    {"set voltage", 0x0062, 39, false, "V", 0, 200},
    {"kerf treshold", 0x0066, 39, false, "V/ms", 1, 100},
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
