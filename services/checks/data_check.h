// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The data check before every run: the whole flowsheet (counts, streams, cut streams,
/// tolerances, the dynamic schedule, the pressure-node network) and the input of every unit,
/// counted errors and warnings shown to the user, and whether the run may start.
#pragma once

#include <string>
#include <vector>

struct SBUFFER;

/// Checks the flowsheet and the units of `ids` (32000 entries; every unit when ids[0] <= 0) and
/// prepares the job for the run. Returns 1 when the run may start, 0 when it may not.
short data_check(short* ids);

/// The closing summary and question; 1 to run, 0 not to.
short prerr(short nerr, short nwar);

/// The error and warning counts of the last data check.
void GetNerrNwar(short* nerr, short* nwar);

namespace tav {
/// The numbered errors of one stream's stored values, in the order the data check reports them
/// with the stream's id: 6 a vapour fraction above 1.0001 or below -0.00001 and 7 a temperature
/// below 0 (both only for a stream with flow), 8 for each of the first `count` component flows
/// (at most 200) below -1e-10. The previous engine checks the component flows only of a stream
/// with flow (`componentsOnlyWhenFlowing`); this engine checks them always.
std::vector<short> streamInputErrors(float totalFlow,
                                     float temperature,
                                     float vapourFraction,
                                     const float* componentFlows,
                                     int count,
                                     bool componentsOnlyWhenFlowing);

/// Why a stream record's stored values are no state the data check lets a run start from,
/// judged by the data check's own rules for them: a feed's number that is not finite, a feed's
/// temperature or pressure outside their domains, a feed's negative total, a feed whose liquid
/// would be solid, and for every stream with flow a vapour fraction outside 0 to 1 or a
/// temperature below 0, and a negative component flow. The text names the stream; "" when the
/// run would take the record.
std::string storedStreamFault(const SBUFFER& s);

/// The data check's messages as the window received them (the last data check).
const std::string& lastDataCheckReport();

/// Writes the last data check's report into the host's message log, a line each, as an
/// unattended data check does by itself.
void logDataCheckReport();
} // namespace tav
