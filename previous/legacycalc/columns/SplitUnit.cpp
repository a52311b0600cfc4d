// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The user-added unit slots and the two-outlet split unit with an approach temperature.
#include "previous/legacycalc/columns/SplitUnit.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/UnitType.h"
#include "engine/workset.h"
#include "previous/legacycalc/thermo/FlashWorkers.h"

#include <algorithm>
#include <cmath>
#include <vector>

using tav::UnitType;

namespace vq4 {

namespace {

constexpr short SplitNotConverged = 1354;
// The fractions occupy uspec[7] to uspec[60].
constexpr int SplitFractions = 54;

/// Total enthalpy [Btu/h] and vapour fraction of the flows z at T and P.
void splitFlashTP(float* z, double T, double P, double href, float* h, float* vf)
{
    // The flash fills these 200-wide buffers, but only the total enthalpy and vapour fraction go
    // back to the caller.
    std::vector<float> vap(200), liq(200), k(200), species(200);
    float vflow = 0, lflow = 0, hv = 0, hl = 0, dh = 0;
    *h = 0.0f;
    *vf = 0.0f;
    old_MDL_tpflash(z, href, T, P, vap.data(), liq.data(), &vflow, &lflow, &hv, &hl, h, vf,
                    k.data(), &dh, species.data());
}

/// Temperature [R] and vapour fraction of the flows z at P with the total enthalpy H.
void splitFlashHP(float* z, double P, double H, double tguess, float* T, float* vf)
{
    // The guess is passed both as an argument and as the starting content of T, which the flash
    // then overwrites.
    std::vector<float> vap(200), liq(200), k(200), species(200);
    float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0;
    *T = float(tguess);
    old_MDL_hspflash(z, P, H, 0, tguess, vap.data(), liq.data(), &vflow, &lflow, T, &hv, &hl, &htot,
                     k.data(), vf, species.data());
}

double splitTotal(const float* z, int n)
{
    double s = 0.0;
    for (int i = 0; i < n; ++i)
        s += z[i];
    return s;
}

} // namespace

void user_added_unit_slot(short type)
{
    if (type == UnitType::Add2)
        split_approach_unit();
}

// t2 is both input and output: the caller must seed it with a guess for the enthalpy flash, and it
// comes back as the solved temperature.
void split_outlet_balance(float* z1,
                          float* z2,
                          double h1ref,
                          double h2ref,
                          double t1,
                          double p1,
                          double p2,
                          float* h1,
                          float* vf1,
                          float* t2,
                          float* h2,
                          float* vf2)
{
    splitFlashTP(z1, t1, p1, h1ref, h1, vf1);
    // Whatever outlet 1 gains over its reference is taken from outlet 2. With references 100 and
    // 500 and H1 = 130, q1 is 30 and H2 is 470, so the sum stays 600.
    const double q1 = double(*h1) - h1ref;
    *h2 = float(h2ref - q1);
    splitFlashHP(z2, p2, *h2, *t2, t2, vf2);
}

void split_approach_unit()
{
    // Keeps the component loops within the 200-wide work vectors.
    const int comps = std::clamp<int>(nc, 0, 200);
    std::vector<float> z1(200, 0.0f), z2(200, 0.0f);
    for (int k = 0; k < std::min(comps, SplitFractions); ++k)
        z1[std::size_t(k)] = sinp->comp[0][k] * std::clamp(uspec[7 + k], 0.0f, 1.0f);
    // Outlet 2 takes the remainder, so each component balances: a flow of 10 with fraction 0.3
    // splits into 3 and 7. The floor at 0 keeps a flow from going negative.
    for (int k = 0; k < comps; ++k)
        z2[std::size_t(k)] = std::max(sinp->comp[0][k] - z1[std::size_t(k)], 0.0f);

    const double tin = sinp->temp[0], pin = sinp->pres[0];
    const double t1ref = uspec[2] > 0.0f ? uspec[2] : tin;
    const double t2ref = uspec[3] > 0.0f ? uspec[3] : tin;
    float h1ref = 0, h2ref = 0, vf = 0;
    // Both reference enthalpies are taken at the inlet pressure, not at the outlet pressures p1
    // and p2.
    splitFlashTP(z1.data(), t1ref, pin, 10.0, &h1ref, &vf);
    splitFlashTP(z2.data(), t2ref, pin, 10.0, &h2ref, &vf);
    const double p1 = uspec[4] > 0.0f ? uspec[4] : pin;
    float t1h = 0;
    // t1h is outlet 1's temperature at p1 with its reference enthalpy; it serves only the starting
    // guess for T1.
    splitFlashHP(z1.data(), p1, h1ref, t1ref, &t1h, &vf);

    // Positive temperatures already in the outlets are used as the starting point, so a repeated
    // calculation resumes from its last result.
    double t1 = sout->temp[0] > 0.0f ? double(sout->temp[0]) : 0.5 * (t1h + t2ref);
    float t2 = sout->temp[1] > 0.0f ? sout->temp[1] : float(t2ref);
    // The default is written back to the parameter, so an entered 0 cannot mean no pressure drop.
    // An inlet at 100 psia then gives p2 = 98.
    if (uspec[5] == 0.0f)
        uspec[5] = 2.0f;
    const double p2 = pin - uspec[5];
    // Likewise an approach of 0 becomes -4, which asks for outlet 1 to be 4 R colder than outlet
    // 2.
    if (uspec[6] == 0.0f)
        uspec[6] = -4.0f;
    const double approach = uspec[6];

    // The last evaluation, stored in the outlets whether converged or not.
    struct Point
    {
        double t1 = 0;
        float h1 = 0, vf1 = 0, t2 = 0, h2 = 0, vf2 = 0;
    } last;
    // Each call overwrites last and moves t2, so the next outlet 2 flash starts from the latest
    // temperature. With T1 = 560, T2 = 562, approach -4 and tin = 560 the residual is 2 / 560,
    // about 0.0036.
    const auto evaluate = [&](double T1) {
        last.t1 = T1;
        last.t2 = t2;
        split_outlet_balance(z1.data(), z2.data(), h1ref, h2ref, T1, p1, p2, &last.h1, &last.vf1,
                             &last.t2, &last.h2, &last.vf2);
        t2 = last.t2;
        return (T1 - double(last.t2) - approach) / tin;
    };

    bool converged = false;
    for (int pass = 0; pass < 30; ++pass) {
        const double f = evaluate(t1);
        // The residual is relative to the inlet temperature: at 560 R the approach is met to
        // within 0.056 R.
        if (std::fabs(f) < 1e-4) {
            converged = true;
            break;
        }
        // The slope is a forward difference over 0.1 % of t1, which costs one more evaluation per
        // pass.
        const double h = 0.001 * t1;
        const double slope = (evaluate(t1 + h) - f) / h;
        if (slope == 0.0)
            break;
        // Limits a Newton step to 20 R either way, however flat the slope.
        const double d = std::clamp(-f / slope, -20.0, 20.0);
        const double base = t1;
        double lambda = 1.0;
        // Halves the step until the residual is no larger than at base. At most seven trials run,
        // from lambda = 1 down to 1/64, and the last one is kept as t1 even if it did not improve.
        for (;;) {
            const double trial = base + lambda * d;
            const double ft = evaluate(trial);
            t1 = trial;
            if (std::fabs(ft) <= std::fabs(f))
                break;
            lambda *= 0.5;
            if (lambda <= 0.01)
                break;
        }
    }
    // Reached after 30 passes or on a zero slope. uspec[0] is written only here, so a converged
    // run leaves the status as it was.
    if (!converged) {
        DLL_prnmsg(SplitNotConverged, int(uspec[1]));
        uspec[0] = float(SplitNotConverged);
    }

    // Copies only the first comps flows; later entries of the outlet's composition keep their old
    // values.
    const auto store = [comps](int slot, const std::vector<float>& z, double T, double P, float H,
                               float vfrac) {
        std::copy_n(z.begin(), comps, sout->comp[slot]);
        sout->flow[slot] = float(splitTotal(z.data(), comps));
        sout->temp[slot] = float(T);
        sout->pres[slot] = float(P);
        sout->enth[slot] = H;
        sout->vfrac[slot] = vfrac;
    };
    store(0, z1, last.t1, p1, last.h1, last.vf1);
    store(1, z2, last.t2, p2, last.h2, last.vf2);
}

} // namespace vq4
