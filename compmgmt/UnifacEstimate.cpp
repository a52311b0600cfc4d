// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// New-component method 2: the estimate from UNIFAC subgroup counts and the group factors of the
/// group-factor file.
#include "basekit/NkVector.h"
#include "compdb/Estimators.h"
#include "compdb/Regression.h"
#include "compmgmt/NewComponent.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/props/LiquidVolume.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "platform/Host.h"

#include <cmath>
#include <cstring>
#include <numeric>

namespace {

/// Subgroup indexes of the form zqcont's 87 fields, in field order.
constexpr short FormIndexes[87] = {
    1,  2,  3,  4,  5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15, 18, 19, 20,
    21, 22, 23, 24, 25,  26,  27,  28,  30,  31,  32,  33,  34,  35,  36, 37, 39, 40,
    42, 43, 45, 46, 47,  49,  50,  52,  54,  56,  57,  58,  61,  64,  65, 66, 67, 70,
    71, 74, 75, 76, 77,  78,  79,  80,  81,  82,  83,  84,  85,  87,  89, 90, 94, 95,
    96, 97, 98, 99, 100, 101, 102, 103, 104, 107, 108, 128, 129, 130, 131};

constexpr int Indexes = 132;

double dot(const std::vector<int>& counts, const std::vector<double>& f)
{
    double s = 0.0;
    for (std::size_t i = 0; i < counts.size() && i < f.size(); ++i)
        s += counts[i] * f[i];
    return s;
}

} // namespace

double edmister_acentric(double tb, double tc, double pc)
{
    if (pc <= 44.08782)
        return 0.0;
    const double tbr = tb / tc;
    if (1.0 - tbr <= 0.0)
        return 0.0;
    return 3.0 / 7.0 * std::log10(pc / 14.69594) * tbr / (1.0 - tbr) - 1.0;
}

double solubility_from_hvap(double dh, double v)
{
    return std::sqrt((dh - 298.15 * 1.987216 * 9.0 / 5.0) / v) * 0.094367;
}

double solubility_from_boiling_point(double tb, double tc, double mw, double sg)
{
    double h = (1.987216 * std::log(tb) + 8.75) * tb / 1.8;
    if (tc > 536.67) {
        h *= std::pow((tc - 536.67) / (tc - tb), 0.38);
        if (h > 593.0)
            h = std::sqrt((h - 592.4439) / (mw / (sg * 0.98907)));
    }
    return std::min(h, 20.0);
}

