// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The spinodal pressures of a SPEAD mixture: where d(eta Z)/d eta = 0 along the isotherm, found by
/// Newton's method from the dilute and from the dense side.
#include "platform/Files.h"
#include "spead/core/SpeadMixRule.h"
#include "spead/core/SpeadMixture.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr double Avogadro21 = 602.22;

struct SpinodalEval
{
    SpeadMixture& mixture;
    RegularSolutionMix mix;
    const double* x;
    double T;
    double t;
    auto_array_ptr<double> ref;
    auto_array_ptr<double> work;
    SpinodalEval(SpeadMixture& m, const double* comp, double temp, double volume)
        : mixture(m)
        , mix(m.models)
        , x(comp)
        , T(temp)
        , t(volume)
        , ref(4)
        , work(unsigned(m.nComp > 0 ? m.nComp : 0))
    {
        mix.Initialize(unsigned(m.nComp), m.mixAuxInit.data(), m.mixVolInit.data(),
                       m.mixCountInit.data());
    }
    /// Z and the derivative sums S1 = dZ/d eta, S2 = d2Z/d eta2 of the terms that build Z.
    double at(double e, double& S1, double& S2)
    {
        double A1, A2, A3, A4 = 0.0, Z1, Z2, Z3, Z4 = 0.0;
        double d[10] = {};
        mix.GetSpeadData(e, T, x, A1, A2, A3, A4, Z1, Z2, Z3, Z4, &d[0], &d[1], &d[2], &d[3], &d[4],
                         &d[5], &d[6], &d[7], &d[8], &d[9], t, ref.get(), work.get(), 4);
        double Z = 0.0, A = 0.0, U = 0.0;
        mixture.ZCalcTpt(Z, A, U, e, T, x, A1, A2, A3, A4, Z1, Z2, Z3, Z4, t, ref.get(), 4,
                         mixture.nComp);
        const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
        S1 = d[0] + d[1] / T + d[2] / T2 + d[3] / T3 + d[4] / T4;
        S2 = d[5] + d[6] / T + d[7] / T2 + d[8] / T3 + d[9] / T4;
        return Z;
    }
    double pressure(double e)
    {
        double S1, S2;
        const double Z = at(e, S1, S2);
        return e / Avogadro21 / (t / Avogadro21) * Z * 8.314472 * T;
    }
};

} // namespace

double SpeadMixture::SpinodalFromVapour(double T, const double* x)
{
    nComp = int(models.size());
    SpinodalEval ev(*this, x, T, volumeSum(x, nComp));
    double e = 1e-4, ePrev = e;
    int count = 0;
    do {
        double S1, S2;
        const double Z = ev.at(e, S1, S2);
        ePrev = e;
        const double d = 2.0 * S1 + e * S2;
        if (d != 0.0)
            e = e - (e * S1 + Z) / d;
        if (ePrev != 0.0 && std::fabs(e - ePrev) > 0.03)
            e = e > ePrev ? ePrev + 0.03 : ePrev - 0.03;
        if (e <= 0.0 || ePrev <= 0.0 || e >= 1.0)
            count = 30;
        ++count;
    } while (!(std::fabs(1.0 - e / ePrev) <= 1e-10) && count < 30);
    if (e > 0.2) {
        if (std::FILE* f = tav::openFileToReplace("dzdiag.txt", "w")) {
            std::fprintf(f, "eta\tZ\tdZ)d2Zn");
            for (int k = 0; k * 0.01 < models[0].eta_max; ++k) {
                double S1, S2;
                const double Z = ev.at(k * 0.01, S1, S2);
                std::fprintf(f, "%lg\t%lg\t%lg\t%lg\n", k * 0.01, Z, S1, S2);
            }
            (void)tav::closeWrittenFile(f);
        }
    }
    if (count >= 30)
        return std::numeric_limits<double>::infinity();
    return ev.pressure(e);
}

double SpeadMixture::SpinodalFromLiquid(double T, const double* x)
{
    nComp = int(models.size());
    SpinodalEval ev(*this, x, T, volumeSum(x, nComp));
    const double etaMax = models[0].eta_max;
    double e = (etaMax != 0.0 && etaMax < 0.5) ? etaMax : 0.5, ePrev = e;
    int count = 0;
    do {
        double S1, S2;
        const double Z = ev.at(e, S1, S2);
        ePrev = e;
        e = e - (e * S1 + Z) / (2.0 * S1 + e * S2);
        ++count;
    } while (!(std::fabs(1.0 - e / (ePrev != 0.0 ? ePrev : 1e-12)) <= 1e-10) && count < 30);
    if (count >= 30)
        return std::numeric_limits<double>::infinity();
    return ev.pressure(e);
}
