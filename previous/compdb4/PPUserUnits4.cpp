// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Property records in the user's units.
#include "previous/compdb4/PPUserUnits4.h"

#include "basekit/Nkd.h"
#include "basekit/Nkf.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {

namespace {

/// The properties that carry a unit, in ascending item order, with their quantity.
const struct
{
    unsigned id;
    int quantity;
} kUnits[] = {
    {2, EUI_TEMPERATURE},         {3, EUI_PRESSURE},
    {4, EUI_SPECIFIC_VOLUME},     {6, EUI_TEMPERATURE},
    {9, EUI_TEMPERATURE},         {10, EUI_SPECIFIC_VOLUME},
    {11, EUI_SPECIFIC_ENTHALPY},  {12, EUI_SPECIFIC_ENTHALPY},
    {18, EUI_SOLUBILITY},         {19, EUI_DIPOLE_MOMENT},
    {24, EUI_SPECIFIC_ENTHALPY},  {25, EUI_SPECIFIC_ENTHALPY},
    {33, EUI_SPECIFIC_ENTHALPY},  {39, EUI_TEMPERATURE},
    {47, EUI_SPECIFIC_ENTHALPY},  {48, EUI_SPECIFIC_ENTHALPY},
    {55, EUI_SPECIFIC_ENTHALPY},  {56, EUI_SPECIFIC_ENTHALPY},
    {57, EUI_SPECIFIC_HEAT},      {58, EUI_SPECIFIC_HEAT},
    {181, EUI_SPECIFIC_VOLUME},   {183, EUI_TEMPERATURE},
    {186, EUI_SPECIFIC_ENTHALPY}, {189, EUI_SPECIFIC_ENTHALPY},
    {191, EUI_SPECIFIC_VOLUME},   {193, EUI_TEMPERATURE},
    {196, EUI_SPECIFIC_ENTHALPY}, {199, EUI_SPECIFIC_ENTHALPY},
};

// One selection shared by all callers. The setter stores the id as given, without looking it up in
// the database.
unsigned s_selCompId = 0;

} // namespace

// The record carries no mark of its units, so a second call would convert the values again.
void ToUser(NkCOMPDBArray& record)
{
    const auto* mw = dynamic_cast<const Nkf*>(record.GetData(1u, 1));
    // The molecular weight is a shared setting of the unit conversions: it is set for this record
    // and the old one is kept for the restore below. Without a stored weight the current one is
    // set again, which changes nothing.
    const double previous = SetCurMW(mw ? double(mw->GetValue()) : GetCurMW());
    for (const auto& row : kUnits) {
        // A property that the record lacks matches neither cast and is passed over. The new item
        // keeps the kind of the old one, float or double.
        NkData* item = record.GetData(row.id, 1);
        if (const auto* f = dynamic_cast<const Nkf*>(item))
            record.ReplaceData(
                new Nkf(row.id, GetUserValue(double(f->GetValue()), row.quantity, -1)));
        else if (const auto* d = dynamic_cast<const Nkd*>(item))
            record.ReplaceData(new Nkd(row.id, GetUserValue(d->GetValue(), row.quantity, -1)));
    }
    SetCurMW(previous);
}

NkCOMPDBArray* LoadPPUserUnits(unsigned id)
{
    PPDataBase* db = GetCOMPDB();
    NkCOMPDBArray* record = db ? db->LoadPPData(id) : nullptr;
    if (record)
        ToUser(*record);
    return record;
}

unsigned GetSelCompID()
{
    return s_selCompId;
}

void SetSelCompID(unsigned id)
{
    s_selCompId = id;
}

const char* GetBIPName(unsigned id)
{
    static const char* const names[] = {"NRTL",   "Peng-Robinson", "SRK", "UNIQUAC",
                                        "Wilson", "BWRS",          "ESD", "SAFT"};
    // The range test comes before the subtraction, which would wrap for a smaller unsigned id.
    // Item 112 gives index 0 (NRTL), 115 gives UNIQUAC and 119 the last name, SAFT.
    return id >= 112 && id <= 119 ? names[id - 112] : "";
}

} // namespace vq4
