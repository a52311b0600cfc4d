// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Builds the system component database (the ".SF" files) from the public source tables, storing
/// every record through the component database library. Usage: MakeSystemDB <tables> <output>.
#include "basekit/FileNames.h"
#include "basekit/NkDippr.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkUnifac.h"
#include "basekit/NkUnifacBip.h"
#include "basekit/Nkv.h"
#include "compdb/Environment.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"
#include "compdb/tools/ExtraItems.h"
#include "compdb/tools/SystemTables.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Strings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

namespace {

using namespace tav::sysdb;

std::string fmtG(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

void writeAtoms(const std::vector<TableRow>& atoms, const std::string& out)
{
    std::ofstream f(out + "/" + GetAtomsName() + GetSystemExt());
    for (const auto& r : atoms)
        f << r.at("number") << ' ' << r.at("symbol") << ' ' << r.at("weight") << '\n';
    if (!f)
        throw tav::Error("MakeSystemDB", "cannot write the atomic table into " + out);
}

void storeComponent(PPDataBase& db, const SystemComponent& c, int& refits)
{
    auto* access = new NkPAccessRec(c.id);
    access->m_name = c.name;
    access->SetClassBit(static_cast<int>(c.classNo), true);
    db.StoreNewPPAccessRec(access);

    NkCOMPDBArray rec;
    for (const auto& [id, v] : c.scalars)
        rec.LoadFloatData(id, v);
    if (!c.cas.empty())
        rec.LoadStringData(DidCAS, c.cas);
    for (const auto& [id, d] : c.dippr) {
        auto* item = new NkDippr(id, 0);
        item->Load(d.eq, d.tMin, d.vMin, d.tMax, d.vMax, d.c[0], d.c[1], d.c[2], d.c[3], d.c[4]);
        rec.ReplaceData(item);
        if (d.fitError > 0.0) {
            ++refits;
            std::printf(
                "  %4u %-28s data id %u refitted to equation %u, largest deviation %.2f %%\n", c.id,
                c.name.c_str(), id, d.eq, 100.0 * d.fitError);
        }
    }
    auto putFloats = [&rec](unsigned id, const std::vector<double>& v) {
        if (v.empty())
            return;
        float f[8] = {0};
        for (size_t k = 0; k < v.size() && k < 8; ++k)
            f[k] = static_cast<float>(v[k]);
        auto* item = new Nkv(id, 0);
        if (item->PutFloatData(f, static_cast<int>(v.size())) > 0)
            rec.ReplaceData(item);
        else
            delete item;
    };
    if (!c.elements.empty()) {
        std::vector<int> pairs;
        for (const auto& [number, count] : c.elements) {
            pairs.push_back(number);
            pairs.push_back(count);
        }
        auto* item = new Nkv(64);
        if (item->PutShortIntData(pairs.data(), static_cast<int>(pairs.size())) > 0)
            rec.ReplaceData(item);
        else
            delete item;
    } else if (!c.cas.empty()) {
        addExtraItems(rec, c.cas);
    }
    putFloats(DidAVP, c.antoine);
    putFloats(DidIGHC, c.ighc);
    if (!c.unifac.empty()) {
        std::vector<std::string> groups;
        NkIntVector counts(static_cast<int>(c.unifac.size()), 0);
        for (size_t k = 0; k < c.unifac.size(); ++k) {
            groups.push_back(std::to_string(c.unifac[k].first));
            counts[static_cast<int>(k)] = c.unifac[k].second;
        }
        rec.ReplaceData(new NkUnifac(groups, counts));
    }
    if (!db.StorePPData(&rec, c.id))
        throw tav::Error("MakeSystemDB", "cannot store the record of " + c.name);

    std::string formulas[4];
    formulas[0] = c.formula;
    NkCOMPDBArray frm;
    if (frm.LoadFormulae(c.id, formulas))
        db.StorePPFormulae(&frm, c.id);
    std::string synonyms[8];
    for (size_t k = 0; k < c.synonyms.size() && k < 8; ++k)
        synonyms[k] = c.synonyms[k];
    NkCOMPDBArray syn;
    if (syn.LoadSynonyms(c.id, synonyms))
        db.StorePPSynonyms(&syn, c.id);
}

void storeUnifac(PPDataBase& db, const UnifacSet& set)
{
    for (const auto& [m, name] : set.mainGroups) {
        db.StoreNewBIPAccessRec(new NkBIPAccessRec(m, name));
        NkCOMPDBArray rec;
        std::set<unsigned> partners;
        for (const auto& entry : set.interactions) {
            if (entry.first.first == m)
                partners.insert(entry.first.second);
            if (entry.first.second == m)
                partners.insert(entry.first.first);
        }
        for (unsigned n : partners) {
            // Pairs (m,n), (n,m) of the parameters a, b and c as the codes 128, 129, 130.
            std::string t[12];
            auto mn = set.interactions.find({m, n});
            auto nm = set.interactions.find({n, m});
            for (size_t k = 0; k < 3; ++k) {
                const bool has = (mn != set.interactions.end() && k < mn->second.size()) ||
                                 (nm != set.interactions.end() && k < nm->second.size());
                if (!has)
                    continue;
                t[2 * k] = mn != set.interactions.end() && k < mn->second.size()
                               ? fmtG(mn->second[k])
                               : "0";
                t[2 * k + 1] = nm != set.interactions.end() && k < nm->second.size()
                                   ? fmtG(nm->second[k])
                                   : "0";
            }
            rec.LoadUnifacBIPData(n, t);
        }
        db.StoreBIPData(&rec, m);
    }
    for (const SubGroup& s : set.subGroups) {
        db.StoreNewBIPSubGroupAccessRec(new NkSubAccessRec(s.id, s.name));
        NkufSub sub(s.id);
        sub.m_mainGroup = static_cast<unsigned short>(s.mainGroup);
        sub.m_params[0] = static_cast<float>(s.r);
        sub.m_params[1] = static_cast<float>(s.q);
        db.StoreBIPSubGroupData(&sub, s.id);
    }
}

/// Everything the database is built from, read and checked before anything is written.
struct SourceTables
{
    std::vector<TableRow> atoms;
    std::vector<SystemComponent> components;
    UnifacSet original;
    UnifacSet modified;
};

SourceTables readSources(const std::string& tables)
{
    SourceTables t;
    t.atoms = readTable(tables + "/atoms.tsv");
    for (const auto& r : t.atoms)
        for (const char* column : {"number", "symbol", "weight"})
            r.at(column);
    t.components = readComponents(tables);
    // The electrolyte species are records of the same database, ids above 1000.
    std::set<unsigned> ids;
    for (const SystemComponent& c : t.components)
        ids.insert(c.id);
    for (SystemComponent& s : readSpecies(tables)) {
        if (!ids.insert(s.id).second)
            throw tav::Error(tables + "/electrolyte_records.tsv",
                             "species id " + std::to_string(s.id) + " is a component's id");
        t.components.push_back(std::move(s));
    }
    // Element lists and the further items of each component, kept for storeComponent.
    loadExtraItems(tables);
    t.original = readUnifac(tables + "/unifac/original_unifac_maingroups.tsv",
                            tables + "/unifac/original_unifac_subgroups.tsv",
                            tables + "/unifac/original_unifac_interaction.tsv");
    t.modified = readUnifac(tables + "/unifac/dortmund_unifac_maingroups.tsv",
                            tables + "/unifac/dortmund_unifac_subgroups.tsv",
                            tables + "/unifac/dortmund_unifac_interaction_2016.tsv");
    return t;
}

/// Stores the database into an empty folder; the number of refitted correlations.
int buildDatabase(const SourceTables& t, const std::string& folder)
{
    writeAtoms(t.atoms, folder);

    auto& env = tav::compdb::environmentOverrides();
    env.system = folder;
    env.pool = folder;
    env.work = folder;
    env.job = folder;
    env.authority = 6;
    env.kModel = "";

    LoadCOMPDB();
    int refits = 0;
    for (const SystemComponent& c : t.components)
        storeComponent(*GetCOMPDB(), c, refits);
    GetCOMPDB()->BuildFormulaIndex(1);
    GetCOMPDB()->BuildSynonymIndex(1);
    storeUnifac(*GetCOMPDB(), t.original);
    DeleteCOMPDB();

    env.kModel = GetModifiedUnifacString();
    LoadCOMPDB();
    storeUnifac(*GetCOMPDB(), t.modified);
    DeleteCOMPDB();
    return refits;
}

/// The component-name list of the pickers ("$CNAME.DAT"), read back from the database built in
/// folder: one line per component (the electrolyte species, ids above 1000, have a picker of
/// their own), its id right-aligned in five places, then its name, formulas and the synonyms
/// other than the name, so that a search finds the component by any of them. Lines are cut at
/// the list's 199 characters.
void writeNameList(const std::vector<SystemComponent>& components, const std::string& folder)
{
    tav::compdb::environmentOverrides().kModel = "";
    LoadCOMPDB();
    PPDataBase& db = *GetCOMPDB();
    std::set<unsigned> ids;
    for (const SystemComponent& c : components)
        if (c.id <= 1000)
            ids.insert(c.id);
    const std::string path = folder + "/$CNAME.DAT";
    std::ofstream f(path, std::ios::binary);
    for (unsigned id : ids) {
        if (!db.ComponentExists(id))
            throw tav::Error("MakeSystemDB", "component " + std::to_string(id) +
                                                 " is missing from the database built in " +
                                                 folder);
        const std::string& name = db.GetCompName(id);
        char head[16];
        std::snprintf(head, sizeof head, "%5u  ", id);
        std::string line = head + name;
        std::string texts[8];
        if (std::unique_ptr<NkCOMPDBArray> rec {db.LoadPPFormulae(id)}) {
            rec->UnloadFormulae(id, texts);
            for (int k = 0; k < 4; ++k)
                if (!texts[k].empty())
                    line += ' ' + texts[k];
        }
        if (std::unique_ptr<NkCOMPDBArray> rec {db.LoadPPSynonyms(id)}) {
            for (std::string& t : texts)
                t.clear();
            rec->UnloadSynonyms(id, texts);
            for (const std::string& t : texts)
                if (!t.empty() && !tav::iequals(t, name))
                    line += ' ' + t;
        }
        f << line.substr(0, 199) << '\n';
    }
    DeleteCOMPDB();
    if (!f)
        throw tav::Error("MakeSystemDB", "cannot write " + path);
}

bool isDatabaseFile(const std::filesystem::path& p)
{
    return p.extension() == GetSystemExt() && p.filename().string().rfind("NK", 0) == 0;
}

/// Puts the new database's files in the place of the old ones: each file is renamed over its old
/// copy, then the old database's files that the new one lacks are removed. The rest of the output
/// folder (it holds other data too) is left alone.
void replaceDatabase(const std::filesystem::path& built, const std::filesystem::path& out)
{
    namespace fs = std::filesystem;
    std::set<std::string> made;
    for (const auto& e : fs::directory_iterator(built))
        if (e.is_regular_file()) {
            made.insert(e.path().filename().string());
            fs::rename(e.path(), out / e.path().filename());
        }
    for (const auto& e : fs::directory_iterator(out))
        if (e.is_regular_file() && isDatabaseFile(e.path()) &&
            made.count(e.path().filename().string()) == 0)
            fs::remove(e.path());
}

/// A folder for the new database inside the output folder (so that the files can be renamed into
/// place), removed with whatever it still holds when the build ends.
class BuildFolder
{
public:
    explicit BuildFolder(const std::filesystem::path& out)
        : m_path(out / ".MakeSystemDB-new")
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~BuildFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    BuildFolder(const BuildFolder&) = delete;
    BuildFolder& operator=(const BuildFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakeSystemDB <source tables folder> <output folder>\n");
        return 2;
    }
    const std::string tables = argv[1];
    const std::string out = argv[2];
    try {
        tav::HeadlessHost host;
        tav::setHost(&host);
        // Every table is read and checked first: a wrong or damaged input leaves the database
        // that is there as it was.
        const SourceTables sources = readSources(tables);
        std::filesystem::create_directories(out);
        // The new database is built from nothing in a folder of its own, so a rebuild never keeps
        // records of an earlier table, and moved into place only once it is whole.
        BuildFolder built(out);
        const int refits = buildDatabase(sources, built.path().string());
        writeNameList(sources.components, built.path().string());
        replaceDatabase(built.path(), out);
        tav::setHost(nullptr);
        std::printf("System database: %zu components, %d refitted correlations, in %s\n",
                    sources.components.size(), refits, out.c_str());
    } catch (const std::exception& e) {
        tav::setHost(nullptr);
        std::fprintf(stderr, "MakeSystemDB: %s\n", e.what());
        return 1;
    }
    return 0;
}
