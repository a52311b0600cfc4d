// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Small services of the previous engine library: data files by name, word and blank helpers,
/// the default destination and next title of reports, and the highest stream and unit numbers
/// of a flowsheet.
#pragma once

namespace vq4 {

class NkFSheetAssembly;

/// 0 with the full path of the data file (job, work, pool and system folders), else -1 with an
/// empty path. `path` must hold a full path.
int Find_File(char* path, const char* name);
/// Splits the first word (ended by a blank, tab or comma; those before it skipped) off `text`
/// into `first`: 1, with the rest from the ending character left in `text`; 0 and nothing changed
/// when there is no word.
short Pop_First_Token(char* text, char* first);
/// Removes trailing blanks (not tabs) in place.
void Trim_Trailing_Blanks(char* text);
/// The plot commands' name of Trim_Trailing_Blanks.
inline void trim_blanks(char* text)
{
    Trim_Trailing_Blanks(text);
}
/// Exactly n bytes and a terminator after them.
void Copy_Chars(char* destination, const char* source, int n);

/// Hands a K-value calculation to the job's add-on K-value model, when the job has one (a model
/// name is set): the model writes the K-values into k; its status is not looked at. Nothing is
/// done without an add-on model.
void Calc_AddOn_K(const float* x, const float* y, double t, double p, float* k);
/// The same for the job's add-on enthalpy model, which writes the enthalpy into h.
void Calc_AddOn_H(const float* z, double t, double p, short phase, double* h);

/// The report destination when no report is open; 'S' (83) at first.
int Get_Default_Rpt_Dest();
int Set_Default_Rpt_Dest(int destination);
/// The string id of the next report's title; the report layer takes it once (Take_Next_Rpt_Title
/// gives it and resets it to 0).
void Set_Next_Rpt_Title(int stringId);
int Take_Next_Rpt_Title();

/// The position of the first entry whose absolute value is id; -1 when none (or no list).
int find_abs_id(short id, const short* list, int count);

/// Reads stage `stage` of a profile file of `count` values a vector (temperature, pressure, a
/// third value, two vectors) and divides both vectors by `scale` when it is above 0; the read's
/// status.
short get_prof_scaled(short fd,
                      short count,
                      short stage,
                      float* T,
                      float* P,
                      float* third,
                      float* first,
                      float* second,
                      double scale);

/// Hands the engine the flowsheet's highest stream number and its highest number of a unit that
/// is neither a feed nor a product.
void SetMaxUserIDs(NkFSheetAssembly* flowsheet);
/// The numbers SetMaxUserIDs handed over.
unsigned Get_Max_Stream_ID();
unsigned Get_Max_Unit_ID();

} // namespace vq4
