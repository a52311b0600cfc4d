// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Assay properties of the job's components: defaults of database components from the program's
/// "CRUDEP.SF", the records of the job's pseudo-components (ids 5001 to 6000) in its "$NCOM.INP".
#pragma once

#include "engine/props/CrudeProperties.h"
#include "engine/thermo/CompRecords.h"

#include <cstdint>

// The record layout (`CRUDE_PROP`, 208 bytes, also the record of "$NCOM.INP") and the job's records
// `crdp` by component position are the engine's; the component data load fills and frees them.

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
