// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte flash `E_Flash` (declared with the other hand-overs in handovers.h): a feed of
/// water with dissolved gases, ions and salts split into vapour and a liquid whose true species
/// are in chemical equilibrium, and the check that accepts a split only when it holds. Internal
/// units: R, psia, lbmol/h, Btu/h.
#pragma once

#include <vector>

/// Bubble pressure [psia] of the liquid L (`nc` component amounts) with the species amounts sp
/// (start and result) at T [R], from the electrolyte K-values: ideal vapour first, then up to ten
/// passes with the vapour's fugacity coefficients; K receives the K-values. Not above 0 when no
/// component has a vapour pressure.
double Get_VP(float* L, float* sp, double T, float* K);

/// Vapour-fraction flash of feed (`nc` flows) at vapour fraction vf and P [psia] for the
/// temperature, with the electrolyte species switched off (the ideal K-values unless the job's
/// model is 23): a Newton search from T0 [R], bounded, when Tmin and Tmax are both
/// above 0, by a second step outside [Tmin, Tmax] (which ends it there). The outputs are those of
/// the engine's flashes; Hin exactly 0 forms no enthalpies. Status 1 when a dew point (vf above
/// 0.99) is asked of a feed with ions or salts (T 8000) or after 21 passes; 0 otherwise.
short E_vpflash(float* feed,
                double vf,
                double P,
                double Hin,
                double T0,
                short flag,
                double Tmin,
                double Tmax,
                float* V,
                float* L,
                float* Vt,
                float* Lt,
                float* T,
                float* Hv,
                float* Hl,
                float* Ht,
                float* K,
                float* dH,
                float* species);

/// The outputs of a solved electrolyte flash from its total F, vapour fraction v (of F), the
/// vapour's mole fractions y and the liquid's x (`nc`; on the true-species basis x holds the
/// liquid's amounts): the phase flows V and L (on the apparent basis no vapour flow above the
/// component's feed; on the true-species basis no ion or solid species in the vapour; traces of
/// non-volatile components and solid components in the vapour dropped), their totals, and, with
/// Hin not 0, the phase enthalpies and dH = Ht - Hin. A liquid alone (v below 1e-7) is speciated
/// afresh at T into species.
void E_outstream(double F,
                 float* feed,
                 double v,
                 double T,
                 double P,
                 float* y,
                 float* x,
                 double Hin,
                 float* V,
                 float* L,
                 float* Vt,
                 float* Lt,
                 float* Hv,
                 float* Hl,
                 float* Ht,
                 float* dH,
                 float* species);

namespace tav::flash {

/// Whether component c is one of the job's solid components.
bool electrolyteSolidComponent(short c);

/// Whether species s (0-based) is one of the solid species that may precipitate.
bool electrolyteMayPrecipitate(short s);

/// Whether component c can leave in the vapour: not a solid component, not an ion or a solid
/// species.
bool electrolyteVolatile(short c);

/// The liquid whose chemistry stands for the liquid L (`nc` flows): L itself, or, where solid salt
/// stands beside a trace of brine (the water less than a hundredth of the liquid), L with each
/// salt that may precipitate cut to half the water's amount, so that the speciation sees a brine
/// of the water with salt to spare; the salt cut away is solid beside it and takes part in no
/// equilibrium. `cut` (`nc`) receives the amounts taken away.
std::vector<float> electrolyteChemistryLiquid(const float* L, std::vector<float>& cut);

/// Adds the salt cut away by electrolyteChemistryLiquid to the solid species of sp (`nspecies`);
/// false when a salt cut away has no solid in the speciation sp of the cut liquid (the brine is
/// not saturated, so the cut changed its chemistry).
bool electrolyteRestoreCutSolid(const std::vector<float>& cut, float* sp);

/// The outcome of checking an electrolyte split; `holds` is false with the first fault found in
/// `fault` (a short text for the trace).
struct ElectrolyteSplitCheck
{
    bool holds = true;
    const char* fault = "";
};

/// What an electrolyte split has to meet besides its balances: the mode of `E_Flash` and its
/// condition (vapour fraction for modes 1 and 4, enthalpy or entropy for modes 5 and 6).
struct ElectrolyteGoal
{
    short ef_mode = 2;    ///< mode of the solve in progress
    double ef_vf = 0.0;   ///< vapour fraction the split must reach
    double ef_spec = 0.0; ///< enthalpy or entropy the split must reach
};

/// Checks the split of `feed` (`nc` flows) at T [R], P [psia] into V and L with the liquid's
/// true species `species` (amounts in the flow units of L): every component balance closes, the
/// species of the liquid close the element and charge balances of L to 1e-6, the speciation of L
/// at T holds every reaction, each volatile component meets its K-value between the phases (a
/// liquid alone does not boil at P) and the flash's condition is met.
ElectrolyteSplitCheck electrolyteSplitHolds(const ElectrolyteGoal& goal,
                                            const float* feed,
                                            double T,
                                            double P,
                                            const float* V,
                                            const float* L,
                                            float Ht,
                                            float* species);

/// The outputs of an electrolyte split V, L (`nc` flows) solved at T [R], P [psia] with the
/// liquid's species: the phase totals and fractions by E_outstream, the enthalpies (always for a
/// given enthalpy or entropy, modes 5 and 6), dH = Ht - Hin and the K-values.
void electrolyteOutputs(const float* feed,
                        double Hin,
                        short mode,
                        double T,
                        double P,
                        float* V,
                        float* L,
                        float* Vt,
                        float* Lt,
                        float* Hv,
                        float* Hl,
                        float* Ht,
                        float* dH,
                        float* K,
                        float* species);

/// The feed all liquid (the arguments of E_Flash): mode 2 at temperature a and pressure b when
/// its liquid, speciated at a, has a bubble pressure at or below b; modes 5 and 6 at the
/// temperature of the enthalpy or entropy Hin at pressure a (searched from b) when the liquid
/// does not boil there. True with the outputs written when that answer holds its checks.
bool electrolyteLiquidAnswer(short mode,
                             const float* feed,
                             double Hin,
                             double a,
                             double b,
                             float* T,
                             float* P,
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
                             float* species);

} // namespace tav::flash
