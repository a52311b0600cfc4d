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

/// Re-flashes one charge image of a unit file (832 bytes: component amounts, total, temperature,
/// enthalpy, pressure, vapour fraction, two state values and four given-value marks) at its
/// temperature and pressure under the unit's thermodynamic settings.
void ReflashChargeImage(short unit, unsigned char* image);
