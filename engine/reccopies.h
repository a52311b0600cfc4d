// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// In-memory copies of the record tables: the memory copy, the image of the simultaneous network
/// solve, the operator-training copy with its interpolated reads, the before-run copy and the
/// current dynamic state. Nothing of them is written to files.
#pragma once

#include "engine/records.h"

// Memory copy (owner: the run control; freed when a job is cleared and at shut-down).
void SaveStreamRecsToMem();
void RestoreStreamRecsFromMem();
void Free_CStream_Mem();
void SaveUnitRecsToMem();
void RestoreUnitRecsFromMem();
void Free_CUnit_Mem();
void SaveSpeciesRecsToMem();
void RestoreSpeciesRecsFromMem();
void Free_CSpecies_Mem();

// Image (owner: the network solve; lives for one Jacobian evaluation).
void SaveStreamRecsToImg();
void RestoreStreamRecsFromImg();
void Free_ImgStream_Mem();
void SaveUnitRecsToImg();
void RestoreUnitRecsFromImg();
void Free_ImgUnit_Mem();
void SaveSpeciesRecsToImg();
void RestoreSpeciesRecsFromImg();
void Free_ImgSpecies_Mem();
void SaveAllToImg();
void RestoreAllFromImg();
void FreeAllImg();
short GetImgFlag();

// Operator-training copy (owner: the real-time timer; replaced at every real-time step).
void SaveStreamRecsToOTS();
void RestoreStreamRecsFromOTS();
void Free_OTSStream_Mem();
void SaveUnitRecsToOTS();
void RestoreUnitRecsFromOTS();
void Free_OTSUnit_Mem();
void SaveSpeciesRecsToOTS();
void RestoreSpeciesRecsFromOTS();
void Free_OTSSpecies_Mem();
void SaveAllToOTS();
void RestoreAllFromOTS();
void FreeAllOTS();
short GetOTSFlag();
double GetOTSSavedTimeMin();

// Before-run copy (owner: the run control of dynamic runs).
void SaveStreamRecsToBeforeRun();
void Free_BeforeRunStream_Mem();
void SaveUnitRecsToBeforeRun();
void Free_BeforeRunUnit_Mem();
void SaveSpeciesRecsToBeforeRun();
void Free_BeforeRunSpecies_Mem();
void SaveAllToBeforeRun();
void FreeAllBeforeRun();

// Current dynamic state (owner: the dynamic pressure-flow network step).
short SaveDynaCurrState();
short RestoreDynaCurrState();
void FreeDynaCurrState();

// Single records of a copy.
int Get_Stream_Img(SBUFFER* buf, short id);
int Get_Unit_Img(EBUFFER* buf, short id);
int Put_Unit_Img(EBUFFER* buf, short id);
int Get_Stream_OTS(SBUFFER* buf, short id);
int Get_Unit_OTS(EBUFFER* buf, short id);
int Get_Species_OTS(ELEB* buf, short id);
int Get_Stream_BeforeRun(SBUFFER* buf, short id);
int Get_Unit_BeforeRun(EBUFFER* buf, short id);
int Get_Species_BeforeRun(ELEB* buf, short id);
int Get_Stream_Curr(SBUFFER* buf, short id);
int Get_Unit_Curr(EBUFFER* buf, short id);
int Put_Unit_Curr(EBUFFER* buf, short id);

// Interpolated reads of the operator-training copy while a real-time step is shown.
short OTS_Get_StrSpecies_Rec(SBUFFER* sb, ELEB* eb, short id);
short OTS_Get_Unit_Rec(EBUFFER* buf, short id);

/// The value at t on the straight line through (ta, va) and (tb, vb); the mean when tb equals ta.
double Xlinear(double t, double ta, double tb, double va, double vb);

/// Relative difference 1 - b/a, or a - b when a is 0.
double ParmErr(double a, double b);

/// 1 for the unit types that carry dynamic state, else 0.
short IsDynaUOP(short type);
