// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Test helpers of the flash tests: the reference tables of testing/reference/flash (computed
/// by an independent implementation, the open-source ChEDL thermo library, from the same
/// constants), a job of their components with the cubic constants filled, and the outputs of one
/// flash.
#pragma once

#include "CubicTestSetup.h"
#include "ThermoTestJob.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/workset.h"
#include "testing/ReferenceTable.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tav::test {

inline const std::string FlashDir = std::string(TAV_REFERENCE_DIR) + "/flash/";

/// The path of a reference table: "folder/file.tsv" below the reference folder, or a bare file name
/// of the flash folder.
inline std::string referencePath(const std::string& file)
{
    return file.find('/') != std::string::npos ? std::string(TAV_REFERENCE_DIR) + "/" + file
                                               : FlashDir + file;
}
inline constexpr double PaToPsia = 1.0 / 6894.757293168;

/// A tab-separated table with its columns in file order; a missing or damaged table throws naming
/// the file, and so does a look-up of a column it does not have.
using Table = ReferenceTable;

/// The test name of a reference table: its file name without extension, marked "stress_" for the
/// folder of the high-pressure cases.
inline std::string tableCaseName(const std::string& path)
{
    const std::string file = path.substr(path.rfind('/') + 1);
    const std::string stem = file.substr(0, file.find('.'));
    return path.rfind("flash_stress/", 0) == 0 ? "stress_" + stem : stem;
}

inline Table readTable(const std::string& path)
{
    return readReferenceTable(path);
}

struct Constants
{
    std::string name;
    double tc, pc, omega;
};

/// The component constants of one reference file from its folder's manifest (a small reader of its
/// fixed layout: "file", then per component "name", "Tc", "Pc", "omega").
inline std::vector<Constants> manifestComponents(const std::string& path)
{
    const std::string full = referencePath(path);
    const std::size_t slash = full.rfind('/');
    const std::string file = full.substr(slash + 1);
    const std::string manifest = full.substr(0, slash + 1) + "manifest.json";
    const std::string text = readReferenceText(manifest);
    auto valueAfter = [&](const std::string& key, std::size_t from, std::size_t& at) {
        at = text.find("\"" + key + "\"", from);
        if (at == std::string::npos)
            return std::string();
        std::size_t p = text.find(':', at) + 1;
        while (text[p] == ' ' || text[p] == '"')
            ++p;
        std::size_t e = p;
        while (e < text.size() && text[e] != ',' && text[e] != '"' && text[e] != '\n' &&
               text[e] != '}')
            ++e;
        return text.substr(p, e - p);
    };
    std::vector<Constants> out;
    std::size_t start = text.find("\"" + file + "\"");
    if (start == std::string::npos)
        throw ReferenceError("reference file " + manifest + " does not list " + file);
    const std::size_t end = text.find("\"file\"", start + 1);
    std::size_t at = start;
    for (;;) {
        std::size_t nameAt = 0;
        const std::string name = valueAfter("name", at, nameAt);
        if (name.empty() || nameAt >= end)
            break;
        std::size_t k = 0;
        auto number = [&](const std::string& key) {
            const std::string v = valueAfter(key, nameAt, k);
            char* e = nullptr;
            const double d = std::strtod(v.c_str(), &e);
            if (v.empty() || e != v.c_str() + v.size())
                throw ReferenceError("reference file " + manifest + ": " + key + " of " + name +
                                     " is not a number");
            return d;
        };
        const double tc = number("Tc"), pc = number("Pc"), omega = number("omega");
        Constants c {name, tc, pc, omega};
        out.push_back(c);
        at = k;
    }
    if (out.empty())
        throw ReferenceError("reference file " + manifest + " lists no components for " + file);
    return out;
}

/// Further constants of a component from the project's component table (the source of the
/// reference tables' constants): critical volume [m3/kmol], solubility parameter [(J/m3)^0.5] and
/// liquid molar volume [m3/kmol].
struct TableData
{
    double vc = 0, solpar = 0, vliq = 0;
};

