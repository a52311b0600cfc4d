// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Electrolyte K-values from the speciation of the liquid.
#include "engine/thermo/ElectrolyteK.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/props/HeatingValue.h"
#include "engine/props/LiquidVolume.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/AqueousPartialPressure.h"
#include "engine/thermo/CompVector.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/ElectrolyteNrtl.h"
#include "engine/thermo/ElectrolyteResults.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ModelDataTables.h"
#include "engine/thermo/Pitzer.h"
#include "engine/thermo/Poynting.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourAssociation.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool associationOn()
{
    return mvass > 0 && vassp && vassp->n > 0;
}

bool henryComponent(short c)
{
    return ehc[c] && ehc[c]->c[0] != 0.0f;
}

/// Liquid fugacity of pure component c at T, P: with vapour association the saturated fugacity
/// with the Poynting factor; else, where the vapour has fugacity coefficients of the equation of
/// state (they divide the K-values), its vapour pressure times the saturated vapour's coefficient
/// of the same equation at that pressure and the Poynting factor, so that a pure liquid boils at
/// its own vapour pressure (without it water's K-value was 1 / phi too high: pure water under an
/// electrolyte job boiled 1 K low at 0.5 MPa, and its vapour pressure read 16 % high at 250 C);
/// with an ideal vapour its vapour pressure.
double pureLiquidFugacity(short c, double T, double P)
{
    const double ps = vp(c, T);
    if (associationOn()) {
        float f = 0.0f;
        poynting(c, T, P, ps, &f);
        return f;
    }
    if (ncor == 1 || !(ps > 0.0) || !cmp[c] || !(T < cmp[c]->tc) || tav::previousEngineRules())
        return ps;
    tav::CompVector y = tav::compVector(), phi = tav::compVector();
    y[size_t(c)] = 1.0f;
    Calc_Fug_Coeff(y.data(), T, ps, phi.data());
    float v = 0.0f;
    getv(T, P, c, &v);
    return ps * double(phi[size_t(c)]) * pexp(v * (P - ps) / (10.731 * T));
}

void traceK(const float* K)
{
    if (K_trace >= 1)
        for (short i = 0; i < nc; ++i)
            DLL_dspmsg(" Electrolyte K[%d] = %g\n", int(i + 1), double(K[i]));
}

bool nrtlMethod()
{
    return elec_method == 1 || elec_method == 3;
}

/// Henry's-law K of component c (species s) from the molality-scale activity of its species,
/// within [1e-10, 1e5].
float henryK(short c, short s, float xn, double T, double P, double phi)
{
    const double f = ncor == 0 ? E_poynt(c, T, P) : 1.0;
    const double a = xn > 0.0f ? double(gam[s]) * molal[s] / xn : 1e-10;
    double k = a * Henry_E(c, T) * f / (phi * P);
    if (!(k == k))
        k = 1e-10;
    return float(std::clamp(k, 1e-10, 1e5));
}

