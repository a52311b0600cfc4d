// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The functions through which user code (the expression language's engine calls and the
/// functions of a user-added model library) reaches the simulation state: unit parameters, stream
/// records, the inlet and outlet slots of the unit being calculated, component constants, the
/// state of a user K-value evaluation and of a user property equation, stream properties, cost
/// indices; they can also create and connect unit operations. Every value is in the
/// engine's internal units (R, psia, lbmol/h, Btu/h), except the user equation's data (K, Pa).
#pragma once

struct SBUFFER;

// Inputs and result of a user property equation (doubles; K and Pa).
extern double UsrEqnA, UsrEqnB, UsrEqnC, UsrEqnD, UsrEqnE;
extern double UsrEqnTemp; ///< temperature of the evaluation [K]
extern double UsrEqnX;    ///< the equation's result, set by the user text through Put_Value(2, ...)

short Get_Equip_Parameters(short unit, float* params);
short Put_Equip_Parameters(short unit, float* params);
short Get_Process_Stream(short stream, float* flows, float* T, float* P, float* vf, float* H);
short Put_Process_Stream(short stream, float* flows, double T, double P, double vf, double H);
short Get_Input_Stream(short slot, float* flows, float* T, float* P, float* vf, float* H);
short Get_Output_Stream(short slot, float* flows, float* T, float* P, float* vf, float* H);
short Put_Input_Stream(short slot, float* flows, double T, double P, double vf, double H);
short Put_Output_Stream(short slot, float* flows, double T, double P, double vf, double H);
double Get_Value(short type, short a, short b, short unused);
void Put_Value(short type, short a, short b, short unused, double value);
double Show_Eng_Unit(int code, double value);
int Char_Str_Function(int function, int code, int unused, char* text);
int Float_Array_Function(int function, int a, int b, float* values);
/// Function 4: the components' database ids (returns their count); 6: creates or rewires unit a
/// as type b with the 14 connections of the array (+ inlet, - outlet stream ids); 7: the first a
/// engineering-unit choices of the job from the array.
int Int_Array_Function(int function, int a, int b, int* values);
/// The base and the current cost index of the first entry of the cost-index table whose key is
/// `key`; 0 when none is, or no table is loaded.
double Base_Cost_Index(short key);
double Current_Cost_Index(short key);

namespace tav {
/// The composition of a stream record in a basis, one value per component: 1 molar flows, 2 mass
/// flows, 3 standard liquid volume flows (liquid molar volume times volumeFactor), 4 mole, 5 mass,
/// 6 liquid volume fractions. All zero when the total flow is not above 0 or the basis is other.
void streamComposition(const SBUFFER& stream, int basis, double volumeFactor, float* values);
} // namespace tav
