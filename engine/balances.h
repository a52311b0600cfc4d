// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Charge and mass balances of streams and units, components and species by position and id, the
/// id form shown to the user for job-local components, the DIPPR temperature correlations,
/// another job's component list and the component data of the CAPE-OPEN export.
#pragma once

#include "engine/records.h"

struct CP_RECORD;
struct CHEMC_RECORD;
struct COMP_MISC;
struct ION_DATA;

// Balances: 0 balanced or not checked, 1 relative imbalance above ftol, -1 below -ftol.
short CheckStreamRecChargeBalance(SBUFFER* stream);
short CheckStreamChargeBalance(short stream);
short CheckUOPMassBalance(short unit);

/// The id as shown to the user (a static buffer): "%4d", or "[%4d]" with the source id of a
/// job-local component; empty for an id not above 0.
char* ShowCompIDStr(short id);
/// The source id of a job-local component that has a pair, else the id.
short ShowCompID(short id);
/// The id the user typed; a bracketed source id gives its local copy.
short DecodeCompID(const char* text);
// The name of the component at a position, Get_Compi_Name, is in engine/formstate.h.
/// Id of the component at position i; 0 outside the list.
short Get_Compi_ID(short i);
/// Number of true species.
short No_Of_Species();
/// Name of the species at position i (16 characters and a terminator; 16 zeros without record).
void Get_Species_Name(short i, char* out);
/// Id of the species at position i; 0 outside the list or without record.
short Get_Species_ID(short i);
/// Normal boiling point of the component at position i [F].
void tbget(short i, float* out);
/// Reads the component list of another job from its ".TLK" file; returns the number of
/// components (0 when the file cannot be read or its first line is empty). ids needs room for
/// 200 ids and each name buffer 80 characters (longer names are cut).
short GetJobComp(const char* job, short* ids, char** names);

/// DIPPR temperature correlation eq at t with coefficients a..e and critical temperature tc;
/// numbers above 1000 are user equations.
double
DIPPR_Equations(short eq, double t, double a, double b, double c, double d, double e, double tc);

/// Reads the job component data file record of component id into the five buffers; 0 on
/// success, 1 when the id is not above 0, the file cannot be read or the component is not in the
/// job.
int CapeOpen_Read_PPX_Data(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* extra);
/// Folder of the CAPE-OPEN package being written, and its package name (the last part).
void SetCapeOpenDirName(const char* folder);
char* GetCapeOpenDirName();
char* GetCapeOpenJobName();
