// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equations a rate-based stage puts in the previous simultaneous-correction column in
/// place of its equilibrium: the vapour of every component but the reference equal to what the
/// stage model makes of the vapour from below, and the liquid at its bubble point; their
/// derivatives by one-sided differences; and the temperature derivative of a stage enthalpy.
#include "engine/CompData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "previous/legacycalc/columns/RateStage.h"
#include "previous/legacycalc/columns/ScDriver.h"
#include "previous/legacycalc/columns/ScKValues.h"
#include "previous/legacycalc/columns/ScState.h"

#include <algorithm>
#include <vector>

namespace vq4::scd {

namespace {

/// Whether component j is a species held out of the vapour (an ion or a solid).
bool reHeldOut(int j)
{
    if (!scds_trues || comp_map[j] < 0)
        return false;
    const ::ION_DATA* d = ion_prop[comp_map[j]];
    return d && (d->charge != 0.0f || d->sptype == 1);
}

/// The residuals of stage s with the stage model's outlet vapour yout (computed first when
/// asked).
void reResiduals(short s, float* r, double* yout, bool compute)
{
    std::fill(r, r + nc, 0.0f);
    std::vector<float> y(200, 0.0f), x(200, 0.0f), K(200, 1.0f);
    for (int j = 0; j < nc; ++j) {
        y[std::size_t(j)] = at(fv, s, j) / tfv[s];
        x[std::size_t(j)] = at(fl, s, j) / tfl[s];
    }
    if (compute) {
        // A stage the model leaves alone keeps its own vapour.
        std::vector<double> Emv(std::size_t(nc), 1.0);
        for (int j = 0; j < nc; ++j)
            yout[j] = y[std::size_t(j)];
        MT_Stage(s, Emv.data(), yout);
    }
    scds_stage_kvalues(s, y.data(), x.data(), t[s], p[s], K.data());
    int k = 0;
    for (int j = 0; j < nc && k < nc; ++j) {
        if (j == maxy_pos)
            continue;
        double e = (yout[j] - y[std::size_t(j)]) * fconst;
        if (!(x[std::size_t(j)] > 1e-12f))
            e = x[std::size_t(j)] - 1e-12;
        if (reHeldOut(j))
            e = -at(fv, s, j);
        r[k++] = float(-e);
    }
    double sum = 0.0;
    for (int j = 0; j < nc; ++j)
        sum += double(K[std::size_t(j)]) * x[std::size_t(j)];
    r[nc - 1] = float(sum - 1.0);
}

} // namespace

void MT_VapourResiduals(short s, float* r)
{
    std::vector<double> yout(std::size_t(nc), 0.0);
    reResiduals(s, r, yout.data(), true);
}

void MT_VapourResidualsBase(short s, float* r, double* yout)
{
    reResiduals(s, r, yout, true);
}

void MT_VapourResidualsFixed(short s, float* r, const double* yout)
{
    std::vector<double> given(yout, yout + nc);
    reResiduals(s, r, given.data(), false);
}

void MT_VapourJacobian(short s, short b)
{
    const int n = nc, rows = ibrow;
    std::vector<float> r0(std::size_t(n), 0.0f), r1(std::size_t(n), 0.0f);
    std::vector<double> yout(std::size_t(n), 0.0);
    pos_fixed = 0;
    MT_VapourResidualsBase(s, r0.data(), yout.data());
    // Every perturbed evaluation keeps the reference of the base point.
    pos_fixed = 1;
    auto store = [&](float* block, int variable, double h) {
        for (int j = 0; j < n; ++j)
            block[(n + 1 + j) + rows * variable] =
                float((double(r1[std::size_t(j)]) - r0[std::size_t(j)]) / h);
    };
    for (int i = 0; i < n; ++i) {
        float& f = at(fv, s, i);
        const float keptF = f, keptT = tfv[s];
        const double h = std::max(0.005 * f, 1e-5 * tfv[s]);
        f = float(f + h);
        tfv[s] = float(tfv[s] + h);
        MT_VapourResidualsFixed(s, r1.data(), yout.data());
        store(bc, i, h);
        f = keptF;
        tfv[s] = keptT;
    }
    for (int i = 0; i < n; ++i) {
        float& f = at(fl, s, i);
        const float keptF = f, keptT = tfl[s];
        const double h = std::max(0.005 * f, 1e-6 * tfl[s]);
        f = float(f + h);
        tfl[s] = float(tfl[s] + h);
        MT_VapourResiduals(s, r1.data());
        store(bc, n + 1 + i, h);
        f = keptF;
        tfl[s] = keptT;
    }
    {
        const float kept = t[s];
        t[s] = float(t[s] + 0.2);
        MT_VapourResiduals(s, r1.data());
        store(bc, n, 0.2);
        t[s] = kept;
    }
    if (s < nstg1) {
        float* block = blocks + std::size_t(b) * std::size_t(ksize);
        for (int i = 0; i < n; ++i) {
            float& f = at(fv, s + 1, i);
            const float keptF = f, keptT = tfv[s + 1];
            const double h = std::max(0.005 * f, 1e-5 * tfv[s + 1]);
            f = float(f + h);
            tfv[s + 1] = float(tfv[s + 1] + h);
            MT_VapourResiduals(s, r1.data());
            store(block, i, h);
            f = keptF;
            tfv[s + 1] = keptT;
        }
    }
    pos_fixed = 0;
}

void stage_dHdT(
    short stage, float* flows, double T, double P, short phase, float H, float* dHdT, float* dHdn)
{
    // The vapour is differenced upwards and the liquid downwards, away from the other phase.
    const double d = phase == 1 ? 0.2 : -0.2;
    float H1 = 0.0f;
    stage_enthalpy(stage, flows, T + d, P, phase, &H1);
    *dHdT = float((double(H1) - H) / d);
    const float* stored = phase == 1 ? DhDvi : DhDli;
    if (stored)
        std::copy(stored, stored + nc, dHdn);
}

} // namespace vq4::scd
