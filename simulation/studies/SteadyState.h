// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Steady-state detection of plant data: a light and a heavy exponential filter over each
/// tag's samples; unsteady when they differ by more than the oscillation tolerance, trending
/// when the heavy one drifts by more than the trend tolerance. Samples outside a tag's minimum
/// and maximum are dropped from the test and from the reconciliation.
#pragma once

/// The detection settings of one tag.
struct SsdSpec
{
    char name[100];
    double light;       ///< light filter factor (0.8 when 0 or less)
    double heavy;       ///< heavy filter factor (0.1 when 0 or less)
    double oscillation; ///< oscillation tolerance; 0: the tag is not tested
    double trend;       ///< trend tolerance; 0: the tag is not tested
    double minimum;     ///< user units; 0 none
    double maximum;     ///< user units; 0 none
};

// Owner: the steady-state detection; loaded before a reconciliation run, freed after it.
extern SsdSpec* SsdSpecs;
extern int SsdSpecCount;

void WriteSsdGrid(const char* path);
void LoadSsdSpecs(const char* path);
void SaveSsdSpecs(const char* path);
void EditSsdSpecs(const char* path);
void FreeSsdSpecs();
void ExponentialFilter(const double* x, int n, double lambda, double* y);
/// 1 steady, 0 unstable, 2 trending.
short TestSteadyState(
    const double* x, int n, double light, double heavy, double oscTol, double trendTol);
/// 1 when every tested tag is steady (also with no tags set), else the first tag's result.
short CheckSteadyState();
