// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reflash of one stored stream at the conditions its record holds, and the exported
/// command behind it that the stream classes, the plug-ins and the thermo module call.
#pragma once

#include "previous/legacycalc/RecordAccess.h"

#include <string>
#include <vector>

namespace vq4 {

/// Flashes stream `id` (a user id; -r the record r of a stream that is not drawn) at its stored
/// conditions: temperature and pressure; else vapour fraction and pressure; else, when the
/// temperature or the vapour fraction is not given, the stored temperature and pressure when
/// both are known or the stored enthalpy at a given pressure when the enthalpy was calculated;
/// else vapour fraction and temperature. A stream without flow is not flashed and loses its flow
/// mark; a stream that is neither drawn nor stored is left alone (no record is made). A flash that
/// does not converge is reported with the stream id. The stream's flashed mark: 1 when a flash
/// ran.
short reflash_stream(short id);

/// What the stored values of a stream record that a flash derives (its enthalpy, its vapour
/// fraction, a temperature or pressure it does not give) hold that its given state does not
/// make: the record is flashed as reflash_stream flashes it, with the loaded job's models, and
/// nothing is written. Each value is judged against the stream's own flow (its enthalpy per
/// mole); a stream of no flow (of no component either) holds no enthalpy but 0. Empty when they
/// agree, or when the stream has no state given or a flash that does not converge.
std::string storedStateFault(const STREAM_REC& stored);

/// A feed whose stored values its state does not make: the stream, the unit it enters (0 for
/// none) and what storedStateFault says.
struct StoredFeedFault
{
    short stream = 0;
    short unit = 0;
    std::string fault;
};

/// The drawn feeds of the loaded case (streams no unit writes) whose stored values their state
/// does not make, in the flowsheet's order: a run of the previous engine takes a feed's stored
/// enthalpy as it stands, and a converted job calculates it from the state.
std::vector<StoredFeedFault> storedFeedFaults();

/// Notes the loaded job's models (jobModelWords) as those its stored stream records were
/// written with: when the case is read and when a run has stored its records.
void noteStoredRecordModels();

/// Whether the job's models differ from those noted by noteStoredRecordModels: the stored
/// records' derived values were then made by other models.
bool modelsChangedSinceRecordsStored();

/// reflash_stream for a stream id; 1, or 0 when the reflash failed with an exception.
int RellReflashStream(unsigned id);

} // namespace vq4
