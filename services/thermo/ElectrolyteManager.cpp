// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte system manager.
#include "services/thermo/ElectrolyteManager.h"

#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/ElectrolyteLoad.h"
#include "compmgmt/LoadMessages.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/WindowMessageNames.h"
#include "engine/balances.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/runsummary.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "forms/CMyServer.h"
#include "forms/CompPickers.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "platform/WindowMessages.h"
#include "services/Init_All_Streams.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

extern short f_method;
extern float xdamp;

namespace {

using namespace tav::elec;

std::string eleFile()
{
    return Get_Job_File((std::string(infile) + ".ELE").c_str());
}

short speciesPos1(short id)
{
    return static_cast<short>(CompPosition(id, id_species, nspecies) + 1);
}

bool inJob(short id)
{
    return std::find(idcom, idcom + nc, id) != idcom + nc;
}

void managerLine(short n)
{
    tav::loadMessage(n);
}

/// Runs form "ELEG" over the general record; true when it was confirmed.
bool editGeneral(ElecSystem& system)
{
    ElecGeneral& g = system.general;
    g.reactions = static_cast<short>(system.reactions.size());
    g.henry =
        static_cast<short>(std::count_if(system.henry.begin(), system.henry.end(),
                                         [](const ElecHenry& e) { return e.position >= 1.0f; }));
    g.listed = static_cast<short>(
        std::count_if(std::begin(g.species), std::end(g.species), [](short p) { return p > 0; }));
    elec_show_species();
    return Do_SS_Form("ELEG", &system.general, 0, 0, sizeof system.general) > 0;
}

/// Runs form "ELER" over each reaction in turn; true when any was confirmed.
bool editReactions(ElecSystem& system)
{
    elec_show_species();
    bool any = false;
    for (std::size_t k = 0; k < system.reactions.size(); ++k)
        if (Do_SS_Form("ELER", &system.reactions[k], int(k + 1), 0, sizeof(ElecReaction)) > 0)
            any = true;
    return any;
}

/// Shows sheet "ELEH" over the Henry records (position and four coefficients a row).
void editHenry(ElecSystem& system)
{
    std::vector<float> henry(static_cast<std::size_t>(nc) * 5, 0.0f);
    for (std::size_t k = 0; k < system.henry.size() && k < std::size_t(nc); ++k) {
        henry[k * 5] = system.henry[k].position;
        std::copy(system.henry[k].c, system.henry[k].c + 4, henry.begin() + long(k * 5 + 1));
    }
    // A row a record, titled by the job's components; ln H = A + B/T + C ln T + D T.
    std::vector<std::string> names;
    for (short c = 0; c < nc; ++c) {
        std::string name = tav::componentName(c);
        char stored[24] = {};
        if (name.empty() && DB_Get_Comp_Name(idcom[c], stored))
            name = stored; // the component records are not loaded yet
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        names.push_back(name);
    }
    doLabelledSheet("ELEH", henry.data(), nc, 5, names,
                    {"Component (position)", "A", "B", "C", "D"}, ibip_set);
    for (std::size_t k = 0; k < system.henry.size() && k < std::size_t(nc); ++k) {
        system.henry[k].position = henry[k * 5];
        std::copy(henry.begin() + long(k * 5 + 1), henry.begin() + long(k * 5 + 5),
                  system.henry[k].c);
    }
}

/// The species ids of a working reaction (absolute), its filled slots in order.
std::vector<short> reactionIds(const ElecReaction& r)
{
    std::vector<short> ids;
    for (int t = 0; t < 10; ++t)
        if (r.sp[t] > 0 && r.sp[t] <= nspecies)
            ids.push_back(id_species[r.sp[t] - 1]);
    return ids;
}

/// The Henry entries of "EHENRY" (component id and four coefficients), at most 50.
std::vector<std::pair<short, std::array<float, 4>>> henryEntries()
{
    std::vector<std::pair<short, std::array<float, 4>>> out;
    const std::string path = tav::findDataFile("EHENRY");
    if (path.empty())
        return out;
    std::ifstream in(tav::resolveCase(path));
    std::string line;
    while (std::getline(in, line) && out.size() < 50) {
        std::istringstream f(line);
        short id = 0;
        std::array<float, 4> c {};
        if (!(f >> id >> c[0] >> c[1] >> c[2] >> c[3]))
            continue;
        out.emplace_back(id, c);
    }
    return out;
}

} // namespace

