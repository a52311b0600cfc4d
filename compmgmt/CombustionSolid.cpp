// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Combustion-solid and electrolyte components entered through forms.
#include "compmgmt/CombustionSolid.h"

#include "compmgmt/TextLines.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "forms/FormContext.h"
#include "forms/FormRunner.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

namespace {

/// Latent heat of the water formed from the hydrogen, Btu/lb of water, and its molecular weight.
constexpr double WaterLatent = 1059.7;
constexpr double WaterMw = 18.02;
/// Heats of formation of the combustion products, Btu/lbmol: water vapour, carbon dioxide,
/// sulfur dioxide and silica.
constexpr double HfWater = -103963.0;
constexpr double HfCarbonDioxide = -169182.0;
constexpr double HfSulfurDioxide = -127618.0;
constexpr double HfSilica = -391595.0;

struct Element
{
    std::string symbol;
    float weight = 0.0f;
};

/// The element tables of the program folder, the job's parent folder and the job folder, in that
/// order; a later definition of an element replaces an earlier one.
std::map<short, Element> elementTable()
{
    std::map<short, Element> table;
    for (const char* path :
         {Get_Prog_File("ELEM.DAT"), Get_Parent_File("ELEM.DAT"), Get_Job_File("ELEM.DAT")}) {
        std::FILE* f = std::fopen(tav::resolveCase(path).c_str(), "r");
        if (!f)
            continue;
        char line[MaxInputLine + 1];
        while (tav::nextLine(f, line)) {
            short first = 0, number = 0;
            char symbol[64] = {}, name[64] = {}, word[64] = {};
            float weight = 0.0f, rest[7] = {};
            const int n = std::sscanf(line, " %hd %hd %63s %63s %g %g %63s %g %g %g %g %g %g",
                                      &first, &number, symbol, name, &weight, &rest[0], word,
                                      &rest[1], &rest[2], &rest[3], &rest[4], &rest[5], &rest[6]);
            if (n < 2)
                continue;
            table[number] = Element {symbol, n >= 5 ? weight : 0.0f};
        }
        std::fclose(f);
    }
    return table;
}

std::string idName(const char* pattern, short id)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, static_cast<int>(id));
    return name;
}

std::string atomFileName(const char* name, short id)
{
    char text[16] = {};
    std::strncpy(text, name, 15);
    // The name becomes part of a file name in the job folder: a separator in it would place the
    // file elsewhere.
    for (char& ch : text)
        if (ch == '/' || ch == '\\')
            ch = '_';
    char file[64];
    std::snprintf(file, sizeof file, "%s%d.atm", text, static_cast<int>(id));
    return file;
}

std::FILE* openJobOrWork(const std::string& name, const char* mode)
{
    if (std::FILE* f = std::fopen(tav::resolveCase(Get_Job_File(name.c_str())).c_str(), mode))
        return f;
    return std::fopen(tav::resolveCase(Get_Work_File(name.c_str())).c_str(), mode);
}

} // namespace

