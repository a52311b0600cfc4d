// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PROP sheet: its page templates, the record's fields and the entries.
#include "previous/dlggen4/gui/PROP.h"

#include "previous/dlggen4/gui/GenInstalls.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vq4 {
namespace {

std::vector<GenField> propChecks(unsigned offset, int firstControl, unsigned count)
{
    std::vector<GenField> f;
    for (unsigned k = 0; k < count; ++k)
        f.push_back({offset + k, GenStore::Byte, gen::kCheck, firstControl + int(k)});
    return f;
}

const std::vector<GenField>& propFields(int page)
{
    static const std::vector<GenField> first = [] {
        std::vector<GenField> f = {{0, gen::kI16, gen::kCheck, 8900}};
        for (const GenField& c : propChecks(2, 8902, 20))
            f.push_back(c);
        f.push_back({22, gen::kI16, gen::kCheck, 8901});
        f.push_back({24, gen::kI16, gen::kIndex, 8923});
        f.push_back({26, GenStore::Byte, gen::kCheck, 8922});
        for (const GenField& c : propChecks(27, 8924, 15))
            f.push_back(c);
        for (const GenField& c : propChecks(47, 8939, 16))
            f.push_back(c);
        return f;
    }();
    static const std::vector<GenField> second = [] {
        std::vector<GenField> f = propChecks(67, 8960, 15);
        for (const GenField& c : propChecks(82, 8975, 10))
            f.push_back(c);
        return f;
    }();
    return page == 1 ? first : second;
}

} // namespace

bool InstallGenPROP()
{
    auto p1 = gen::page(890, "Page 1", 440, 260);
    p1.controls.push_back(gen::check(8900, 6, 4, 130, "Print stream properties ?"));
    p1.controls.push_back(gen::check(8901, 140, 4, 140, "Print properties range check ?"));
    const std::vector<std::string> overall = {
        "Mole flow rate", "Mass flow rate", "Temperature",    "Pressure",      "Mole Vap frac",
        "Mass Vap frac",  "Enthalpy",       "Entropy",        "Critical Tc",   "Critical Pc",
        "Sg. wtr base",   "Sg. air base",   "API gravity",    "Molecular wt.", "Total act. dens",
        "Total act. vol", "Total Std. Liq", "Total Std. Vap", "Heating value", "Reid vap pres"};
    const std::vector<std::string> vapour = {
        "Mole flow rate", "Mass flow rate", "Vap. enth",     "Vap. entropy",  "Molecular wt.",
        "Vap. Act. dens", "Vap. Act. vol",  "Vap. Std. Liq", "Vap. Std. Vap", "Vap. Cp",
        "Cp/Cv",          "Cp/Cv Ideal",    "Vap Z factor",  "Vap viscosity", "Vap thrm. cond"};
    const std::vector<std::string> liquid = {
        "Mole flow rate", "Mass flow rate", "Liq. enth",     "Liq. entropy",
        "Molecular wt.",  "Liq. act. dens", "Liq. act. vol", "Liq. Std. Liq",
        "Liq. Std. Vap",  "Liquid Cp",      "Liq. Z factor", "Liq. viscosity",
        "Liq. them cond", "Liq. surf tens", "Latent heat",   "PH value"};
    const int top = 32;
    p1.controls.push_back(gen::label(6, top - 12, 80, "Overall "));
    p1.controls.push_back(gen::label(92, top - 12, 80, "Overall "));
    p1.controls.push_back(gen::label(178, top - 12, 80, "Vapor "));
    p1.controls.push_back(gen::label(264, top - 12, 80, "Liquid "));
    std::vector<GenField> o = propChecks(2, 8902, 20);
    gen::grid(p1, std::vector<GenField>(o.begin(), o.begin() + 15),
              std::vector<std::string>(overall.begin(), overall.begin() + 15), 6, top, 16, 0, 82,
              86, 12);
    std::vector<GenField> o2(o.begin() + 15, o.end());
    o2.push_back({26, GenStore::Byte, gen::kCheck, 8922});
    std::vector<std::string> l2(overall.begin() + 15, overall.end());
    l2.push_back("Vapor pressure");
    gen::grid(p1, o2, l2, 92, top, 16, 0, 82, 86, 12);
    gen::grid(p1, propChecks(27, 8924, 15), vapour, 178, top, 16, 0, 82, 86, 12);
    gen::grid(p1, propChecks(47, 8939, 16), liquid, 264, top, 16, 0, 82, 86, 12);
    p1.controls.push_back(gen::label(350, top - 12, 80, "Composition Option"));
    p1.controls.push_back(gen::list(8923, 350, top, 84, 160));
    p1.cy = std::max(p1.cy, top + 16 * 12 + 8);
    AddGenTemplate(p1, {{8923,
                         {"No compostions", "Mole flowrate", "Mass flowrate", "Std Liq. Vol",
                          "Std Vap. Vol", "Mole fractions", "Mass fractions", "Std. Liq. frac.",
                          "Std. Vap. frac.", "Mole %", "Mass %", "Std. Liq. %", "Std. Vap. %"}}});

    auto p2 = gen::page(896, "Page 2", 440, 260);
    const std::vector<std::string> crude = {
        "UOPK",          "Sg. wtr base",  "API gravity", "Total mass",    "Total Std. Liq",
        "VABP",          "MeABP",         "Flash point", "Pour point",    "Vap. mass",
        "Vap. Std. Liq", "Vap. Std. Vap", "Liq. mass",   "Liq. Std. Liq", "Dist. curves"};
    const std::vector<std::string> solids = {
        "Mole flow rate", "Mass flow rate", "Enthalpy", "Molecular wt.", "density",
        "Vol. flow rate", "Std. Liq",       "Std. Vap", "Heat capacity", "PSD"};
    p2.controls.push_back(gen::label(6, 4, 80, "Crude Oil      "));
    p2.controls.push_back(gen::label(6, 16, 80, "Dry Properties:"));
    p2.controls.push_back(gen::label(120, 16, 80, "For solids: "));
    gen::grid(p2, propChecks(67, 8960, 15), crude, 6, 30, 15, 0, 100, 114, 12);
    gen::grid(p2, propChecks(82, 8975, 10), solids, 120, 30, 15, 0, 100, 114, 12);
    p2.cy = std::max(p2.cy, 30 + 15 * 12 + 8);
    AddGenTemplate(p2);
    return BindGenDialog("DoPROPDlg", DoPROPDlg);
}

PROPPage1::PROPPage1()
    : GenPage(890, propFields(1).data(), propFields(1).size())
{}

PROPPage2::PROPPage2()
    : GenPage(896, propFields(2).data(), propFields(2).size())
{}

PROPSheet::PROPSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" Property Options ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

PROPSheet::~PROPSheet() = default;

} // namespace vq4

int DoPROPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::PROPSheet>(record, unitId, accessMode);
}

int DoPROPTest()
{
    return vq4::RunGenTest(DoPROPDlg, 92);
}
