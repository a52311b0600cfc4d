// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Element lists, UNIQUAC r and q, the two-parameter alpha function of the modified SRK and the
/// ESD and SAFT parameters of the system records.
#include "compdb/tools/ExtraItems.h"

#include "basekit/Nkv.h"
#include "basekit/Nkw.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/tools/SystemTables.h"
#include "platform/Error.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace tav::sysdb {

namespace {

/// Parameters of an association equation of state in the units of its paper: segments (or shape
/// factor), volume [cm3/mol], energy [K], bonding sites, bond volume, bond energy [K].
struct AssocRow
{
    double segments = 0, volume = 0, energy = 0, kappa = 0, bondEnergy = 0;
    int sites = 0;
};

struct Items
{
    std::vector<std::pair<int, int>> elements;
    double r = 0.0, q = 0.0;
    std::array<double, 3> mathiasCopeman {};
    bool hasEsd = false, hasSaft = false;
    AssocRow esd, saft;
};

std::map<std::string, Items> s_items;

double positive(const std::map<std::string, std::string>& row, const char* column)
{
    const auto it = row.find(column);
    if (it == row.end() || it->second.empty())
        return 0.0;
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    return end && *end == '\0' && v > 0.0 ? v : 0.0;
}

double number(const std::map<std::string, std::string>& row, const char* column)
{
    const auto it = row.find(column);
    if (it == row.end() || it->second.empty())
        return 0.0;
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    if (!end || *end != '\0')
        throw tav::Error("system database tables",
                         "column " + std::string(column) + " holds \"" + it->second + "\"");
    return v;
}

/// Stores the parameters of one model at its data ids base .. base + 5 in the units of the
/// database (ft3/lbmol, R, Btu/lbmol).
void putAssoc(NkCOMPDBArray& record, unsigned base, const AssocRow& a)
{
    constexpr double Cm3MolToFt3Lbmol = 0.01601846337396014;
    constexpr double KelvinToKcalMol = 8.31434 / 4184.0; // bond energy e/k [K] to kcal/mol
    constexpr double KcalMolToBtuLbmol = 453.59237 / 0.2521654;
    record.LoadFloatData(base + 0, a.volume * Cm3MolToFt3Lbmol);
    record.LoadFloatData(base + 1, a.segments);
    record.LoadFloatData(base + 2, a.energy * 1.8);
    record.ReplaceData(new Nkw(base + 3, a.sites));
    record.LoadFloatData(base + 4, a.kappa);
    record.LoadFloatData(base + 5, a.bondEnergy * KelvinToKcalMol * KcalMolToBtuLbmol);
}

} // namespace

std::array<double, 2> modifiedSrkAlpha(double c1, double c2, double c3)
{
    // Least squares of alpha - 1 = p1 (1 - Tr) + p2 (1 - Tr) / Tr against the Mathias-Copeman
    // alpha (1 + c1 s + c2 s^2 + c3 s^3)^2, s = 1 - sqrt(Tr), over 0.40 <= Tr <= 1.
    double s11 = 0, s12 = 0, s22 = 0, r1 = 0, r2 = 0;
    for (int k = 0; k <= 60; ++k) {
        const double tr = 0.40 + 0.01 * k;
        const double s = 1.0 - std::sqrt(tr);
        const double root = 1.0 + s * (c1 + s * (c2 + s * c3));
        const double y = root * root - 1.0;
        const double f1 = 1.0 - tr, f2 = (1.0 - tr) / tr;
        s11 += f1 * f1;
        s12 += f1 * f2;
        s22 += f2 * f2;
        r1 += f1 * y;
        r2 += f2 * y;
    }
    const double det = s11 * s22 - s12 * s12;
    return {(r1 * s22 - r2 * s12) / det, (s11 * r2 - s12 * r1) / det};
}