namespace tav {

std::string solidEntryProblem(const SOLID_ENTRY& e)
{
    char text[96];
    double sum = 0.0;
    for (int r = 0; r < 20; ++r) {
        if (e.atom[r] <= 0)
            continue;
        for (int q = 0; q < r; ++q)
            if (e.atom[q] == e.atom[r]) {
                std::snprintf(text, sizeof text, "Atom %d, redefined.", r + 1);
                return text;
            }
        sum += std::fabs(static_cast<double>(e.amount[r]));
    }
    if (e.mode == 0 && std::fabs(sum - 100.0) > 0.1) {
        std::snprintf(text, sizeof text, "Sum Wt. percent = %12.4f, does not equal to 100.", sum);
        return text;
    }
    return {};
}

void completeCombustionSolid(SOLID_ENTRY& e,
                             CP_RECORD* cp,
                             COMP_MISC* misc,
                             short atoms[20],
                             float moles[20],
                             std::string symbols[20])
{
    const std::map<short, Element> elements = elementTable();
    double mw = cp->mw;
    float weight[20] = {};
    for (int r = 0; r < 20; ++r) {
        moles[r] = 0.0f;
        symbols[r].clear();
        if (e.atom[r] <= 0)
            continue;
        const auto it = elements.find(e.atom[r]);
        if (it == elements.end())
            continue;
        symbols[r] = it->second.symbol;
        weight[r] = it->second.weight;
        if (e.mode == 0)
            moles[r] =
                weight[r] > 0.0f ? static_cast<float>(mw * e.amount[r] / 100.0 / weight[r]) : 0.0f;
        else
            moles[r] = e.amount[r];
    }
    if (e.mode == 1) {
        mw = 0.0;
        for (int r = 0; r < 20; ++r)
            if (e.atom[r] > 0)
                mw += static_cast<double>(moles[r]) * weight[r];
        cp->mw = static_cast<float>(mw);
    }
    auto molesOf = [&](short element) {
        for (int r = 0; r < 20; ++r)
            if (e.atom[r] == element)
                return static_cast<double>(moles[r]);
        return 0.0;
    };
    const double nC = molesOf(6), nH = molesOf(1), nS = molesOf(16), nSi = molesOf(14);
    const double hv = std::fabs(static_cast<double>(e.hv)) * mw;
    const double latent = 0.5 * nH * WaterLatent * WaterMw;
    const double hhv = e.basis == 1 ? hv : hv + latent;
    const double lhv = e.basis == 1 ? hv - latent : hv;
    e.hhv = mw > 0.0 ? static_cast<float>(hhv / mw) : 0.0f;
    e.lhv = mw > 0.0 ? static_cast<float>(lhv / mw) : 0.0f;
    cp->hf = static_cast<float>(0.5 * nH * HfWater + nC * HfCarbonDioxide + nS * HfSulfurDioxide +
                                nSi * HfSilica + lhv);
    cp->hfsrc = 1;
    cp->gf = 1.0e6f;
    cp->gfsrc = 1;
    cp->tc = 5001.0f;
    cp->pc = 8000.0f;
    misc->dshc[0] = static_cast<float>(e.cp * mw * 4186.8);
    for (int r = 0; r < 20; ++r)
        atoms[r] = e.atom[r];
}

void storeCombustionSolidFiles(const char* name,
                               short id,
                               const short atoms[20],
                               const float moles[20],
                               const std::string symbols[20])
{
    // The path functions answer in one static buffer: each path is copied before the next.
    auto jobPath = [](const std::string& n) { return std::string(Get_Job_File(n.c_str())); };
    auto workPath = [](const std::string& n) { return std::string(Get_Work_File(n.c_str())); };
    const std::string atm = atomFileName(name, id);
    if (std::FILE* f = tav::openFileToReplace(jobPath(atm).c_str(), "w")) {
        for (int r = 0; r < 20; ++r)
            if (atoms[r] > 0)
                std::fprintf(f, "%3d %g %s\n", atoms[r], static_cast<double>(moles[r]),
                             symbols[r].c_str());
        tav::closeWrittenFile(f);
        copyFile(jobPath(atm), workPath(atm), false);
    }
    const std::string input = idName("BSEDIT%d.inp", id);
    const std::string entry = resolveCase(jobPath("BSEDIT.INP"));
    copyFile(entry, jobPath(input), false);
    copyFile(jobPath(input), workPath(input), false);
    deleteFile(entry);
}

} // namespace tav

