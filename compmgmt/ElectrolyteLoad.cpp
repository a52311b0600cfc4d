// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte data load: the job's electrolyte file, the species map and the input checks.
#include "compmgmt/ElectrolyteLoad.h"

#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/LoadMessages.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/solvers.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

extern short f_method;

namespace tav {

bool readFields(const std::string& path, std::vector<std::string>& fields)
{
    fields.clear();
    std::ifstream in(tav::resolveCase(path));
    if (!in)
        return false;
    std::string w;
    while (in >> w)
        fields.push_back(w);
    return true;
}

std::string findDataFile(const char* stem)
{
    char path[1024] = {};
    if (Find_File(path, stem) != 0)
        return {};
    return path;
}

} // namespace tav

namespace {

/// Reads whitespace-separated numbers one at a time, as "%hd", "%e" and "%g" read them.
class FieldReader
{
public:
    explicit FieldReader(std::vector<std::string> f)
        : m_fields(std::move(f))
    {}
    bool shortValue(short& v)
    {
        if (m_next >= m_fields.size())
            return false;
        const char* s = m_fields[m_next].c_str();
        char* end = nullptr;
        const long x = std::strtol(s, &end, 10);
        if (end == s)
            return false;
        ++m_next;
        v = static_cast<short>(x);
        return true;
    }
    bool floatValue(float& v)
    {
        if (m_next >= m_fields.size())
            return false;
        const char* s = m_fields[m_next].c_str();
        char* end = nullptr;
        const double x = std::strtod(s, &end);
        if (end == s)
            return false;
        ++m_next;
        v = static_cast<float>(x);
        return true;
    }

private:
    std::vector<std::string> m_fields;
    std::size_t m_next = 0;
};

short speciesPosition(short id)
{
    return CompPosition(id, id_species, nspecies);
}

float charge(int s)
{
    return ion_prop[s] ? ion_prop[s]->charge : 0.0f;
}

std::string speciesName(int s)
{
    if (!ion_prop[s])
        return std::to_string(id_species[s]);
    return std::string(ion_prop[s]->name, strnlen(ion_prop[s]->name, sizeof ion_prop[s]->name));
}

/// A message of the checks: to the message window while the load collects messages, else shown
/// as an error.
void checkMessage(const std::string& text)
{
    if (text.empty())
        return;
    if (msg_wndo)
        tav::loadMessageLine(text);
    else
        Disp_Error_String(text.c_str());
}

/// Why the last load left the job's electrolyte species out (empty when it did not).
std::string& loadFault()
{
    static std::string fault;
    return fault;
}

/// Says why the job's species are left out, and keeps it for the run's data check.
void leftOut(const std::string& why)
{
    loadFault() = why;
    tav::loadLine(" %s; the job is calculated without electrolytes.", why.c_str());
}

/// A message of the electrolyte file's load that names the file and what is wrong with it; the
/// job is then calculated without electrolytes.
void eleFileMessage(const std::string& name, const char* what)
{
    leftOut("The electrolyte file " + name + " " + what);
}

/// Reads the job's electrolyte file; false, with a message naming the file, when there is none or
/// it cannot be read to the end of its equilibrium constants.
bool readEleFile(short elec)
{
    std::vector<std::string> fields;
    const std::string name = std::string(infile) + ".ELE";
    if (!tav::readFields(Get_Job_File(name.c_str()), fields)) {
        eleFileMessage(name, "cannot be found");
        return false;
    }
    FieldReader in(std::move(fields));
    short h = 0, r = 0, p = 0;
    if (!in.shortValue(h) || !in.shortValue(r) || !in.shortValue(p) || r < 0 || p < 0 || h < 0) {
        eleFileMessage(name, "is damaged: its first line is not three counts");
        return false;
    }
    bool whole = true; // every number the counts announce was read
    if (r > MaxReactions || p > MaxPrecipitates || h > MaxComps) {
        tav::loadLine(" %s: %d reactions and %d precipitating species; at most %d and %d are read.",
                      name.c_str(), int(r), int(p), MaxReactions, MaxPrecipitates);
    }
    for (short i = 0; i < nc; ++i)
        ehc[i] = static_cast<E_HENRY*>(dmalloc(sizeof(E_HENRY)));
    for (short k = 0; k < h; ++k) {
        short id = 0;
        E_HENRY e {};
        whole = in.shortValue(id) && whole;
        for (float& c : e.c)
            whole = in.floatValue(c) && whole;
        const short pos = CompPosition(id, idcom, nc);
        if (pos >= 0 && ehc[pos])
            *ehc[pos] = e;
    }
    std::fill(std::begin(solid_species), std::end(solid_species), short {0});
    no_precip = 0;
    for (short k = 0; k < p; ++k) {
        short id = 0;
        whole = in.shortValue(id) && whole;
        const short s = speciesPosition(id);
        if (s >= 0 && no_precip < MaxPrecipitates)
            solid_species[no_precip++] = static_cast<short>(s + 1);
    }
    // Reactions beyond the table's limit are read over, so that the blocks after them are read
    // in their places.
    const short reactions = std::clamp<short>(r, 0, MaxReactions);
    n_eq = reactions;
    for (short k = 0; k < reactions; ++k) {
        esto[k] = static_cast<ESTOI*>(dmalloc(sizeof(ESTOI)));
        dghcp[k] = static_cast<GHCP*>(dmalloc(sizeof(GHCP)));
    }
    for (short k = 0; k < r && whole; ++k) {
        short m = 0;
        whole = in.shortValue(m) && m >= 0 && whole;
        int slot = 0;
        for (short t = 0; t < m && whole; ++t) {
            short id = 0;
            float nu = 0.0f;
            whole = in.shortValue(id) && whole;
            whole = in.floatValue(nu) && whole;
            const short s = speciesPosition(id);
            if (k < reactions && s >= 0 && slot < MaxReactionTerms) {
                esto[k]->sp[slot] = static_cast<short>(s + 1);
                esto[k]->nu[slot] = nu;
                ++slot;
            }
        }
    }
    for (short k = 0; k < reactions; ++k)
        eqt[k] = static_cast<EQ_CONST*>(dmalloc(sizeof(EQ_CONST)));
    for (short k = 0; k < r && whole; ++k) {
        float c[5] = {};
        bool ok = true;
        for (float& v : c)
            ok = in.floatValue(v) && ok;
        if (!ok) {
            whole = false;
            break;
        }
        if (k < reactions)
            std::copy(std::begin(c), std::end(c), eqt[k]->c);
    }
    if (!whole) {
        // A reaction without its equilibrium constant, or terms read out of place, would give
        // a chemistry that is not the user's.
        eleFileMessage(name, "is damaged: it ends before, or has text where there should be, "
                             "the numbers of its reactions");
        return false;
    }
    short method = elec_method;
    if (!in.shortValue(method))
        method = elec_method;
    // The previous engine knows methods 1 and 2 only; any other value is its Pitzer method.
    if (method != 1 && method != 2 && (method != 3 || tav::previousEngineRules()))
        method = 0;
    if (elec >= 0)
        method = elec;
    elec_method = method;
    for (short k = 0; k < r; ++k) {
        short flag = 0;
        if (!in.shortValue(flag))
            break;
        if (k < reactions)
            eqt[k]->flagA = flag;
    }
    for (short k = 0; k < r; ++k) {
        short flag = 0;
        if (!in.shortValue(flag))
            break;
        if (k < reactions)
            eqt[k]->flagB = flag;
    }
    return true;
}

void reactionSums()
{
    for (short k = 0; k < n_eq; ++k) {
        if (!esto[k] || !dghcp[k])
            continue;
        for (int t = 0; t < MaxReactionTerms; ++t) {
            const short s = static_cast<short>(esto[k]->sp[t] - 1);
            if (s < 0 || s >= nspecies || !ion_prop[s])
                continue;
            const float nu = esto[k]->nu[t];
            dghcp[k]->dg += nu * ion_prop[s]->gf;
            dghcp[k]->dh += nu * ion_prop[s]->hf;
            dghcp[k]->dcp += nu * ion_prop[s]->p58;
        }
    }
}

bool sameAtoms(int c, int s)
{
    if (!atom_comp[c] || !atom_species[s])
        return false;
    for (int k = 0; k < n_atom; ++k)
        if (atom_comp[c]->n[k] != atom_species[s]->n[k])
            return false;
    return true;
}

} // namespace

