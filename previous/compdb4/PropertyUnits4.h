// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A component's property record converted as a whole between base units and the user's units,
/// API gravity and specific gravity, and the names of the interaction-parameter sets.
#pragma once

#include <functional>

class NkCOMPDBArray;
class PPDataBase;

namespace vq4 {

/// Converts every listed single-value property from base units to the user's current unit of
/// its quantity, in place, with the record's own molecular weight.
void ToUser(NkCOMPDBArray& record);
/// The inverse, from the user's units to base units.
void ToBase(NkCOMPDBArray& record);

/// The component's record in user units (owned by the caller), or null.
NkCOMPDBArray* LoadPPUserUnits(const PPDataBase& db, unsigned compID);
/// Stores a record given in user units (left in base units); on success tells the main window
/// (message 1785 with the component id). The store's result.
int StorePPUserUnits(PPDataBase& db, NkCOMPDBArray& record, unsigned compID);

/// Told the component id after a store in user units succeeded: the window library fills it with
/// the message 1785 to the main window.
std::function<void(unsigned)>& ComponentStoredHook();

/// 141.5 / (API + 131.5), 0 for 0.
double GetSGFromAPIG(const double& api);
/// 141.5 / SG - 131.5, 0 for 0.
double GetAPIGFromSG(const double& sg);
/// The interaction-parameter set stored under a property id 112 to 119; "" for any other.
const char* GetBIPName(unsigned propertyID);

} // namespace vq4
