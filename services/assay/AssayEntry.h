// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The user's entry of a crude assay: the forms "STID" (assay streams), "CORR" (correlations) and
/// "BULK" (one stream's rates, gravity and curve type), the menu "@AS00", and the sheets of the
/// cut ranges ("RANG"), of each stream's distillation curve (named after the curve type and basis,
/// e.g. "TBPV"), gravity curve ("APIGV", "SGV", ...) and light ends ("Light Ends Analysis").
/// The record stays in the files' units (temperatures R); the sheets show the job's units.
#pragma once

#include "services/assay/AssayInput.h"

/// Outcome of an entry step.
enum class AssayEntry : short
{
    Done = 0,     ///< confirmed: the record holds what was entered
    Cancelled = 1 ///< the user backed out or left an entry he did not correct: write nothing
};

/// The sheet of the cut ranges (start, end and number of cuts per row); `nrange` becomes the
/// number of rows whose start and end are both positive.
void edit_cut_ranges(ASSAY_INPUT* record);
/// The per-stream input of the first `nstream` streams: form "BULK", the distillation sheet, the
/// gravity sheet and the light-ends sheet of each.
AssayEntry edit_assay_streams(ASSAY_INPUT* record, AssayStreamOptions* options);

namespace tav {

/// The interactive assay input of a job: for a new assay the forms and sheets in order, then
/// the menu until the user characterises (or closes it) or cancels.
AssayEntry enterAssay(ASSAY_INPUT& record, AssayStreamOptions& options, bool newAssay);

/// Keeps the rows (percent, temperature) of a distillation sheet whose temperature is positive,
/// sorted by percent. The message id of the first fault (percent outside 0 to 100, temperatures
/// that fall as the percent rises, fewer than 3 points) or 0; `count` is the number kept.
short takeDistillationRows(const float* rows, int nrows, float* pct, float* temp, short& count);
/// True when the n points of a distillation curve, in their order, do not rise: a percent below
/// the one before, a temperature below the one before, or one percent with two temperatures.
bool distillationCurveFalls(const float* pct, const float* temp, int n);

} // namespace tav