/// The K-values of the electrolyte NRTL methods. The model covers mixed solvents, so the liquid
/// is speciated down to a trace of water, and every solvent (water, the molecular species and the
/// components without species) takes its activity from the model's solvent coefficients: K =
/// Ps gamma x_true / (x phi P), x_true its true mole fraction, x its apparent one. brine: the
/// water is at least a tenth of what can dissolve, where a speciation that does not settle stops
/// the calculation; in a liquid poorer in water it gives the plain model's K-values.
void K_elec_NRTL(float* y,
                 const float* xp,
                 const float* xn,
                 double T,
                 double P,
                 float* K,
                 float* species,
                 bool brine)
{
    const short w = posit.p62;
    if (w < 0 || w >= nc || xn[w] < 1e-5f) {
        tav::CompVector x = tav::compVector(xp, nc);
        kvl_model(y, x.data(), T, P, K);
        return;
    }
    for (short s = 0; s < nspecies; ++s)
        f_species[s] = species ? double(species[s]) : 0.0;
    tav::CompVector x = tav::compVector(xp, nc);
    std::vector<float> act(size_t(std::max<short>(nspecies, 1)), 1.0f);
    short status = Get_species(x.data(), T, f_species, act.data());
    if (status > 0) {
        // A start carried from another liquid can lead the solve astray: once more from the
        // liquid's own estimate.
        for (short s = 0; s < nspecies; ++s)
            f_species[s] = 0.0;
        status = Get_species(x.data(), T, f_species, act.data());
    }
    if (status > 0 && brine)
        tav::reportCalculationStopped("The electrolyte speciation of a liquid did not converge; "
                                      "its K-values cannot be formed and the calculation is "
                                      "stopped.");
    if (status != 0) {
        kvl_model(y, x.data(), T, P, K);
        return;
    }
    // The model's liquid: the components without species as they are, the others as species.
    std::vector<double> comp(size_t(nc), 0.0);
    for (short c = 0; c < nc; ++c)
        comp[size_t(c)] = comp_map[c] >= 0 ? f_species[comp_map[c]] : double(xp[c]);
    const size_t solvents = size_t(std::max<short>(nsolv, 0));
    const size_t fractions =
        solvents + size_t(std::max<short>(ncation, 0)) + size_t(std::max<short>(nanion, 0));
    std::vector<double> mfrac(fractions + 1, 0.0), gs(solvents + 1, 1.0);
    std::vector<double> gc(size_t(std::max<short>(ncation, 0)) + 1, 1.0);
    std::vector<double> ga(size_t(std::max<short>(nanion, 0)) + 1, 1.0);
    G_NRTL(f_species, comp.data(), T, 14.696, mfrac.data(), gs.data(), gc.data(), ga.data());
    tav::CompVector phi = tav::compVector();
    Calc_Fug_Coeff(y, T, P, phi.data());

    // Solvents are numbered in component order: every component without species or with a
    // neutral one; ions hold no solvent place.
    size_t solvent = 0;
    for (short c = 0; c < nc; ++c) {
        const short s = comp_map[c];
        const bool charged = s >= 0 && ion_prop[s] && ion_prop[s]->charge != 0.0f;
        const size_t at = solvent;
        if (!charged)
            ++solvent;
        const double ph = phi[c];
        const auto raoult = [&] {
            double k = at < solvents ? pureLiquidFugacity(c, T, P) * gs[at] / (ph * P) : 0.0;
            if (xn[c] > 0.0f && at < solvents)
                k *= mfrac[at] / xn[c];
            return float(k);
        };
        if (s < 0)
            K[c] = raoult();
        else if (elec_species_zeroed(s))
            K[c] = float(vp(c, T) / P * 1e-5);
        else if (ion_prop[s] && (ion_prop[s]->sptype == 1 || charged))
            K[c] = 1e-10f;
        else if (henryComponent(c))
            K[c] = henryK(c, s, xn[c], T, P, ph);
        else
            K[c] = raoult();
    }
    if (species)
        for (short s = 0; s < nspecies; ++s)
            species[s] = float(f_species[s]);
}

} // namespace

float Henry_E(short i, double T)
{
    if (!ehc[i])
        return 0.0f;
    const double tk = T / tav::RankinePerKelvin;
    const float* c = ehc[i]->c;
    return float(std::exp(c[0] + c[1] / tk + c[2] * std::log(tk) + c[3] * tk) * 14.696);
}

void Calc_Fug_Coeff(float* y, double T, double P, float* phi)
{
    for (short i = 0; i < nc; ++i)
        phi[i] = 1.0f;
    if (ncor == 1)
        return;
    const short savedIhf = ihf;
    ihf = -1;
    tav::CompVector yn = tav::compVector();
    float s = 0.0f;
    normalize(y, nc, yn.data(), &s);
    if (s > zero) {
        float Z = 0.0f;
        short flag = 0;
        zsrkpr(yn.data(), T, P, 1, 0, &Z, &flag);
        tav::CompVector lnphi = tav::compVector();
        lnfugsrkpr(0, Z, lnphi.data(), &flag);
        for (short i = 0; i < nc; ++i)
            phi[i] = pexp(lnphi[i]);
    }
    ihf = savedIhf;
    if (associationOn() && s > zero) {
        float aux[200] = {};
        vapass(yn.data(), T, P, phi, aux);
    }
}

