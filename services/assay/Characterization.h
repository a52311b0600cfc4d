// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The assay command: the assay input of the job (its files, checked and turned into calculation
/// units) and the characterisation that cuts the assay's boiling range into pseudo-components
/// 5001 upward, rebuilds the component list as the light ends followed by the cuts, and fills
/// the assay streams.
#pragma once

#include "services/assay/AssayInput.h"

#include <vector>

/// The characterisation of the job's assay as the assay command makes it, reported on the screen
/// report (shown in the viewer when `show`); asks first when the job has no water (No: nothing
/// changes). 0 when the assay streams were characterised (the job's components and assay streams
/// changed), else 1. The menu command and the command-line run of a job whose assay streams are
/// still empty both call it.
short characterizeJobAssay(bool show);
/// Menu command: the assay input and characterisation, reported on the screen report; the job
/// asks to be saved after it.
void assay_characterization();
/// The characterisation; 0 on success, 1 when the input failed, the assay has no stream or the
/// cuts and light ends exceed 200 (nothing in the job changed then).
short characterize_assay();
/// run_assay_input's result when the user backed out of the entry: nothing was written.
inline constexpr short AssayInputCancelled = 2;
/// The assay input: reads the files, rebuilds the light ends from the component list, lets the
/// user enter or change the assay (forms, menu and sheets), writes the files back and checks and
/// converts the record into calculation units (F, barrels per day, API). 0 when fit for the
/// characterisation, 1 when a check failed, AssayInputCancelled when the user backed out.
short run_assay_input(ASSAY_INPUT* record, AssayStreamOptions* options);
/// Rate in barrels per day of a rate in unit code 1 to 4; other codes return the rate.
float rate_to_bpsd(double rate, short code);
/// Rate in lb/h of a rate in mass unit code 5 to 8 (lb/day, lb/hr, kg/day, kg/hr); other codes
/// return the rate.
double rate_to_lb_per_hour(double rate, short code);
/// Exchange sort of count values in place.
void sort_values(float* values, short count, short descending);

namespace tav {

/// The assay streams of the job's assay files that are not characterised yet: every one while the
/// component list holds no cut (ids 5001 on), else those whose records hold no flow; none
/// without assay files.
std::vector<short> uncharacterisedAssayStreams();

/// The cut boiling points [F] of the ranges from T0 up to Tend (range ends in F, cuts per range),
/// in ascending order.
std::vector<double> assayCutPoints(const ASSAY_INPUT& record, double T0, double Tend);
/// Applies the defaults of a new assay (mass unit name not "lb": SG and m3/hr).
void newAssayDefaults(ASSAY_INPUT& record, bool poundUnits);

} // namespace tav
