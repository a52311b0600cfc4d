// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Small stream calculations: gross and net heating values, the ionic strength and pH of an
/// aqueous electrolyte liquid, and the mean molecular weight per unit of a given flow.
#pragma once

// Electrolyte work arrays by species position. Owner: the electrolyte property routines; they are
// overwritten by every call and need no reset.
extern double f_species[200]; ///< species amounts
extern double molal[200];     ///< species molalities [mol/kg water]

/// Mass-average gross and net heating values of the component flows (per unit mass, as the
/// components' records hold them); both 0 for a stream without mass.
void heating_value(float* flows, float* gross, float* net);

/// Ionic strength and pH of the liquid flows; species holds the stream's true-species flows
/// (used when the job's components are apparent). Both 0 when they cannot be formed.
void ions_ph(float* liquid, float* species, double T, float* ionic_strength, float* pH);

/// Sum of MW(i) flows(i) / total; 0 when total is not positive.
float avgmw(float* flows, double total);
