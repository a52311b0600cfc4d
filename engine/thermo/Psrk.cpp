// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// PSRK roots, fugacity coefficients and K-values.
#include "engine/thermo/Psrk.h"

#include "engine/CompData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/CubicEosState.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/Unifac.h"
#include "engine/utilities.h"

#include <cmath>
#include <vector>

namespace {

constexpr float R = 10.731f;    // psia ft3/(lbmol R)
constexpr double A1 = -0.64663; // MHV1 constant of PSRK

float s_T = 0.0f, s_P = 0.0f;

/// While a PSRK call runs, hydrogen fluoride takes the plain SRK constants instead of those of
/// its association model; they are put back on leaving.
class PlainSrkForHf
{
public:
    PlainSrkForHf()
    {
        if (!active())
            return;
        const double tc = cmp[ihf]->tc, pc = cmp[ihf]->pc;
        srk_ptr->covol[ihf] = static_cast<float>(0.9297338 * tc / pc);
        srk_ptr->sqrt_ac[ihf] = static_cast<float>(tc * R * std::sqrt(0.42748 / pc));
    }
    ~PlainSrkForHf()
    {
        if (!active())
            return;
        const double tc = cmp[ihf]->tc, pc = cmp[ihf]->pc;
        srk_ptr->covol[ihf] = static_cast<float>(R * 0.100945 * tc / pc);
        srk_ptr->sqrt_ac[ihf] = static_cast<float>(tc * R * std::sqrt(0.110894 / pc));
    }
    PlainSrkForHf(const PlainSrkForHf&) = delete;
    PlainSrkForHf& operator=(const PlainSrkForHf&) = delete;

private:
    // (The previous engine gives hydrogen fluoride no special treatment here.)
    static bool active()
    {
        return ihf >= 0 && ihf < nc && srk_ptr && cmp[ihf] && !tav::previousEngineRules();
    }
};

} // namespace

void zpsrk(float* x, double T, double P, short phase, float* Z, float* V, float* abar, short* err)
{
    *err = 0;
    const int n = nc;
    const SRK_WK& w = *srk_ptr;
    std::vector<double> ai(static_cast<size_t>(n)), alpha(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double Tr = T / cmp[i]->tc;
        const double p1 = cmp[i]->msrk[0], p2 = cmp[i]->msrk[1];
        double sa = 1.0 + w.kappa[i] * (1.0 - std::sqrt(T) / w.sqrt_tc[i]);
        if (idcom[i] == 134) {
            const double s = 1.0 - std::sqrt(Tr);
            sa = 1.0 + 1.3327 * s;
            if (Tr < 1.0)
                sa += 0.9695 * s * s - 3.1879 * s * s * s;
        } else if (p1 != 0.0) {
            const double q = (p2 / Tr + p1) * (1.0 - Tr) + 1.0;
            if (q >= 0.0)
                sa = std::sqrt(q);
        }
        alphap5[i] = static_cast<float>(sa);
        const double root = w.sqrt_ac[i] * sa;
        ai[static_cast<size_t>(i)] = root * root;
        alpha[static_cast<size_t>(i)] = ai[static_cast<size_t>(i)] / (R * w.covol[i] * T);
    }
    double bm = 0.0;
    for (int i = 0; i < n; ++i)
        bm += x[i] * w.covol[i];
    std::vector<float> lng(static_cast<size_t>(MaxComps), 0.0f);
    unifac(x, T, lng.data());
    double gE = 0.0, Sab = 0.0, Slb = 0.0;
    for (int i = 0; i < n; ++i) {
        const size_t ui = static_cast<size_t>(i);
        if (x[i] <= 0.0f)
            continue;
        gE += R * T * x[i] * lng[ui];
        Sab += x[i] * ai[ui] / w.covol[i];
        Slb += x[i] * std::log(bm / w.covol[i]);
    }
    const double am = bm * (Sab + gE / A1 + R * T * Slb / A1);
    a = am;
    b = bm;
    biga = am * P / ((R * T) * (R * T));
    bigb = bm * P / (R * T);
    float Bout = 0.0f;
    getzsrk(biga, bigb, phase, &Bout, Z, err);
    if (phase == 1 && *Z < 0.2f)
        *Z = 0.2f;
    if (phase == 0 && *err != 0) {
        float tcx = 0.0f, pcx = 0.0f, wx = 0.0f;
        critical(x, &tcx, &pcx, &wx);
        if (pcx > 0.0f && P / pcx > 1.1)
            getzsrk(biga, bigb, 1, &Bout, Z, err);
    }
    bigb = Bout;
    *V = static_cast<float>(R * *Z * T / P);
    for (int i = 0; i < n; ++i) {
        const size_t ui = static_cast<size_t>(i);
        abar[i] = static_cast<float>(
            alpha[ui] + (lng[ui] + std::log(bm / w.covol[i]) + w.covol[i] / bm - 1.0) / A1);
    }
}

void lnfugpsrk(double V, double Z, float* abar, float* lnphi, short* err)
{
    *err = 0;
    for (short i = 0; i < nc; ++i)
        lnphi[i] = 0.0f;
    if (!(V > b)) {
        *err = 1;
        return;
    }
    const double L1 = std::log((V - b) * s_P / (R * s_T));
    const double L2 = std::log((b + V) / V);
    for (short i = 0; i < nc; ++i)
        lnphi[i] = static_cast<float>(srk_ptr->covol[i] * (Z - 1.0) / b - L1 - abar[i] * L2);
}

void kpsrk(float* y, float* x, double T, double P, float* K, short* err)
{
    *err = 0;
    if (!srk_ptr) {
        kideal(T, P, K);
        *err = 3;
        return;
    }
    CubicFamilyConstants srk(0);
    PlainSrkForHf hf;
    s_T = static_cast<float>(T);
    s_P = static_cast<float>(P);
    std::vector<float> abar(static_cast<size_t>(MaxComps), 0.0f);
    std::vector<float> lnV(static_cast<size_t>(MaxComps), 0.0f), lnL(lnV);
    float ZV = 0.0f, VV = 0.0f, ZL = 0.0f, VL = 0.0f;
    short s = 0, e = 0;
    zpsrk(y, T, P, 1, &ZV, &VV, abar.data(), &s);
    if (s > 0)
        *err = 1;
    lnfugpsrk(VV, ZV, abar.data(), lnV.data(), &e);
    if (e == 1) {
        *err = 3;
        kideal(T, P, K);
        return;
    }
    zpsrk(x, T, P, 0, &ZL, &VL, abar.data(), &s);
    if (s > 0)
        *err = 2;
    lnfugpsrk(VL, ZL, abar.data(), lnL.data(), &e);
    if (e == 1) {
        *err = 4;
        kideal(T, P, K);
        return;
    }
    if (std::fabs(ZV - ZL) < 0.01f)
        *err = 5;
    for (short i = 0; i < nc; ++i)
        K[i] = pexp(static_cast<double>(lnL[static_cast<size_t>(i)]) - lnV[static_cast<size_t>(i)]);
}
