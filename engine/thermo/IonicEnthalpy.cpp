// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Enthalpy and entropy of an electrolyte liquid from its true species.
#include "engine/thermo/IonicEnthalpy.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/flash/ElectrolyteFlash.h"
#include "engine/flash/SolidsRemoval.h"
#include "engine/thermo/CompVector.h"
#include "engine/thermo/ElectrolyteNrtl.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/Formation.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double Tref = 536.67; // R, 25 C
constexpr double Pref = 14.696;
constexpr short AmineId = 104;

// Adds the first nc entries in double precision; callers compare the total with a tiny threshold
// to tell an empty liquid from a real one.
double sum(const float* x)
{
    double s = 0.0;
    for (short i = 0; i < nc; ++i)
        s += x[i];
    return s;
}

// A species without a property record counts as uncharged, so callers may pass an index whose
// entry is null.
bool charged(short k)
{
    return ion_prop[k] && ion_prop[k]->charge != 0.0f;
}

bool solidSpecies(short k)
{
    return ion_prop[k] && ion_prop[k]->sptype == 1;
}

/// Liquid enthalpy of x by the latent-heat model (enthalpy code 7) at T and P.
double latentHeatModel(float* x, double T, double P)
{
    // The enthalpy code is a global, so it is switched to 7 for this one call and put back
    // afterwards; otherwise later enthalpy calls would keep using the latent-heat model.
    const short saved = modeh;
    modeh = 7;
    double H = 0.0;
    hxstream(x, T, P, 0, &H);
    modeh = saved;
    return H;
}

/// The liquid without the components that stand for species.
tav::CompVector withoutSpeciesComponents(const float* x)
{
    // Works on a copy, so the caller's composition is untouched. Components mapped to a species
    // are zeroed because their heat enters through the species' heats of formation and would
    // otherwise be counted twice.
    tav::CompVector m = tav::compVector(x, nc);
    for (short i = 0; i < nc; ++i)
        if (comp_map[i] >= 0)
            m[i] = 0.0f;
    return m;
}

bool nrtlModel()
{
    return elec_method == 1 || elec_method == 3;
}

/// The electrolyte NRTL component amounts of the liquid x with species amounts species: each
/// component that is a species carries the species amount.
std::vector<double> nrtlComponents(const float* x, const double* species)
{
    std::vector<double> c(size_t(std::max<short>(nc, 0)), 0.0);
    for (short i = 0; i < nc; ++i)
        c[size_t(i)] = comp_map[i] >= 0 ? species[comp_map[i]] : double(x[i]);
    return c;
}

/// Excess enthalpy of the electrolyte NRTL model at the reference state.
double nrtlExcessH(const float* x, double* species)
{
    // Evaluated at Tref and Pref whatever the stream temperature, so this contribution varies with
    // T only through the species amounts.
    std::vector<double> c = nrtlComponents(x, species);
    std::vector<double> mfrac(size_t(std::max<short>(nsc, 0)) + 1, 0.0);
    double H = 0.0;
    Excess_H(species, c.data(), Tref, Pref, mfrac.data(), &H);
    return H;
}

/// Speciates x at T into species; a speciation that does not hold stops the calculation rather
/// than giving an enthalpy of species that are not in equilibrium. Returns its status.
short speciate(float* x, double T, double* species)
{
    // The interaction parameters are set for T before the speciation is solved. Only a positive
    // status stops the calculation; zero and negative values go back to the caller, and ion_enth
    // gives -1 a meaning of its own.
    get_tbip(T);
    const short status = Get_species(x, T, species);
    if (status > 0)
        tav::reportCalculationStopped(
            "The electrolyte speciation of a liquid did not converge; its enthalpy and entropy "
            "cannot be formed and the calculation is stopped.");
    return status;
}

/// Speciates the liquid x at T as its chemistry stands: where solid salt stands beside a trace of
/// brine, the brine with salt to spare is speciated and the salt cut away is added to the solid
/// species, as the electrolyte K-values have it. Returns the speciation's status.
short speciateLiquid(float* x, double T, double* species)
{
    std::vector<float> cut;
    std::vector<float> chem = tav::flash::electrolyteChemistryLiquid(x, cut);
    // Clears the species that will receive cut salt, so an amount left from an earlier call cannot
    // pass the saturation test below.
    for (short c = 0; c < nc; ++c)
        if (cut[size_t(c)] > 0.0f)
            species[comp_map[c]] = 0.0;
    const short status = speciate(chem.data(), T, species);
    if (status > 0)
        return status;
    for (short c = 0; c < nc; ++c) {
        if (!(cut[size_t(c)] > 0.0f))
            continue;
        const short s = comp_map[c];
        // The speciation must itself have formed some of this solid before the cut salt is added:
        // 0.02 formed and 0.3 cut gives 0.32. Written as a negated comparison, the test also
        // rejects NaN. The status 1 returned here reads as a failed speciation to the caller.
        if (!(species[s] > 0.0)) {
            tav::reportCalculationStopped(
                "The trace of electrolyte brine beside its salt is not saturated; its enthalpy "
                "and entropy cannot be formed and the calculation is stopped.");
            return 1;
        }
        species[s] += cut[size_t(c)];
    }
    return status;
}

} // namespace

