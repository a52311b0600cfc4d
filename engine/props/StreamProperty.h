// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Properties of a stream state by property code: the single-code entry, the batch form that
/// fills an array indexed by code, the conversion to user units, the unit labels and the unit
/// types. Internal units: R, psia, lbmol/h, lb/h, Btu/h, Btu/(h R), ft3/h, lb/ft3; transport
/// properties in the units of their property functions.
#pragma once

/// Property code of the total actual volume of the given amounts (a volume flow [ft3/h] for
/// flows).
inline constexpr short PropActualVolume = 9;
/// Number of elements of the batch property array (indexed by code 0..68).
inline constexpr int StreamPropCount = 69;

/// Lb/h over barrels per day times this is the specific gravity at 60 F.
extern const double bpSg;

// Mean molecular weights of the last property call: whole stream, vapour, liquid, solid.
// Owner: the property calculator; overwritten on every call.
extern float Total_Mw;
extern float Vap_Mw;
extern float Liq_Mw;
extern float Solid_Mw;

/// The value of one property code of the state given by the component flows [lbmol/h], T [R],
/// P [psia], vapour fraction and enthalpy [Btu/h], in internal units; 0 when the property has no
/// value for the stream (codes 1 and 2 excepted).
float Get_Stream_Property(float* flows, double T, double P, double vf, double H, short code);

/// All codes 1..68 of the state into props[0..68] in one phase split; 1 when every element was
/// computed, 0 when the stream is empty or T or P is not positive.
short GetStreamProps(float* flows, double T, double P, double vf, double H, float* props);

/// A value of the code from internal to user units; mw is the molecular weight of the part of
/// the stream the code belongs to (used by the per-mass codes).
double Show_Stream_Property(double value, double mw, short code);

/// The user-unit label of the code into label (" " for codes without unit).
void Get_Stream_Prop_Str(short code, char* label);

/// Engineering-unit type of the code (0 dimensionless).
short GetStreamEngUnit(short code);

/// All properties of stored stream `stream` in user units with their labels (69 buffers); the
/// status of GetStreamProps, 0 for a stream number below 1.
short GetStreamIDPropsInUserUnits(short stream, float* props, char** labels);

/// Takes the solid components out of flows into solids (nsolid entries).
void prmvsol(float* flows, float* solids);
/// Puts the solid amounts back into flows.
void pbacksol(float* flows, float* solids);
