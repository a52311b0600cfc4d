// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reporting of thermodynamic models and property routines that a job selects but that this build
/// does not contain: the calculation is stopped with a clear message instead of a made-up number.
#pragma once

#include <string>
#include <vector>

namespace tav {

/// Reports that a model or routine is not available: the first report of each text (until the
/// next reset) goes to the message window and the status line; every report sets the engine's stop
/// flag `Esc_Calc`, so the running calculation ends, and keeps the text for the unit's status.
/// @param what  the model or routine, e.g. "K-value model SRK (code 3)"
void reportModelUnavailable(const std::string& what);

/// Reports a calculation that cannot give a sound result, in the text given: shown and kept as
/// `reportModelUnavailable` does, and the calculation is stopped.
void reportCalculationStopped(const std::string& text);

/// While held (the trial states of a solve), a stopped calculation still stops the unit's
/// calculation (`Esc_Calc`) but says nothing and keeps no text: it is counted, and the solve
/// takes the trial as failed. The solve's last evaluation, not held, reports as usual.
void holdCalculationStops(bool hold);

/// Number of stopped calculations while held since the program started (a solve compares it
/// before and after a trial).
int heldCalculationStops();

/// Reports that a model's evaluation failed and a fall-back model answered in its place: the first
/// report of each text (until the next reset) goes to the message window; the calculation goes on.
void reportModelFallback(const std::string& text);

/// The last text reported since the last reset (empty when none): the unit that ran the
/// calculation shows it as its status.
const std::string& lastUnavailableModel();

/// Number of reports since the last reset.
int unavailableModelCount();

/// Number of those reports that named a model missing from the build (reportModelUnavailable):
/// a job that selects one cannot be calculated at all, so the run stops. A calculation stopped
/// for its state (reportCalculationStopped) fails the unit it happened in; the run goes on.
int missingModelCount();

/// Records that a model the job selects cannot be calculated with the job's data (its table or
/// parameter file is missing) and that the component load put another model in its place: a run
/// of the job is refused with this text, as its results would be the other model's.
/// @param enthalpy  whether the model is the enthalpy model (else the K-value model)
/// @param name      the model's short name, e.g. "TSRK"
/// @param code      its code
/// @param why       what the job lacks, e.g. "its interaction parameter file TSRK is missing"
void noteModelReplaced(bool enthalpy, const char* name, int code, const std::string& why);

/// The texts recorded by `noteModelReplaced` since the last reset, in order, without indent.
const std::vector<std::string>& replacedModels();

/// Forgets the reports (job shut-down and the start of a run).
void resetModelAvailability();

} // namespace tav