void elec_search_species()
{
    Isearch = 0;
    if (nspecies > 0)
        return;
    if (!regress_elec) {
        tav::loadLine(" Electrolyte System Manager ");
        for (short n = 2103; n <= 2108; ++n)
            managerLine(n);
        for (short n = 2177; n <= 2180; ++n)
            managerLine(n);
    }
    std::vector<short> found;
    for (const std::string& path : bankFiles("EMAP"))
        for (const MapEntry& e : readSpeciesMap(path)) {
            const bool applies = e.comp2 > 0 ? inJob(e.comp1) && inJob(e.comp2) : inJob(e.comp1);
            if (!applies)
                continue;
            for (short id : e.species) {
                const short a = static_cast<short>(std::abs(id));
                if (a > 0 && std::find(found.begin(), found.end(), a) == found.end() &&
                    found.size() < MaxComps)
                    found.push_back(a);
            }
        }
    if (found.empty())
        return;
    nspecies = static_cast<short>(found.size());
    std::copy(found.begin(), found.end(), id_species);
    Update_Species_List(id_species, nspecies);
    Isearch = 1;
}

void elec_propose_reactions(const short* ids, short count)
{
    if (Isearch != 1 || count <= 0)
        return;
    std::vector<BankRecord> bank;
    short source = 0;
    for (const std::string& path : bankFiles("ERBANK")) {
        for (BankRecord& r : readReactionBank(path, source))
            if (bank.size() < MaxBankRecords)
                bank.push_back(std::move(r));
        ++source;
    }
    const auto listed = [&](short id) {
        return std::find(ids, ids + count, static_cast<short>(std::abs(id))) != ids + count;
    };
    std::vector<const BankRecord*> kept;
    for (const BankRecord& r : bank) {
        if (!std::all_of(r.ids.begin(), r.ids.end(), listed))
            continue;
        const bool covered = std::any_of(kept.begin(), kept.end(), [&](const BankRecord* k) {
            return std::all_of(r.ids.begin(), r.ids.end(), [&](short id) {
                return std::any_of(k->ids.begin(), k->ids.end(),
                                   [id](short o) { return std::abs(o) == std::abs(id); });
            });
        });
        if (!covered && kept.size() < MaxReactions)
            kept.push_back(&r);
    }
    std::string text;
    char buf[120];
    std::snprintf(buf, sizeof buf, "0  %d  0\n", int(kept.size()));
    text += buf;
    for (const BankRecord* r : kept) {
        const std::size_t n = std::min<std::size_t>(r->ids.size(), 10);
        std::snprintf(buf, sizeof buf, "%d\n", int(n));
        text += buf;
        for (std::size_t i = 0; i < n; ++i) {
            std::snprintf(buf, sizeof buf, "%d %8.2f\n", int(std::abs(r->ids[i])),
                          double(i < r->nu.size() ? r->nu[i] : 0.0f));
            text += buf;
        }
    }
    for (std::size_t k = 0; k < kept.size(); ++k)
        text += "0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00\n";
    if (!regress_elec) {
        f_method = 1;
        eleh = 1;
        elec_method = 3;
        modeh = 7;
        for (short i = 0; i < count; ++i) {
            const short id = ids[i];
            if (id == 1226)
                elec_method = 1;
            for (short m : {1007, 1017, 1572, 1574, 1010, 1042, 1033, 1052, 1298})
                if (id == m)
                    elec_method = 3;
        }
        for (short i = 0; i < count; ++i) {
            if (ids[i] == 744) {
                elec_method = 0;
                eleh = 0;
                modeh = 8;
            } else if (ids[i] == 1298) {
                eleh = 0;
                modeh = 8;
            }
        }
    }
    std::snprintf(buf, sizeof buf, "%d\n", int(elec_method));
    text += buf;
    for (std::size_t k = 0; k < kept.size(); ++k)
        text += "0\n";
    tav::writeFileAtomic(eleFile(), text);
}

