// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream databox's catalogue and entries.
#include "previous/dialogkit4/StreamDataBox4.h"

#include "platform/Archive.h"

#include <cstdint>

namespace vq4 {
namespace {

// Holds the fixed table of stream properties and the copying and archiving of a databox entry. An
// entry names its property by propIndex, a row number of this table, and GetSDBPropTableEntry
// turns such a number into a name and a unit kind. Copy construction, assignment and Clone all end
// in Init, and Serialize writes and reads the same six fields. Because row numbers are stored, no
// row can be moved or removed: the empty rows (21 to 24, 41 to 45, 61 to 65, 80 and 90) keep the
// others in place.
const SDB_PROPERTY_TABLE kProperties[SDBPropertyCount] = {
    {"Total Mole Flow Rate", 16},
    {"Total Mass Flow Rate", 17},
    {"Temperature", 18},
    {"Pressure", 20},
    {"Vapor Mole Fraction", 0},
    {"Vapor Mass Fraction", 0},
    {"Total Enthalpy", 32},
    {"Total Entropy", 53},
    {"Critical T", 18},
    {"Critical P", 20},
    {"Std. SG <H20 base>", 0},
    {"Std. SG <Air base>", 0},
    {"Total API Gravity", 0},
    {"Total Average MW", 0},
    {"Total Actual Density", 29},
    {"Total Actual Volume", 26},
    {"Total Std Liquid", 23},
    {"Total Std Vapor", 26},
    {"Gross HeatVal 60F", 34},
    {"Net HeatVal 60F", 34},
    {"Reid VP", 20},
    {"", 0},
    {"", 0},
    {"", 0},
    {"", 0},
    {"Vapor Pressure", 20},
    {"Vapor Mole Flow Rate", 16},
    {"Vapor Mass Flow Rate", 17},
    {"Vapor Enthalpy", 32},
    {"Vapor Entropy", 53},
    {"Vapor Average MW", 0},
    {"Vapor Actual Density", 29},
    {"Vapor Actual Volume", 26},
    {"Vapor Std Liquid", 23},
    {"Vapor Std Vapor", 26},
    {"Vapor Cp", 37},
    {"Vapor Cp/Cv", 0},
    {"Vapor Cp/Cv Ideal", 0},
    {"Vapor Z Factor", 0},
    {"Vapor Viscosity", 42},
    {"Vapor Thermal Cond", 41},
    {"", 0},
    {"", 0},
    {"", 0},
    {"", 0},
    {"", 0},
    {"Liquid Mole FlowRate", 16},
    {"Liquid Mass FlowRate", 17},
    {"Liquid Enthalpy", 32},
    {"Liquid Entropy", 53},
    {"Liquid Average MW", 0},
    {"Liquid Act Density", 27},
    {"Liquid Act Volume", 23},
    {"Liquid Std Liquid", 23},
    {"Liquid Std Vapor", 26},
    {"Liquid Cp", 37},
    {"Liquid Z Factor", 0},
    {"Liquid Viscosity", 42},
    {"Liquid Thermal Cond", 41},
    {"Liquid Surf Tension", 43},
    {"Liquid Latent Heat", 34},
    {"", 0},
    {"", 0},
    {"", 0},
    {"", 0},
    {"", 0},
    {"Crude UOPK", 0},
    {"Crude SG <H20 base>", 0},
    {"Crude API Gravity", 0},
    {"Crude Total MassFlow", 17},
    {"Crude Total Std Liq", 23},
    {"Crude VABP", 18},
    {"Crude MeABP", 18},
    {"Crude Flash Point", 18},
    {"Crude Pour Point", 18},
    {"Crude Vapor MassFlow", 17},
    {"Crude Std Liquid", 23},
    {"Crude Std Vapor", 26},
    {"Crude Liq MassFlow", 17},
    {"Crude Liq Std Liq", 23},
    {"", 0},
    {"Solid Mole FlowRate", 16},
    {"Solid Mass FlowRate", 17},
    {"Solid Enthalpy", 32},
    {"Solid MW", 0},
    {"Solid Density", 27},
    {"Solid Vol FlowRate", 23},
    {"Solid Std Liquid", 23},
    {"Solid Std Vapor", 26},
    {"Solid Cp", 37},
    {"", 0},
};

} // namespace

// The unsigned index also turns a negative propIndex away: -1 becomes the largest unsigned value,
// which is not below 91. An unused place still has a row, so a non-null result can have an empty
// name.
const SDB_PROPERTY_TABLE* GetSDBPropTableEntry(unsigned index)
{
    // An index past the catalogue has no row (never a read beyond it).
    return index < SDBPropertyCount ? &kProperties[index] : nullptr;
}

// The unit kind cannot pick out these rows: 26 is also the kind of the actual volumes at 15 and
// 32, so the five are listed by index.
bool PropertyIsStdVapVol(unsigned index)
{
    return index == 17 || index == 34 || index == 54 || index == 77 || index == 88;
}

TAV_IMPLEMENT_SERIAL(SDBObject, NkObject, 1)

SDBObject::SDBObject() = default;

SDBObject::SDBObject(const SDBObject& other)
    : NkObject(other)
{
    Init(other);
}

SDBObject& SDBObject::operator=(const SDBObject& other)
{
    if (this != &other)
        Init(other);
    return *this;
}

SDBObject::~SDBObject() = default;

// Lists the fields for every form of copy; a field added to the class has to be added here and, if
// it is to be stored, in both branches of Serialize.
void SDBObject::Init(const SDBObject& other)
{
    entryType = other.entryType;
    propIndex = other.propIndex;
    text = other.text;
    compIDs = other.compIDs;
    euKind = other.euKind;
    euOption = other.euOption;
}

// The caller owns the new object.
NkObject* SDBObject::Clone() const
{
    return new SDBObject(*this);
}

void SDBObject::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring()) {
        // The casts fix the widths in the archive. The highest index, 90, fits easily, and the
        // signed form of euOption below keeps its -1.
        ar << static_cast<std::int16_t>(entryType) << static_cast<std::int16_t>(propIndex) << text;
        compIDs.Serialize(ar);
        ar << static_cast<std::uint16_t>(euKind) << static_cast<std::int16_t>(euOption);
    } else {
        // Locals of the stored widths, read in the order of writing; reading straight into an int
        // would take the wrong number of bytes and shift all that follows.
        std::int16_t type = 0, index = 0, option = 0;
        std::uint16_t kind = 0;
        ar >> type >> index >> text;
        compIDs.Serialize(ar);
        ar >> kind >> option;
        entryType = type;
        propIndex = index;
        euKind = kind;
        euOption = option;
    }
}

} // namespace vq4
