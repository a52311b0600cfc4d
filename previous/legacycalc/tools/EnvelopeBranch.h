// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One branch of a phase envelope on the previous engine: the curve of one vapour fraction of a
/// feed in the pressure-temperature plane, traced in pressure steps (the temperature solved by
/// the previous engine's flash at given pressure) up to the cricondentherm, then in temperature
/// steps (the pressure solved at given temperature). The stepping is the current envelope's
/// (tav::phase::traceQualityBranch); this side gives it the previous flashes, the caller's
/// three-point buffers and its plot. Internal units: R, psia.
#pragma once

#include "plots/PlotCalls.h"
#include "services/phase/PhaseEnvelope.h"

namespace vq4 {

/// Where a branch's points are drawn: the envelope's plot record, its value array of
/// (temperature, pressure) pairs in the user's units and the number of floats it holds.
struct EnvelopePlotData
{
    PLOT_WK* plot = nullptr;
    float* values = nullptr;
    int capacity = 0;
};

/// Traces the branch of vapour fraction vf of the component flows feed. The limiting
/// temperature is tLim when positive, else tLimAlt; the pressure stays at most 5 pRef; t0, when
/// positive, is the first temperature estimate (else a flash at p0 with the Grayson-Streed
/// K-values gives it). Each point kept is appended at *index (advanced by 2) and counted in
/// curve `curve` of the plot; the buffers keep the last three points by vapour fraction (above
/// 0.5: tHi, pHi; else tLo, pLo). *escape is 1 when the user stopped the calculation, else 0.
void trace_envelope_branch(float* feed,
                           double tLim,
                           double tLimAlt,
                           double pRef,
                           double t0,
                           double p0,
                           double vf,
                           int* index,
                           short curve,
                           float* tHi,
                           float* pHi,
                           float* tLo,
                           float* pLo,
                           short* escape,
                           const EnvelopePlotData& plot);

/// The envelope command's dew curve and quality lines above one half on this engine: the
/// branch traced by trace_envelope_branch; false when the user stopped it.
bool previous_quality_branch(const tav::phase::QualityBranch& branch);

/// Keeps point i of a branch of vapour fraction vf in the buffers of its side.
void store_envelope_point(
    int i, double t, double p, double vf, float* tHi, float* pHi, float* tLo, float* pLo);

/// Prints point i of a branch into the open report in the user's units.
void print_envelope_point(int i, double t, double p, double vf, double zv, double zl);

/// The parabola through three points (xs, ys) at x; a straight line through the last two when
/// the three do not fix one.
double quad_through_three(const float* xs, const float* ys, double x);

} // namespace vq4
