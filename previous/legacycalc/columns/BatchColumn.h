// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous batch column's routines around each time increment of its column step driver:
/// the step's two column targets, the molar holdup of a stage, the step's end profile
/// "$BPRF%d.%d" (saved and reloaded), the products of an increment booked into the receivers and
/// side-draw receivers, the receivers a step starts empty, and the last increment's amounts
/// turned into rates. They work on the batch records and on the column's stage arrays.
#pragma once

namespace vq4::batch {

struct B_OPER;

/// The column's two targets from the step record (counted in `nsp`); dt the time increment [h].
void batch_step_targets(double dt);
/// Holdup of stage i (from 0) in lbmol.
float batch_stage_holdup(short i);
/// Rewrites "$BPRF<unit>.<step>" from the stage arrays, one tray record a stage.
void batch_profile_save(short unit, short step);
/// Fills the stage arrays from "$BPRF<unit>.<step>": 0 done, 1 when the file is missing (message
/// 812) or too short for the components and stages (message 833).
short batch_profile_reload(short unit, short step);
/// Books the outlets of one increment: the first receiver, the second (receivers 2 or more),
/// the side draws, the pot and the instantaneous distillate.
void batch_product_transfer(short receivers, short sides);
/// At the start of step s >= 2: the receivers whose unit differs from the previous step's start
/// empty (`previous` the previous step's record).
void batch_clear_changed_receivers(const B_OPER& previous, short sides);
/// After the step: the last increment's amounts of the outlets as rates (divided by the
/// increment used), the outlets from the second on moved up by one.
void batch_increment_rates();

} // namespace vq4::batch
