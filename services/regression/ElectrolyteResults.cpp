// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte regression's results, the job's electrolyte system, electrolyte NRTL and
/// Pitzer files as it reads and writes them, and its menu command.
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/flash/solvers.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "forms/CompPickers.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "services/regression/ElectrolyteRegression.h"
#include "services/regression/RegressionTables.h"
#include "services/thermo/ElectrolyteManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace tav::regression;

namespace {

constexpr const char* ResultsFile = "$$ERGS.RES";
constexpr std::size_t MaxResults = 20, MaxHenry = 200, MaxEleReactions = 100, MaxLines = 300;

/// The next number of the file, false at its end or at a word that is no number.
template <class T>
bool next(std::FILE* f, const char* format, T& v)
{
    return std::fscanf(f, format, &v) == 1;
}

} // namespace

bool read_ele_file(std::FILE* f,
                   ELE_HEADER& h,
                   std::vector<ELE_REACTION>& reactions,
                   std::vector<ELE_HENRY>& henry)
{
    h = ELE_HEADER {};
    reactions.clear();
    henry.clear();
    if (!f || std::fscanf(f, "%hd %hd %hd", &h.henry, &h.reactions, &h.listed) != 3)
        return false;
    h.henry = std::clamp<short>(h.henry, 0, short(MaxHenry));
    h.reactions = std::clamp<short>(h.reactions, 0, short(MaxEleReactions));
    h.listed = std::clamp<short>(h.listed, 0, 10);
    for (short k = 0; k < h.henry; ++k) {
        ELE_HENRY r {};
        short id = 0;
        if (std::fscanf(f, "%hd %e %e %e %e", &id, &r.c[0], &r.c[1], &r.c[2], &r.c[3]) != 5)
            return false;
        r.id = float(id);
        henry.push_back(r);
    }
    for (short k = 0; k < h.listed; ++k)
        if (!next(f, "%hd", h.list[k]))
            return false;
    reactions.assign(std::size_t(h.reactions), ELE_REACTION {});
    for (ELE_REACTION& r : reactions) {
        short count = 0;
        if (!next(f, "%hd", count))
            return false;
        for (short k = 0; k < count; ++k) {
            short id = 0;
            float nu = 0.0f;
            if (std::fscanf(f, "%hd %g", &id, &nu) != 2)
                return false;
            if (k < 10) {
                r.id[k] = id;
                r.nu[k] = nu;
            }
        }
    }
    bool ok = true;
    for (ELE_REACTION& r : reactions)
        for (float& k : r.k)
            ok = ok && next(f, "%e", k);
    if (ok && next(f, "%hd", h.option) && (h.option < 1 || h.option > 3))
        h.option = 0;
    for (ELE_REACTION& r : reactions)
        ok = ok && next(f, "%hd", r.flag);
    return true;
}

void write_ele_file(std::FILE* f,
                    const ELE_HEADER& h,
                    const std::vector<ELE_REACTION>& reactions,
                    const std::vector<ELE_HENRY>& henry)
{
    const auto used = [](const ELE_HENRY& r) { return int(r.id) > 0; };
    const short H = short(std::count_if(henry.begin(), henry.end(), used));
    short L = 0;
    for (short id : h.list)
        L = short(L + (id > 0 ? 1 : 0));
    std::fprintf(f, "%hd %hd %hd\n", H, short(reactions.size()), L);
    for (const ELE_HENRY& r : henry)
        if (used(r))
            std::fprintf(f, "%hd %e %e %e %e\n", short(r.id), double(r.c[0]), double(r.c[1]),
                         double(r.c[2]), double(r.c[3]));
    for (short id : h.list)
        if (id > 0)
            std::fprintf(f, "%hd\n", id);
    for (const ELE_REACTION& r : reactions) {
        short k = 0;
        for (short id : r.id)
            k = short(k + (id > 0 ? 1 : 0));
        std::fprintf(f, "%hd\n", k);
        for (int j = 0; j < 10; ++j)
            if (r.id[j] > 0)
                std::fprintf(f, "%hd %6.2f\n", r.id[j], double(r.nu[j]));
    }
    for (const ELE_REACTION& r : reactions)
        std::fprintf(f, "%e %e %e %e %e\n", double(r.k[0]), double(r.k[1]), double(r.k[2]),
                     double(r.k[3]), double(r.k[4]));
    std::fprintf(f, "%hd\n", h.option);
    for (const ELE_REACTION& r : reactions)
        std::fprintf(f, "%hd\n", r.flag);
}

