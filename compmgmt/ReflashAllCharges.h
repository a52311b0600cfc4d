// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Re-flashing the initial charges that batch reactors, batch columns and (in dynamic runs)
/// columns keep in their unit files, each under its unit's own thermodynamic settings.
#pragma once

/// Re-flashes the charges of every batch reactor and batch column, and in dynamic mode of every
/// column of the job.
void ReflashAllCharges();

/// Re-flashes the charge (or charges) of one unit and writes them back into its unit file.
void ReflashChargeStream(short unit);