int combustion_solid_entry(NCOM* request,
                           CP_RECORD* cp,
                           CHEMC_RECORD*,
                           COMP_MISC* misc,
                           short atoms[20],
                           float moles[20],
                           std::string symbols[20])
{
    for (int r = 0; r < 20; ++r) {
        atoms[r] = 0;
        moles[r] = 0.0f;
        symbols[r].clear();
    }
    cp->mw = request->mw > 0.0f ? request->mw : 100.0f;
    cp->sg = request->sg;
    cp->api = toapi(request->sg);
    SOLID_ENTRY entry {};
    const bool headless = &tav::formRunner() == &tav::headlessFormRunner();
    for (;;) {
        const SOLID_ENTRY before = entry;
        if (Do_SS_Form("BSOLID", &entry, 0, 0, sizeof entry) <= 0)
            return 1;
        const std::string problem = tav::solidEntryProblem(entry);
        if (problem.empty())
            break;
        Disp_Error_String(problem.c_str());
        // Without a display nobody can correct the entry: a run that changed nothing would
        // repeat for ever, so it counts as cancelled.
        if (headless && std::memcmp(&before, &entry, sizeof entry) == 0)
            return 1;
    }
    tav::completeCombustionSolid(entry, cp, misc, atoms, moles, symbols);
    const std::string path = tav::resolveCase(Get_Job_File("BSEDIT.INP"));
    // The entry over the file's first bytes, the file replaced whole.
    (void)tav::writeFilePart(path, 0,
                             std::string_view(reinterpret_cast<const char*>(&entry), sizeof entry));
    return 0;
}

int electrolyte_component_entry(NCOM* request, CP_RECORD* cp, ION_DATA* ion)
{
    ion->mw = request->mw;
    ELEC_ENTRY entry {
        ion->sptype, ion->p53, {ion->mw, ion->charge, ion->hf, ion->gf, ion->p57}, ion->p58};
    char name[17] = {};
    std::memcpy(name, request->name, 16);
    Load_Cname(name);
    Set_Form_MW(ion->mw);
    const int answer = Do_SS_Form("CELEC", &entry, 0, 0, sizeof entry);
    Set_Form_MW(0.0f);
    if (answer <= 0)
        return 1;
    ion->sptype = entry.sptype;
    ion->p53 = entry.p53;
    ion->mw = entry.v[0];
    ion->charge = entry.v[1];
    ion->hf = entry.v[2];
    ion->gf = entry.v[3];
    ion->p57 = entry.v[4];
    ion->p58 = entry.p58;
    std::memset(ion->name, 0, sizeof ion->name);
    std::memcpy(ion->name, request->name, 16);
    cp->mw = ion->mw;
    return 0;
}

void PrintCombustionSolidInput()
{
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD* c = cmp[i];
        if (!c || c->tc != 5001.0f || c->pc != 8000.0f)
            continue;
        std::FILE* in = openJobOrWork(idName("BSEDIT%d.inp", idcom[i]), "rb");
        if (!in)
            continue;
        SOLID_ENTRY e {};
        const bool read = std::fread(&e, sizeof e, 1, in) == 1;
        char name[17] = {};
        std::memcpy(name, c->name, 16);
        std::FILE* atm = openJobOrWork(atomFileName(name, idcom[i]), "r");
        if (!atm) {
            std::fclose(in);
            return;
        }
        if (read) {
            prnmsg(3974, name, static_cast<int>(i + 1));
            prnmsg(e.mode == 0 ? 3975 : 4023);
            newline();
            char line[MaxInputLine + 1];
            for (int k = 0; k < 20 && tav::nextLine(atm, line) && line[0] != '\0'; ++k) {
                int number = 0;
                float amount = 0.0f;
                char symbol[64] = {};
                if (std::sscanf(line, "%3d %g %63s", &number, &amount, symbol) < 1 || number <= 0)
                    continue;
                for (int r = 0; r < 20; ++r)
                    if (e.atom[r] == number) {
                        dspmsg("   %-5s %4d %11.5f", symbol, number,
                               static_cast<double>(e.amount[r]));
                        newline();
                        break;
                    }
            }
            prnmsg(e.basis == 1 ? 3976 : 3977, Get_Eng_Field(e.hv, 36), Get_Eng_Str(36));
            prnmsg(3978, Get_Eng_Field(e.cp, 27), Get_Eng_Str(27));
            prnmsg(3979, static_cast<double>(c->sg));
            prnmsg(3980, static_cast<double>(c->mw));
            newline();
        }
        std::fclose(atm);
        std::fclose(in);
    }
}
