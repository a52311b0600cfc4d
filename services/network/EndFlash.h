// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Services that flash-based unit operations share: placing a flashed vapour and liquid on the
/// unit's one, two or three outlets, splitting solids from a flow vector, and the water dew point.
#pragma once

/// Distributes the vapour (outlet slot 1) and liquid (outlet slot 2) of a flash over n outlets
/// (1..3) at T, P with vapour fraction V and enthalpy H: one outlet gets both, three outlets get
/// the vapour and two liquids (three-phase or free-water option) or the vapour and the liquid in
/// the third outlet; marks the outlets calculated.
void endflash(short n, double T, double P, double V, double H);
/// Whether a phase of these flows [lbmol/h] at T [R] and P [psia] carrying the enthalpy H
/// [Btu/h] that a flash gave as its vapour is a liquid: the lighter of two liquids a
/// vapour-liquid flash split its feed into (a cubic equation without the pair's interaction
/// parameter splits ethanol from water so), on the equation of state's liquid root, named a
/// liquid as a single phase of its composition is, H the liquid root's enthalpy rather than the
/// vapour root's, and not found a vapour by the job's flash of it alone. A dense gas on the denser
/// root (methane over water at 20 MPa) is none, nor is a vapour over free water that the equation
/// alone, with the water in its liquid, would condense. False under the previous engine's rules and
/// in electrolyte jobs.
bool liquidInVapoursPlace(const float* flows, double T, double P, double H);
/// Splits component flows into their fluid and solid parts.
void split_solid(float* flows, float* species, float* fluid, float* solid);
/// Water dew point of the feed z: mode 0 iterates the temperature at pressure A1 from the
/// temperature A2, any other mode the pressure at temperature A1 from the pressure A2. The phase
/// outputs are those of the temperature-pressure flash; T and P receive the dew point. 0 after
/// convergence, else the status of the final vapour-fraction flash. `end`, when given, receives
/// the way the search ended.
enum class WaterDewEnd
{
    FreeWater,       ///< free water saturates the gas (or the one dense phase) there
    SaturatedLiquid, ///< the flash's liquid holds the water it dissolves
    DewPointFlash,   ///< the final vapour-fraction flash's dew point of the whole feed
    Failed           ///< none found (the unit's status says why)
};
short dewh2o(float* z,
             double X,
             short mode,
             double A1,
             double A2,
             float* V,
             float* L,
             float* Vt,
             float* Lt,
             float* Hv,
             float* Hl,
             float* Ht,
             float* vf,
             float* K,
             float* dH,
             float* species,
             float* T,
             float* P,
             WaterDewEnd* end = nullptr);

/// The dew point (all vapour) of a wet gas z under the free-water treatment where the job's
/// vapour-fraction search missed it: a gas that forms no liquid of the model before its water
/// condenses has its dew point where free water first saturates it, which that search, finding
/// no liquid of the model to follow, does not reach. At pressure `A1` (atPressure) the
/// temperature is found from the guess `A2`, else the pressure at temperature `A1`; the outputs
/// are dewh2o's, the three-phase option set aside for the search (a dew point has no liquid to
/// split in two) and a solid beside the gas set aside (it leaves with the liquid). Returns -1
/// (nothing done) where the job has no free water or z carries no water, else dewh2o's status, 1
/// where the search changed the unit's status (`uspec[0]`, which is first restored to
/// `statusBefore`, the status before the missed search).
short freeWaterDewPoint(float* z,
                        double X,
                        bool atPressure,
                        double A1,
                        double A2,
                        float statusBefore,
                        float* V,
                        float* L,
                        float* Vt,
                        float* Lt,
                        float* Hv,
                        float* Hl,
                        float* Ht,
                        float* vf,
                        float* K,
                        float* dH,
                        float* species,
                        float* T,
                        float* P);
