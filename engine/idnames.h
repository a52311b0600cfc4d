// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Small services around the records: the job's species list, component count and flow-view
/// basis, unit and stream names, editable streams, the reset of stream given values before a
/// run, the time-switch distribution, three string functions, the name register of the user
/// expressions and the type-checked selection of unit operations.
#pragma once

/// Reads the job's species list "<job code>.SL" into a dmalloc'd array of 200 ids (the caller
/// frees it with dfree; it is allocated even when nothing is read). Returns the number read.
int Get_Species_IDs(short** ids);
/// Number of components of the job.
short No_Of_Components();
/// Flow basis of the stream views.
int Get_Comp_FlowUnits();
/// Renames a unit (at most 12 characters are kept).
void UpdateUopName(int id, const char* name);
/// Renames a stream (at most 12 characters are kept).
void UpdateStreamName(int id, const char* name);
/// The display name of a stream: its label when the label holds a letter or a digit, else
/// "Stream <id>"; out needs 13 characters at least.
void Get_Streami_Name(short id, char* out);
/// 1 when the user may edit the stream: a feed, a cut stream, any stream in automatic mode 1,
/// the outlet of a kinetic reactor in mode 5, or an outlet with exactly two of temperature,
/// pressure and vapour fraction given.
short StreamIsEditable(short id);
/// Clears the temperature, pressure and vapour-fraction given values of every unit outlet that
/// is not a cut stream.
void ResetStreamFlags();
/// Writes a state into outlet `index` (from 0) of the time-switch unit that stream id enters; 1
/// when written.
short DistributeTSWTStream(
    short id, short index, float* comp, double flow, double T, double P, double H, double VF);
/// Cuts trailing blanks (a string of blanks only is left as it is).
void strunc(char* s);
/// Copies at most n characters, zero-pads the n bytes and sets dst[n] to 0.
void strunp(char* dst, const char* src, unsigned n);
/// dst becomes the concatenation of the listed texts; the list ends with a null pointer.
void str_cat(char* dst, ...);

/// The 100-byte name register of the user-expression interpreter.
void name_register_set(const char* name);
void name_register_clear();
char* name_register_get();

/// The user's selection of unit operations, checked against a list of wanted types: the whole
/// selection when one unit of a wanted type is in it, else a new pick on the flowsheet after the
/// message "Please select the right equipment type.".
int Sel_Unit_Ids(short* ids, int max, int ntypes, short* types, char* what);
