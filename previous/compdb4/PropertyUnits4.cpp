// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Property records in the user's units.
#include "previous/compdb4/PropertyUnits4.h"

#include "basekit/Nkd.h"
#include "basekit/Nkf.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"
#include "previous/unitkit4/EUConvert4.h"

#include <iterator>

namespace vq4 {

namespace {

// Converts the unit-bearing values of a property record in place, in either direction, and wraps
// this around loading and storing. ToUser and ToBase both run through convert, which looks up the
// quantity of an item by its data id and leaves items without one alone. The molecular weight used
// by mass-based units is shared state, so convert sets it for the record and puts the old one
// back. StorePPUserUnits converts first, stores next and calls the hook last, only on success.
struct Row
{
    unsigned id;
    int quantity;
};

// In ascending order of data id.
const Row kRows[] = {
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
// Stops the build when a row is lost or added by mistake; a deliberate change must adjust the
// count.
static_assert(std::size(kRows) == 28);

/// The quantity of a data id, or -1 when it is not converted.
int quantityOf(unsigned id)
{
    // The first row not below id decides, which relies on the ascending order. Id 5 passes rows 2,
    // 3 and 4, meets 6 and gives -1.
    for (const Row& row : kRows) {
        if (row.id < id)
            continue;
        return row.id == id ? row.quantity : -1;
    }
    return -1;
}

void convert(NkCOMPDBArray& record, bool toUser)
{
    double mw = 0.0;
    // Without a molecular weight the current one stays (mass-based units then use it).
    const bool hasMW = record.UnloadFloatData(mw, 1) != 0;
    const double previous = GetCurMW();
    if (hasMW)
        SetCurMW(mw);
    // Walks the items and not the table, so repeated items with the same id are converted as well.
    for (int i = 0; i < record.GetSize(); ++i) {
        NkData* item = record.GetAt(i);
        const int q = quantityOf(item->GetDataID());
        if (q < 0)
            continue;
        auto apply = [&](double v) {
            return toUser ? GetUserValue(v, q, -1) : GetBaseValue(v, q, -1);
        };
        if (auto* f = dynamic_cast<Nkf*>(item))
            *f = Nkf(f->GetDataID(), static_cast<float>(apply(f->GetValue())));
        else if (auto* d = dynamic_cast<Nkd*>(item))
            *d = Nkd(d->GetDataID(), apply(d->GetValue()));
    }
    // Without this, later mass-based conversions would go on using this component's weight.
    SetCurMW(previous);
}

} // namespace

std::function<void(unsigned)>& ComponentStoredHook()
{
    // A function-local static is built on first use, and the reference lets a caller assign the
    // hook.
    static std::function<void(unsigned)> hook;
    return hook;
}

void ToUser(NkCOMPDBArray& record)
{
    convert(record, true);
}

void ToBase(NkCOMPDBArray& record)
{
    convert(record, false);
}

NkCOMPDBArray* LoadPPUserUnits(const PPDataBase& db, unsigned compID)
{
    NkCOMPDBArray* record = db.LoadPPData(compID);
    if (record)
        ToUser(*record);
    return record;
}

int StorePPUserUnits(PPDataBase& db, NkCOMPDBArray& record, unsigned compID)
{
    // The record stays in base units even if the store fails, so a retry with the same object
    // needs ToUser first.
    ToBase(record);
    const int stored = db.StorePPData(&record, compID);
    // Calling an empty std::function would throw, so an unset hook is skipped.
    if (stored && ComponentStoredHook())
        ComponentStoredHook()(compID);
    return stored;
}

double GetSGFromAPIG(const double& api)
{
    // An API gravity of 10 gives 141.5 / 141.5 = 1.
    return api != 0.0 ? 141.5 / (api + 131.5) : 0.0;
}

double GetAPIGFromSG(const double& sg)
{
    return sg != 0.0 ? 141.5 / sg - 131.5 : 0.0;
}

const char* GetBIPName(unsigned propertyID)
{
    static const char* const names[] = {"NRTL",   "Peng-Robinson", "SRK", "UNIQUAC",
                                        "Wilson", "BWRS",          "ESD", "SAFT"};
    return propertyID >= 112 && propertyID <= 119 ? names[propertyID - 112] : "";
}

} // namespace vq4
