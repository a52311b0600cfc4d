// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's component and species lists as the thermodynamic models and the component data
/// access read them: ids by position, the species map and the job-local component table.
#pragma once

#include "engine/CompData.h"
#include "engine/thermo/CompRecords.h"

// Owner: component management (job start: component list, species list, local copies); reset at
// job shut-down by tav::resetJobComponents.
extern short idcom[MaxComps];         ///< component database ids by position
extern short id_species[MaxComps];    ///< species database ids by species position
extern short comp_map[MaxComps];      ///< species position of each component, -1 when none
extern short true_species;            ///< non-zero: the component list holds true species
extern short solid_ID[20];            ///< ids of the solid components
extern short id_henry[20];            ///< ids of the Henry components
extern short LocCompID[MaxComps];     ///< local ids (5501..6000) of the job's local components
extern short LocCompSource[MaxComps]; ///< the id each local component was copied from
extern short nLocComps;               ///< number of local-component pairs in use
extern short LocalUserDataBase;       ///< 1: pool and user components are copied into the job
extern char CFormula[MaxComps][40];   ///< first formula of each component
extern char CCasNo[MaxComps][20];     ///< CAS number of each component

/// Position of a component id in a list of n ids (by absolute value); for an id above 6000 that is
/// not listed, the position of its local copy (pairs searched from the last to the first); -1.
short CompPosition(short id, short* ids, short n);

/// Position of |id| among the absolute values of the n ids; for a local id (5501..6000) that is
/// not listed, the position of its source id; -1 when neither is found.
short NewCompInOldPosition(short id, short* ids, short n);

namespace tav {

/// Job shut-down: clears the lists above.
void resetJobComponents();

/// Whether component i (0-based) is one of the job's listed solids (`isolid`).
bool listedSolid(short i);

} // namespace tav