namespace tav {

int unifacGroupFill(const std::vector<int>& counts,
                    const std::array<std::vector<double>, 17>& f,
                    NCOM& request,
                    CP_RECORD& cp,
                    CHEMC_RECORD& chemc,
                    COMP_MISC& misc)
{
    int n = 0, kinds = 0;
    for (int i = 1; i < Indexes && i < static_cast<int>(counts.size()); ++i) {
        n += counts[i];
        if (counts[i] > 0)
            ++kinds;
    }
    if (n < 1) {
        host().messageBox("No UNIFAC group selected.", "TAVRINO", MbOk);
        return 1;
    }
    if (kinds > 8) {
        host().messageBox("Maximum eight types of UNIFAC groups allowed in a component.", "TAVRINO",
                          MbOk);
        return 1;
    }
    double s[17];
    for (int k = 0; k < 17; ++k)
        s[k] = dot(counts, f[k]);
    const double sM = s[0], stc = s[1], spc = s[2], svc = s[3], stb = s[4], svl = s[5], stl = s[6],
                 somega = s[7], sx = s[8], stm = s[9], shv = s[10], shf = s[11], sgf = s[12],
                 sa = s[13], sb = s[14], sc = s[15], sd = s[16];

    if (!(request.mw > 1e-10f))
        request.mw = static_cast<float>(sM);
    const double mw = request.mw;
    cp.mw = request.mw;

    double tb = request.tb / 1.8;
    if (tb <= 0.0)
        tb = std::max(0.0, 1000.0 / (0.5 + 35.7 / std::sqrt(stb) + 1000.0 / (142.0 + stb)));
    request.tb = static_cast<float>(tb * 1.8);
    cp.tb = request.tb;
    const double tc = std::max(0.0, tb * (1.0 + 1.0 / (1.28 + stc)));
    cp.tc = static_cast<float>(tc * 1.8);
    const double pc = std::max(0.0, mw / std::pow(0.346 + spc, 2));
    cp.pc = static_cast<float>(pc / tav::BarPerPsia);
    const double vc = std::max(0.0, 172.0 + svc);
    cp.vc = static_cast<float>(vc * 0.0160192);
    const double vl = svl > 0.0 ? svl * 453.59237 / 28316.846592 : 0.0;

    double omega =
        mw > 1000.0 || cp.pc < 3.0f * 14.69594f ? somega : edmister_acentric(cp.tb, cp.tc, cp.pc);
    if (omega == 0.0)
        omega = 1e-6;
    cp.omega = static_cast<float>(omega);

    double hvb = 0.0;
    if (shv != 0.0) {
        hvb = 6.829 + shv;
        cp.hvnbp = static_cast<float>(hvb * 453.59237 / 1.055056);
    } else {
        cp.hvnbp = static_cast<float>(CalcSHV(
            static_cast<double>(cp.tc), static_cast<double>(cp.tb), static_cast<double>(cp.pc)));
        hvb = cp.hvnbp * 1.055056 / 453.59237;
    }
    cp.hf = static_cast<float>((10.835 + shf) * 453.59237 / 1.05435);
    cp.gf = static_cast<float>((sgf - 14.828) * 453.59237 / 1.05435);
    const double cpFactor = 0.25199576111111116 / 1.05435;
    cp.ighc[0] = static_cast<float>((sa - 37.93) * cpFactor);
    cp.ighc[1] = static_cast<float>((sb + 0.21) * cpFactor);
    cp.ighc[2] = static_cast<float>((sc - 0.000391) * cpFactor);
    cp.ighc[3] = static_cast<float>((sd + 2.06e-7) * cpFactor);

    int slots = 0;
    for (int i = 1; i < Indexes && i < static_cast<int>(counts.size()); ++i) {
        if (counts[i] <= 0)
            continue;
        if (i == 131) {
            for (auto& slot : cp.groups)
                slot[0] = slot[1] = 0;
            continue;
        }
        if (slots >= 8)
            continue;
        cp.groups[slots][0] = counts[i];
        cp.groups[slots][1] = i == 128 ? 2 : i == 129 ? 3 : i == 130 ? 4 : i;
        ++slots;
    }
    // The value after the twelve correlation-equation numbers.
    float xValue = sx + 1.0 > 1.0 ? static_cast<float>(sx + 1.0) : 0.0f;
    std::memcpy(chemc.unused244, &xValue, sizeof xValue);

    if (request.sg <= 0.0f) {
        if (vl > 0.0) {
            request.sg = static_cast<float>(mw / (vl * 62.368));
        } else {
            const double vb = 0.285 * std::pow(vc, 1.048);
            const double pr = 1.01327 / pc;
            float rho1 = 0.0f, rho2 = 0.0f;
            dcorr(tb / tc, pr, &rho1);
            dcorr(288.7 / tc, pr, &rho2);
            request.sg = static_cast<float>(mw / (vb * rho1 / rho2));
        }
    }
    cp.sg = request.sg;
    cp.api = toapi(cp.sg);
    cp.watsonk = static_cast<float>(std::pow(request.tb, 0.33333) / cp.sg);
    cp.lvc = static_cast<float>(CalcLiqVolConstant(cp.tc, mw, cp.sg));
    if (cp.hvnbp != 0.0f && vl > 0.0)
        cp.solpar = static_cast<float>(solubility_from_hvap(cp.hvnbp, vl));
    else if (cp.tb > 0.0f && cp.tc > 0.0f && cp.sg > 0.0f)
        cp.solpar = static_cast<float>(solubility_from_boiling_point(cp.tb, cp.tc, mw, cp.sg));
    else
        cp.solpar = 0.0f;

    const double tl = 1000.0 / (0.5 + 66.0 / std::sqrt(stl) + 1000.0 / (158.0 + stl));
    const double tm = stm > 0.0 ? 102.425 * std::log(stm) : 0.0;
    misc.tm = tm > 0.0 ? static_cast<float>(tm * 9.0 / 5.0) : 0.0f;
    if (!(cp.dhv[0] > 0.0f) && cp.tb > 0.0f && tl > 0.0) {
        cp.dhv[1] = 0.38f;
        cp.dhv[0] = static_cast<float>(hvb * 1e6 / std::pow(1.0 - tb / tc, 0.38));
        chemc.dhv_eq = 106;
        chemc.dhv_tmin = static_cast<float>(tl * 1.8);
        chemc.dhv_tmax = cp.tc;
    }
    return 0;
}

} // namespace tav

int group_com_unifac(NCOM* request, CP_RECORD* cp, CHEMC_RECORD* chemc, COMP_MISC* misc)
{
    NkVector v[17];
    if (!GetREGCFactors(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                        v[12], v[13], v[14], v[15], v[16]))
        return 1;
    std::array<std::vector<double>, 17> factors;
    for (int k = 0; k < 17; ++k)
        for (int i = 0; i < v[k].GetSize(); ++i)
            factors[k].push_back(v[k][i]);
    std::vector<int> counts(Indexes, 0);
    std::int32_t buffer[87];
    for (int k = 0; k < 87; ++k)
        buffer[k] = counts[FormIndexes[k]];
    Do_SS_Form("zqcont", buffer, 0, 0, sizeof buffer);
    for (int k = 0; k < 87; ++k)
        counts[FormIndexes[k]] = buffer[k];
    return tav::unifacGroupFill(counts, factors, *request, *cp, *chemc, *misc);
}
