// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the SPEAD fits of the regression cases share: the finite-difference evaluation handed to
/// the SQP optimiser, the report's objective block and the measured-against-calculated plot
/// files.
#pragma once

#include "columns/Sqp.h"

#include <cstdio>

namespace tav {

/// The evaluation of the SQP optimiser by finite differences of objective(x, n, c, m) with the
/// step rule: the break check first (a stop ends the optimiser with status -1); forward
/// differences for the gradient and the constraint rows, and at the start point (request 3)
/// central differences with the second derivatives. central: central differences for the
/// gradient and the constraint rows at every request.
SqpEvaluation speadFiniteDifferences(double (*objective)(const double* x, int n, double* c, int m),
                                     double (*step)(double x),
                                     bool central = false);

/// The report's regressed variables: the heading, then one line a variable with its name (blank
/// for null), index, start and final value.
void speadRegressedVariables(int n,
                             const char* const* names,
                             const double* start,
                             const double* final);

/// The report's objective block: its heading and the initial and final values.
void speadObjectiveBlock(double f0, double f);

/// Opens a measured-against-calculated plot file of a fit and writes its header (the
/// component, the title text, the temperature axis and the unit of the values); null when it
/// cannot be written. The file is put in place whole when tav::closeWrittenFile closes it.
std::FILE* openSpeadFitPlot(const char* path, const char* component, short title, const char* unit);

/// Writes the calculated curve, then the measured one, of count points at the temperatures T,
/// all in user units (unit: the values' unit code).
void writeSpeadFitCurves(std::FILE* f,
                         int count,
                         const float* T,
                         const double* calculated,
                         const float* sampled,
                         int unit);

} // namespace tav
