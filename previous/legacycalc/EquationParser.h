// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's equation parser: a user program in the expression language run once,
/// with the language's built-in calls bound to this engine's stream and unit records, the working
/// set of the unit being calculated and its component records; and the run-menu command that
/// asks for the program and runs it into a report.
#pragma once

namespace vq4 {

/// Runs the program file once; its printed output goes to the result file. Programs do not nest:
/// a program reached again while one runs is refused with a message.
void parser2(const char* program, const char* results);
/// The run-menu command: the program named on the form "PARSER" run into a report.
void RellExecuteParser();

/// @name The engine functions of the language's built-in calls
/// Unit parameter arrays in the language's view: element k is parameter k-1 of the unit record
/// (parameter 0 the unit's id), element 0 carries no data. The slots of the unit working set are
/// the engine's own and so are its slot calls (Get_Input_Stream ... Put_Output_Stream).
/// @{
short Get_Equip_Parameters(short unit, float* params);
short Put_Equip_Parameters(short unit, float* params);
short Get_Process_Stream(short stream, float* flows, float* T, float* P, float* vf, float* H);
short Put_Process_Stream(short stream, float* flows, double T, double P, double vf, double H);
int No_Of_Components();
/// Class 1 component constants, 2 stream properties, 3 unit topology, 4 costs, 5 and 6 the
/// temperature and pressure of a user K-value call.
double Get_Value(short type, short item, short index, short unused);
void Put_Value(short type, short item, short index, short unused, double value);
/// The internal value in the user's unit of the quantity (codes 1 to 21); other codes unchanged.
double Show_Eng_Unit(int code, double value);
int Char_Str_Function(int function, int code, int unused, char* text);
int Float_Array_Function(int function, int id, int basis, float* values);
int Int_Array_Function(int function, int count, int unused, int* values);
/// @}

} // namespace vq4