bool tav::readElectrolyteFile(short elec)
{
    return readEleFile(elec);
}

void free_elec_tables()
{
    for (ION_DATA*& rec : ion_prop) {
        dfree(rec);
        rec = nullptr;
    }
    tav::releaseElectrolyteTables();
}

const std::string& electrolyteLoadFault()
{
    return loadFault();
}

void load_elec(short elec)
{
    loadFault().clear();
    free_elec();
    if (nspecies < 1)
        return;
    if (posit.p62 < 0) {
        leftOut(std::string("The species of ") + infile +
                ".SL need water among the job's components");
        nspecies = 0;
        return;
    }
    const auto n = static_cast<std::size_t>(nspecies);
    fs_frac.assign(n, 0.0);
    gam_frac.assign(n, 0.0);
    kopp_store.assign(n, 0.0);
    cp_kopp = kopp_store.data();
    std::fill(std::begin(comp_map), std::end(comp_map), short {-1});
    skip_comp_atom.assign(100, 0);
    S_Ln_ActM.assign(200, 0.0);
    S_Ln_ActC.assign(200, 0.0);
    S_Ln_ActA.assign(200, 0.0);
    S_Ln_Gam.assign(n, 0.0f);
    E_L0.assign(n, 0.0f);
    E_L1.assign(n, 0.0f);
    Read_Species_Data(nspecies, id_species, ion_prop);
    for (short s = 0; s < nspecies; ++s)
        if (!ion_prop[s] || !(ion_prop[s]->mw > 0.0f)) {
            // Without its charge, formula and formation data a species cannot take part in the
            // chemistry.
            leftOut("Species " + std::to_string(id_species[s]) + " of " + infile +
                    ".SL has no data in the species databank");
            free_elec();
            nspecies = 0;
            n_eq = 0;
            return;
        }
    for (short s = 0; s < nspecies; ++s)
        if (ion_prop[s]) {
            ion_prop[s]->hf /= 1.8f;
            ion_prop[s]->gf /= 1.8f;
        }
    write_atom_file();
    if (!readEleFile(elec)) {
        free_elec();
        nspecies = 0;
        n_eq = 0;
        return;
    }
    reactionSums();
    if (!read_atom_file()) {
        // The element balances cannot be known: the job is calculated without electrolytes.
        char text[120];
        std::snprintf(text, sizeof text, " The atom file %s.ATM cannot be read.", infile);
        checkMessage(text);
        loadFault() = text + 1;
        free_elec();
        nspecies = 0;
        n_eq = 0;
        return;
    }
    read_pitzer_files();
    pos_h2o = speciesPosition(1005);
    if (pos_h2o < 0)
        pos_h2o = speciesPosition(62);
    read_hf_table();
    map_species();
    reduce_atoms();
    SetupElecNRTL();
    read_edens();
    read_evis();
    read_elecdiff();
    species_liquid_hf();
    if (check_elec_input() != 0)
        tav::loadMessage(2806);
    char text[80] = {};
    Get_Stri(3011, text);
    if (text[0])
        Display_One_Line_Message(text);
    species_formation_to_components();
}

