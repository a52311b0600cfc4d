// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The three-phase option: the liquid split into two liquid phases in equilibrium with each other
/// and with the vapour, K-values of the whole liquid against the vapour, the plain liquid-liquid
/// flash on activity coefficients, and the division of a liquid product into its two liquids.
/// Internal units: R, psia, lbmol, Btu.
///
/// The split of the last K evaluation is kept in `p3f` (engine/flash/tpflash.h): entry 0 the
/// fraction s of the liquid moles in the first (light, organic) liquid, entries 1..nc its mole
/// fractions, entries 201..200+nc those of the second (heavy, aqueous) liquid. A single liquid is
/// stored as s = 1 with the liquid in the first block.
#pragma once

/// Size of the three-phase record that `p3f` points to: the fraction and two blocks of 200.
constexpr int P3KvalSize = 401;
/// Error code in uspec[0] of a three-phase split that did not converge.
constexpr float LiquidSplitNotConverged = -2003.0f;

/// Single-liquid rule of the three-phase flash unit for the calculation under way: 0 leave the
/// split as the flash gave it, 1 a single liquid is reported as the second phase, 2 as the first.
extern short isingle;

/// Whether the job's K model describes the liquid by activity coefficients alone (the models the
/// component load marks with `k_act`).
bool activityCoefficientLiquid();

/// The K-values of the two liquids x1 and x2 of the liquid z against the vapour y at T and P as
/// the split iteration forms them: activity coefficients for the activity models, else K-values
/// against the vapour (with free water: the dry liquid on the model, the water liquid on vapour
/// pressures, Henry's constants and activity coefficients at infinite dilution in water).
void threePhaseLiquidK(
    const float* y, const float* z, double T, double P, float* x1, float* x2, float* K1, float* K2);

/// The K-values against the vapour at T [R] and P [psia] of the free-water liquid of the
/// three-phase option with free water (K, nc entries): water on the water a gas holds over free
/// water (pure liquid water's fugacity over the vapour's coefficient, as the free-water flash
/// holds it, or the published water contents where the equation does not describe it), a component
/// with Henry's constants on them (its own, else those of the common gases in water), the other
/// hydrocarbons on their vapour pressures over their published solubilities in water (by carbon
/// number, rings, double bonds and branches), the rest on their vapour pressures and UNIFAC's
/// activity coefficients at infinite dilution in water.
/// Given the vapour y, Henry's law is taken on its fugacity by the job's cubic equation of state
/// (where it is one) and on the solute's Poynting factor in water: x = y phi P / (H Poynting).
void freeWaterLiquidK(double T, double P, float* K, const float* y = nullptr);

/// The free water of the three-phase option beside a dry liquid with no vapour over them: the
/// amounts free (out, nc entries; the water's own entry untouched) of each component of the dry
/// liquid's amounts dry that `water` amounts of free water hold at the dry liquid's fugacities
/// on the model (K1 x / K2 with K2 the free-water liquid's K-values): a liquid hydrocarbon at
/// its published solubility times its share of the dry liquid, a gas at Henry's law. Nothing
/// where the free water would hold 10 % or more of solutes.
void freeWaterBesideDryLiquid(double T, double P, const double* dry, double water, double* free);

/// Whether a liquid of the amounts dry (the water's own entry left out) is mostly carbon dioxide
/// and hydrogen sulphide: a liquid whose water the hydrocarbons' solubility correlation of water
/// (by the Watson factor) does not describe (it gave liquid carbon dioxide at 60 F 0.18 % water,
/// published some 0.3 %, and liquid hydrogen sulphide at 100 F 0.33 %, published some ten times
/// more), which holds the water the equation of state gives it beside free water.
bool acidGasLiquid(const double* dry);

/// Whether a liquid of the amounts dry (the water's own entry left out) beside free water at T
/// [R] holds the water the equation of state gives it (waterBesideFreeWater) rather than the
/// hydrocarbons' solubility correlation's: a liquid mostly of carbon dioxide and hydrogen
/// sulphide (acidGasLiquid), and any liquid above the correlation's range of temperature
/// (waterSolubilityInRange), where it has no value of its own.
bool liquidTakesEquationWater(const double* dry, double T);

/// The mole fraction of water that a liquid of the amounts dry (the water's own entry left
/// out) holds beside pure free water, at free water's fugacity (vapour pressure, saturated
/// vapour's coefficient and Poynting factor) on the equation's liquid root: the same water a
/// vapour over them would leave in it. 0 where the model gives none.
double waterBesideFreeWater(double T, double P, const double* dry);

