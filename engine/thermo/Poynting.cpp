// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pure-liquid fugacity, pure-component fugacity coefficients and solute Poynting factors.
#include "engine/thermo/Poynting.h"

#include "engine/EngUnits.h"
#include "engine/props/LiquidVolume.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ModelDataTables.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourAssociation.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"

#include <cmath>
#include <vector>

namespace {

bool listedHenry(short i)
{
    for (short k = 0; k < n_Henry && k < 20; ++k)
        if (is_henry[k] - 1 == i)
            return true;
    return false;
}

/// Soave slope of component i: the job's constant when the work record is filled, else from the
/// acentric factor (Soave 1972).
double soaveSlope(short i)
{
    if (srk_ptr && srk_ptr->kappa[i] != 0.0f)
        return srk_ptr->kappa[i];
    const double w = cmp[i]->omega;
    return 0.48 + 1.574 * w - 0.176 * w * w;
}

/// The pure liquid's fugacity over its vapour pressure ps at T and P: the saturated vapour's
/// fugacity coefficient and the liquid's compression from ps to P.
double saturationFactor(short i, double T, double P, double ps)
{
    const double phis = fugc(i, T, ps, 1);
    float v = 0.0f;
    getv(T, P, i, &v);
    return phis * pexp(v * (P - ps) / (10.731 * T));
}

} // namespace

void poynting(short i, double T, double P, double ps, float* f)
{
    const CP_RECORD& c = *cmp[i];
    const bool henryData = c.henry[3] != 0.0f;
    if ((henryData && listedHenry(i)) || (T > c.tc && henryData && idcom[i] != 4) || ps < 1e-6 ||
        (polym >= 1.0f && i == static_cast<short>(polym) - 1)) {
        *f = static_cast<float>(ps);
        return;
    }
    // Above its critical temperature a component has no liquid to compress from its vapour
    // pressure: that pressure is the correlation's extrapolation (argon at 560 R some 88000 psia),
    // and the saturated vapour's fugacity coefficient there and the compression of a liquid from
    // it to P, taken at face value, would drive the component's K-value far below 1. Its
    // standard state is the extrapolated pressure with the factor of saturation and compression
    // it has at its critical temperature, so that the fugacity runs on through that temperature.
    if (c.tc > 0.0f && T > c.tc && !tav::previousEngineRules()) {
        const double psc = vp(i, c.tc);
        if (psc > 1e-6) {
            *f = static_cast<float>(ps * saturationFactor(i, c.tc, P, psc));
            return;
        }
    }
    *f = static_cast<float>(ps * saturationFactor(i, T, P, ps));
}

float fugc(short i, double T, double P, short phase)
{
    const CP_RECORD& c = *cmp[i];
    if (c.tc <= 0.0f || c.pc <= 0.0f)
        return 1.0f;
    const double tr = T / c.tc, pr = P / c.pc;
    double phi = 1.0;
    if (i == ihf && ihf >= 0) {
        const double tk = T / tav::RankinePerKelvin;
        double cf = 2.3775 - 0.01194 * tk + 3.0417e-5 * tk * tk - 2.3754e-8 * tk * tk * tk;
        if (tk >= 461.15)
            cf = 1.0;
        const double A = cf * 0.110894 * pr / (tr * tr), B = 0.100945 * pr / tr;
        std::vector<float> unit(static_cast<size_t>(MaxComps), 0.0f);
        unit[static_cast<size_t>(i)] = 1.0f;
        const double bm = srk_ptr ? srk_ptr->covol[i] : 0.100945 * 10.731 * c.tc / c.pc;
        double Z = 0.0, nr = 1.0, z1 = 0.0, nrz1 = 1.0;
        Solv_HF_Z(unit.data(), T, P, A, B, bm, phase, &Z, &nr, &z1, &nrz1);
        if (Z > B && nrz1 > 0.0)
            phi = pexp(std::log(nrz1) + Z - nr - std::log(Z - B) - (A / B) * std::log((Z + B) / Z));
    } else {
        const short savedHf = ihf;
        ihf = -1;
        const double m = soaveSlope(i);
        const double s = 1.0 + m * (1.0 - std::sqrt(tr));
        const double A = 0.42748 * s * s * pr / (tr * tr), B = 0.08664 * pr / tr;
        float Bout = 0.0f, Z = 0.0f;
        short status = 0;
        getzsrk(A, B, phase, &Bout, &Z, &status);
        if (Z > B && B > 0.0)
            phi = pexp(Z - 1.0 - std::log(Z - B) - (A / B) * std::log((Z + B) / Z));
        ihf = savedHf;
    }
    if (vapourAssociationActive()) {
        // The pure component associates with itself only: its monomer balance alone.
        bool listed = false;
        for (short k = 0; k < vassp->n; ++k)
            listed = listed || vassp->pos[k] == i;
        if (listed) {
            std::vector<float> unit(static_cast<size_t>(MaxComps), 0.0f);
            std::vector<float> corrected(static_cast<size_t>(MaxComps), 0.0f);
            unit[static_cast<size_t>(i)] = 1.0f;
            corrected[static_cast<size_t>(i)] = static_cast<float>(phi);
            float zcorr = 1.0f;
            vapass(unit.data(), T, P, corrected.data(), &zcorr);
            phi = corrected[static_cast<size_t>(i)];
        }
    }
    return static_cast<float>(phi);
}

double pmolv(short i, double T)
{
    const double tk = T / tav::RankinePerKelvin, t = tk - 273.15;
    constexpr double CcPerMolToFt3PerLbmol = 453.592 / 28316.8;
    if (i == posit.p62)
        return (1.001508 + 3.976412e-6 * t * t) * 18.02 * CcPerMolToFt3PerLbmol;
    const double rho = t > 50.0 ? 1.0064 - 0.00025 * t - 2.3e-6 * t * t : 1.0 - 4.8e-6 * t * t;
    const double rr = rho * 46.4 / 18.02, d = rr - 1.0;
    const double E = pexp(2.089 * d * d - 0.42704 * d - 0.42367 * d * d * d);
    const double kappa = 18.02 / ((E - 1.0) * rho * 82.06 * tk);
    double cc = 0.0;
    if (rr >= 2.0 && rr <= 2.785)
        cc = 2.12074 * rr - 2.4467;
    else if (rr > 2.785 && rr <= 3.2)
        cc = 0.71955 * rr * rr - 1.87085 * rr + 3.02214;
    else
        return 0.0;
    double vstar = 0.0;
    switch (idcom[i]) {
    case 63:
        vstar = 65.2;
        break;
    case 50:
        vstar = 90.0;
        break;
    case 51:
        vstar = 115.0;
        break;
    case 49:
        vstar = 80.0;
        break;
    default:
        vstar = cmp[i]->vc / CcPerMolToFt3PerLbmol;
        break;
    }
    if (vstar == 0.0)
        return 0.0;
    const double v = kappa * 82.06 * tk * (1.0 + pexp(cc) * std::pow(vstar / 46.4, 0.62));
    return v * CcPerMolToFt3PerLbmol;
}

double E_poynt(short i, double T, double P)
{
    const short w = posit.p62;
    if (w < 0 || w >= nc)
        return 1.0;
    const double ps = vp(w, T);
    const double v = pmolv(i, T);
    return pexp((P - ps) * v / (T * 10.73));
}
