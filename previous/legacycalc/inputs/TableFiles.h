// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's tabulated K values and enthalpies of a job (its ".KTB" and ".HTB" files
/// in the job folder), read into the engine's K and enthalpy tables with the previous unit
/// options of the files.
#pragma once

namespace vq4 {

/// Reads the job's K table (K-value model 6); a missing or incomplete file, or a temperature that
/// is not positive, prints message 683 and sets the K-value model to SRK (3). True when read.
bool read_k_table();
/// Reads the job's enthalpy table; a missing or incomplete file prints message 684 and sets the
/// enthalpy model to SRK (3). True when read.
bool read_h_table();

/// Loads the vapour-association pairs of "VASS" (at most five); without the file message 689 and
/// the association off. Nothing when the association is off.
void read_vass();
/// Load the water fugacity grid "WTRX" and the liquid-viscosity correction grids "LVIS"; without
/// a file the table sizes stay 0.
void read_water_table();
void read_visc_table();

/// The ideal-gas enthalpy of the component at position i at T (internal units, no reference
/// enthalpy): the DIPPR form when the job's ideal-gas option selects it, else the integral of the
/// component's heat-capacity polynomial from 0; 0 at T = 0.
double comp_hideal(short i, double T);

} // namespace vq4
