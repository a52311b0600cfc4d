// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's start values of its run settings and models, and the upgrade of unit
/// records (and the crude tower's old text column file) of jobs saved by versions before 300 and
/// of controller set points of jobs up to version 320.
#pragma once

namespace vq4 {

/// The run settings' and the thermodynamic models' start values, before a job's own are read:
/// tolerances 0.001, Wegstein bounds -5 and 0, damping 0.7, 40 recycle passes, flash damping 1,
/// SRK for K-values and enthalpies, water immiscible with hydrocarbons.
void deflt();
/// Rewrites the unit records of a job older than version 300 into the present layout.
void upgrade_units_v300();
/// Converts crude tower `unit`'s old text column file into its binary column record "C".
void upgrade_tpls_file(short unit);
/// Converts the controllers' set points of a job up to version 320 from user to internal units.
void upgrade_controls_v320();
/// The old side file name of a unit: the job's base name, a point, the letter raised by the unit
/// id / 100 and the id modulo 100 ("JOB.c7" for unit 7, "JOB.d23" for unit 123).
void old_file_name(short unit, char letter, char* out, int size);
/// The upgrades a job of that version needs (none from version 321 on).
void upgradeOldJob(short version);

} // namespace vq4
