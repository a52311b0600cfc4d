// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interaction-parameter and UNIFAC group files: the pair parameters of the K-value models and the
/// cubic equations of state, UNIFAC subgroup data and group interactions, read from the program
/// folder (the system data folder while no program folder is set) and overridden by the pool, work
/// and job copies. Lines with an id beyond 16 bits, a value beyond float range or a field that is
/// not a number are reported with the file's name and not used; values a line lacks are 0.
#pragma once

/// Fills the n x n matrices A, B, C (row-major; B and C may be null) from the pair-parameter file
/// of the K-value model `code` for the component ids; pairs named in no file keep their values.
void Get_BIPs(short code, short* ids, short n, float* A, float* B, float* C);

/// Sets given[p * n + q] and given[q * n + p] (n x n) to 1 for every pair that the user's copies
/// (pool, work or job) of the pair-parameter file of `code` list: the pairs whose values the user
/// chose, a zero included.
void Get_BIPs_Given(short code, short* ids, short n, unsigned char* given);

/// Subgroup values R, Q and third value and the group-interaction matrices a, b, c (n x n, each may
/// be null) of the n subgroups; kind 2 modified UNIFAC, 1 UNIFAC, other UNIFAC LLE.
void Read_UNIFAC_BIP(float* a,
                     float* b,
                     float* c,
                     float* R,
                     float* Q,
                     float* third,
                     short n,
                     short* subgroups,
                     short kind);

/// Translates UNIFAC subgroups into modified-UNIFAC subgroups; 0 converted, 1 not converted (the
/// list is then restored).
short ConvertMUFGroups(short* subgroups, short n);

/// Main group of each subgroup found in the subgroup file of the job's UNIFAC kind.
void UFC_Groups(short* subgroups, short* mainGroups, short n);
