// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// New-component method 1: the Joback group-contribution estimate (K. G. Joback and R. C. Reid,
/// Chem. Eng. Comm. 57 (1987) 233) and the translation of the Joback groups into UNIFAC subgroups.
#include "compmgmt/CompLoadState.h"
#include "compmgmt/NewComponent.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/jobpaths.h"
#include "engine/props/CriticalCorrelations.h"
#include "engine/props/LiquidVolume.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "platform/Files.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

/// Lines of "UNIF.GRC".
constexpr int GroupMapLines = 89;

/// Columns of a Joback line (after the atom count).
enum JobackColumn
{
    Tc,
    Pc,
    Vc,
    Tb,
    Unused,
    Hf,
    Gf,
    CpA,
    CpB,
    CpC,
    CpD,
    Mw
};

/// The counts of the form, kept in the job folder from one call to the next.
void runJobackForm(float counts[tav::JobackGroups])
{
    const std::string path = tav::resolveCase(Get_Job_File("$JG.INP"));
    const std::size_t size = sizeof(float) * tav::JobackGroups;
    std::memset(counts, 0, size);
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        if (std::fread(counts, 1, size, f) != size)
            std::memset(counts, 0, size);
        std::fclose(f);
    }
    // The estimate runs on the counts whatever the form's answer.
    Do_SS_Form("JOBACK", counts, 0, 0, size);
    // The counts over the file's first bytes, the file replaced whole.
    (void)tav::writeFilePart(path, 0,
                             std::string_view(reinterpret_cast<const char*>(counts), size));
}

} // namespace

namespace tav {

std::string estimationDataFile(const char* name)
{
    const std::string folder = vq_path[0] ? vq_path : Get_System_Pfx();
    return resolveCase(folder + name);
}

bool readJobackTable(const std::string& path, std::vector<JobackGroup>& table)
{
    table.clear();
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    char line[512];
    while (table.size() < JobackGroups && std::fgets(line, sizeof line, f)) {
        JobackGroup g;
        const int n = std::sscanf(line, "%hd %g %g %g %g %g %g %g %g %g %g %g %g", &g.atoms,
                                  &g.v[0], &g.v[1], &g.v[2], &g.v[3], &g.v[4], &g.v[5], &g.v[6],
                                  &g.v[7], &g.v[8], &g.v[9], &g.v[10], &g.v[11]);
        if (n < 1)
            break;
        table.push_back(g);
    }
    std::fclose(f);
    return true;
}

bool readGroupMap(const std::string& path, std::vector<GroupMapLine>& map, std::string& why)
{
    map.clear();
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) {
        why = "The group map " + path + " cannot be opened.";
        return false;
    }
    char line[512];
    int number = 0;
    while (map.size() < GroupMapLines && std::fgets(line, sizeof line, f)) {
        ++number;
        GroupMapLine m;
        if (std::sscanf(line, "%hd %hd %hd %hd %hd %hd %hd %hd %hd", &m.subgroup, &m.group[0],
                        &m.group[1], &m.group[2], &m.group[3], &m.count[0], &m.count[1],
                        &m.count[2], &m.count[3]) != 9) {
            why = "The group map " + path + ", line " + std::to_string(number) +
                  ", does not hold nine whole numbers.";
            std::fclose(f);
            return false;
        }
        map.push_back(m);
    }
    std::fclose(f);
    if (map.size() < GroupMapLines) {
        why = "The group map " + path + " holds " + std::to_string(map.size()) + " lines, not " +
              std::to_string(GroupMapLines) + ".";
        return false;
    }
    return true;
}

void jobackUnifacGroups(const std::vector<GroupMapLine>& source,
                        const float counts[JobackGroups],
                        CP_RECORD& cp)
{
    std::vector<GroupMapLine> map = source;
    float left[JobackGroups];
    std::memcpy(left, counts, sizeof left);
    int slots = 0;
    for (int pass = 1; pass <= 2; ++pass) {
        bool matched = true;
        while (matched) {
            matched = false;
            for (const GroupMapLine& m : map) {
                if (m.subgroup <= 0)
                    continue;
                bool fits = true;
                for (int c = 0; c < 4 && fits; ++c) {
                    const int g = m.group[c];
                    if (g > 0)
                        fits = g <= JobackGroups && static_cast<int>(left[g - 1]) >= m.count[c];
                }
                if (!fits)
                    continue;
                int slot = 0;
                while (slot < slots && cp.groups[slot][1] != m.subgroup)
                    ++slot;
                if (slot < slots) {
                    ++cp.groups[slot][0];
                } else if (slots < 8) {
                    cp.groups[slots][0] = 1;
                    cp.groups[slots][1] = m.subgroup;
                    ++slots;
                } // a ninth subgroup is dropped
                for (int c = 0; c < 4; ++c)
                    if (m.group[c] > 0)
                        left[m.group[c] - 1] -= static_cast<float>(m.count[c]);
                matched = true;
                break; // the scan starts again at the first line
            }
        }
        // The second pass: a negative group number takes part, and the column before it does not
        // (for the first group column that is the subgroup, which takes the line out).
        for (GroupMapLine& m : map) {
            for (int c = 0; c < 4; ++c) {
                if (m.group[c] >= 0)
                    continue;
                m.group[c] = static_cast<short>(-m.group[c]);
                if (c == 0)
                    m.subgroup = 0;
                else
                    m.group[c - 1] = 0;
            }
        }
    }
}

