// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Services the previous engine's calculations expect of their surroundings: the case and job
/// codes, file extensions, the user's stop request as the text screen's Escape key, the unit
/// report, and the small tests of ids the engine uses.
#pragma once

namespace vq4 {

const char* Get_Case_Code();
/// Copies the job code into the buffer (large enough for it) and returns the buffer.
const char* Copy_Job_Code(char* buffer);
/// "..\\".
const char* Get_Parent_Dir_Pfx();
const char* Get_Pool_Ext();
const char* Get_System_Ext();
const char* Get_User_Ext();
int Get_Debug_Flag();

/// 27 when the user asked to stop the run, else 0; during a pause it lets window messages through
/// until the run goes on or is stopped.
int Text_Mode_Input_Waiting();
/// Lets window messages through once; 27 when the stop flag is set, else 0.
int Get_Text_Mode_Input();

/// Set once the user's stop request has been taken by Check_Escape.
extern short Esc_Calc;
/// 1 (with the information beep and Esc_Calc set) when the user asked to stop, else 0.
int Check_Escape();

/// 1 for the ids that crude characterisation gives petroleum pseudo-components (5001 to 5999).
int is_pseudo_id(short id);

/// The unit-operation report of the units.
void Unit_Op_Report(const short* unitIds, short count);

} // namespace vq4
