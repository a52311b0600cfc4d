// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The values of the process-flow diagram's data boxes from the previous engine: the chosen
/// properties of a set of streams, read back from the engine's printout into a scratch file and
/// converted to the user's units, and the parameters of one unit operation printed into a
/// numbered data-box file of the job.
#pragma once

#include "basekit/NkObArray.h"

#include <string>

namespace vq4 {

/// results receives 91 entries, one vector of stream values per property index that was read,
/// null for the others; streams holds stream identifiers, entries the data box's property
/// entries.
void PFDStreamProps(NkObArray& results, NkObArray& streams, NkObArray& entries);
/// Prints the unit's parameters into the job's next free (counter 0) or numbered data-box file,
/// whose name is handed back; the printout's status, 0 when it failed.
unsigned PFDUnitOpProps(std::string& fileName, unsigned& counter, unsigned unitID);

} // namespace vq4
