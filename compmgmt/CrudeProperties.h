// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Assay properties of the job's components: defaults of database components from the program's
/// "CRUDEP.SF", the records of the job's pseudo-components (ids 5001 to 6000) in its "$NCOM.INP".
#pragma once

#include "engine/thermo/CompRecords.h"

#include <cstdint>

/// Assay properties of one component, 52 floats (208 bytes, also the record of "$NCOM.INP").
struct CRUDE_PROP
{
    float v[52]; ///< 0 sulfur wt %, 1 aromatics LV %, 2 naphthenes LV %, 3 fourth CRUDEP.SF value,
                 ///< 4 research octane, 6 motor octane, 16 nitrogen wt %, 17 CONC wt %, 18 nickel
                 ///< ppm, 19 vanadium ppm; 5, 7 to 9 from the assay characterisation
};
static_assert(sizeof(CRUDE_PROP) == 208);

/// The job's records by component position (owner: the component data load; freed with the
/// component records).
extern CRUDE_PROP* crdp[MaxComps];

/// Gives every component a record and fills it; 1 when a pseudo-component's record was short
/// (it is then zero), else 0.
short LoadCrudeProperties();

/// Writes the records of the job's pseudo-components into "$NCOM.INP"; 1 when the file does not
/// open or a pseudo-component has no record, else 0.
short SaveCrudeProperties();

namespace tav {

/// Releases the records.
void releaseCrudeProperties();

} // namespace tav
