// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte species of the system database, from electrolyte_records.tsv.
#include "compdb/tools/ExtraItems.h"
#include "compdb/tools/SystemTables.h"
#include "platform/Error.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace tav::sysdb {

namespace {

constexpr double CalPerKJ = 1000.0 / 4.184;

double field(const TableRow& row, const std::string& column)
{
    const std::string& text = row.at(column);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end == nullptr || *end != '\0')
        throw tav::Error(row.file, "line " + std::to_string(row.line) + ", column " + column +
                                       ": '" + text + "' is not a number");
    return v;
}

} // namespace

std::vector<SystemComponent> readSpecies(const std::string& folder)
{
    std::map<std::string, int> numbers;
    for (const auto& r : readTable(folder + "/atoms.tsv"))
        numbers[r.at("symbol")] = std::atoi(r.at("number").c_str());
    std::vector<SystemComponent> out;
    std::set<unsigned> seen;
    for (const auto& row : readTable(folder + "/electrolyte_records.tsv")) {
        const std::string where = "line " + std::to_string(row.line);
        const double id = field(row, "id");
        if (id < 1001 || id > 5000 || id != static_cast<double>(static_cast<unsigned>(id)))
            throw tav::Error(row.file, where + ": species id '" + row.at("id") +
                                           "' is not a whole number from 1001 to 5000");
        if (!seen.insert(static_cast<unsigned>(id)).second)
            throw tav::Error(row.file, where + ": species id " + row.at("id") + " given twice");
        SystemComponent c;
        c.id = static_cast<unsigned>(id);
        c.name = row.at("name");
        c.formula = row.at("display_formula");
        c.synonyms.push_back(c.name);
        c.elements = elementList(row.at("formula"), numbers);
        if (c.elements.empty())
            throw tav::Error(row.file, where + ": formula '" + row.at("formula") +
                                           "' names an element that is not in atoms.tsv");
        c.scalars[1] = field(row, "mw");
        c.scalars[54] = field(row, "charge");
        // Formation properties as the species records keep them: 1.8 x cal/mol (Btu/lbmol),
        // divided by 1.8 again when a job loads its species.
        c.scalars[55] = 1.8 * CalPerKJ * field(row, "hf_kJ_mol");
        c.scalars[56] = 1.8 * CalPerKJ * field(row, "gf_kJ_mol");
        c.scalars[58] = field(row, "cp_J_molK") / 4.184;
        const bool solid = field(row, "solid") != 0.0;
        if (solid)
            c.scalars[52] = 1.0;
        // A solid species' crystal density, stored as the components' solids hold theirs: a
        // constant (DIPPR 100, kmol/m3) up to the melting point. Without one its volume would be
        // its liquid's.
        const double rho = field(row, "density_g_cm3");
        if (rho != 0.0) {
            const double t = field(row, "density_t_K"), tm = field(row, "tm_K");
            if (!solid || !(rho > 0.0) || !(c.scalars[1] > 0.0) || !(t > 0.0) || !(tm > t))
                throw tav::Error(row.file, where + ": the crystal density of " + c.name +
                                               " needs a solid species, a density above 0, the "
                                               "temperature it holds at and a melting point "
                                               "above it");
            DipprSet d;
            d.eq = 100;
            d.c[0] = rho * 1000.0 / c.scalars[1];
            d.tMin = std::min(t, 0.5 * tm);
            d.tMax = tm;
            d.vMin = d.vMax = d.c[0];
            c.dippr[65] = d;
        }
        out.push_back(c);
    }
    return out;
}

} // namespace tav::sysdb
