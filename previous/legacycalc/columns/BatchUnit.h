// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous batch column (unit type 50) as a unit operation: it runs the column over its
/// operation steps, each step's record loaded from the unit's "B" file, the receivers of the
/// previous step carried over from "D" and "Q" (emptied where a step sends its product to
/// another unit), the column's step driver run on it, then the step's records stored again, the
/// last increment's outlets turned into rates, the distillate handed to a time switch, and the
/// received material written into the receiving units.
#pragma once

namespace vq4::batch {

/// The step driver of one operation step (the records of the step loaded); `second` selects
/// its second form. Replaceable, so that the unit's record handling runs on its own.
using BatchStepDriver = void (*)(short unit, bool second);
/// The driver the unit calls; null: the default, `batch_column_step_driver`.
BatchStepDriver& batch_step_driver();
/// The step driver of the column: the step's time integration (this engine's batch column step
/// on the previous records), the stop test and history records after each time increment, the
/// step's results in `boper`, the receivers in `accum` and `acside`, and the last increment's
/// amounts in the outlets (0 the distillate, 1 the pot, 2 the second receiver's product with
/// more than one receiver, then the side draws).
void batch_column_step_driver(short unit, bool second);
/// The steps of the unit's run in hand: the first one it calculates and the one in hand.
struct BatchRunSteps
{
    int first = 0, current = 0;
};
const BatchRunSteps& batch_run_steps();
/// Whether a step runs the driver's second form (parameter 12 given, parameter 36 strictly
/// between 0 and 1, or a held stage with its value).
bool batch_second_form();
/// Calculates the loaded unit as the batch column; returns 0.
short batch_column_unit(short unit);

} // namespace vq4::batch
