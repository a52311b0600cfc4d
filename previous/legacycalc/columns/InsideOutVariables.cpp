// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The outside-loop variables of the previous engine's inside-out column (logarithms of the
/// stripping factors relative to the base and of the draw ratios) and the draw fractions of the
/// stages that follow from the ratios.
#include "previous/legacycalc/columns/ColumnWork.h"

#include <algorithm>
#include <cmath>

namespace vq4::towr {

std::vector<float> xin;

namespace {

/// The tower quantity of outside variable i, or null for a kind or location out of range.
float* variableQuantity(int i)
{
    if (i < 0 || std::size_t(i) >= itypev.size() || std::size_t(i) >= locvar.size())
        return nullptr;
    const int k = locvar[std::size_t(i)] - 1;
    switch (itypev[std::size_t(i)]) {
    case 1:
        return k >= 0 && k < nstage ? &strip[std::size_t(k)] : nullptr;
    case 2:
        return k >= 0 && k < MaxSideDraws ? &twr->sd_ratio[k] : nullptr;
    case 3:
        return k >= 0 && k < MaxPumparounds ? &twr->pa_ratio[k] : nullptr;
    case 4:
        return k >= 0 && k < MaxStrippers ? &twr->strip_ratio[k] : nullptr;
    case 5:
        return &twr->dist_ratio;
    default:
        return nullptr;
    }
}

} // namespace

void towr_vars_to_x()
{
    xin.assign(std::size_t(std::max<int>(nvars, 0)), 0.0f);
    for (int i = 0; i < nvars; ++i) {
        const float* q = variableQuantity(i);
        double v = q ? double(*q) : 0.0;
        if (itypev[std::size_t(i)] == 1)
            v /= strb;
        xin[std::size_t(i)] = float(std::log(std::max(v, 1e-10)));
    }
}

void put_twr_var(short i, float x)
{
    float* q = variableQuantity(i);
    if (!q)
        return;
    const double v = std::exp(double(x));
    *q = float(itypev[std::size_t(i)] == 1 ? v * strb : v);
}

void draw_ratios_reset()
{
    for (int j = 0; j < nstage; ++j)
        drv[std::size_t(j)] = drl[std::size_t(j)] = 1.0f;
    const auto addTo = [](int stage, short phase, float ratio) {
        if (stage < 1 || stage > nstage)
            return;
        (phase == 2 ? drv : drl)[std::size_t(stage - 1)] += ratio;
    };
    for (int k = 0; k < nsidep; ++k)
        addTo(twr->sd_stage[k], twr->sd_phase[k], twr->sd_ratio[k]);
    for (int k = 0; k < npump; ++k)
        addTo(twr->pa_draw_stage[k], twr->pa_phase[k], twr->pa_ratio[k]);
    for (int k = 0; k < nstrip; ++k)
        addTo(twr->strip_draw_stage[k], 1, twr->strip_ratio[k]);
    if (totc && nstage > 0)
        drl[0] += twr->dist_ratio;
}

} // namespace vq4::towr

namespace vq4::towr {

void towr_objective(short stored, short n, const float* x, float* residuals, float* objective)
{
    if (stored != 1)
        for (short i = 0; i < n; ++i)
            put_twr_var(i, x[i]);
    draw_ratios_reset();
    towr_kb_refit_loop();
    short failed = 0;
    towr_total_flows(&failed);
    if (failed) {
        *objective = 100000.0f;
        return;
    }
    towr_stage_temps();
    towr_stage_enthalpies();
    towr_residuals(n, residuals);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const bool scaled = std::size_t(i) < id86.size() && id86[std::size_t(i)] == 1;
        sum += std::fabs(double(residuals[i])) * (scaled ? 0.01 : 1.0);
    }
    *objective = n > 0 ? float(sum / n) : 0.0f;
}

void towr_equation_residual(
    short equation, double oldBase, double newBase, const float* savedFactors, float* residual)
{
    for (int j = 0; j < nstage; ++j)
        strip[std::size_t(j)] = float(savedFactors[j] * newBase / oldBase);
    towr_kb_refit_loop();
    short failed = 0;
    towr_total_flows(&failed);
    if (failed) {
        *residual = 1000.0f;
        return;
    }
    towr_stage_temps();
    const std::size_t i = std::size_t(equation);
    if (i >= itypeq.size())
        return;
    // A stage energy balance (type 4) has no single residual here.
    switch (itypeq[i]) {
    case 1:
        cond_spec_residual(equation, modeq[i], residual);
        break;
    case 2:
        reb_spec_residual(equation, modeq[i], loceq[i], residual);
        break;
    case 3:
        sidedraw_spec_residual(equation, modeq[i], loceq[i], residual);
        break;
    case 5:
        prod_spec_residual(equation, modeq[i], loceq[i], residual);
        break;
    case 6:
        pa_spec_residual(equation, modeq[i], loceq[i], residual);
        break;
    case 7:
        strip_spec_residual(equation, modeq[i], loceq[i], residual);
        break;
    default:
        break;
    }
}

} // namespace vq4::towr
