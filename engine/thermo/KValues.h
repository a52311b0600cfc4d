// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The K-value model dispatcher: every flash, column and unit operation obtains its K-values here,
/// by the job's K-value model code `modek`, with the free-water, Henry, solid and bound
/// corrections.
#pragma once

/// Whether the K-value model describes water in its own liquid, so that the flashes set no free
/// water aside whatever the job's option: the aqueous-solvent models (the amine and its Henry's
/// law, sour water, the aqueous partial pressures, the glycol model), whose liquid is an aqueous
/// solution.
bool waterInModelLiquid(short code);

/// Whether K-value model `code` is an equation of state (the cubics, PSRK, BWRS, the association
/// models), whose own volume names a dense fluid's phase.
bool isEquationOfStateCode(short code);

/// K-values for vapour y and liquid x at T [R] and P [psia]; aux goes to the three-phase and
/// electrolyte routines. y and x are unchanged on return.
void MDL_KVL(float* y, float* x, double T, double P, float* K, float* aux);
/// The plain model of the job (or the job's CAPE-OPEN package).
void MDL_KVLX(float* y, float* x, double T, double P, float* K);
/// K-values of all components by the job's K-value model (vapour fractions y, liquid x, T [R],
/// P [psia]): the model the electrolyte K-values fall back on where the chemistry of the liquid
/// is not solved (too little water, a speciation that does not settle).
void kvl_model(float* y, float* x, double T, double P, float* K);
/// Calls MDL_KVL once with the same arguments (for other libraries).
void keq(float* y, float* x, double T, double P, float* K, float* aux);
/// Calls MDL_KVLX once with the same arguments.
void kxeq(float* y, float* x, double T, double P, float* K);
/// Raises T below 1 to 1 and P below 1e-15 to 1e-15; under the previous engine's rules a T below
/// 10 or above 10000 is fatal (message 616).
void tpchk(double* T, double* P);

namespace tav {
/// The temperature [R] that tpchk last refused under the previous engine's rules (0 when none
/// since it was set to 0): what the fatal exit's message 616 was given.
double& refusedModelTemperature();
} // namespace tav
/// Takes the water out of x into w (w = 0 when the job has no water).
void rmvwtr(float* x, float* w);
/// Water K and the free-water correction of the other K-values.
void kwet(double T, double P, double sx, double w, float* x, float* y, double sy, float* K);
/// The hydrocarbon liquid's share of a liquid whose water is f of it beside free water, the
/// hydrocarbon liquid dissolving xs of itself (f > xs): (1 - f) / (1 - xs), kept within
/// [0.002, 1].
double hydrocarbonLiquidShare(double f, double xs);
/// Fugacity coefficient of water in the vapour of water fraction yw.
void wtrphi(double T, double P, double yw, float* phi);
/// The fugacity coefficient of water in a vapour of water fraction yw over free water at T [R]
/// and P [psia]: 1 under the ideal model, whose vapour is an ideal gas, else wtrphi's.
double freeWaterVapourCoefficient(double T, double P, double yw);
/// The water fraction of a gas saturated over free water at T [R] and P [psia] by the
/// water-fugacity coefficient (freeWaterVapourCoefficient): water's vapour pressure over the
/// coefficient and the pressure, the coefficient 1 where the gas would be mostly water. 0 without a
/// water component.
double freeWaterGasWater(double T, double P);
/// User K equations of the file "USRK.TXT" (listing "USRK.OUT"); Raoult's law without the file.
void Kuser(float* y, float* x, double T, double P, float* K);