void map_species()
{
    true_species = 0;
    for (short s = 0; s < nspecies; ++s) {
        species_map[s] = -1;
        if (!ion_prop[s])
            continue;
        for (short c = 0; c < nc; ++c) {
            if (!cmp[c] || std::fabs(cmp[c]->mw - ion_prop[s]->mw) >= 0.01f || !sameAtoms(c, s))
                continue;
            if (charge(s) == 0.0f || idcom[c] == id_species[s]) {
                species_map[s] = c;
                if (charge(s) != 0.0f)
                    true_species = 1;
                break;
            }
        }
    }
    for (short c = 0; c < nc; ++c) {
        comp_map[c] = -1;
        for (short s = 0; s < nspecies; ++s)
            if (species_map[s] == c) {
                comp_map[c] = s;
                break;
            }
    }
    if (true_species) {
        eleh = 1;
        if (i3pf)
            Disp_Error_Message(2919);
    } else if (i3pf) {
        f_method = 0;
    }
    if (!true_species)
        return;
    for (short s = 0; s < nspecies; ++s)
        if (species_map[s] < 0)
            tav::loadMessage(2089, int(s + 1));
    if (iauto == 1)
        tav::loadMessage(2090);
    bool ionSeen = false;
    for (short c = 0; c < nc; ++c) {
        const short s = comp_map[c];
        if (s >= 0 && charge(s) != 0.0f)
            ionSeen = true;
        else if (ionSeen)
            tav::loadMessage(2091, int(idcom[c]));
    }
}

