// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Property functions of air and water that do not depend on the job's thermodynamic models:
/// air and liquid-water properties by code for the medium around a pipe, and the enthalpy,
/// entropy and volume of steam and liquid water that the enthalpy, entropy and compressibility
/// code uses for water. T in R, P in psia; enthalpies in Btu/lbmol, entropies in Btu/(lbmol R).
#pragma once

/// `Usesteamtables` (engine/thermo/VapourPressure.h) chooses the steam-table library for the
/// enthalpies and entropies of water and steam.

/// Non-zero when the liquid-water enthalpy of the engine's own formula gets a pressure correction
/// (job setting). Owner: the job input; reset at job shut-down.
extern short HwtrP;

/// Air at one atmosphere by code: 0 density [lb/ft3], 1 heat capacity [Btu/(lb F)], 2 thermal
/// conductivity [Btu/(h ft F)], 3 viscosity [cP]; 0 for any other code.
double airPP(short code, double T);
/// Liquid water by code, as `airPP`.
double waterPP(short code, double T);
/// Enthalpy of steam [Btu/lbmol] at P and T: by IAPWS-IF97 from 273.15 K (below the critical
/// temperature past the saturation pressure the saturated vapour's), the Keenan and Keyes
/// equation's under the previous engine's rules below the critical temperature.
void hsteam(double P, double T, double* h);
/// Heat capacity of steam [Btu/(lbmol R)] at P and T by IAPWS-IF97, where its vapour regions hold
/// and the steam functions take it from them or from the engine's own formulas beside them: from
/// 273.15 K to 1 R below 1073.15 K, up to the saturation pressure below 623.15 K and to 100 MPa.
/// False elsewhere, and with the steam-table library.
bool steamIf97Cp(double P, double T, double* cp);
/// The temperatures [R] within which the steam-table library gives water and steam (273.15 K to
/// 2273.15 K, above 1073.15 K up to 50 MPa): true with them set when the job takes water from it
/// and has water, else false. A search on temperature or a heat capacity's difference steps no
/// farther. At a pressure P [psia] above region 5's 50 MPa the upper end is region 2's
/// 1073.15 K.
bool steamTableTemperatures(double* lowR, double* highR, double P = 0.0);
/// The saturation temperature [R] of water at P [psia] where the job takes water from the
/// steam-table library and P lies on the saturation line (below the critical pressure): there
/// the tables give no vapour below it and no liquid above it. False elsewhere.
bool steamTableSaturationTemperature(double P, double* tR);
/// Entropy of steam [Btu/(lbmol R)] at P and T.
void sstm(double P, double T, float* s);
/// Specific volume of steam [ft3/lb] at T and P (temperature first).
double vol_steam(double T, double P);
/// Enthalpy of liquid water [Btu/lbmol] at P and T. Under the default model IAPWS-IF97 on the
/// steam-table basis (that of steam; the formulation's own, internal energy and entropy of the
/// liquid at the triple point zero): region 1 from 273.15 K to 623.15 K at any pressure (the
/// metastable liquid below the saturation pressure), region 3's liquid above, met there without
/// a step; from 623.15 K to the critical temperature below the least pressure at which region 3
/// has a liquid the liquid there with region 1's change at 623.15 K to P; above the critical
/// temperature outside region 3 the one fluid of hsteam. Below 273.15 K the saturated liquid's
/// heat-capacity integral carries region 1's value at 273.15 K on. Under the previous engine's
/// rules that integral alone, with the water-pressure option HwtrP its Lee-Kesler departure added.
void hwtr(double P, double T, double* h);
/// Entropy of liquid water [Btu/(lbmol R)] at P and T, as hwtr.
void swtr(double P, double T, float* s);
/// Whether liquid water follows IAPWS-IF97 as hwtr has it (the default model): not under the
/// previous engine's rules nor with the water-pressure option.
bool liquidWaterFollowsIf97();
/// The volume of liquid water [ft3/lbmol] at T [R] and P [psia] as hwtr has it (region 1's held
/// at the saturated liquid's below the saturation pressure and at 273.15 K's below 273.15 K):
/// false where liquidWaterFollowsIf97 is not. Below 273.15 K and where no liquid exists above
/// 623.15 K, above 1 MPa, the run warns once.
bool waterLiquidVolume(double T, double P, double* v);
/// The heat capacity of liquid water [Btu/(lbmol R)] at T [R] and P [psia] by IAPWS-IF97 where
/// hwtr takes it from region 1, region 3 or the one fluid above the critical temperature; false
/// elsewhere (its enthalpy's slope stands) and with the steam-table library.
bool waterLiquidCp(double T, double P, double* cp);
/// Forgets the warnings of steam taken past the range of IAPWS-IF97 (each is written once a run):
/// at every run's data check.
void clearSteamRangeWarnings();
/// Keenan and Keyes functions of tau = 1/T [1/K] and their four derivative groups.
void stmpar(double tau,
            double* B0,
            double* g1,
            double* g2,
            double* g3,
            double* D1,
            double* D2,
            double* D3,
            double* D4);
