// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Liquid density and viscosity of electrolyte liquids: the molecular part by the ordinary liquid
/// models, the ions added by their apparent molar volumes and by a relative viscosity in the
/// ionic strength. T in R, P in psia, flows in lbmol, density lb/ft3, viscosity cP.
#pragma once

#include "engine/thermo/CompRecords.h"

// Per-species parameters, by species position. Owner: component management (filled after the
// job's species are loaded); cleared at job shut-down.
extern float V_ca[MaxComps];   ///< apparent molar volume at infinite dilution [ft3/lbmol]
extern float A_ca[MaxComps];   ///< concentration term of the apparent molar volume
extern float E_VisB[MaxComps]; ///< first coefficient of the relative viscosity
extern float E_VisD[MaxComps]; ///< second coefficient of the relative viscosity

/// Density of the liquid; species (nspecies doubles) receives the speciation when it is run here.
float E_Clarke_Density(float* flows, double* species, double T, double P);
/// E_Clarke_Density with a zeroed species array.
float E_Density(float* flows, double T, double P);
/// Viscosity of the liquid.
float ES_Viscosity(float* flows, double* species, double T, double P);
/// ES_Viscosity with a zeroed species array.
float E_Liquid_Viscosity(float* flows, double T, double P);
/// Relative viscosity 1 + B I + D I^2 (at least 0.3); speciates first when speciate is not 0.
float E_Viscosity_Ratio(float* flows, double* species, double T, double P, short speciate);
