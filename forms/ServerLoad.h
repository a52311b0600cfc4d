// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Loading values into the form variables by index, and the names of the job's components.
#pragma once

/// Sets double variable 6000+index (index 1 to 350); other indices change nothing. Returns 0.
int Load_Double_To_Server(int index, double value);
/// Sets long variable 7000+index (index 1 to 350); other indices change nothing. Returns 0.
int Load_Long_To_Server(int index, int value);
/// Sets string variable 8000+index (index 1 to 300; null gives the empty text). Returns 0.
int Load_String_To_Server(int index, const char* text);
/// Empties the component-name variables and fills them with the job's component names.
void SetSSCompNames();
/// Sets variable 8300+i to the name of component i (1 to nc; only 1 to 200 have a variable).
void SetSSCompiName(short i);
/// Empties the 200 component-name variables 8301 to 8500.
void ClearSSCompNames();
