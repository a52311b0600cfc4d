// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stage, decant and interconnection enthalpies of the previous engine's inside-out column: the
/// rigorous molar enthalpies of the stages' streams less the local model, the decanted water's
/// enthalpy, and the enthalpy each interconnection brings to its stage (with the duty of a
/// pumparound returned at a given temperature).
#include "engine/CompData.h"
#include "engine/props/AirWaterSteam.h"
#include "engine/props/HeatingValue.h"
#include "engine/thermo/Enthalpy.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/thermo/FlashWorkers.h"

#include <algorithm>
#include <vector>

namespace vq4::towr {

namespace {

std::vector<float> enthalpyRow(const std::vector<float>& flows, int j)
{
    std::vector<float> row(200, 0.0f);
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    const std::size_t width = std::size_t(std::clamp<int>(nc, 1, MaxComponents));
    std::copy_n(flows.begin() + std::ptrdiff_t(std::size_t(j) * width), comps, row.begin());
    return row;
}

/// Molar enthalpy [Btu/lbmol] of the flows in the phase (1 vapour, 0 liquid) at T and P; the
/// total is the divisor as given.
double phaseMolarEnthalpy(std::vector<float>& z, double T, double P, short phase, double total)
{
    float h = 0.0f;
    enthalpy(z.data(), T, P, phase, &h);
    return h / total;
}

/// Molar enthalpy of the flows flashed at T and P (total enthalpy over the total flow).
double flashedMolarEnthalpy(std::vector<float>& z, double T, double P, double total)
{
    std::vector<float> vap(200), liq(200), k(200), species(200);
    float vflow = 0, lflow = 0, hv0 = 0, hl0 = 0, htot = 0, vf = 0, dh = 0;
    old_MDL_tpflash(z.data(), 10.0, T, P, vap.data(), liq.data(), &vflow, &lflow, &hv0, &hl0, &htot,
                    &vf, k.data(), &dh, species.data());
    return htot / total;
}

} // namespace

void towr_stage_enthalpies()
{
    for (int j = 0; j < nstage; ++j) {
        const std::size_t s = std::size_t(j);
        const double dt = double(t[s]) - tbase;
        if (!(j == 0 && totc)) {
            std::vector<float> y = enthalpyRow(fv, j);
            const double H = phaseMolarEnthalpy(y, t[s], p[s], 1, tfv[s]);
            const double mw = avgmw(y.data(), tfv[s]);
            hv[s] = float(H - (double(dh[s]) * dt + ch[s]) * mw);
        }
        std::vector<float> x = enthalpyRow(fl, j);
        const double H = phaseMolarEnthalpy(x, t[s], p[s], 0, tfl[s]);
        const double mw = avgmw(x.data(), tfl[s]);
        hl[s] = float(H - (double(fh[s]) * dt + eh[s]) * mw);
    }
    for (int k = 0; k < ndec; ++k) {
        const int i = twr->dec_stage[k] - 1;
        if (i < 0 || i >= nstage)
            continue;
        double h = 0.0;
        hwtr(p[std::size_t(i)], t[std::size_t(i)], &h);
        twr->dec_wenth[k] = float(h);
    }
    for (int k = 0; k < nintx; ++k) {
        const int s = twr->ic_from_stage[k] - 1, n = twr->ic_item[k] - 1;
        if (s < 0 || s >= nstage || n < 0 || n >= 10)
            continue;
        const std::size_t q = std::size_t(s);
        const short type = twr->ic_type[k];
        if (type == 1) {
            twr->ic_enth[k] = hv[q];
            continue;
        }
        if (type == 2) {
            twr->ic_enth[k] = hl[q];
            continue;
        }
        const bool vapour = type == 4;
        const short m = twr->pa_ret_mode[n];
        const float own = vapour ? hv[q] : hl[q];
        if (m >= 2 && m <= 4) {
            const double Tr = m == 3 ? double(twr->pa_ret_val[n]) + t[q] : twr->pa_ret_val[n];
            std::vector<float> z = enthalpyRow(vapour ? fv : fl, s);
            const double total = vapour ? tfv[q] : tfl[q];
            double h = twr->ic_enth[k];
            if (!vapour)
                h = Tr > t[q] ? flashedMolarEnthalpy(z, Tr, p[q], total)
                              : phaseMolarEnthalpy(z, Tr, p[q], 0, total);
            else if (Tr >= t[q])
                h = phaseMolarEnthalpy(z, Tr, p[q], 1, total);
            else if (total > 0.0)
                h = flashedMolarEnthalpy(z, Tr, p[q], total);
            twr->ic_enth[k] = float(h);
            twr->pa_duty[n] = (twr->ic_enth[k] - own) * twr->pa_flow[n];
        } else if (m == 1) {
            if (twr->pa_flow[n] > 0.0f)
                twr->ic_enth[k] = twr->pa_duty[n] / twr->pa_flow[n] + own;
        } else {
            twr->ic_enth[k] = own;
        }
    }
}

} // namespace vq4::towr
