// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The aqueous partial-pressure K model.
#include "engine/thermo/AqueousPartialPressure.h"

#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/jobreset.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>

PPA_INT* ppa_ptr = nullptr;
float* ppa_wsol = nullptr;
float* ppa_ttab = nullptr;
float* ppsol = nullptr;
float* pph2o = nullptr;
float* asol = nullptr;
float* bsol = nullptr;
float* ah2o = nullptr;
float* bh2o = nullptr;

namespace {

void resetPpaq()
{
    delete ppa_ptr;
    ppa_ptr = nullptr;
    for (float** a : {&ppa_wsol, &ppa_ttab, &ppsol, &pph2o, &asol, &bsol, &ah2o, &bh2o}) {
        delete[] * a;
        *a = nullptr;
    }
}

const bool registered = (tav::registerJobReset(&resetPpaq), true);

bool listedHenry(short i)
{
    for (short k = 0; k < n_Henry && k < 20; ++k)
        if (is_henry[k] - 1 == i)
            return true;
    return false;
}

/// Partial pressure [psia] of the solute or of water at concentration c and data temperature t.
double partialPressure(bool solute, double c, double t)
{
    const PPA_INT& d = *ppa_ptr;
    float p = 0.0f;
    if (d.form == 1) {
        float A = 0.0f, B = 0.0f;
        slin(c, d.nconc, ppa_wsol, solute ? asol : ah2o, &A);
        slin(c, d.nconc, ppa_wsol, solute ? bsol : bh2o, &B);
        float L = static_cast<float>(A - (t != 0.0 ? B / t : 0.0));
        rangeck(&L, -10.0, 10.0);
        p = static_cast<float>(std::pow(10.0, static_cast<double>(L)));
    } else {
        gtable(t, c, d.ntemp, d.nconc, ppa_ttab, ppa_wsol, solute ? ppsol : pph2o, &p);
    }
    return psia(p, d.punit);
}

} // namespace

bool ppaq_describes(short i)
{
    if (i < 0 || i >= nc)
        return false;
    if (i == posit.p62 || (ppa_ptr && idcom[i] == ppa_ptr->solute))
        return true;
    return cmp[i] && cmp[i]->henry[3] != 0.0f && (listedHenry(i) || idcom[i] > 5000);
}

void kppaq(float* y, float* x, double T, double P, float* K)
{
    if (nspecies < 1 || ignore_elec) {
        const short saved = modek;
        modek = 3;
        MDL_KVLX(y, x, T, P, K);
        modek = saved;
        if (posit.p63 >= 0 && posit.p63 < nc)
            tav::reportModelUnavailable(
                "sour-water K-values of the aqueous partial-pressure model");
    } else {
        for (short i = 0; i < nc; ++i)
            K[i] = static_cast<float>(vp(i, T) / P);
    }
    if (!ppa_ptr || ppa_ptr->nconc < 1)
        return;
    const PPA_INT& d = *ppa_ptr;
    const double sx = vadd(x, nc);
    const double m = mweight(x) * sx;
    if (m <= 0.0)
        return;
    double c = 0.0;
    for (short s = 0; s < nc; ++s)
        if (idcom[s] == d.solute) {
            c = d.basis == 0 ? 100.0 * x[s] * cmp[s]->mw / m : 100.0 * x[s] / sx;
            break;
        }
    const double t = tshow(T, d.tunit);
    for (short i = 0; i < nc; ++i) {
        const bool solute = idcom[i] == d.solute;
        if (solute || i == posit.p62) {
            const double p = partialPressure(solute, c, t);
            const double z = std::max(x[i] / sx, 1e-5);
            K[i] = static_cast<float>((p / P) / z);
        } else if (cmp[i]->henry[3] != 0.0f && (listedHenry(i) || idcom[i] > 5000)) {
            K[i] = static_cast<float>(henc(i, T) / P);
        }
    }
}
