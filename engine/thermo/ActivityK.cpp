// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// K-values of the activity-coefficient models and the activity and fugacity services.
#include "engine/thermo/ActivityK.h"

#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/ClassicActivity.h"
#include "engine/thermo/CompVector.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/CubicEosState.h"
#include "engine/thermo/GraysonStreed.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LocalComposition.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/Poynting.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/Unifac.h"
#include "engine/thermo/VapourAssociation.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"

#include <cmath>

namespace {

/// Whether the root Z that the SRK cubic of the last zsrkpr gave the phase y at (T, P) is a
/// liquid's: denser than the equation's critical point (v / b below Z_c / B_c) with y below its
/// pseudo-critical temperature. A dense gas above it (methane beside a little octane at 3000
/// psia) keeps its root.
bool liquidRoot(float* y, double T, double P, double Z)
{
    constexpr double R = 10.731; // psia ft3/(lbmol R)
    const double B = b * P / (T * R);
    if (!(B > 0.0))
        return false;
    constexpr double Critical = (1.0 / 3.0) / 0.08664;
    if (Z / B > Critical)
        return false;
    float Tc = 0.0f, Pc = 0.0f, w = 0.0f;
    critical(y, &Tc, &Pc, &w);
    return Tc > 0.0f && T < Tc;
}

/// SRK vapour fugacity coefficients of y (normalised). Where the cubic has only a liquid's root
/// for y (a liquid's composition at high pressure) no vapour of y exists: its coefficients would
/// be a liquid's, and the K-values of two liquids would part the liquid into a "vapour". The
/// vapour is then taken as the ideal gas the model is built on (phi 1).
void vapourPhi(float* y, double T, double P, float* phi)
{
    float Z = 0.0f;
    short err = 0;
    zsrkpr(y, T, P, 1, 0, &Z, &err);
    if (liquidRoot(y, T, P, Z)) {
        for (short i = 0; i < nc; ++i)
            phi[i] = 1.0f;
        return;
    }
    tav::CompVector lnphi = tav::compVector();
    short st = 0;
    lnfugsrkpr(0, Z, lnphi.data(), &st);
    for (short i = 0; i < nc; ++i)
        phi[i] = pexp(lnphi[static_cast<size_t>(i)]);
    if (vapourAssociationActive()) {
        float zcorr = 1.0f;
        vapass(y, T, P, phi, &zcorr);
    }
}

using Kernel = void (*)(float*, double, float*);

/// Flory-Huggins: the regular-solution activity with the size term of the GS liquid volumes.
void floryHuggins(float* x, double T, float* lngam)
{
    gslqri(x, T, lngam);
    if (!gs_ptr)
        return;
    double vm = 0.0;
    for (short j = 0; j < nc; ++j)
        vm += static_cast<double>(x[j]) * gs_ptr->vl[j];
    if (vm > 0.0)
        for (short i = 0; i < nc; ++i) {
            const double r = gs_ptr->vl[i] / vm;
            if (r > 0.0)
                lngam[i] += static_cast<float>(std::log(r) + 1.0 - r);
        }
}

/// ACTX: ln gamma = A + B/t + C/t^4 with t in the record's temperature unit; 0 without a record.
void actx(float*, double T, float* lngam)
{
    for (short i = 0; i < nc; ++i)
        lngam[i] = 0.0f;
    if (!act_ptr)
        return;
    const double t = tshow(T, act_ptr->tunit);
    if (t != 0.0)
        for (short i = 0; i < nc; ++i)
            lngam[i] = static_cast<float>(act_ptr->A[i] + act_ptr->B[i] / t +
                                          act_ptr->C[i] / (t * t * t * t));
}

void kernelK(Kernel kernel, float* y, float* x, double T, double P, float* K)
{
    tav::CompVector lngam = tav::compVector();
    kernel(x, T, lngam.data());
    kact(y, x, T, P, lngam.data(), K);
}

} // namespace

void kact(float* y, float* x, double T, double P, float* lngam, float* K)
{
    (void)x;
    tav::CompVector phi;
    phi.fill(1.0f);
    if (ncor != 1)
        vapourPhi(y, T, P, phi.data());
    for (short i = 0; i < nc; ++i) {
        const double ps = vp(i, T);
        const double g = pexp(lngam[i]);
        act_coeff[i] = static_cast<float>(g);
        if (ncor == 1) {
            K[i] = static_cast<float>(g * ps / P);
        } else {
            float f = 0.0f;
            poynting(i, T, P, ps, &f);
            K[i] = static_cast<float>(g * f / (phi[static_cast<size_t>(i)] * P));
        }
    }
}

