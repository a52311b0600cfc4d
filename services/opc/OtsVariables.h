// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Operator-training access to single values of the job's stream and unit records by number: gets
/// and puts in internal and in the user's units, and the queue of puts that arrive while a run is
/// in progress, applied by the run control at the end of each dynamic time step.
#pragma once

#include <string>

struct SBUFFER;

/// True for a stream that leaves a unit which did not calculate it (an outlet of a failed unit,
/// or of one downstream): readers outside the run give its values as not a number, never the
/// zeros its record holds. A feed, and a new empty record, reads as it stands.
bool outletNotCalculated(const SBUFFER& s);

/// One put waiting for the end of a dynamic time step.
struct PendingVariable
{
    short kind;     ///< 1 unit-operation variable, 0 stream variable
    short id;       ///< unit or stream id
    short variable; ///< variable number as the caller passed it
    double value;   ///< the value as passed (not converted)
    short userUnit; ///< 1 the value is in the user's units, 0 internal units
};

/// Most puts kept waiting; a put beyond them is applied at once after a message.
inline constexpr int MaxPendingVariables = 2000;

/// Number of puts waiting (entries 0 to count - 1 of the queue, in arrival order).
extern int nPendingVariables;

/// Why a caller from outside (the automation objects) cannot name the unit: the job has no unit
/// of the id (or it has no type). "" when it can.
std::string unitIdFault(short id);
/// Why a caller from outside cannot name the stream: the job has no stream of the id. "" when
/// it can.
std::string streamIdFault(short id);
/// Why a caller from outside (the automation objects) cannot name the unit's variable: no unit
/// of the id in the job, or a number the unit has no variable of (IsEqpVar). "" when it can.
std::string unitVariableFault(short id, short variable);
/// Why a caller from outside cannot name the stream's property: no stream of the id in the
/// job, or a component code of a component the job does not have. "" when it can.
std::string streamVariableFault(short id, short code);

/// A put of a unit's variable from outside, applied at once (PutEqpVarValue, in the user's
/// units when userUnit is 1), checked as the operator-training puts are: a unit or variable
/// the job has none of, a number that is not finite, and a value the parameter tables refuse
/// are refused, the refusal shown naming `caller`, and the unit keeps its value. 1 when
/// refused, else the put's own answer.
short CheckedPutEqpVarValue(
    short id, short variable, double value, short userUnit, const char* caller);

/// Queue-or-apply of a unit-operation variable in internal units (applied by PutEqpVarValue).
short OTSPutEqpVarValue(short id, short variable, double value);
/// The same in user units (applied by PutEqpVarValueInUserUnit).
short OTSPutEqpVarValueInUserUnit(short id, short variable, double value);
/// Queue-or-apply of a stream variable (a stream-property code) in internal units.
short OTSPutStreamVarValue(short id, short code, double value);
/// The same in user units.
short OTSPutStreamVarValueInUserUnit(short id, short code, double value);

/// The stream's property `code` in internal units, from the operator-training copy of the stream;
/// not a number for an outlet not calculated.
double OTSGetStreamVarValue(short id, short code);
/// The same in user units.
double OTSGetStreamVarValueInUserUnit(short id, short code);

/// Sets a stream variable at once: 1..4 the temperature, pressure, vapour fraction or enthalpy
/// (then a re-flash; 4 makes it an enthalpy-pressure flash), a negative code one component's
/// flow (then a re-flash), a code above 4 a total that the stream is scaled to (5 mole flow, 6
/// mass flow, 7..9 the volume flows, any other the mole flow). 1 for an id below 1 or a
/// component outside the job's components, else 0.
short PutStreamVarValue(short id, short code, double value);
/// A stream variable's value in the user's units converted to internal units; false for a
/// non-negative code other than 1 to 9.
bool streamValueFromUserUnit(short code, double value, double& internal);
/// Why a value cannot be put into a stream variable ("" when it can), in the user's units or
/// internal ones: not a finite number, beyond single precision, a temperature at or below
/// absolute zero, a pressure at or below zero absolute pressure, a vapour fraction outside 0 to
/// 1, a negative flow (a component's, or a total by mole, mass or volume). The text follows the
/// variable's name in an error ("is not a finite number").
std::string refusedStreamValue(short code, double value, bool userUnit);
/// Converts the value from user units and calls PutStreamVarValue; 1 for a non-negative code
/// other than 1 to 9.
short PutStreamVarValueInUserUnit(short id, short code, double value);

/// A temperature in the user's unit converted to internal units (R). Unlike Put_Temperature, which
/// keeps an exact 0 as "not given", 0 is a temperature like any other here (0 C is 491.67 R).
double userTemperature(double value);
/// A pressure in the user's unit converted to internal units (psia); 0 is a pressure like any
/// other (0 psig is the atmospheric pressure).
double userPressure(double value);

/// Applies every waiting put in arrival order and empties the queue.
void OTSProcessAllPendingVariables();
/// Empties the queue without applying anything.
void FreeProcessAllPendingVariables();