bool elec_read_ele(std::FILE* f, ElecSystem& system)
{
    if (!f)
        return false;
    system = ElecSystem {};
    system.henry.assign(static_cast<std::size_t>(std::max<short>(nc, 0)), ElecHenry {});
    short h = 0, r = 0, s = 0;
    if (std::fscanf(f, "%hd %hd %hd", &h, &r, &s) != 3)
        return true;
    // Entries beyond the working tables' limits are read over, so that every later block is read
    // in its place.
    h = std::max<short>(h, 0);
    s = std::max<short>(s, 0);
    const short all = std::max<short>(r, 0);
    r = std::clamp<short>(r, 0, MaxReactions);
    std::size_t nextHenry = 0;
    for (short k = 0; k < h; ++k) {
        short id = 0;
        float c[4] = {};
        if (std::fscanf(f, "%hd %e %e %e %e", &id, &c[0], &c[1], &c[2], &c[3]) != 5)
            break;
        const short pos = CompPosition(id, idcom, nc);
        if (pos < 0 || nextHenry >= system.henry.size())
            continue;
        ElecHenry& e = system.henry[nextHenry++];
        e.position = static_cast<float>(pos + 1);
        std::copy(c, c + 4, e.c);
    }
    for (short k = 0; k < s; ++k) {
        short id = 0;
        if (std::fscanf(f, "%hd", &id) != 1)
            break;
        const short p = speciesPos1(id);
        if (p > 0 && system.general.listed < 10)
            system.general.species[system.general.listed++] = p;
    }
    system.reactions.assign(static_cast<std::size_t>(r), ElecReaction {});
    ElecReaction over; // a reaction beyond the working table, read over
    auto reaction = [&](short k) -> ElecReaction& {
        return k < r ? system.reactions[static_cast<std::size_t>(k)] : over;
    };
    bool complete = true;
    for (short k = 0; k < all && complete; ++k) {
        ElecReaction& rx = reaction(k);
        short n = 0;
        if (std::fscanf(f, "%hd", &n) != 1) {
            complete = false;
            break;
        }
        int slot = 0;
        for (short t = 0; t < n; ++t) {
            short id = 0;
            float nu = 0.0f;
            if (std::fscanf(f, "%hd %f", &id, &nu) != 2) {
                complete = false;
                break;
            }
            const short p = speciesPos1(id);
            if (p > 0 && slot < 10) {
                rx.sp[slot] = p;
                rx.nu[slot] = nu;
                ++slot;
            }
        }
    }
    for (short k = 0; k < all && complete; ++k) {
        ElecReaction& rx = reaction(k);
        if (std::fscanf(f, "%e %e %e %e %e", &rx.k[0], &rx.k[1], &rx.k[2], &rx.k[3], &rx.k[4]) != 5)
            complete = false;
    }
    short model = 0;
    if (complete && std::fscanf(f, "%hd", &model) == 1)
        system.general.model = (model == 1 || model == 2 || model == 3) ? model : 0;
    for (short k = 0; k < all && complete; ++k)
        if (std::fscanf(f, "%hd", &reaction(k).code) != 1)
            complete = false;
    for (short k = 0; k < all && complete; ++k)
        if (std::fscanf(f, "%hd", &reaction(k).source) != 1)
            break;
    system.general.reactions = static_cast<short>(system.reactions.size());
    return true;
}

