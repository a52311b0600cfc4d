// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Estimates of properties the database may lack: Antoine vapour pressure, specific gravity at
/// 60 F and the heat of vaporization. Temperatures in R, pressures in psia, heats in Btu/lbmol.
#pragma once

class Nkv;
class NkCOMPDBArray;
class CompPPData;
class NkVector;
class NkBOOLVector;
class NkIntVector;

/// Antoine vapour pressure exp(A - B/(T + C)); 0 when |T + C| is below sqrt(2^-23).
double CalcAVP(const double& T, double A, double B, double C);
/// The same with the coefficients of an Antoine item (missing ones 0).
double CalcAVP(const Nkv* item, const double& T, const double& T2);
/// Regression form: value ln P and its derivatives by A, B, C (1 to 3 parameters).
void CalcAVP(const double& T,
             const NkVector& params,
             const NkBOOLVector& flags,
             double& value,
             NkVector& derivatives);
/// Start values (16, 3144, -60) for flagged parameters, order check of x, ln of y.
void DataPrepAVP(NkVector& params, NkIntVector& states, NkVector& x, NkVector& y);

/// Specific gravity from a liquid-density correlation (kmol/m3), MW and Tc [R].
double CalcSG(const Nkv* liquidDensity, const double& mw, const double& tcR);
/// Specific gravity from the liquid molar volume [ft3/lbmol] and MW.
double CalcSG(const double& lmv, const double& mw);
/// Specific gravity from the liquid volume constant, MW and Tc [R].
double CalcSG(const double& lvc, const double& mw, const double& tcR);
/// Specific gravity from Tb, MW, Tc [R], Pc [psia] and Vc [ft3/lbmol].
double
CalcSG(const double& tb, const double& mw, const double& tc, const double& pc, const double& vc);
/// Liquid volume constant [cm3/mol] from Tc [R], MW and the specific gravity at 60 F: the
/// constant whose liquid molar volume LVC (3 x 536.67 / Tc + 5.7) at 77 F is MW / (0.98907 SG).
double CalcLiqVolConstant(const double& tcR, const double& mw, const double& sg);
/// Best estimate from a component property record, never 0 or below: 1 after warning 55023.
double CalcSG(const CompPPData& record, unsigned id);
/// Best estimate from a raw property record; 0 when none (warning 55023 when @p id is not 0).
double CalcSG(const NkCOMPDBArray& record, unsigned id);
/// By component id through the open database; 0 when it has no record.
double CalcSG(unsigned id);

/// Heat of vaporization from the library correlation (J/kmol divided by 2326); 0 at T >= Tc.
double CalcSHV(const double& tc, const double& T, const Nkv* correlation);
/// Riedel estimate at T.
double CalcSHV(const double& tc, const double& T, const double& pc);
/// Watson estimate from HL at Tb to T.
double CalcSHV(const double& hl, const double& tc, const double& tb, const double& T);
/// Best estimate from a component property record at T (0: at the normal boiling point).
double CalcSHV(const CompPPData& record, const double& T);
/// Best estimate from a raw record at T (0: at the normal boiling point), with warnings.
double CalcSHV(const NkCOMPDBArray& record, unsigned id, const double& T);
/// By component id through the open database.
double CalcSHV(unsigned id, const double& T);