void species_liquid_hf()
{
    for (short s = 0; s < nspecies; ++s) {
        const short c = species_map[s];
        if (!ion_prop[s] || ion_prop[s]->hf != 0.0f || c < 0 || !cmp[c])
            continue;
        if (cmp[c]->hf != 0.0f && cmp[c]->tc < 2000.0f)
            ion_prop[s]->hf = static_cast<float>((cmp[c]->hf - xlatent(c, 536.67)) / 1.8);
    }
}

short check_elec_input()
{
    if (nspecies <= 0)
        return 0;
    bool failed = false;
    for (short s = 0; s < nspecies; ++s) {
        bool inReaction = false;
        for (short k = 0; k < n_eq && !inReaction; ++k)
            for (int t = 0; esto[k] && t < MaxReactionTerms; ++t)
                if (esto[k]->sp[t] == s + 1)
                    inReaction = true;
        if (!inReaction) {
            tav::loadMessage(1908, speciesName(s).c_str());
            failed = true;
        }
    }
    for (short s = 0; s < nspecies; ++s)
        if (ion_prop[s] && id_species[s] != 1002 && id_species[s] != 1215 &&
            ion_prop[s]->hf == 0.0f)
            tav::loadMessage(1909, speciesName(s).c_str());
    if (n_eq <= 0)
        failed = true;
    for (short k = 0; k < n_eq; ++k) {
        double S = 0.0, A = 0.0;
        for (int t = 0; esto[k] && t < MaxReactionTerms; ++t) {
            const short s = static_cast<short>(esto[k]->sp[t] - 1);
            if (s < 0 || s >= nspecies || !ion_prop[s])
                continue;
            const double m = double(esto[k]->nu[t]) * ion_prop[s]->mw;
            S += m;
            A += std::fabs(m);
        }
        if (A == 0.0 || std::fabs(S / (A + 0.001)) > 0.001) {
            checkMessage(tav::messageText(1875, int(k + 1)));
            failed = true;
        }
    }
    for (short s = 0; s < nspecies; ++s) {
        int atoms = 0;
        for (int a = 0; atom_species[s] && a < n_atom; ++a)
            atoms += std::max<int>(0, atom_species[s]->n[a]);
        if (atoms < 1) {
            char text[80];
            std::snprintf(text, sizeof text, "Species ID = %d formula not defined.",
                          int(id_species[s]));
            checkMessage(text);
            failed = true;
        }
    }
    return failed ? 1 : 0;
}

void species_formation_to_components()
{
    if (!eleh)
        return;
    for (short s = 0; s < nspecies; ++s) {
        const short c = species_map[s];
        if (c < 0 || !cmp[c] || !ion_prop[s])
            continue;
        if (ion_prop[s]->sptype == 1 || ion_prop[s]->charge != 0.0f) {
            cmp[c]->hf = 1.8f * ion_prop[s]->hf;
            cmp[c]->gf = 1.8f * ion_prop[s]->gf;
        }
    }
}

short ConvertToTrueSpecies()
{
    if (nspecies <= 0 || nc <= 0)
        return 0;
    short added = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (short s = 0; s < nspecies; ++s) {
            if (species_map[s] >= 0 || id_species[s] <= 0)
                continue;
            if (pass == 0 && charge(s) != 0.0f)
                continue;
            if (std::find(idcom, idcom + nc, id_species[s]) != idcom + nc)
                continue;
            if (nc >= MaxComps)
                return added ? 1 : 0;
            idcom[nc++] = id_species[s];
            ++added;
        }
    return added ? 1 : 0;
}