void jobackFill(const std::vector<JobackGroup>& table,
                const std::vector<GroupMapLine>& map,
                const float counts[JobackGroups],
                NCOM& request,
                CP_RECORD& cp)
{
    float column[12][JobackGroups] = {};
    float atoms[JobackGroups] = {};
    for (std::size_t k = 0; k < table.size() && k < JobackGroups; ++k) {
        atoms[k] = table[k].atoms;
        for (int c = 0; c < 12; ++c)
            column[c][k] = table[k].v[c];
    }
    auto sum = [&](int c) -> double { return prodsum(counts, column[c], JobackGroups); };

    if (!(request.mw > 1e-10f))
        request.mw = static_cast<float>(sum(Mw));
    double tb = request.tb / 1.8;
    if (tb <= 0.0)
        tb = 198.0 + sum(Tb);
    request.tb = static_cast<float>(tb * 1.8);
    cp.tb = request.tb;

    const double nA = prodsum(counts, atoms, JobackGroups);
    const double stc = sum(Tc);
    const double tc = tb / (0.584 + 0.965 * stc - stc * stc);
    cp.tc = static_cast<float>(tc * 1.8);
    const double pcBar = 1.0 / std::pow(0.113 + 0.0032 * nA - sum(Pc), 2);
    cp.pc = static_cast<float>(pcBar * 0.9869 * 14.696);
    const double vc = 17.5 + sum(Vc);
    cp.vc = static_cast<float>(vc * 0.0160192);

    // kJ/mol to Btu/lbmol: 0.23901 kcal/kJ, 1798.86 (Btu/lbmol)/(kcal/mol).
    cp.hf = static_cast<float>((sum(Hf) + 68.29) * 0.23901 * 1798.86);
    cp.gf = static_cast<float>((sum(Gf) + 53.88) * 0.23901 * 1798.86);
    cp.ighc[0] = static_cast<float>((sum(CpA) - 37.93) * 0.23901);
    cp.ighc[1] = static_cast<float>((sum(CpB) + 0.21) * 0.23901);
    cp.ighc[2] = static_cast<float>((sum(CpC) - 0.000391) * 0.23901);
    cp.ighc[3] = static_cast<float>((sum(CpD) + 2.06e-7) * 0.23901);

    if (request.sg <= 0.0f) {
        const double vb = 0.285 * std::pow(vc, 1.048);
        const double pr = 1.01327 / pcBar;
        float rho1 = 0.0f, rho2 = 0.0f;
        dcorr(tb / tc, pr, &rho1);
        dcorr(288.7 / tc, pr, &rho2);
        request.sg = static_cast<float>(request.mw / (vb * rho1 / rho2));
    }
    cp.mw = request.mw;
    cp.sg = request.sg;
    cp.api = toapi(cp.sg);
    cp.watsonk = static_cast<float>(std::pow(request.tb, 0.33333) / cp.sg);

    const double tbF = tb * 1.8 - 459.67;
    const double tcF = tc * 1.8 - 459.67;
    const double pcPsia = pcBar * tav::PsiaPerBar;
    omgcorr(1, tbF, tcF, pcPsia, cp.watsonk, &cp.omega);
    float derived[6] = {};
    misc(tbF, cp.mw, cp.api, tcF, pcPsia, cp.watsonk, derived);
    cp.solpar = derived[1];
    cp.lvc = derived[2];

    const double tbr = tb / tc;
    cp.hvnbp = static_cast<float>((std::log(pcBar) - 1.0) * tbr / (0.93 - tbr) * (2.171791 * tc) *
                                  1.79886);
    jobackUnifacGroups(map, counts, cp);
}

} // namespace tav

int joback_estimate(NCOM* request, CP_RECORD* cp)
{
    std::vector<tav::JobackGroup> table;
    const std::string tablePath = tav::estimationDataFile("JOBACK.DAT");
    if (!tav::readJobackTable(tablePath, table)) {
        Disp_Error_String(("The Joback group table " + tablePath + " cannot be opened.").c_str());
        return 1;
    }
    std::vector<tav::GroupMapLine> map;
    std::string why;
    if (!tav::readGroupMap(tav::estimationDataFile("UNIF.GRC"), map, why)) {
        Disp_Error_String(why.c_str());
        return 1;
    }
    float counts[tav::JobackGroups];
    runJobackForm(counts);
    tav::jobackFill(table, map, counts, *request, *cp);
    return 0;
}