bool elec_write_ele(const ElecSystem& system)
{
    std::string text;
    char buf[160];
    std::vector<const ElecHenry*> henry;
    for (const ElecHenry& e : system.henry)
        if (e.position >= 1.0f && e.position <= nc)
            henry.push_back(&e);
    std::vector<short> listed;
    for (short k = 0; k < 10; ++k)
        if (system.general.species[k] > 0 && system.general.species[k] <= nspecies)
            listed.push_back(system.general.species[k]);
    std::snprintf(buf, sizeof buf, "%d %d %d\n", int(henry.size()), int(system.reactions.size()),
                  int(listed.size()));
    text += buf;
    for (const ElecHenry* e : henry) {
        std::snprintf(buf, sizeof buf, "%d %e %e %e %e\n",
                      int(idcom[static_cast<int>(e->position) - 1]), double(e->c[0]),
                      double(e->c[1]), double(e->c[2]), double(e->c[3]));
        text += buf;
    }
    for (short p : listed) {
        std::snprintf(buf, sizeof buf, "%d\n", int(id_species[p - 1]));
        text += buf;
    }
    for (const ElecReaction& r : system.reactions) {
        int n = 0;
        for (int t = 0; t < 10; ++t)
            if (r.sp[t] > 0 && r.sp[t] <= nspecies)
                ++n;
        std::snprintf(buf, sizeof buf, "%d\n", n);
        text += buf;
        for (int t = 0; t < 10; ++t)
            if (r.sp[t] > 0 && r.sp[t] <= nspecies) {
                std::snprintf(buf, sizeof buf, "%d %6.2f\n", int(id_species[r.sp[t] - 1]),
                              double(r.nu[t]));
                text += buf;
            }
    }
    for (const ElecReaction& r : system.reactions) {
        std::snprintf(buf, sizeof buf, "%e %e %e %e %e\n", double(r.k[0]), double(r.k[1]),
                      double(r.k[2]), double(r.k[3]), double(r.k[4]));
        text += buf;
    }
    std::snprintf(buf, sizeof buf, "%d\n", int(system.general.model));
    text += buf;
    for (const ElecReaction& r : system.reactions) {
        std::snprintf(buf, sizeof buf, "%d\n", int(r.code));
        text += buf;
    }
    for (const ElecReaction& r : system.reactions) {
        std::snprintf(buf, sizeof buf, "%d\n", int(r.source));
        text += buf;
    }
    return tav::writeFileAtomic(eleFile(), text);
}

void elec_fill_constants(ElecSystem& system)
{
    std::vector<BankRecord> constants;
    const auto files = bankFiles("EKCONST");
    for (int level = 2; level >= 0; --level)
        for (BankRecord& r :
             readConstantBank(files[static_cast<std::size_t>(level)], static_cast<short>(level)))
            if (constants.size() < MaxBankRecords)
                constants.push_back(std::move(r));
    for (ElecReaction& rx : system.reactions) {
        if (rx.k[0] != 0.0f)
            continue;
        const std::vector<short> ids = reactionIds(rx);
        if (ids.empty())
            continue;
        for (const BankRecord& c : constants) {
            if (c.ids.size() != ids.size())
                continue;
            const bool all = std::all_of(ids.begin(), ids.end(), [&](short id) {
                return NewCompInOldPosition(id, const_cast<short*>(c.ids.data()),
                                            static_cast<short>(c.ids.size())) >= 0;
            });
            if (!all)
                continue;
            std::copy(std::begin(c.k), std::end(c.k), rx.k);
            rx.code = c.code;
            rx.source = c.source;
            break;
        }
    }
    const auto entries = henryEntries();
    system.henry.resize(static_cast<std::size_t>(std::max<short>(nc, 0)));
    for (short k = 1; k <= nc; ++k) {
        ElecHenry& own = system.henry[static_cast<std::size_t>(k - 1)];
        if (own.position >= 1.0f)
            continue;
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const auto& e) { return e.first == idcom[k - 1]; });
        if (entry == entries.end())
            continue;
        const bool named = std::any_of(system.henry.begin(), system.henry.end(),
                                       [k](const ElecHenry& e) { return e.position == k; });
        if (named)
            continue;
        const auto empty = std::find_if(system.henry.begin(), system.henry.end(),
                                        [](const ElecHenry& e) { return e.position < 1.0f; });
        if (empty == system.henry.end())
            continue;
        empty->position = static_cast<float>(k);
        std::copy(entry->second.begin(), entry->second.end(), empty->c);
    }
}

void elec_show_species()
{
    std::string text;
    for (short i = 0; i < nspecies; ++i) {
        char name[40] = "";
        Get_Species_Name(i, name);
        char line[80];
        std::snprintf(line, sizeof line, "%3d  %5d  %s\r\n", int(i + 1), int(id_species[i]), name);
        text += line;
    }
    tav::setFormText(ElecSpeciesListVariable, text);
}

void write_nonzero_rows(std::FILE* f, const float* table, short cols, short rows)
{
    if (!f || !table)
        return;
    for (short r = 0; r < rows; ++r) {
        const float* row = table + r * cols;
        if (std::all_of(row, row + cols, [](float v) { return v == 0.0f; }))
            continue;
        for (short c = 0; c < cols; ++c)
            std::fprintf(f, "%g ", double(row[c]));
        std::fprintf(f, "\n");
    }
}

