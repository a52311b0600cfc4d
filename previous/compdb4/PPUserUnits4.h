// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous component database's property records in the user's units, the component chosen
/// last in the component selection and the names of the interaction-parameter sets.
#pragma once

class NkCOMPDBArray;

namespace vq4 {

/// Converts the record's single values that carry a unit (critical temperature and pressure,
/// volumes, heats, the solubility parameter, the dipole moment ...) from base units to the user's
/// units, with the record's own molecular weight for mass-based units.
void ToUser(NkCOMPDBArray& record);
/// The component's property record in the user's units (owned by the caller), or null.
NkCOMPDBArray* LoadPPUserUnits(unsigned id);

/// The id of the component selected last in the component selection (0: none).
unsigned GetSelCompID();
void SetSelCompID(unsigned id);

/// The name of the interaction-parameter set stored under item 112 to 119 ("NRTL" ...); an empty
/// text for other items.
const char* GetBIPName(unsigned id);

} // namespace vq4
