// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vapour and liquid binary diffusivities.
#include "engine/props/Diffusivity.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelDataTables.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr double PsiPerBar = tav::PsiaPerBar;
constexpr double Cm2ToM2 = 0.0001;

/// Wilke-Chang association factor of a solvent.
double associationFactor(short i)
{
    switch (idcom[i]) {
    case 62:
        return 2.26; // water
    case 117:
        return 1.9; // methanol
    case 134:
        return 1.5; // ethanol
    default:
        return 1.0;
    }
}

/// Electrolyte data of a component: its species, whether that species is an ion, and whether the
/// component counts as molecular (neither an ion nor a solid species).
struct SpeciesKind
{
    short species = -1;
    bool ion = false;
    bool molecular = true;
};

SpeciesKind speciesOf(short i, bool electrolytes)
{
    SpeciesKind k;
    if (!electrolytes || i < 0)
        return k;
    const short s = comp_map[i];
    if (s < 0 || s >= nspecies || !ion_prop[s])
        return k;
    k.species = s;
    k.ion = ion_prop[s]->charge != 0.0f;
    k.molecular = !k.ion && ion_prop[s]->sptype != 1;
    return k;
}

/// Limiting ionic conductance at 25 C [S cm2/mol] and its change per degree of a species; an ion
/// without data takes 60 S cm2/mol at every temperature.
void ionicConductance(short s, double* l0, double* l1)
{
    const auto k = static_cast<size_t>(s);
    *l0 = k < E_L0.size() ? E_L0[k] : 0.0;
    *l1 = k < E_L1.size() ? E_L1[k] : 0.0;
    if (*l0 == 0.0) {
        *l0 = 60.0;
        *l1 = 0.0;
    }
}

} // namespace

double gas_diffusivity_pair(short i, short j, double T, double P)
{
    const double tk = T / tav::RankinePerKelvin, pbar = P / PsiPerBar;
    const double mij = 2.0 / (1.0 / cmp[i]->mw + 1.0 / cmp[j]->mw);
    const double eps = std::sqrt(double(Ed[i]) * Ed[j]);
    const double ts = tk / eps;
    const double sigma = 0.5 * (double(Qd[i]) + Qd[j]);
    // Under the previous engine's rules the exponentials are not clipped.
    const double omega = 1.06036 / std::pow(ts, 0.1561) +
                         0.193 / tav::clippedUnlessPrevious(0.47635 * ts) +
                         1.03587 / tav::clippedUnlessPrevious(1.52996 * ts) +
                         1.76474 / tav::clippedUnlessPrevious(3.89411 * ts);
    const double d = (3.03 - 0.98 / std::sqrt(mij)) * 0.001 * std::pow(tk, 1.5) /
                     (pbar * std::sqrt(mij) * sigma * sigma * omega);
    return d * Cm2ToM2;
}

double liquid_diffusivity_pair(short i, short j, double T, double muj)
{
    const double tk = T / tav::RankinePerKelvin;
    return 7.4e-8 * std::sqrt(associationFactor(j) * cmp[j]->mw) * tk /
           (muj * std::pow(double(Vmol[i]), 0.6)) * Cm2ToM2;
}

void G_Diff(double T, double P, double* D)
{
    for (short i = 0; i < nc; ++i)
        for (short j = static_cast<short>(i + 1); j < nc; ++j)
            D[i * nc + j] = D[j * nc + i] = gas_diffusivity_pair(i, j, T, P);
}