void K_elec(float* y, float* x, double T, double P, float* K, float* species)
{
    if (K_trace > 1)
        DLL_dspmsg(" Electrolyte K-values at %g R\n", T);
    std::vector<double> gamma(size_t(nc), 1.0);
    tav::CompVector xp = tav::compVector(x, nc);
    float sx = 0.0f;
    for (short i = 0; i < nc; ++i)
        sx += x[i];
    const float floorX = flash_tol * 1e-8f * sx;
    for (short i = 0; i < nc; ++i)
        xp[i] = std::max(xp[i], floorX);
    tav::CompVector xn = tav::compVector();
    float sxp = 0.0f;
    normalize(xp.data(), nc, xn.data(), &sxp);
    if (!(sxp > zero)) {
        kideal(T, P, K);
        if (species)
            for (short s = 0; s < nspecies; ++s)
                species[s] = 0.0f;
        return;
    }
    const short w = posit.p62;
    // Water decides against what can dissolve: a salt precipitated beside a trace of brine
    // leaves that brine's chemistry in force.
    double dissolvable = 0.0;
    for (short i = 0; i < nc; ++i) {
        const short s = comp_map[i];
        if (!(s >= 0 && ion_prop[s] && ion_prop[s]->sptype == 1))
            dissolvable += xn[i];
    }
    const bool brine = w >= 0 && w < nc && xn[w] >= 0.1 * dissolvable;
    if (nrtlMethod()) {
        K_elec_NRTL(y, xp.data(), xn.data(), T, P, K, species, brine);
        traceK(K);
        return;
    }
    const bool kAct = activityCoefficientLiquid();
    const auto plainModel = [&] {
        if (modek == 23)
            kppaq(y, xp.data(), T, P, K);
        else if (!kAct)
            for (short i = 0; i < nc; ++i)
                K[i] = float(vp(i, T) / P);
        else
            kvl_model(y, xp.data(), T, P, K);
    };
    if (!brine) {
        plainModel();
        return;
    }
    tav::CompVector xe = tav::compVector();
    double se = 0.0;
    for (short i = 0; i < nc; ++i)
        if (comp_map[i] >= 0)
            se += xp[i];
    for (short i = 0; i < nc; ++i)
        xe[i] = comp_map[i] >= 0 && se > 0.0 ? float(xp[i] / se) : 0.0f;

    // The model's own values, the base of the correction below.
    if (modek == 23) {
        kppaq(y, xp.data(), T, P, K);
    } else if (kAct) {
        tav::CompVector g = tav::compVector();
        actcal(xn.data(), T, g.data());
        for (short i = 0; i < nc; ++i)
            gamma[size_t(i)] = g[i];
    } else {
        for (short i = 0; i < nc; ++i)
            K[i] = float(vp(i, T) / P);
    }

    for (short s = 0; s < nspecies; ++s)
        f_species[s] = species ? double(species[s]) : 0.0;
    get_tbip(T);
    std::vector<float> act(size_t(std::max<short>(nspecies, 1)), 1.0f);
    short status = Get_species(xp.data(), T, f_species, act.data());
    if (status > 0) {
        // A start carried from another liquid can lead the solve astray: once more from the
        // liquid's own estimate.
        for (short s = 0; s < nspecies; ++s)
            f_species[s] = 0.0;
        status = Get_species(xp.data(), T, f_species, act.data());
    }
    if (status > 0) {
        // K-values of a liquid whose chemistry did not settle would give a flash that looks
        // converged and is not: the calculation is stopped instead.
        tav::reportCalculationStopped("The electrolyte speciation of a liquid did not converge; "
                                      "its K-values cannot be formed and the calculation is "
                                      "stopped.");
    }
    if (status != 0) {
        if (kAct)
            kvl_model(y, xp.data(), T, P, K);
        return;
    }
    // The chemistry takes part of each molecular component away from its own species.
    for (short c = 0; c < nc; ++c) {
        const short s = comp_map[c];
        if (s >= 0 && xe[c] > 0.0f && act[size_t(s)] > 0.0f)
            gamma[size_t(c)] =
                std::exp(std::log(gamma[size_t(c)]) + std::log(double(act[size_t(s)]) / xe[c]));
    }
    tav::CompVector phi = tav::compVector();
    Calc_Fug_Coeff(y, T, P, phi.data());

    for (short c = 0; c < nc; ++c) {
        const short s = comp_map[c];
        const double ph = phi[c];
        if (s >= 0 && elec_species_zeroed(s)) {
            K[c] = float(vp(c, T) / P * 1e-5);
        } else if (s >= 0 && ion_prop[s] &&
                   (ion_prop[s]->sptype == 1 || ion_prop[s]->charge != 0.0f)) {
            K[c] = 1e-10f;
        } else if (s >= 0 && henryComponent(c)) {
            K[c] = henryK(c, s, xn[c], T, P, ph);
        } else if (s >= 0) {
            K[c] = float(pureLiquidFugacity(c, T, P) * gamma[size_t(c)] / (ph * P));
        } else if (kAct) {
            K[c] = float(pureLiquidFugacity(c, T, P) * gamma[size_t(c)] / (ph * P));
        }
    }
    if (species)
        for (short s = 0; s < nspecies; ++s)
            species[s] = float(f_species[s]);
    traceK(K);
}
