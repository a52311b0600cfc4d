// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Flashes at a specified enthalpy or entropy: the enthalpy-pressure and entropy-pressure flash
/// (temperature found), the enthalpy-temperature flash (pressure found), and the one-phase
/// searches that finish them. Internal units: R, psia, lbmol/h, Btu/h; entropies as the entropy
/// model returns them for the flow.
#pragma once

/// The temperatures between which the enthalpy-pressure flash searches [R]: an enthalpy that
/// needs an outlet outside them has no result.
inline constexpr double HspLowestTemperature = 5.0;
inline constexpr double HspHighestTemperature = 100000.0;
/// The temperatures [R] between which the enthalpy-pressure flash searches the flows: the two
/// above, narrowed to the steam tables' (273.15 K to 1073.15 K) where the job takes the flows'
/// water from them.
void hspTemperatureRange(const float* flows, double* lowest, double* highest, double P = 0.0);

/// Where an enthalpy-pressure flash found no state and the enthalpy or entropy asked for lay
/// beyond the steam tables' temperatures: its pressure [psia], the end it lay past [R] and the
/// unit being calculated, with `beyond` set (`above` where it lay past their top).
struct SteamTablesEnd
{
    bool beyond = false, above = false;
    double P = 0.0, T = 0.0;
    int unit = 0;
};
/// The last such flash's, cleared by the call (the unit's failure names it once).
SteamTablesEnd takeFlashAtSteamTablesEnd();

/// Flash of the feed at pressure P [psia] to the specified total enthalpy (mode 0: search on
/// temperature; mode 2: search on vapour fraction from the start) or total entropy (mode 1),
/// starting at Tstart [R] (560 when not positive). Outputs as the flash argument convention; T is
/// the temperature found; vf in mode 2 a positive starting vapour fraction. Status 0 found, 1 not
/// found within the limits (outputs hold the last trial; -663 in `uspec[0]` when a unit is being
/// calculated), or the status of the CAPE-OPEN package or electrolyte flash that did the work.
[[nodiscard]] short MDL_hspflash(float* feed,
                                 double P,
                                 double spec,
                                 short mode,
                                 double Tstart,
                                 float* V,
                                 float* L,
                                 float* Vt,
                                 float* Lt,
                                 float* T,
                                 float* Hv,
                                 float* Hl,
                                 float* Ht,
                                 float* K,
                                 float* vf,
                                 float* species);

/// The same flash under its short name.
[[nodiscard]] short hspflash(float* feed,
                             double P,
                             double spec,
                             short mode,
                             double Tstart,
                             float* V,
                             float* L,
                             float* Vt,
                             float* Lt,
                             float* T,
                             float* Hv,
                             float* Hl,
                             float* Ht,
                             float* K,
                             float* vf,
                             float* species);

/// The engine's own worker of the enthalpy-pressure flash (every K model but the CAPE-OPEN
/// package).
[[nodiscard]] short old_MDL_hspflash(float* feed,
                                     double P,
                                     double spec,
                                     short mode,
                                     double Tstart,
                                     float* V,
                                     float* L,
                                     float* Vt,
                                     float* Lt,
                                     float* T,
                                     float* Hv,
                                     float* Hl,
                                     float* Ht,
                                     float* K,
                                     float* vf,
                                     float* species);

/// Flash of the feed at temperature T [R] to the specified total enthalpy (mode 0) or entropy
/// (mode 1), the pressure found written to P, starting at Pstart [psia]. Status 0 found, 1 not
/// found (message 664 and -664 in `uspec[0]`), or the CAPE-OPEN package's status.
[[nodiscard]] short hstflash(float* feed,
                             double T,
                             double spec,
                             short mode,
                             double Pstart,
                             float* V,
                             float* L,
                             float* Vt,
                             float* Lt,
                             float* P,
                             float* Hv,
                             float* Hl,
                             float* Ht,
                             float* K,
                             float* vf,
                             float* species);

/// The engine's own worker of the enthalpy-temperature flash.
[[nodiscard]] short old_hstflash(float* feed,
                                 double T,
                                 double spec,
                                 short mode,
                                 double Pstart,
                                 float* V,
                                 float* L,
                                 float* Vt,
                                 float* Lt,
                                 float* P,
                                 float* Hv,
                                 float* Hl,
                                 float* Ht,
                                 float* K,
                                 float* vf,
                                 float* species);

/// The slope at constant pressure P of the total enthalpy (mode 0) or entropy (mode 1) of the
/// feed split into the vapour flows V and the liquid flows L at (T, P), equilibrium kept as the
/// temperature moves: the phases' heat capacities at fixed flows plus the heat carried with the
/// flows that move between them (per R; the enthalpy in Btu/h). The equation of state must
/// describe both phases; false where the slope cannot be formed (one phase, fewer than two
/// components present, no root of the equation). The slope the enthalpy and entropy flashes step
/// with from a verified split.
bool splitSlope(float* feed, float* V, float* L, double T, double P, short mode, double& slope);

/// Total entropy of the vapour V and the liquid L at (T, P).
void sos(float* V, float* L, double T, double P, float* S);

/// Temperature [R] at which the flows, all in the phase (1 vapour, 0 liquid), have the specified
/// total enthalpy (mode 0) or entropy (mode non-zero) at P, searched from Tstart; never below 5 R.
/// Nothing is written for flows below 1e-30 in total. False when the search did not end on its
/// tolerance (no temperature of the phase holds that enthalpy or entropy): *T is its last trial.
bool hsgett(float* flows, double P, short phase, double spec, short mode, double Tstart, float* T);

/// Pressure [psia] at which the flows, all in the phase, have the specified total enthalpy or
/// entropy at T, searched from Pstart; kept within [1e-5, 10000].
void hsgetp(float* flows, double T, short phase, double spec, short mode, double Pstart, float* P);
