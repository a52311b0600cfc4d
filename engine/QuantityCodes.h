// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Conversion of single values by quantity code, and the run-control flags and counters that the
/// editors and the run control share.
#pragma once

#include <array>

namespace tav {

/// The converters of one quantity code: a value to the user's unit (show) and to the internal unit
/// (put); null leaves the value unchanged.
struct QuantityConverter
{
    double (*show)(double) = nullptr;
    double (*put)(double) = nullptr;
};

/// One engine's converters by quantity code (the index; 0 is unused): 1 flow rate, 2 temperature,
/// 3 temperature difference, 4 pressure, 5 pressure difference, 6 heat rate, 7 power, 8 liquid and
/// 9 vapour volume rate, 10 liquid and 11 vapour density, 12 heat rate per degree, 13 mass heat,
/// 14 viscosity, 15 thermal conductivity, 16 surface tension, 17 area, 18 length, 19 diameter,
/// 20 liquid volume, 21 heat-transfer coefficient, 22 crude rate.
using QuantityConverters = std::array<QuantityConverter, 23>;

/// A value converted by its quantity code through an engine's converters, to the user's unit
/// (show) or to the internal unit; codes without converters leave it unchanged.
double convertByQuantityCode(const QuantityConverters& table, double value, short code, bool show);

} // namespace tav

/// A value in the user's unit by quantity code 1..22; other codes leave it unchanged.
double Var_Show(double value, short code);
/// A user's value in the internal unit by quantity code 1..22; other codes leave it unchanged.
double Var_Put(double value, short code);

// Owner: the run control and the editors; reset at job shut-down.
extern float OTSTimeScale; ///< operator-training time scale
extern int nTpflashCall;   ///< calls of the TP flash, for the performance monitor
extern int nVpflashCall;   ///< calls of the VP flash
extern int nKvalCall;      ///< calls of the K-value models
extern int nEnthCall;      ///< calls of the enthalpy models
extern double UsrEqnTc;    ///< critical temperature handed to user equations [K]
extern double UsrEqnPc;    ///< critical pressure handed to user equations [Pa]
extern double UsrEqnPres;  ///< pressure handed to user equations [Pa]

/// A stop request of the user: the sequential pass stops (a dynamic run that allows editing stops
/// at its next time step); outside a pass the operator-training timer is stopped.
void StopSimulation();
/// Time step of the current entry of the dynamic schedule [min]; 0 without a schedule.
double GetDynamicTimeStep();
/// Stores a time scale of 0 or more and returns 0; a negative scale, one that is not a number or
/// one beyond single precision returns 1 and changes nothing.
short SetOTSTimeScale(double s);
double GetOTSTimeScale();
/// Sets the four call counters to 0.
void ResetThermCount();
void SetFlowsheetModifiedFlag(short flag);
short GetFlowsheetModifiedFlag();
void SetnSSFormChanged(int n);
void IncrementnSSFormChanged();
int GetnSSFormChanged();
void SetnGridChanged(int n);
void IncrementnGridChanged();
int GetnGridChanged();
/// Marks the unit that a stream enters (down) or leaves (up) for calculation again.
void SetDownUopNew(short stream);
void SetUpUopNew(short stream);
/// Hands critical constants to user equations, converted from R and psia to K and Pa.
void LoadUsrEqnCrit(double tc, double pc, double p);
/// 1 while steady-state data are read-only: in a dynamic run past time zero.
short SS_Prot();