namespace {

/// Lines of ids and values: at most 300, up to an empty line or the end of the file.
template <class Record, int Values>
void readRecords(std::FILE* f, std::vector<Record>& records)
{
    records.clear();
    char line[MaxInputLine + 1];
    while (f && records.size() < MaxLines && !std::feof(f) && fgetline(f, line) > 0) {
        Record r {};
        double v[7] = {};
        const int got =
            std::sscanf(line, "%hd %hd %hd %lf %lf %lf %lf %lf %lf %lf", &r.id[0], &r.id[1],
                        &r.id[2], &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
        if (got < 3)
            break;
        for (int k = 0; k < Values; ++k)
            r.v[k] = float(v[k]);
        records.push_back(r);
    }
}

/// Lines "%hd %hd %hd" and the values "%f" each; a seventh value (electrolyte NRTL's alpha) of
/// exactly 0 is written as 0.2.
template <class Record, int Values>
void writeRecords(std::FILE* f, const std::vector<Record>& records)
{
    for (const Record& r : records) {
        std::fprintf(f, "%hd %hd %hd", r.id[0], r.id[1], r.id[2]);
        for (int k = 0; k < Values; ++k)
            std::fprintf(f, " %f", k == 6 && r.v[k] == 0.0f ? 0.2 : double(r.v[k]));
        std::fputs("\n", f);
    }
}

} // namespace

void read_ebip_file(std::FILE* f, std::vector<EBIP_RECORD>& records)
{
    readRecords<EBIP_RECORD, 7>(f, records);
}

void write_ebip_file(std::FILE* f, const std::vector<EBIP_RECORD>& records)
{
    writeRecords<EBIP_RECORD, 7>(f, records);
}

void read_pz2_file(std::FILE* f, std::vector<PZ2_RECORD>& records)
{
    readRecords<PZ2_RECORD, 6>(f, records);
}

void write_pz2_file(std::FILE* f, const std::vector<PZ2_RECORD>& records)
{
    writeRecords<PZ2_RECORD, 6>(f, records);
}

namespace {

/// The index of the last element matching, or -1.
template <class T, class F>
int lastMatch(const std::vector<T>& v, F match)
{
    for (int i = int(v.size()) - 1; i >= 0; --i)
        if (match(v[std::size_t(i)]))
            return i;
    return -1;
}

std::string pitzerFile()
{
    return std::string(infile) + ".PZ2";
}

void updateEle(const std::vector<ERGS_RESULT>& results, bool nrtl)
{
    ELE_HEADER h {};
    std::vector<ELE_REACTION> reactions;
    std::vector<ELE_HENRY> henry;
    std::FILE* f = std::fopen("$$ELE", "r");
    if (!f)
        return; // no saved electrolyte system: nothing to update
    const bool read = read_ele_file(f, h, reactions, henry);
    std::fclose(f);
    if (!read)
        return;
    bool changed = false;
    for (const ERGS_RESULT& r : results) {
        int k = r.kind;
        if (!nrtl && k >= 7 && k <= 15)
            ++k;
        if (k >= 8 && k <= 11) {
            int at = lastMatch(henry, [&](const ELE_HENRY& e) { return int(e.id) == r.id[0]; });
            if (at < 0 && henry.size() < MaxHenry) {
                henry.push_back(ELE_HENRY {float(r.id[0]), {}});
                at = int(henry.size()) - 1;
            }
            if (at >= 0) {
                henry[std::size_t(at)].c[k - 8] = r.value;
                changed = true;
            }
        } else if (k >= 12 && k <= 16) {
            const int at = lastMatch(
                reactions, [&](const ELE_REACTION& e) { return std::equal(r.id, r.id + 6, e.id); });
            if (at >= 0) {
                reactions[std::size_t(at)].k[k - 12] = r.value;
                changed = true;
            }
        }
    }
    // Only a changed system is rewritten, so that the job's own file comes back as it was.
    if (changed && (f = tav::openFileToReplace("$$ELE", "w"))) {
        write_ele_file(f, h, reactions, henry);
        tav::closeWrittenFile(f);
    }
}

void updateEbip(const std::vector<ERGS_RESULT>& results)
{
    std::vector<EBIP_RECORD> records;
    if (std::FILE* f = std::fopen("$$EBIP", "r")) {
        read_ebip_file(f, records);
        std::fclose(f);
    }
    auto append = [&](short a, short b, short c) {
        if (records.size() >= MaxLines)
            return -1;
        records.push_back(EBIP_RECORD {{a, b, c}, {}});
        return int(records.size()) - 1;
    };
    for (const ERGS_RESULT& r : results) {
        const int k = r.kind;
        const short* id = r.id;
        if (k >= 1 && k <= 7) {
            const bool mca = k == 1 || k == 4 || k == 6;
            const short key[3] = {mca ? id[0] : id[2], mca ? id[1] : id[0], mca ? id[2] : id[1]};
            int at = lastMatch(
                records, [&](const EBIP_RECORD& e) { return std::equal(key, key + 3, e.id); });
            if (at < 0)
                at = append(key[0], key[1], key[2]);
            static const int value[8] = {0, 0, 3, 6, 1, 4, 2, 5};
            if (at >= 0)
                records[std::size_t(at)].v[value[k]] = r.value;
        } else if (k >= 17 && k <= 22) {
            int at = lastMatch(records, [&](const EBIP_RECORD& e) {
                return e.id[0] == id[0] && (id[1] == e.id[1] || id[1] == e.id[2]) &&
                       (id[2] == e.id[1] || id[2] == e.id[2]);
            });
            const bool reversed = at >= 0 && records[std::size_t(at)].id[1] != id[1];
            if (at < 0)
                at = append(id[0], id[1], id[2]);
            if (at >= 0)
                records[std::size_t(at)].v[(k - 17) % 3 + (reversed ? 3 : 0)] = r.value;
        } else if (k >= 23 && k <= 25) {
            bool reversed = false;
            int at = lastMatch(records, [&](const EBIP_RECORD& e) {
                return e.id[0] == id[0] && e.id[1] == id[1];
            });
            if (at < 0) {
                at = lastMatch(records, [&](const EBIP_RECORD& e) {
                    return e.id[0] == id[1] && e.id[1] == id[0];
                });
                reversed = at >= 0;
            }
            if (at < 0)
                at = append(id[0], id[1], 0);
            const int v = k == 25 ? 6 : (k - 23) + (reversed ? 3 : 0);
            if (at >= 0)
                records[std::size_t(at)].v[v] = r.value;
        }
    }
    if (std::FILE* f = tav::openFileToReplace("$$EBIP", "w")) {
        write_ebip_file(f, records);
        tav::closeWrittenFile(f);
    }
}

void updatePitzer(const std::vector<ERGS_RESULT>& results)
{
    const std::string path = Get_Job_File(pitzerFile().c_str());
    std::vector<PZ2_RECORD> records;
    if (std::FILE* f = std::fopen(path.c_str(), "r")) {
        read_pz2_file(f, records);
        std::fclose(f);
    }
    for (const ERGS_RESULT& r : results) {
        if (r.kind < 1 || r.kind > 6)
            continue;
        int at = lastMatch(
            records, [&](const PZ2_RECORD& e) { return e.id[0] == r.id[0] && e.id[1] == r.id[1]; });
        if (at < 0 && records.size() < MaxLines) {
            records.push_back(PZ2_RECORD {{r.id[0], r.id[1], 0}, {}});
            at = int(records.size()) - 1;
        }
        if (at >= 0)
            records[std::size_t(at)].v[r.kind - 1] = r.value;
    }
    if (std::FILE* f = tav::openFileToReplace(path.c_str(), "w")) {
        write_pz2_file(f, records);
        tav::closeWrittenFile(f);
    }
}

} // namespace

void save_elec_regression_results()
{
    std::FILE* f = std::fopen(ResultsFile, "r");
    if (!f)
        return;
    std::vector<ERGS_RESULT> results;
    ERGS_RESULT r {};
    while (results.size() < MaxResults &&
           std::fscanf(f, "%hd %hd %hd %hd %hd %hd %hd %e", &r.kind, &r.id[0], &r.id[1], &r.id[2],
                       &r.id[3], &r.id[4], &r.id[5], &r.value) == 8)
        results.push_back(r);
    std::fclose(f);
    updateEle(results, nrtlFamily());
    if (elec_method == 1 || elec_method == 3)
        updateEbip(results);
    else if (elec_method == 0)
        updatePitzer(results);
}

namespace {

/// The job files that the command sets aside, with their names while it runs.
struct AsideFile
{
    std::string job, aside;
};

std::vector<AsideFile> asideFiles(short method)
{
    char bip[16];
    const unsigned set = unsigned(ibip_set - 1 < 0 ? 0 : ibip_set - 1);
    std::snprintf(bip, sizeof bip, ".%02u%01u", method == 3 ? 99u : 98u, set % 10u);
    const std::string job = infile;
    return {{job + ".ELE", "$$ELE"},
            {job + ".SL", "$$SL"},
            {job + ".CL", "$$CL"},
            {job + ".ATM", "$$ATM"},
            {job + bip, "$$EBIP"}};
}

void writeResults(const ELEC_RGS_SETUP& setup, const float* fitted)
{
    std::FILE* f = tav::openFileToReplace(ResultsFile, "w");
    if (!f)
        return;
    const bool nrtl = nrtlFamily();
    int k = 0;
    for (const ELEC_RGS_PARAM& p : setup.param) {
        if (p.kind <= 0)
            continue;
        short ids[6] = {p.id[0], p.id[1], p.id[2], 0, 0, 0};
        const bool equilibrium = nrtl ? p.kind >= 12 && p.kind <= 16 : p.kind >= 11 && p.kind <= 15;
        if (equilibrium) {
            std::fill(ids, ids + 6, short(0));
            const int e = p.id[0] - 1;
            if (e >= 0 && e < MaxReactions && esto[e])
                for (int j = 0; j < 6; ++j) {
                    const short sp = esto[e]->sp[j];
                    ids[j] = sp > 0 && sp <= nspecies ? id_species[sp - 1] : short(0);
                }
        }
        std::fprintf(f, "%hd %hd %hd %hd %hd %hd %hd %14.6e\n", p.kind, ids[0], ids[1], ids[2],
                     ids[3], ids[4], ids[5], double(fitted[k]));
        ++k;
    }
    tav::closeWrittenFile(f);
}

void runRegression(const ELEC_RGS_SETUP& setup)
{
    Lock_Menu();
    if (build_elec_regression_input() != 0) {
        Unlock_Menu();
        return;
    }
    float fitted[30] = {};
    float best = 0.0f;
    (void)elec_regression_report(fitted, &best);
    writeResults(setup, fitted);
    short update = 1;
    if (Do_SS_Form("REUPD", &update, 0, 0, sizeof update) > 0 && update != 0)
        save_elec_regression_results();
    Unlock_Menu();
}

void editTable(const ELEC_RGS_SETUP& setup, int item)
{
    for (const ElecTable& t : electrolyteTables()) {
        if (t.menuItem != item)
            continue;
        char path[30] = {};
        std::memcpy(path, setup.file[t.slot - 1], 29);
        char sheet[16];
        std::snprintf(sheet, sizeof sheet, t.sheet, int(nc));
        edit_table(path, sheet, short(t.columns(nc)), t.kind, setup.basis[t.slot - 1]);
    }
}

} // namespace

void Edit_elec_rgs_data()
{
    if (nspecies <= 0) {
        Disp_Error_Message(2134);
        return;
    }
    short picked[10] = {};
    short count = 0;
    Get_Comp_Ids(picked, &count, 10);
    if (count < 2)
        return;
    regress_elec = 1;
    const std::vector<short> savedComps(idcom, idcom + nc),
        savedSpecies(id_species, id_species + nspecies);
    const short savedMethod = elec_method;
    const std::vector<AsideFile> files = asideFiles(savedMethod);
    for (const AsideFile& f : files) {
        std::remove(f.aside.c_str());
        std::rename(Get_Job_File(f.job.c_str()), f.aside.c_str());
    }
    nc = count;
    std::copy(picked, picked + count, idcom);
    Update_Component_List(idcom, nc);
    nspecies = 0;
    Build_Species_List();
    elec_method = savedMethod;

    const bool nrtl = nrtlFamily();
    const char* setupFile = nrtl ? "$RELE.INP" : "$RELEP.INP";
    ELEC_RGS_SETUP& setup = currentSetup();
    setup = ELEC_RGS_SETUP {};
    bool loaded = false;
    if (std::FILE* f = std::fopen(setupFile, "rb")) {
        loaded = std::fread(&setup, 1, sizeof setup, f) == sizeof setup;
        std::fclose(f);
    }
    if (!loaded) {
        setup = ELEC_RGS_SETUP {};
        defaultSetup(setup);
    }

    for (int shown = 0; shown < 10000; ++shown) {
        Repaint_Wndo();
        const int item = doQuickMenu("RELL.MSG", "@BE01", "@BE00", 7, 35, 1, 0);
        if (item <= 0)
            break;
        if (item == 1)
            Do_SS_Form(nrtl ? "RELEP" : "RELEPP", &setup, 0, 0, sizeof setup);
        else if (item >= 2 && item <= 10)
            editTable(setup, item);
        else if (item == 11)
            runRegression(setup);
    }

    if (std::FILE* f = tav::openFileToReplace(setupFile, "wb")) {
        std::fwrite(&setup, 1, sizeof setup, f);
        tav::closeWrittenFile(f);
    }
    nc = short(savedComps.size());
    std::copy(savedComps.begin(), savedComps.end(), idcom);
    Update_Component_List(idcom, nc);
    nspecies = short(savedSpecies.size());
    std::copy(savedSpecies.begin(), savedSpecies.end(), id_species);
    Update_Species_List(id_species, nspecies);
    elec_method = savedMethod;
    for (const AsideFile& f : files) {
        std::remove(Get_Job_File(f.job.c_str()));
        std::rename(f.aside.c_str(), Get_Job_File(f.job.c_str()));
    }
    dbase(0, -1);
    regress_elec = 0;
}