float GetActualHf0(short k, short useRecord)
{
    if (k < 0 || k >= nspecies || !ion_prop[k])
        return 0.0f;
    // Charged species, those with a nonzero sptype and any species under useRecord take the
    // recorded heat. Otherwise a neutral species gets its component's heat of formation less the
    // latent heat at 25 C, divided by 1.8 to match the units of the records. A neutral species
    // without a component gives 0.
    if (useRecord != 0 || ion_prop[k]->sptype != 0 || ion_prop[k]->charge != 0.0f)
        return ion_prop[k]->hf;
    const short j = species_map[k];
    if (j < 0 || j >= nc)
        return 0.0f;
    return float((cmp[j]->hf - xlatent(j, Tref)) / tav::RankinePerKelvin);
}

float Get_Hf0(short k, double*, float* x, short useRecord)
{
    const short water = posit.p62;
    if (k < 0 || k >= nspecies || water < 0 || water >= nc)
        return GetActualHf0(k, useRecord);
    short table = -1;
    // The loop runs on after a match, so the last table with this species' id is the one used.
    for (short t = 0; t < n_hf_table && t < MaxHfTables && size_t(t) < id_hf_table.size(); ++t)
        if (id_hf_table[size_t(t)] == id_species[k] && hf_table[t])
            table = t;
    if (table < 0)
        return GetActualHf0(k, useRecord);
    const HF_DATA* h = hf_table[table];
    const short d = CompPosition(h->type, idcom, nc);
    if (d < 0)
        return GetActualHf0(k, useRecord);
    // The table is entered with moles of water per mole of the table's component: 0.9 water and
    // 0.1 component give 9. An absent component is treated as infinitely dilute, at the cap of
    // 1e8.
    const double r = x[d] > 0.0f ? std::min(double(x[water]) / x[d], 1e8) : 1e8;
    float y = 0.0f;
    HF_DATA copy = *h;
    quafit(r, &y, std::min<short>(copy.m, 20), copy.a, copy.b);
    return float(y / tav::RankinePerKelvin);
}

double ion_enth(float* x, double T, double* species, short keepSpecies)
{
    if (true_species == 1) {
        speciate(x, T, species);
        tav::CompVector c = tav::compVector(x, nc);
        // Species that are also components overwrite the component amounts, since True_H reads
        // those from the composition and only the rest from the species array.
        for (short k = 0; k < nspecies; ++k)
            if (species_map[k] >= 0)
                c[species_map[k]] = float(species[k]);
        return True_H(c.data(), T, species);
    }
    tav::CompVector a = tav::compVector(x, nc);
    tav::CompVector solids = tav::compVector();
    rmvsol(a.data(), solids.data());
    double H = 0.0;
    if (sum(a.data()) > 1e-20) {
        short useRecord = 1;
        short status = 0;
        if (!keepSpecies) {
            status = speciateLiquid(a.data(), T, species);
            useRecord = status == -1 ? 0 : 1;
        } else {
            // With keepSpecies set, the species array must already hold the speciation of this
            // liquid; only the temperature-dependent parameters are refreshed.
            get_tbip(T);
        }
        tav::CompVector other = withoutSpeciesComponents(a.data());
        // Taken at Tref, unlike in True_H, because the component loop below carries every
        // component, these included, from Tref to T.
        const double Hother =
            sum(other.data()) > 1e-20 ? latentHeatModel(other.data(), Tref, Pref) : 0.0;
        double formation = 0.0;
        // The NRTL methods use heats that do not depend on concentration, as their excess enthalpy
        // is added separately below; other methods look up the dilution tables.
        for (short k = 0; k < nspecies; ++k)
            formation += species[k] * double(elec_method == 1 || elec_method == 3
                                                 ? GetActualHf0(k, useRecord)
                                                 : Get_Hf0(k, species, a.data(), useRecord));
        H = formation * 1.8 + Hother;
        double mass = 0.0;
        for (short i = 0; i < nc; ++i)
            mass += double(a[i]) * cmp[i]->mw;
        for (short i = 0; i < nc; ++i) {
            if (a[i] == 0.0f)
                continue;
            const bool amine = idcom[i] == AmineId;
            H += a[i] * (amine ? hidi(i, T) - hidi(i, Tref) : double(hlcp(i, T)) - hlcp(i, Tref));
            if (amine && mass > 0.0) {
                const double w = a[i] * cmp[i]->mw / mass;
                if (w > 0.05) {
                    // Correction per unit mass of amine, zero at 537 R. For w = 0.3 and T = 637,
                    // Tm is 587 and l is about -0.0372, so the bracket is -19 - 12.4 = -31.4. The
                    // division by w is why small mass fractions are left out.
                    const double Tm = (T + 537.0) / 2.0;
                    const double l = 0.1662 * w - 0.1399 + 0.000556 * (Tm - 492.0);
                    H += ((537.0 - T) * 0.19 + (l / w) * (T - 537.0)) * a[i] * cmp[i]->mw;
                }
            }
        }
        if (nrtlModel() && status == 0)
            H += nrtlExcessH(a.data(), species);
    }
    return H + solidsEnthalpy(solids.data(), T);
}

