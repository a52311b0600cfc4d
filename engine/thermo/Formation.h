// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Formation properties as functions of temperature: reaction equilibrium constants from Gibbs
/// energies of formation and the liquid Gibbs energy and entropy of components and species.
#pragma once

/// Non-zero: ideal-gas formation data and heat capacities are used wherever liquid data would be
/// chosen. Initial value 1; cleared only for the duration of the component liquid functions.
extern short UseVapOnly;

/// factor TK (a0 + TK (a1/2 + ...)) [Btu/lbmol] of component i's heat capacity from 0 K.
double hidiXX(short i, double T, short phase);
/// factor (a0 TK ln TK + a1 TK^2/2 + ...) [Btu/lbmol], the entropy-like heat-capacity integral.
double sidiX(short i, double T, short phase);
/// Gibbs energy of formation of the liquid at 536.67 R from the gas value Gf [Btu/lbmol].
double CalcGformLiq(short i, double Gf);
/// Constants of the reaction with coefficients nu (negative for reactants).
void ReactionPrecalc(short phase, float* nu, double* sumHf, double* sumGf, double* dH0, double* J);
/// Equilibrium constant of the reaction at T [R].
double CalcKrxnFromGibbs(short phase,
                         double T,
                         double P,
                         float* nu,
                         double unused1,
                         double unused2,
                         double dH0,
                         double J);
double GetCompLiquidEntropy(short i, double T, double P);
double GetCompLiquidGibbsE(short i, double T, double P);
double GetSpeciesLiquidEntropy(short k, double T, double P);
double GetSpeciesLiquidGibbsE(short k, double T, double P);
double Species_hidiXX(short k, double T);
double Species_sidiX(short k, double T);