namespace {

bool isJobSpeciesOrComponent(short id)
{
    return id > 0 && (CompPosition(id, id_species, nspecies) >= 0 || inJob(id));
}

/// Reads a parameter table file (rows of numbers) into a rows x cols table.
std::vector<float> readTable(const std::string& path, short rows, short cols)
{
    std::vector<float> t(static_cast<std::size_t>(rows * cols), 0.0f);
    std::ifstream in(tav::resolveCase(path));
    std::string line;
    for (short r = 0; r < rows && std::getline(in, line);) {
        std::istringstream f(line);
        float v = 0.0f;
        short c = 0;
        while (c < cols && f >> v)
            t[static_cast<std::size_t>(r * cols + c++)] = v;
        if (c > 0)
            ++r;
    }
    return t;
}

} // namespace

void elec_edit_table(const std::string& path,
                     const char* sheet,
                     short rows,
                     const std::vector<std::string>& columns)
{
    const auto cols = static_cast<short>(columns.size());
    std::vector<float> table = readTable(path, rows, cols);
    doLabelledSheet(sheet, table.data(), rows, cols, {}, columns, ibip_set);
    if (std::FILE* f = tav::openFileToReplace(path.c_str(), "w")) {
        write_nonzero_rows(f, table.data(), cols, rows);
        tav::closeWrittenFile(f);
    }
}