float True_H(float* x, double T, double* species)
{
    tav::CompVector a = tav::compVector(x, nc);
    tav::CompVector solids = tav::compVector();
    rmvsol(a.data(), solids.data());
    double H = 0.0;
    const double total = sum(a.data());
    if (total > 1e-20) {
        const short water = posit.p62;
        // Recorded heats are used only when water makes up at least 1e-6 of the liquid; a
        // practically dry liquid takes neutral species from their component data.
        const short useRecord =
            water >= 0 && water < nc && a[water] / total >= 1e-6 ? short(1) : short(0);
        tav::CompVector other = withoutSpeciesComponents(a.data());
        const double Hother =
            sum(other.data()) > 1e-20 ? latentHeatModel(other.data(), T, Pref) : 0.0;
        // Moves T1 one degree away when T is at Tref, so the mean heat capacity below is not 0/0.
        const double T1 = std::fabs(T - Tref) < 0.001 ? Tref + 1.0 : T;
        for (short k = 0; k < nspecies; ++k) {
            const double hf = GetActualHf0(k, useRecord);
            const short j = species_map[k];
            const double amount = j >= 0 && j < nc ? double(a[j]) : species[k];
            double cp = 0.0;
            if (charged(k)) {
                cp = cp_kopp ? cp_kopp[k] : 0.0;
            } else if (solidSpecies(k)) {
                if (ion_prop[k]->p58 > 0.0f)
                    cp = ion_prop[k]->p58;
                else if (cp_kopp && cp_kopp[k] > 0.0)
                    cp = cp_kopp[k];
            } else if (j >= 0 && j < nc) {
                // Mean heat capacity between Tref and T1. Its value is the same per R or per K in
                // these units, so it multiplies the Kelvin difference directly.
                cp = (double(hlcp(j, T1)) - hlcp(j, Tref)) / (T1 - Tref);
            } else {
                DLL_dspmsg("Error H_NRTL\n");
            }
            H += amount * (hf + cp * (T / tav::RankinePerKelvin - 298.15));
        }
        // The species sum is converted by 1.8 before the latent-heat and excess terms join it, as
        // those are already in the result's units.
        H = H * 1.8 + Hother;
        if (nrtlModel())
            H += nrtlExcessH(a.data(), species);
    }
    return float(H + solidsEnthalpy(solids.data(), T));
}

// Finds entropy as (H - G) / T, building G from species, remaining components, NRTL terms and
// solids. An empty stream returns 0.
double ion_entropy(float* x, double T, double* species, short keepSpecies)
{
    if (sum(x) < 1e-25)
        return 0.0;
    tav::CompVector a = tav::compVector(x, nc);
    tav::CompVector solids = tav::compVector();
    rmvsol(a.data(), solids.data());
    get_tbip(T);
    // In true-species mode the composition already holds the species amounts, so they are copied
    // rather than solved for.
    if (true_species == 1) {
        for (short i = 0; i < nc; ++i)
            if (comp_map[i] >= 0)
                species[comp_map[i]] = a[i];
    } else if (!keepSpecies) {
        speciateLiquid(a.data(), T, species);
    }
    double G = 0.0;
    for (short k = 0; k < nspecies; ++k)
        G += species[k] * GetSpeciesLiquidGibbsE(k, T, Pref);
    for (short i = 0; i < nc; ++i)
        if (comp_map[i] < 0)
            G += a[i] * GetCompLiquidGibbsE(i, T, Pref);
    if (nrtlModel()) {
        std::vector<double> c = nrtlComponents(a.data(), species);
        std::vector<double> mfrac(size_t(std::max<short>(nsc, 0)) + 1, 0.0);
        double excess = 0.0, mixing = 0.0;
        Excess_G(species, c.data(), Tref, Pref, mfrac.data(), &excess, &mixing);
        // The excess part is added as evaluated at Tref, while the mixing part is scaled by the
        // gas constant and the actual T.
        G += excess + 1.987 * T * mixing;
    }
    G += setAsideSum(solids.data(),
                     [T](int c) { return GetCompLiquidGibbsE(static_cast<short>(c), T, Pref); });
    // Receives the original x, solids included, because both enthalpy routines separate the solids
    // themselves. It runs after G is complete, since it may rewrite the species array.
    const double H =
        true_species == 1 ? double(True_H(x, T, species)) : ion_enth(x, T, species, keepSpecies);
    return (H - G) / T;
}
