// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The amine (K model 12, enthalpy model 8) and sour-water (K model 13) models: the molalities of
/// the key solutes of the liquid, the equilibrium constants of their chemistry, the K-values from
/// the free molecular forms that the pH solution leaves (engine/props/AmineEquilibria.h), and the
/// amine liquid's enthalpy, the SRK enthalpy less the heat of absorption of the acid gases.
/// Units: R, psia, Btu/lbmol; molalities per 1000 mass units of solution.
///
/// Key components by database id: 62 water, 49 carbon dioxide, 50 hydrogen sulphide, 63 ammonia,
/// 113 hydrogen cyanide, 174, 429, 431, and the amines 250 (MEA), 428 (DEA), 744 (MDEA), 1298.
#pragma once

/// Molalities of the key components of the liquid amounts f (any scale) into the amine record:
/// element 0 water, 1 id 49, 2 id 50, 3 id 63, 5 id 429, 6 id 250, 7 id 428, 8 id 744, 9 id 431,
/// 10 id 174, 11 id 113, 4 the grouped weak acids (ids 130, 143, 154, 223, 283, 306); mass percent
/// of the amines 250, 428, 744 in elements 14, 15, 16. Elements 0 to 45 are cleared first.
void sconv(float* f);

/// Equilibrium constants of the chemistry at T [R] into elements 17 to 32 of the amine record
/// (constant n in element 16 + n), for the job's model and components.
void amsour_eqconst(double T);

/// K-values of the amine or sour-water liquid x under the vapour y from the free molalities of
/// the last pH solution; components the model does not reach keep their K.
void kcalc(float* y, float* x, double T, double P, float* K);

/// Whether the amine and sour-water K-values reach the component at position i: water, the acid
/// gases, ammonia, the amines and the other components of the models' chemistry, and a component
/// of Henry's-law data. Another keeps the hydrocarbon model's K-value.
bool amsour_reaches(short i);

/// Whether kcalc leaves some job component at the K-value it had on entry: a component that is
/// none of water, the acid gases, ammonia, the amines and ids 113, 174 and 429, and that has no
/// Henry's-law data (the light gases of the position map among them). The K dispatcher then
/// runs the hydrocarbon model first, as for a job with components outside the model's
/// chemistry, so that such a component takes a K-value of this liquid rather than a stale one.
bool amsour_leaves_components();

/// Henry's constant of component i at T over P (the other arguments are not used).
float HenryK(short i, double T, double P, double x, double y, double K);

/// The K-value entry of both models: molalities, constants and pH at T clamped to [380, 960] R,
/// then kcalc at T.
void amsour(float* y, float* x, double T, double P, float* K);
/// The amine K model (code 12).
void kamine(float* y, float* x, double T, double P, float* K);
/// The sour-water K model (code 13).
void ksour(float* y, float* x, double T, double P, float* K);

/// Enthalpy model 8 [Btu] of the amounts x in phase (0 liquid): the SRK enthalpy, less for a
/// liquid 0.9 times the heat of absorption of the absorbed carbon dioxide and hydrogen sulphide
/// (Btu per lb of gas by the amine present: MEA 825 and 550, DEA 653 and 511, MDEA 600 and 522,
/// id 1298 850 and 674).
void hxamine(float* x, double T, double P, short phase, double* h);