void knrtl(float* y, float* x, double T, double P, float* K)
{
    kernelK(nrtl, y, x, T, P, K);
}

void kwilson(float* y, float* x, double T, double P, float* K)
{
    kernelK(actwilson, y, x, T, P, K);
    const short s = static_cast<short>(isalt - 1);
    if (isalt >= 1 && s < nc) {
        const double free = 1.0 - x[s];
        if (free > 0.0)
            for (short i = 0; i < nc; ++i)
                if (i != s)
                    K[i] = static_cast<float>(K[i] / free);
    }
}

void kuniquac(float* y, float* x, double T, double P, float* K)
{
    kernelK(uniquac, y, x, T, P, K);
}

void khrnm(float* y, float* x, double T, double P, float* K)
{
    kernelK(acthrnm, y, x, T, P, K);
}

void kmarg(float* y, float* x, double T, double P, float* K)
{
    kernelK(marg, y, x, T, P, K);
}

void kvanlar(float* y, float* x, double T, double P, float* K)
{
    kernelK(vanlaar, y, x, T, P, K);
}

void kreg(float* y, float* x, double T, double P, float* K)
{
    kernelK(gslqri, y, x, T, P, K);
}

void flory(float* y, float* x, double T, double P, float* K)
{
    kernelK(floryHuggins, y, x, T, P, K);
}

void kgmac(float* y, float* x, double T, double P, float* K)
{
    kernelK(gmac, y, x, T, P, K);
}

void kunifac(float* y, float* x, double T, double P, float* K)
{
    kernelK(unifac, y, x, T, P, K);
}

void k_munifac(float* y, float* x, double T, double P, float* K)
{
    kernelK(m_unifac, y, x, T, P, K);
}

void kactx(float* y, float* x, double T, double P, float* K)
{
    kernelK(actx, y, x, T, P, K);
}

void getact(float* x, double T, float* lngam)
{
    tav::CompVector xn = tav::compVector();
    float s = 0.0f;
    normalize(x, nc, xn.data(), &s);
    for (short i = 0; i < nc; ++i)
        lngam[i] = 0.0f;
    switch (modek) {
    case 5:
    case 21:
    case 29:
    case 32:
        unifac(xn.data(), T, lngam);
        break;
    case 7:
    case 27:
        actwilson(xn.data(), T, lngam);
        break;
    case 10:
        nrtl(xn.data(), T, lngam);
        break;
    case 14:
    case 31:
        uniquac(xn.data(), T, lngam);
        break;
    case 15:
        marg(xn.data(), T, lngam);
        break;
    case 16:
        gslqri(xn.data(), T, lngam);
        break;
    case 17:
        vanlaar(xn.data(), T, lngam);
        break;
    case 20:
        floryHuggins(xn.data(), T, lngam);
        break;
    case 26:
        actx(xn.data(), T, lngam);
        break;
    case 28:
        acthrnm(xn.data(), T, lngam);
        break;
    case 30:
        gmac(xn.data(), T, lngam);
        break;
    case 34:
        m_unifac(xn.data(), T, lngam);
        break;
    default:
        // (The previous engine leaves the logarithms 0: activity coefficients of 1.)
        if (ufc_ptr && !tav::previousEngineRules() && modelTakesUnifacGroups(modek))
            unifac(xn.data(), T, lngam);
        break;
    }
}

void actcal(float* x, double T, float* gam)
{
    getact(x, T, gam);
    for (short i = 0; i < nc; ++i)
        gam[i] = pexp(gam[i]);
}

void FugCoeff(float* y, double T, double P, float* phi)
{
    for (short i = 0; i < nc; ++i)
        phi[i] = 1.0f;
    tav::CompVector yn = tav::compVector();
    float s = 0.0f;
    normalize(y, nc, yn.data(), &s);
    if (s <= 0.0f || T <= 0.0 || P <= 0.0 || ncor == 1)
        return;
    vapourPhi(yn.data(), T, P, phi);
}
