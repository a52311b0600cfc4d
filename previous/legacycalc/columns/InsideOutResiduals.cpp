// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Outside-loop residuals of the previous engine's inside-out column: the stage energy balances
/// with their enthalpy source terms (decanted water, feeds, steam, interconnections) and the
/// side-draw targets.
#include "engine/CompData.h"
#include "engine/props/HeatingValue.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/thermo/Tbp.h"
#include "previous/legacycalc/thermo/TbpCurves.h"

#include <algorithm>
#include <vector>

namespace vq4::towr {

namespace {

int residualComps()
{
    return std::clamp<int>(nc, 1, MaxComponents);
}

/// The stage's vapour (phase 2) or liquid component row as a 200-entry vector.
std::vector<float> stageRow(int j, short phase)
{
    std::vector<float> row(200, 0.0f);
    const std::vector<float>& flows = phase == 2 ? fv : fl;
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    for (int c = 0; c < comps; ++c)
        row[std::size_t(c)] = flows[std::size_t(j) * std::size_t(residualComps()) + std::size_t(c)];
    return row;
}

/// Mass fraction of component c in the flows (0 when the mass is not positive).
float massFractionOf(std::vector<float>& row, int c)
{
    const float total = fmass(row.data());
    if (!(total > 0.0f) || c < 0 || c >= MaxComponents)
        return 0.0f;
    std::vector<float> one(200, 0.0f);
    one[std::size_t(c)] = row[std::size_t(c)];
    return fmass(one.data()) / total;
}

} // namespace

float rel_error(float a, float b)
{
    return b != 0.0f ? a / b - 1.0f : a - b;
}

short is_energy_eq(int i)
{
    if (i < 0 || std::size_t(i) >= itypeq.size())
        return 0;
    const short type = itypeq[std::size_t(i)], mode = modeq[std::size_t(i)];
    return (type == 4 || ((type == 1 || type == 2) && mode == 2)) ? 1 : 0;
}

void sidedraw_spec_residual(int i, short mode, short loc, float* out)
{
    *out = 0.0f;
    const int k = loc - 1;
    if (k < 0 || k >= nsidep)
        return;
    const int j = twr->sd_stage[k] - 1;
    if (j < 0 || j >= nstage)
        return;
    const short phase = twr->sd_phase[k] == 2 ? 2 : 1;
    const float T = phase == 2 ? tfv[std::size_t(j)] : tfl[std::size_t(j)];
    std::vector<float> row = stageRow(j, phase);
    const int c1 = std::clamp<int>(ieq[std::size_t(i)] - 1, 0, MaxComponents - 1);
    const float xc = row[std::size_t(c1)];
    const float v = xeq[std::size_t(i)], y = yeq[std::size_t(i)];
    const float draw = twr->sd_flow[k];
    float value = 0.0f;
    switch (mode) {
    case 1:
        *out = rel_error(T != 0.0f ? draw / T : 0.0f, v);
        break;
    case 2:
        *out = rel_error(draw, v);
        break;
    case 3:
        *out = rel_error(twr->sd_ratio[k] * xc, v);
        break;
    case 4:
        *out = 0.1f * rel_error(T != 0.0f ? xc / T : 0.0f, v);
        break;
    case 5:
        bpsd(row.data(), &value);
        *out = rel_error(T != 0.0f ? value / T * draw : 0.0f, v);
        break;
    case 6:
        *out = rel_error(draw * avgmw(row.data(), T), v);
        break;
    case 7:
        *out = 0.1f * rel_error(massFractionOf(row, c1), v);
        break;
    case 8:
        tbp(row.data(), y, 0, &value);
        *out = rel_error(value, v);
        break;
    case 9:
        d86(row.data(), y, &value);
        *out = rel_error(value, v);
        break;
    default:
        break;
    }
}

void towr_residuals(short count, float* values)
{
    for (int i = 0; i < count && std::size_t(i) < itypeq.size(); ++i) {
        const short mode = modeq[std::size_t(i)], loc = loceq[std::size_t(i)];
        switch (itypeq[std::size_t(i)]) {
        case 3:
            sidedraw_spec_residual(i, mode, loc, &values[i]);
            break;
        case 4: {
            const int s = loc, j = s - 1, u = s - 2;
            if (j < 0 || j >= nstage)
                break;
            double g = double(xeq[std::size_t(i)]) -
                       double(tfl[std::size_t(j)]) * drl[std::size_t(j)] * hl[std::size_t(j)] -
                       double(drv[std::size_t(j)]) * hv[std::size_t(j)] * tfv[std::size_t(j)];
            const double above = u >= 0 ? double(tfl[std::size_t(u)]) * hl[std::size_t(u)] : 0.0;
            const double below =
                s < nstage ? double(tfv[std::size_t(s)]) * hv[std::size_t(s)] : 0.0;
            if (mode == 3)
                g += above;
            else if (mode == 2)
                g += above + below;
            else if (mode == 1)
                g += below;
            values[i] = float(g * hfac);
            break;
        }
        default:
            // The condenser, reboiler, product, pumparound and stripper targets are not
            // evaluated here.
            break;
        }
    }
    const auto source = [count, values](int s, double term) {
        if (s >= 1 && s <= count && is_energy_eq(s - 1))
            values[s - 1] += float(term * hfac);
    };
    for (int k = 0; k < ndec; ++k)
        source(twr->dec_stage[k], -double(twr->dec_water[k]) * twr->dec_wenth[k]);
    for (int k = 0; k < nfeed; ++k)
        source(twr->feed_stage[k], double(twr->feed_flow[k]) * twr->feed_enth[k]);
    for (int k = 0; k < nstm; ++k)
        source(twr->stm_stage[k], double(twr->stm_flow[k]) * twr->stm_enth[k]);
    for (int k = 0; k < nintx; ++k)
        source(twr->ic_to_stage[k], double(twr->ic_flow[k]) * twr->ic_enth[k]);
}

} // namespace vq4::towr