void L_Diff(double T, double P, float* x, double* D)
{
    const auto n = static_cast<size_t>(nc);
    const double tk = T / tav::RankinePerKelvin;
    std::vector<double> dinf(n * n, 0.0), mu(n, 0.0);
    std::vector<float> xn(n, 0.0f), unit(n, 0.0f);
    float total = 0.0f;
    normalize(x, nc, xn.data(), &total);

    // Pure-component viscosities without the pressure-correction table.
    const short savedNtvis = ntvis;
    ntvis = 0;
    for (size_t k = 0; k < n; ++k) {
        unit[k] = 1.0f;
        mu[k] = lvisco(unit.data(), T, P);
        unit[k] = 0.0f;
    }
    ntvis = savedNtvis;

    // Wilke-Chang: solute i at infinite dilution in solvent j.
    const auto wilkeChang = [&](size_t i, size_t j) {
        return liquid_diffusivity_pair(static_cast<short>(i), static_cast<short>(j), T, mu[j]);
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (i != j)
                dinf[i * n + j] = wilkeChang(i, j);

    const bool electrolytes = true_species != 0 && nspecies > 0;
    std::vector<SpeciesKind> kind(n);
    for (size_t i = 0; i < n; ++i)
        kind[i] = speciesOf(static_cast<short>(i), electrolytes);
    if (electrolytes) {
        double xmol = 0.0;
        for (size_t i = 0; i < n; ++i)
            if (kind[i].molecular)
                xmol += xn[i];
        const short w = posit.p62;
        double dw = 0.0;
        if (w >= 0 && w < nc) {
            // Stokes-Einstein self-diffusion of water.
            const short savedSpecies = nspecies;
            nspecies = 0;
            ntvis = 0;
            unit[static_cast<size_t>(w)] = 1.0f;
            const double muw = lvisco(unit.data(), T, vp(w, T));
            unit[static_cast<size_t>(w)] = 0.0f;
            nspecies = savedSpecies;
            ntvis = savedNtvis;
            dw = tk * 1.3806e-23 / (muw * 0.001 * 18.84954 * 9.7e-11);
        }
        std::vector<double> dmol(n, 0.0), dion(static_cast<size_t>(std::max<short>(nspecies, 1)));
        for (size_t i = 0; i < n; ++i) {
            if (!kind[i].molecular)
                continue;
            if (static_cast<short>(i) == w)
                dmol[i] = dw;
            else if (w >= 0 && w < nc)
                dmol[i] = dinf[i * n + static_cast<size_t>(w)];
            else
                dmol[i] = wilkeChang(i, i);
            for (size_t j = 0; j < n; ++j)
                if (j != i && kind[j].ion)
                    dinf[i * n + j] = dmol[i];
        }
        // Nernst-Haskell: the ion's diffusivity from its limiting conductance.
        for (short s = 0; s < nspecies; ++s) {
            if (!ion_prop[s] || ion_prop[s]->charge == 0.0f)
                continue;
            double l0 = 0.0, l1 = 0.0;
            ionicConductance(s, &l0, &l1);
            const double t = tk - 273.15;
            dion[static_cast<size_t>(s)] = ((t - 25.0) * l1 + l0) * 8.316 * tk /
                                           std::fabs(ion_prop[s]->charge) / 96500.0 / 96500.0 *
                                           xmol * Cm2ToM2;
        }
        for (short s = 0; s < nspecies; ++s) {
            const short pos = species_map[s];
            if (pos < 0 || pos >= nc || !ion_prop[s] || ion_prop[s]->charge == 0.0f)
                continue;
            const auto p = static_cast<size_t>(pos);
            const double dp = dion[static_cast<size_t>(s)];
            for (size_t j = 0; j < n; ++j) {
                if (j == p)
                    continue;
                dinf[p * n + j] =
                    kind[j].ion ? 0.5 * (dp + dion[static_cast<size_t>(kind[j].species)]) : dp;
            }
        }
    }

    // Vignes rule between molecular components; the ions keep their infinite-dilution values.
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            if (i == j)
                continue;
            if (kind[i].molecular && kind[j].molecular) {
                const double ei = 0.5 * (xn[j] + 1.0 - xn[i]), ej = 0.5 * (xn[i] + 1.0 - xn[j]);
                D[i * n + j] = std::pow(dinf[i * n + j], ei) * std::pow(dinf[j * n + i], ej);
            } else {
                D[i * n + j] = dinf[i * n + j];
            }
        }
    }
}
