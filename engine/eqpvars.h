// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A unit operation's variables addressed by one index: 1..250 the parameters of its record, and
/// for crude towers, dynamic columns, batch columns and kinetic reactors the data they keep in
/// their auxiliary files; read and written in internal or user units.
#pragma once

/// Variable `index` of unit `id` in internal units; 0 for an id or index below 1 and for indexes
/// that reach nothing.
/// Whether a unit of the type has a variable numbered index as GetEqpVarValue and
/// PutEqpVarValue number them: its parameters 1 to 250, a dynamic column's variables from 701,
/// a batch column's from 51, an extended tower's from 251, a kinetic reactor's reactions from 501.
bool IsEqpVar(int type, short index);
double GetEqpVarValue(short id, short index);
/// The same with the parameters taken from the operator-training display copy.
double OTSGetEqpVarValue(short id, short index);
/// Stores variable `index`; 1 for an id or index below 1, else the status of the unit get (0).
short PutEqpVarValue(short id, short index, double value);
/// Variable `index` in the user's units.
double GetEqpVarValueInUserUnit(short id, short index);
/// The same from the operator-training display copy (the live record for the set point of a
/// controller, type 59 index 6).
double OTSGetEqpVarValueInUserUnit(short id, short index);
/// Stores variable `index` given in the user's units.
short PutEqpVarValueInUserUnit(short id, short index, double value);
struct EBUFFER;
/// The unit record `record` (unit `id` as it is) becomes what PutEqpVarValue (`userUnit` 0) or
/// PutEqpVarValueInUserUnit (1) would store for the value, without storing anything: false when
/// the variable is not a parameter the record holds (the record is then left as it is).
bool EqpRecordAfterPut(EBUFFER& record, short id, short index, double value, short userUnit);

/// Crude-tower variables: 1..250 parameters, 251..615 fields of the tower input record.
double Get_TPLS_Var(short id, short index);
void Put_TPLS_Var(short id, short index, double value);
/// Batch-column variables: 1..50 parameters, 51 and up the items of the operating steps.
double Get_BATC_Var(short id, short index);
void Put_BATC_Var(short id, short index, double value);
/// Dynamic-column initial-state variables 701..713, internal units.
double Get_DCOLM_Var(short id, short index);
void Put_DCOLM_Var(short id, short index, double value);
/// The same in the user's units (701..703 and 710 convert by their code fields).
double Get_DCOLM_VarInUserUnit(short id, short index);
void Put_DCOLM_VarInUserUnit(short id, short index, double value);

/// Time increment of operating step `step` of a batch column; 1.0 when it is not above 0 or
/// cannot be read.
float get_dtime(short unit, short step);