void elec_edit_enrtl()
{
    const std::string path = Get_Job_File(elecNrtlJobFileName().c_str());
    std::vector<std::vector<double>> list;
    auto add = [&list](std::istream& in, bool title) {
        std::string line;
        for (bool first = true; std::getline(in, line); first = false) {
            if (first && title)
                continue;
            std::istringstream f(line);
            std::vector<double> v;
            double x = 0.0;
            while (f >> x && v.size() < 10)
                v.push_back(x);
            if (v.size() < 3)
                continue;
            const short a = short(v[0]), b = short(v[1]), c = short(v[2]);
            if (!isJobSpeciesOrComponent(a) || !isJobSpeciesOrComponent(b) ||
                (c > 0 && !isJobSpeciesOrComponent(c)))
                continue;
            const bool known = std::any_of(list.begin(), list.end(), [&](const auto& o) {
                return short(o[0]) == a && short(o[1]) == b && short(o[2]) == c;
            });
            if (known && title)
                continue;
            v.resize(10, 0.0);
            if (list.size() < 1000)
                list.push_back(v);
        }
    };
    {
        std::ifstream own(tav::resolveCase(path));
        add(own, false);
    }
    const std::string bank = tav::findDataFile(elec_method == 3 ? "TMCAMX" : "TMCAM");
    if (!bank.empty()) {
        std::ifstream in(tav::resolveCase(bank));
        add(in, true);
    }
    std::string text;
    char buf[200];
    for (const auto& v : list) {
        std::snprintf(buf, sizeof buf, "%d %d %d %f %f %f %f %f %f %f\n", int(v[0]), int(v[1]),
                      int(v[2]), v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
        text += buf;
    }
    tav::writeFileAtomic(path, text);
    // Two species or components, the third id (0 or one of them), the coefficients A, B and C of
    // tau(1, 2) and of tau(2, 1) (tau = A + B/T + C times the temperature function of the
    // model), and the non-randomness.
    elec_edit_table(path, "ENRTL", 200,
                    {"Id 1", "Id 2", "Id 3", "Tau 1-2 A", "Tau 1-2 B", "Tau 1-2 C", "Tau 2-1 A",
                     "Tau 2-1 B", "Tau 2-1 C", "Alpha"});
}

void elec_edit_pitzer()
{
    const std::string path = Get_Job_File((std::string(infile) + ".PZ2").c_str());
    const std::string bank = tav::findDataFile("PITZER2");
    if (!bank.empty() && !tav::fileExists(tav::resolveCase(path))) {
        std::ifstream in(tav::resolveCase(bank));
        std::string line, text;
        char buf[200];
        for (bool first = true; std::getline(in, line); first = false) {
            if (first)
                continue;
            std::istringstream f(line);
            short i = 0, j = 0, form = 0;
            float p[6] = {};
            if (!(f >> i >> j >> form))
                continue;
            for (float& x : p)
                f >> x;
            if (i <= 0 || j <= 0 || CompPosition(i, id_species, nspecies) < 0 ||
                CompPosition(j, id_species, nspecies) < 0)
                continue;
            std::snprintf(buf, sizeof buf, "%d %d %d %f %f %f %f %f %f\n", int(i), int(j),
                          int(form), double(p[0]), double(p[1]), double(p[2]), double(p[3]),
                          double(p[4]), double(p[5]));
            text += buf;
        }
        tav::writeFileAtomic(path, text);
    }
    elec_edit_table(path, "pz2", 200,
                    {"Species 1", "Species 2", "Form", "Beta0 A", "Beta0 B", "Beta0 C", "Beta1",
                     "Beta2", "Cphi"});
}

namespace {

void editParameters(short model)
{
    if (model == 1 || model == 3)
        elec_edit_enrtl();
    else
        elec_edit_pitzer();
}

} // namespace

void elec_manager()
{
    if (nc <= 0) {
        Disp_Error_Message(1944);
        return;
    }
    short* ids = nullptr;
    const int found = Get_Species_IDs(&ids);
    if (found > 0) {
        nspecies = static_cast<short>(std::min<int>(found, MaxComps));
        std::copy(ids, ids + nspecies, id_species);
    }
    dfree(ids);
    if (nspecies <= 0) {
        dbase(1, -1);
        Set_Reflash_Flag(1);
        Display_Kval_Status();
        return;
    }
    elec_propose_reactions(id_species, nspecies);
    ElecSystem system;
    bool changed = false;
    std::FILE* f = std::fopen(tav::resolveCase(eleFile()).c_str(), "r");
    if (f) {
        elec_read_ele(f, system);
        std::fclose(f);
    } else {
        system.henry.assign(static_cast<std::size_t>(nc), ElecHenry {});
        modek = (posit.p104 >= 0 || posit.p430 >= 0) ? 23 : 8;
        f_method = 1;
    }
    elec_fill_constants(system);
    if (Isearch == 1 && !regress_elec) {
        (void)editGeneral(system);
        (void)editReactions(system);
        editHenry(system);
        elec_method = system.general.model;
        editParameters(system.general.model);
        Isearch = 0;
        changed = true;
    }
    int choice = 1;
    for (int shown = 0; shown < 1000; ++shown) {
        elec_fill_constants(system);
        choice = doQuickMenu("RELL.MSG", "@EL01", "@EL00", choice, 0, 0, 0);
        if (choice <= 0)
            break;
        if (choice == 1) {
            if (editGeneral(system)) {
                changed = true;
                elec_method = system.general.model;
                if (system.general.model == 0)
                    modek = 8;
            }
        } else if (choice == 2) {
            if (editReactions(system))
                changed = true;
        } else if (choice == 3) {
            editHenry(system);
            changed = true;
        } else if (choice == 4) {
            editParameters(system.general.model);
            changed = true;
        }
    }
    elec_method = system.general.model;
    elec_write_ele(system);
    if (xdamp == 1.0f)
        xdamp = 0.3f;
    dbase(0, -1);
    if (system.general.trueSpecies && ConvertToTrueSpecies()) {
        Update_Component_List(idcom, nc);
        dbase(0, -1);
        changed = true;
    }
    if (changed) {
        Set_Reflash_Flag(1);
        SetFlowsheetModifiedFlag(1);
        tav::sendWindowMessage(UWM_SETFLOWSHEETDOC_DIRTY, 0, 0);
    }
    for (const ElecReaction& r : system.reactions)
        if (r.action != 0)
            elec_save_reaction(r);
}

void Build_Species_List()
{
    if (Get_Dynamic_Time() > 0.0f) {
        Disp_Error_Message(3371);
        return;
    }
    elec_search_species();
    Select_Species();
    elec_manager();
    if (regress_elec)
        Set_Reflash_Flag(0);
    if (Get_Reflash_Flag()) {
        Int_Streams();
        Set_Reflash_Flag(0);
    }
}