/// Whether the free-water liquid of the three-phase option with free water (an equation-of-state
/// K model) takes component i at UNIFAC's activity coefficient at infinite dilution in water: a
/// component that is not water, has no Henry's constants (its own or the common gases') and is
/// no hydrocarbon.
bool freeWaterByUnifac(int i);

/// Henry's constant [psia per mole fraction] of component i in water at T [R] as the free-water
/// liquid takes it: the component's own constants, else those of the common gases in water
/// (Sander's compilation); 0 where neither is known.
double henryConstantInWater(int i, double T);

/// True for the light liquid hydrocarbons of the tabulated Henry's constants (n-pentane,
/// n-hexane, benzene, toluene): an equation of state dissolves them in water far below their
/// solubility (n-hexane near 1e-20 against 2e-6), a trace no printed flow shows, so their water
/// is judged against too much of them only.
bool liquidSoluteInWater(int i);

/// The published solubility (mole fraction) in water at T [R] of liquid hydrocarbon i as the
/// free-water liquid takes it (the n-alkanes' by their carbon number, raised for rings, double
/// bonds and branches, rising above 25 C with the heat capacity of solution); 0 for a component
/// that is no hydrocarbon.
double publishedHydrocarbonSolubilityInWater(int i, double T);

/// Points `p3f` at the engine's three-phase record when nothing else does; returns it.
float* threePhaseRecord();

/// Stores in the three-phase record the two liquids of amounts x1 and x2 (component flows, nc
/// entries each, first and second their totals, first + second > 0): the first liquid's share
/// of the whole liquid and each liquid's mole fractions.
void storeLiquidPair(double first, double second, const double* x1, const double* x2);

/// Vapour-liquid-liquid K-values of the whole liquid: y vapour and x liquid component flows or
/// fractions (normalised inside), T [R], P [psia]; K (out, nc entries) y_i/x_i with x the whole
/// liquid; species is for the electrolyte K model. The split found is stored in `p3f`; a split
/// that did not converge leaves -2003 in uspec[0].
void llvkv(float* y, float* x, double T, double P, float* K, float* species);

/// The K-values against the vapour y of two liquids x1 and x2 in equilibrium with it, by the
/// liquid models of the three-phase K-values (llvkv) of the whole liquid z: with free water the
/// water liquid on its own model and the other dry on the job's; K1 and K2 (out) are those of x1
/// and x2, for the liquid-liquid split of lleq and llerr.
void liquidPairKValues(
    float* y, float* z, double T, double P, float* x1, float* x2, float* K1, float* K2);

/// The liquid-liquid Rachford-Rice function sum z_i (1 - K1_i/K2_i) / (s + (1 - s) K1_i/K2_i) at
/// the first-liquid fraction s; K1 and K2 are the K-values (or activity coefficients) of the two
/// liquids.
void lleq(double s, float* z, float* K1, float* K2, float* f);

/// Moves x1 and x2 towards the compositions d_i/K1_i and d_i/K2_i with d_i = z_i / (s/K1_i +
/// (1 - s)/K2_i), damped by max(0.3 xdamp, 0.2); err receives the summed absolute change.
void llerr(double s, float* z, float* K1, float* K2, float* x1, float* x2, float* err);
/// As llerr without damping.
void llerr_rgs(double s, float* z, float* K1, float* K2, float* x1, float* x2, float* err);

/// Liquid-liquid flash of the composition z at T on the job's activity coefficients; x1, x2 and
/// the first-liquid fraction s are the start on entry and the answer on return.
void lleflsh(float* z, double T, float* x1, float* x2, float* s);

/// The outlet a liquid that is one phase at T [R] and P [psia] belongs to beside the liquid that
/// would form beside it, by what it is: a liquid mostly water (its water at least half of it) is
/// the water liquid, beside the liquid its other components below their critical temperatures
/// make (water with dissolved gases only is the heavy liquid); any other liquid is beside
/// pure water. It is the heavy liquid (1) where it is the denser of the two, else the light one
/// (-1); 0 where the job has no water, or the liquid flows are none. So a hydrocarbon liquid that
/// dissolved a trace of water leaves where the hydrocarbon liquid leaves over free water, and a
/// water liquid that dissolved the trace of another where the water does.
int singleLiquidSide(const float* L, double T, double P);

/// Splits the liquid of component flows L [lbmol] with enthalpy Hl [Btu] at T and P into the two
/// liquids L1 (light) and L2 (heavy) with enthalpies H1 and H2: by the three-phase record with the
/// three-phase option, else the free water (L2 the denser of the two, the free water or the
/// liquid beside it); a liquid below 1e-8 lbmol gives two empty liquids.
void Split_Two_Liqs(
    float* L, double T, double P, double Hl, float* L1, float* L2, float* H1, float* H2);