inline TableData tableData(const std::string& name)
{
    // Read once for all cases: the table holds every component of the database.
    static const Table t =
        readTabTable(std::string(TAV_SOURCE_DIR) + "/data/components/components.tsv");
    auto lower = [](std::string v) {
        for (auto& ch : v)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return v;
    };
    const int cn = t.find("name"), cvc = t.find("vc"), cs = t.find("cs_solpar"),
              cv = t.find("cs_vliq");
    for (const auto& row : t.rows) {
        if (cn < 0 || lower(row[static_cast<std::size_t>(cn)]) != lower(name))
            continue;
        auto num = [&](int col) {
            return col >= 0 && static_cast<std::size_t>(col) < row.size() &&
                           !row[static_cast<std::size_t>(col)].empty()
                       ? std::stod(row[static_cast<std::size_t>(col)])
                       : 0.0;
        };
        return {num(cvc), num(cs), num(cv)};
    }
    return {};
}

/// Fresh flash state for each case, as after a job start.
struct FlashJob
{
    tav::test::ThermoTestJob job;
    tav::test::CubicTestSetup cubic;

    FlashJob(const std::vector<Constants>& comps, short model)
    {
        short spare = 3000;
        for (const auto& c : comps) {
            // Database ids matter where a model treats a component by id (methane in
            // Grayson-Streed); the others get ids of their own.
            const short id = c.name == "Methane"    ? 2
                             : c.name == "Ethane"   ? 3
                             : c.name == "Propane"  ? 4
                             : c.name == "N-butane" ? 6
                                                    : spare++;
            const short p = job.add(id, c.tc, c.pc, c.omega);
            // The mixture pseudo-critical point (starting estimates only) weights by the critical
            // volume, which the reference tables do not give: Vc from Zc = 0.29 is close enough.
            CP_RECORD& r = job.rec(p);
            // The critical volume (for the pseudo-critical point of the starting estimates) and
            // the Grayson-Streed work record, as the component pre-calculation fills it, from the
            // component table: the cubic equations fall back to Grayson-Streed at trial points
            // where a phase has no root.
            const TableData d = tableData(c.name);
            r.vc = static_cast<float>(d.vc * 16.0185); // m3/kmol -> ft3/lbmol
            r.solpar =
                static_cast<float>(d.solpar / std::sqrt(4.184e6)); // (J/m3)^0.5 -> (cal/cm3)^0.5
            GS_WK& gs = job.gs();
            gs.sqa[p] = static_cast<float>(std::sqrt(0.4278 * std::pow(r.tc, 2.5) / r.pc));
            gs.b[p] = static_cast<float>(0.0867 * r.tc / r.pc);
            gs.vl[p] = static_cast<float>(d.vliq * 1000.0); // m3/kmol -> cm3/mol
        }
        modek = model;
        modeh = model == 9 ? 5 : 3;
        cubic.fill(model == 9);
        ResetFlashSettings();
        ResetFlashState();
        uspec[0] = 0.0f;
        Esc_Calc = 0;
        tav::resetModelAvailability();
    }
};

struct FlashOut
{
    std::vector<float> V, L, K, species;
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    short status = -1;

    explicit FlashOut(int n)
        : V(static_cast<std::size_t>(n))
        , L(static_cast<std::size_t>(n))
        , K(static_cast<std::size_t>(n))
        , species(200)
    {}
};

inline FlashOut runTp(std::vector<float> feed, double Hin, double T, double P)
{
    FlashOut o(static_cast<int>(feed.size()));
    o.status = tpflash(feed.data(), Hin, T, P, o.V.data(), o.L.data(), &o.Vt, &o.Lt, &o.Hv, &o.Hl,
                       &o.Ht, &o.vf, o.K.data(), &o.dH, o.species.data());
    return o;
}

} // namespace tav::test