std::vector<std::pair<int, int>> elementList(const std::string& formula,
                                             const std::map<std::string, int>& atomicNumbers)
{
    std::vector<std::pair<int, int>> out;
    std::size_t p = 0;
    while (p < formula.size()) {
        if (!std::isupper(static_cast<unsigned char>(formula[p])))
            return {};
        std::string symbol(1, formula[p++]);
        while (p < formula.size() && std::islower(static_cast<unsigned char>(formula[p])))
            symbol += formula[p++];
        int count = 0;
        while (p < formula.size() && std::isdigit(static_cast<unsigned char>(formula[p])))
            count = count * 10 + (formula[p++] - '0');
        const auto it = atomicNumbers.find(symbol);
        if (it == atomicNumbers.end())
            return {};
        out.emplace_back(it->second, count > 0 ? count : 1);
    }
    if (out.size() > 10)
        throw tav::Error("system database tables",
                         "formula " + formula + " has more than 10 elements");
    return out;
}

void loadExtraItems(const std::string& folder)
{
    std::map<std::string, int> numbers;
    for (const auto& r : readTable(folder + "/atoms.tsv"))
        numbers[r.at("symbol")] = std::atoi(r.at("number").c_str());
    s_items.clear();
    for (const auto& row : readTable(folder + "/components.tsv")) {
        Items it;
        it.elements = elementList(row.at("formula"), numbers);
        it.r = positive(row, "uniquac_r");
        it.q = positive(row, "uniquac_q");
        it.mathiasCopeman = {number(row, "mc_c1"), number(row, "mc_c2"), number(row, "mc_c3")};
        s_items[row.at("cas")] = it;
    }
    const std::string assoc = folder + "/eos_association.tsv";
    if (!std::ifstream(assoc))
        return;
    for (const auto& row : readTable(assoc)) {
        const auto found = s_items.find(row.at("cas"));
        if (found == s_items.end())
            throw tav::Error(assoc, "CAS number " + row.at("cas") + " is not in components.tsv");
        AssocRow a;
        a.segments = number(row, "segments");
        a.volume = number(row, "segment_volume");
        a.energy = number(row, "segment_energy");
        a.sites = static_cast<int>(number(row, "sites"));
        a.kappa = number(row, "bond_volume");
        a.bondEnergy = number(row, "bond_energy");
        if (a.segments <= 0.0 || a.volume <= 0.0 || a.energy <= 0.0 || a.sites < 0)
            throw tav::Error(assoc, "parameters of " + row.at("cas") + " out of range");
        const std::string& model = row.at("model");
        if (model == "ESD") {
            found->second.hasEsd = true;
            found->second.esd = a;
        } else if (model == "SAFT") {
            found->second.hasSaft = true;
            found->second.saft = a;
        } else {
            throw tav::Error(assoc, "model \"" + model + "\" is neither ESD nor SAFT");
        }
    }
}

void addExtraItems(NkCOMPDBArray& record, const std::string& cas)
{
    const auto found = s_items.find(cas);
    if (found == s_items.end())
        return;
    const Items& it = found->second;
    if (!it.elements.empty()) {
        std::vector<int> pairs;
        for (const auto& [number, count] : it.elements) {
            pairs.push_back(number);
            pairs.push_back(count);
        }
        auto* item = new Nkv(64);
        if (item->PutShortIntData(pairs.data(), static_cast<int>(pairs.size())) > 0)
            record.ReplaceData(item);
        else
            delete item;
    }
    if (it.r > 0.0)
        record.LoadFloatData(45, it.r);
    if (it.q > 0.0)
        record.LoadFloatData(44, it.q);
    const auto& mc = it.mathiasCopeman;
    if (mc[0] != 0.0) {
        const auto p = modifiedSrkAlpha(mc[0], mc[1], mc[2]);
        const float f[2] = {static_cast<float>(p[0]), static_cast<float>(p[1])};
        auto* item = new Nkv(102, 0);
        if (item->PutFloatData(f, 2) > 0)
            record.ReplaceData(item);
        else
            delete item;
    }
    if (it.hasEsd)
        putAssoc(record, 181, it.esd);
    if (it.hasSaft)
        putAssoc(record, 191, it.saft);
}

} // namespace tav::sysdb
