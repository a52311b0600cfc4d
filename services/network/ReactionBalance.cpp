// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The atoms and mass a reacting unit keeps, each element judged against its own atoms.
#include "services/network/ReactionBalance.h"

#include "compdb/dbase/ComponentAccess.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

namespace tav {

namespace {

/// The share of an element's (or the mass's) own flow that single-precision flows, summed over
/// a unit's slots and split between its phases, may leave unbalanced; and the share of all the
/// atoms (all the mass) through the unit below which no solution is held: a hundredth of what
/// single precision holds of the largest flow (a minimiser that solves its element balances
/// against the whole feed leaves 4e-7 lbmol/h of a trace's 2e-4 unbalanced beside 110 lbmol/h).
/// An element's tolerance is its own: 100,000 lbmol/h of an inert widen it by 0.002 lbmol/h at
/// most, and never past 0.3 % of the element's own flow (a minimiser that made 1e-4 lbmol/h of
/// carbon beside 0.01 of it, 1 %, passed a cap of 1 %); a reaction's own coefficients are judged
/// atom for atom before it runs.
constexpr double HeldPrecision = 1e-5, HeldResolution = 1e-8, OwnShareAtMost = 0.003;

/// The element counts of the job's components (10 pairs a component); a component without a
/// formula has none.
std::vector<std::map<int, double>> elementCounts(int n)
{
    std::vector<short> pairs(std::size_t(n) * 20, 0);
    if (n > 0)
        Get_Element_Matrix(idcom, short(n), pairs.data());
    std::vector<std::map<int, double>> counts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 10; ++k) {
            const short element = pairs[std::size_t(i) * 20 + 2 * std::size_t(k)];
            const short count = pairs[std::size_t(i) * 20 + 2 * std::size_t(k) + 1];
            if (element > 0 && count > 0)
                counts[std::size_t(i)][element] += count;
        }
    return counts;
}

double molecularWeight(int i)
{
    return i < MaxComps && cmp[i] && cmp[i]->mw > 0.0f ? double(cmp[i]->mw) : 0.0;
}

/// Whether what enters and leaves (a, b) of something whose own flow is `own` and of which the
/// reaction moves `moved` between components is kept.
bool kept(double a, double b, double own, double moved, double all, double tolerance)
{
    // The share of all the atoms never widens an element's tolerance past 0.3 % of its own flow:
    // beside 1e6 lbmol/h of N2 it would be 0.02 lbmol/h, more than a trace of carbon of 0.01
    // lbmol/h that a minimiser loses whole.
    const double resolution = std::min(HeldResolution * all, OwnShareAtMost * own);
    return std::fabs(a - b) <= tolerance * moved + HeldPrecision * own + resolution + 1e-9;
}

} // namespace

std::string elementSymbol(int z)
{
    static const std::array<const char*, 118> symbols = {
        "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
        "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
        "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
        "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
        "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re",
        "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
        "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db",
        "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};
    if (z >= 1 && z <= int(symbols.size()))
        return symbols[std::size_t(z - 1)];
    return "element " + std::to_string(z);
}

std::map<int, double> elementFlows(const std::vector<double>& flows)
{
    const int n = std::clamp<int>(nc, 0, MaxComps);
    const std::vector<std::map<int, double>> counts = elementCounts(n);
    std::map<int, double> atoms;
    for (int i = 0; i < n && std::size_t(i) < flows.size(); ++i)
        for (const auto& [element, count] : counts[std::size_t(i)])
            atoms[element] += count * flows[std::size_t(i)];
    return atoms;
}

std::optional<Imbalance>
unkeptByReaction(const std::vector<double>& in, const std::vector<double>& out, double tolerance)
{
    const int n = std::clamp<int>(nc, 0, MaxComps);
    const auto flow = [](const std::vector<double>& f, int i) {
        return std::size_t(i) < f.size() ? f[std::size_t(i)] : 0.0;
    };
    // The atoms of each element entering, leaving and moved between components: what one
    // component gives up or gains of it, the reaction's extents times its atoms.
    const std::vector<std::map<int, double>> counts = elementCounts(n);
    struct Atoms
    {
        double in = 0.0, out = 0.0, moved = 0.0;
    };
    std::map<int, Atoms> atoms;
    Atoms mass;
    for (int i = 0; i < n; ++i) {
        const double a = flow(in, i), b = flow(out, i), mw = molecularWeight(i);
        for (const auto& [element, count] : counts[std::size_t(i)]) {
            Atoms& e = atoms[element];
            e.in += count * a;
            e.out += count * b;
            e.moved += count * std::fabs(b - a);
        }
        mass.in += mw * a;
        mass.out += mw * b;
        mass.moved += mw * std::fabs(b - a);
    }
    double allAtoms = 0.0;
    for (const auto& entry : atoms)
        allAtoms += std::max(std::fabs(entry.second.in), std::fabs(entry.second.out));
    const auto unkept = [&](const Atoms& e, double all) {
        return !kept(e.in, e.out, std::max(std::fabs(e.in), std::fabs(e.out)), e.moved, all,
                     tolerance);
    };
    for (const auto& [element, e] : atoms)
        if (unkept(e, allAtoms))
            return Imbalance {element, e.in, e.out};
    if (unkept(mass, std::max(std::fabs(mass.in), std::fabs(mass.out))))
        return Imbalance {0, mass.in, mass.out};
    return std::nullopt;
}

std::string
reactionImbalance(const std::vector<double>& in, const std::vector<double>& out, double tolerance)
{
    const std::optional<Imbalance> e = unkeptByReaction(in, out, tolerance);
    if (!e)
        return {};
    if (e->element == 0)
        return "mass balance: " + jobUnitText(e->in, 16, 6) + " enters and " +
               jobUnitText(e->out, 16, 6) + " leaves";
    return "element balance: " + elementSymbol(e->element) + " (" + std::to_string(e->element) +
           ") enters at " + jobUnitText(e->in, 1, 6) + " of its atoms and leaves at " +
           jobUnitText(e->out, 1, 6);
}

std::string stoichiometryImbalance(const std::vector<double>& nu)
{
    // A component that takes part without a formula has atoms not known: its reaction's atoms
    // cannot be judged (its mass is the caller's to judge).
    const int n = std::clamp<int>(nc, 0, MaxComps);
    const std::vector<std::map<int, double>> counts = elementCounts(n);
    for (std::size_t i = 0; i < nu.size(); ++i)
        if (nu[i] != 0.0 && (int(i) >= n || counts[i].empty()))
            return {};
    std::vector<double> used(nu.size(), 0.0), made(nu.size(), 0.0);
    for (std::size_t i = 0; i < nu.size(); ++i)
        (nu[i] < 0.0 ? used : made)[i] = std::fabs(nu[i]);
    const std::optional<Imbalance> e = unkeptByReaction(used, made, 1e-4);
    if (!e || e->element == 0)
        return {};
    char text[160];
    std::snprintf(text, sizeof text, "uses %.6g atoms of %s a mole of reaction and makes %.6g",
                  e->in, elementSymbol(e->element).c_str(), e->out);
    return text;
}

} // namespace tav
