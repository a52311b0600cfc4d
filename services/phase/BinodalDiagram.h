// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ternary liquid-liquid binodal diagram: both branches of coexisting liquid compositions of
/// three of the job's components at one temperature, traced on the job's activity-coefficient
/// model by a continuation method that solves a_i(I) = a_i(II) for the three components, each
/// point printed and the curve drawn on the triangular diagram.
#pragma once

#include <vector>

/// The menu command: runs the form "PLLE" (values kept in the job file "$BINNOD"), then prints
/// and plots the binodal.
void plot_lle();

/// Does the work of plot_lle inside the open report: 1 when the report is to be closed without
/// being shown (not an activity model, form cancelled, the user stopped), else 0.
short plot_lle_run();

/// The menu command of the binodal and the residue curve map of the same three components in
/// one chart: the form "BNRS" (values kept in "$BNRS"), the binodal's points printed, the tie
/// lines joining them.
void BNRS_CalcAndPlot();

/// Does the work of BNRS_CalcAndPlot inside the open report: 1 when the report is to be closed
/// without being shown (input refused or cancelled, the user stopped), else 0.
short bnrs_run();

namespace tav::phase {

/// One traced binodal: the points of both liquids as mole fractions of A, B and C, tie line by
/// tie line.
struct BinodalPoint
{
    double I[3] = {}, II[3] = {};
};

/// Traces the binodal of the ten form values (see the form "PLLE"): the points found, and the
/// end reached (0 normal, a positive break-check result when the user stopped).
short lle_binodal(const float* values, std::vector<BinodalPoint>& points);

} // namespace tav::phase
