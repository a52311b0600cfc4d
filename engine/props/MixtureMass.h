// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Mass and mean molecular weight of a composition over the job's components.
#pragma once

/// Total mass sum x(i) mw(i) over the components.
float fmass(float* x);
/// Mean molecular weight sum x(i) mw(i) / sum x(i); 0 when the sum of x is not positive.
float mweight(float* x);
