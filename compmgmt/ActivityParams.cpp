// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interaction parameters and constants of the activity-coefficient models.
#include "compmgmt/ActivityParams.h"

#include "compdb/dbase/BipFiles.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/ModelDataFiles.h"
#include "compmgmt/TextLines.h"
#include "compmgmt/UnifacGroups.h"
#include "compmgmt/precalc.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/Unifac.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

short inrtl = 0;

namespace {

/// The last load took pair values of the job's own (from its parameter file or the legacy matrix
/// file), not only those of the program's parameter files.
bool jobGavePairs = false;

bool isNrtl()
{
    return modek == 10;
}

/// The models whose pair parameters live in `para` ... `parf`.
bool usesPairMatrices(short code)
{
    switch (code) {
    case 7:
    case 10:
    case 14:
    case 15:
    case 17:
    case 27:
    case 28:
    case 31:
    case 36:
    case 37:
    case 38:
        return true;
    default:
        return false;
    }
}

float* newMatrix()
{
    const int n = nc > 0 ? nc * nc : 1;
    return new float[static_cast<std::size_t>(n)]();
}

void ensure(float*& m)
{
    if (!m)
        m = newMatrix();
}

void ensurePairMatrices()
{
    for (float** m : {&para, &parb, &parc, &pard, &pare, &parf})
        ensure(*m);
}

/// Splits a line into tokens at blanks, tabs, commas and '='.
std::vector<std::string> tokens(const char* line)
{
    std::vector<std::string> out;
    std::string t;
    for (const char* p = line;; ++p) {
        const char ch = *p;
        if (ch == '\0' || ch == ' ' || ch == '\t' || ch == ',' || ch == '=' || ch == '\r' ||
            ch == '\n') {
            if (!t.empty())
                out.push_back(t);
            t.clear();
            if (ch == '\0')
                break;
        } else {
            t += ch;
        }
    }
    return out;
}

double value(const std::vector<std::string>& t, std::size_t k)
{
    return k < t.size() ? std::strtod(t[k].c_str(), nullptr) : 0.0;
}

short position(const std::vector<std::string>& t, std::size_t k)
{
    if (k >= t.size())
        return -1;
    return CompPosition(static_cast<short>(std::atoi(t[k].c_str())), idcom, nc);
}

std::string jobFile(const std::string& name)
{
    return tav::resolveCase(Get_Job_File(name.c_str()));
}

/// Makes `parb` symmetric where exactly one direction of a pair is 0.
void symmetricAlpha()
{
    for (short i = 0; i < nc; ++i)
        for (short j = 0; j < nc; ++j) {
            float& ij = parb[i * nc + j];
            float& ji = parb[j * nc + i];
            if (ij == 0.0f && ji != 0.0f)
                ij = ji;
            else if (ji == 0.0f && ij != 0.0f)
                ji = ij;
        }
}

/// ACTX: the job's positions that "ACTX.DAT" gives a line of coefficients (1), of the last load.
std::vector<unsigned char>& actxGiven()
{
    static std::vector<unsigned char> given;
    return given;
}

/// ACTX: the header value and three coefficients per component from "ACTX.DAT" of the job.
void readActx()
{
    actxGiven().assign(std::size_t(std::max<short>(nc, 0)), 0);
    std::FILE* f = std::fopen(jobFile("ACTX.DAT").c_str(), "r");
    if (!f)
        return;
    if (!act_ptr)
        act_ptr = new ACT_USR {};
    char line[MaxInputLine + 1];
    if (tav::nextLine(f, line))
        act_ptr->tunit = static_cast<short>(std::atoi(line));
    while (tav::nextLine(f, line)) {
        const auto t = tokens(line);
        const short p = position(t, 0);
        if (p < 0)
            continue;
        actxGiven()[std::size_t(p)] = 1;
        act_ptr->A[p] = static_cast<float>(value(t, 1));
        act_ptr->B[p] = static_cast<float>(value(t, 2));
        act_ptr->C[p] = static_cast<float>(value(t, 3));
    }
    std::fclose(f);
}

/// GMAC: the job's file of ordered pairs into the four GMAC matrices; false without a file.
bool readGmac()
{
    for (float** m : {&A_gmac, &R_gmac, &V_gmac, &S_gmac})
        ensure(*m);
    std::FILE* f = std::fopen(jobFile(tav::jobBipFileName()).c_str(), "r");
    if (!f)
        return false;
    char line[MaxInputLine + 1];
    while (tav::nextLine(f, line)) {
        const auto t = tokens(line);
        const short i = position(t, 0), j = position(t, 1);
        if (i < 0 || j < 0)
            continue;
        A_gmac[i * nc + j] = static_cast<float>(value(t, 2));
        R_gmac[i * nc + j] = static_cast<float>(value(t, 3));
        V_gmac[i * nc + j] = static_cast<float>(value(t, 4));
        S_gmac[i * nc + j] = static_cast<float>(value(t, 5));
    }
    std::fclose(f);
    return true;
}

/// The legacy matrix file "<job>.J<code>": 20 x 20 blocks in 12-character fields, column by
/// column; block 1 into `para`, 2 into `parb`, 3 (NRTL only) into `parc`. The file is removed and
/// the job's file written instead. False when there is no such file.
bool convertLegacyFile()
{
    const std::string name = std::string(infile) + ".J" + std::to_string(modek);
    const std::string path = jobFile(name);
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    float* blocks[3] = {para, parb, parc};
    const int nblocks = isNrtl() ? 3 : 2;
    char line[MaxInputLine + 1];
    int block = 0, field = 0;
    bool end = false;
    while (!end && block < nblocks) {
        if (!tav::nextLine(f, line)) {
            end = true;
            break;
        }
        const std::size_t len = std::strlen(line);
        for (std::size_t at = 0; at < len && block < nblocks; at += 12) {
            const std::string cell(line + at, std::min<std::size_t>(12, len - at));
            char* stop = nullptr;
            const double v = std::strtod(cell.c_str(), &stop);
            if (stop == cell.c_str())
                continue; // blank tail of a line
            const int i = field % 20, j = field / 20;
            if (v != 0.0 && i < nc && j < nc)
                blocks[block][i * nc + j] = static_cast<float>(v);
            if (++field == 400) {
                field = 0;
                ++block;
            }
        }
    }
    std::fclose(f);
    std::remove(path.c_str());
    putabc();
    return true;
}

/// Equal within the seven digits the job's file keeps.
bool sameValue(float a, float b)
{
    return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b));
}

/// The job's own file: every line whose two ids are in the job sets both directions of a..f.
/// True when a line of the file gave a value of its own.
bool readJobFile()
{
    std::FILE* f = std::fopen(jobFile(tav::jobBipFileName()).c_str(), "r");
    if (!f)
        return false;
    bool taken = false;
    float* m[6] = {para, parb, parc, pard, pare, parf};
    char line[MaxInputLine + 1];
    while (tav::nextLine(f, line)) {
        const auto t = tokens(line);
        const short i = position(t, 0), j = position(t, 1);
        if (i < 0 || j < 0)
            continue;
        // A line that repeats the pair's a values from the program's files (as the parameter
        // editor writes them back) is no value of the job's own.
        const float aij = static_cast<float>(value(t, 2)), aji = static_cast<float>(value(t, 3));
        taken = taken || !sameValue(m[0][i * nc + j], aij) || !sameValue(m[0][j * nc + i], aji);
        for (int k = 0; k < 6; ++k) {
            m[k][i * nc + j] = static_cast<float>(value(t, 2 + 2 * k));
            m[k][j * nc + i] = static_cast<float>(value(t, 3 + 2 * k));
        }
        if (isNrtl() && (value(t, 6) != 0.0 || value(t, 7) != 0.0))
            inrtl = 1;
    }
    std::fclose(f);
    return taken;
}

/// Steps shared by the full load and the re-read; `full` adds the database, the library file
/// and the symmetric alpha of NRTL. ACTX returns early with its file read.
void loadActivityParameters(bool full)
{
    inrtl = 0;
    jobGavePairs = false;
    if (nc < 1)
        return;
    if (modek == 26) {
        readActx();
        return;
    }
    // A GMAC pair without data of its own in the job's GMAC file takes NRTL's pair as its
    // constants; a job without the file loads nothing: every pair is taken as 0 (ideal), which
    // the data check names pair by pair.
    const bool gmac = modek == 30;
    if (gmac) {
        if (!readGmac())
            return;
        modek = 10;
    }
    ensurePairMatrices();
    if (full)
        retract();
    jobGavePairs = convertLegacyFile() || readJobFile();
    if (full && isNrtl())
        symmetricAlpha();
    if (gmac)
        modek = 30;
}

void groupSums()
{
    // The models of UNIFAC's groups, and with water any model: the groups judge whether a
    // liquid mixes with water in all proportions (liquidMixesWithWater).
    if (!modelTakesUnifacGroups(modek) && std::find(idcom, idcom + nc, short(62)) == idcom + nc)
        return;
    delete[] nvki_ptr;
    nvki_ptr = nullptr;
    if (!ufc_ptr)
        return;
    UFC& u = *ufc_ptr;
    const short G = u.ngroup;
    nvki_ptr = new short[static_cast<std::size_t>(G > 0 && nc > 0 ? G * nc : 1)]();
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD* c = cmp[i];
        const int entries = c ? std::min(8, static_cast<int>(c->ngroups & 0xffff)) : 0;
        for (short k = 0; k < G; ++k)
            for (int e = 0; e < entries; ++e)
                if (static_cast<short>(c->groups[e][1] & 0xffff) == tav::unifacSubgroup(k))
                    nvki_ptr[k * nc + i] = static_cast<short>(c->groups[e][0]);
    }
    for (short i = 0; i < nc; ++i) {
        double r = 0.0, q = 0.0;
        for (short k = 0; k < G; ++k) {
            r += nvki_ptr[k * nc + i] * tav::unifacGroupR(k);
            q += nvki_ptr[k * nc + i] * u.Q[k];
        }
        if (modek == 14 && chd[i]) {
            if (chd[i]->p45 != 0.0f)
                r = chd[i]->p45;
            if (chd[i]->p44 != 0.0f)
                q = chd[i]->p44;
        }
        u.r[i] = static_cast<float>(r);
        u.q[i] = static_cast<float>(q);
        u.l[i] = static_cast<float>(5.0 * (r - q) - r + 1.0);
    }
}

/// Whether the Wilson-family matrix `para` holds interaction energies [cal/mol] rather than
/// Lambda itself. The program's parameter files (database, library) hold energies. A job's own
/// values may be either: a value beyond 10 in magnitude, or a negative one (Lambda is positive),
/// can only be an energy; a job whose own values all lie between 0 and 10 is read as Lambda. A
/// matrix without any non-zero value keeps the Lambda form (every component is then ideal).
bool wilsonEnergies()
{
    bool any = false;
    for (short i = 0; i < nc; ++i)
        for (short j = 0; j < nc; ++j) {
            const float a = para[i * nc + j];
            if (std::fabs(a) > 10.0f || (i != j && a < 0.0f))
                return true;
            any = any || (i != j && a != 0.0f);
        }
    return any && !jobGavePairs;
}

void wilsonChecks()
{
    delete wils_ptr;
    wils_ptr = new WILS_WK {};
    if (modek != 7 && modek != 27 && modek != 28)
        return;
    if (!para)
        return;
    wils_ptr->energies = wilsonEnergies() ? 1 : 0;
    for (short i = 0; i < nc; ++i) {
        wils_ptr->ideal[i] = 1;
        for (short j = 0; j < nc; ++j) {
            const float a = para[j * nc + i];
            if (j != i && a != 1.0f && a != 0.0f)
                wils_ptr->ideal[i] = 0;
        }
    }
    if (isalt > 0 && isalt <= nc && parb)
        for (short j = 0; j < nc; ++j) {
            const float b = parb[j * nc + (isalt - 1)];
            if (b > 0.0f)
                wils_ptr->c[j] = b;
        }
}

void vanLaarFloor()
{
    if (modek != 17 || !para)
        return;
    for (short i = 0; i < nc; ++i)
        for (short j = 0; j < nc; ++j) {
            float& a = para[i * nc + j];
            if (i == j || a == 0.0f)
                a = 1e-15f;
        }
}

} // namespace

namespace tav {

std::vector<std::pair<short, short>> activityPairsWithoutParameters()
{
    std::vector<std::pair<short, short>> pairs;
    if (modek == 30 && nc >= 2) {
        // GMAC takes a pair's own data where the job's GMAC file gives its V (the model's mark
        // of a pair with data), else the NRTL-style constants of para (a/T) and parc (c) as
        // tau: with both 0 either way tau is 0 and the pair ideal, whatever its alpha.
        const auto none = [](const float* m, int at) { return !m || std::fabs(m[at]) <= 1e-12f; };
        for (short i = 0; i < nc; ++i)
            for (short j = static_cast<short>(i + 1); j < nc; ++j) {
                const int ij = i * nc + j, ji = j * nc + i;
                if (none(V_gmac, ij) && none(para, ij) && none(para, ji) && none(parc, ij) &&
                    none(parc, ji))
                    pairs.emplace_back(i, j);
            }
        return pairs;
    }
    if (!usesPairMatrices(modek) || !para || nc < 2)
        return pairs;
    // The van Laar floor puts 1e-15 where a pair has no value: that is no parameter either.
    const float* m[6] = {para, parb, parc, pard, pare, parf};
    for (short i = 0; i < nc; ++i)
        for (short j = static_cast<short>(i + 1); j < nc; ++j) {
            bool any = false;
            for (const float* k : m)
                any =
                    any ||
                    (k && (std::fabs(k[i * nc + j]) > 1e-12f || std::fabs(k[j * nc + i]) > 1e-12f));
            if (!any)
                pairs.emplace_back(i, j);
        }
    return pairs;
}

std::vector<short> actxComponentsWithoutCoefficients()
{
    std::vector<short> out;
    if (modek != 26 || nc < 2)
        return out;
    const std::vector<unsigned char>& given = actxGiven();
    for (short i = 0; i < nc; ++i)
        if (!act_ptr || std::size_t(i) >= given.size() || given[std::size_t(i)] == 0)
            out.push_back(i);
    return out;
}

std::vector<std::pair<short, short>> activityPairsOfTheProgram()
{
    std::vector<std::pair<short, short>> pairs;
    // GMAC's pairs without data of the job's GMAC file are NRTL's pairs.
    const bool gmac = modek == 30;
    if ((!usesPairMatrices(modek) && !gmac) || !para || nc < 2)
        return pairs;
    const std::vector<std::pair<short, short>> none = activityPairsWithoutParameters();
    const short code = gmac ? short(10) : modek;
    std::vector<unsigned char> given(std::size_t(nc) * std::size_t(nc), 0);
    Get_BIPs_Given(code, idcom, nc, given.data());
    // The values the files give: a pair whose run values differ from them is the job's own
    // (changed in the job's parameter table, or of a model whose pairs no file of the program
    // gives), as the report marks it changed from the databank.
    const std::size_t nn = std::size_t(nc) * std::size_t(nc);
    std::vector<float> fa(nn, 0.0f), fb(nn, 0.0f), fc(nn, 0.0f);
    Get_BIPs(code, idcom, nc, fa.data(), fb.data(), fc.data());
    const auto changed = [&](int at) {
        const auto differs = [&](const float* m, const std::vector<float>& f) {
            return m && std::fabs(double(m[at]) - double(f[std::size_t(at)])) > 0.01;
        };
        // NRTL's B is its alpha; another model's second matrix may hold what the load derives
        // (the Wilson volume ratios), no file value.
        return differs(para, fa) || differs(parc, fc) ||
               (code == 10 && parb &&
                std::fabs(double(parb[at]) - double(fb[std::size_t(at)])) >
                    1e-3 * (1.0 + std::fabs(double(fb[std::size_t(at)]))));
    };
    for (short i = 0; i < nc; ++i)
        for (short j = static_cast<short>(i + 1); j < nc; ++j)
            if (given[std::size_t(i) * std::size_t(nc) + std::size_t(j)] == 0 &&
                !changed(i * nc + j) && !changed(j * nc + i) &&
                !(gmac && V_gmac && V_gmac[i * nc + j] != 0.0f) &&
                std::find(none.begin(), none.end(), std::pair<short, short>(i, j)) == none.end())
                pairs.emplace_back(i, j);
    return pairs;
}

std::string jobBipFileName()
{
    char name[sizeof infile + 16] = {};
    Get_Bip_FName(name);
    return name;
}

} // namespace tav

void retract()
{
    ensurePairMatrices();
    if (nc < 1)
        return;
    Get_BIPs(modek, idcom, nc, para, parb, parc);
    // The model's library file in the system data folder: a heading, then
    // "id_i id_j a_ij a_ji b_ij b_ji c_ij c_ji" per line.
    if (modek < 0 || modek >= 42)
        return;
    std::string lib = std::string(vq_path[0] ? vq_path : Get_System_Pfx()) + km[modek] + ".VLE";
    std::FILE* f = std::fopen(tav::resolveCase(tav::nativePath(lib)).c_str(), "r");
    if (!f)
        return;
    char line[MaxInputLine + 1];
    tav::nextLine(f, line);
    while (tav::nextLine(f, line)) {
        const auto t = tokens(line);
        const short i = position(t, 0), j = position(t, 1);
        if (i < 0 || j < 0)
            continue;
        para[i * nc + j] = static_cast<float>(value(t, 2));
        para[j * nc + i] = static_cast<float>(value(t, 3));
        parb[i * nc + j] = static_cast<float>(value(t, 4));
        parb[j * nc + i] = static_cast<float>(value(t, 5));
        if (isNrtl()) {
            parc[i * nc + j] = static_cast<float>(value(t, 6));
            parc[j * nc + i] = static_cast<float>(value(t, 7));
            if (value(t, 6) != 0.0)
                inrtl = 1;
        }
    }
    std::fclose(f);
}

void LoadChemAbc()
{
    loadActivityParameters(true);
}

void getabc()
{
    loadActivityParameters(false);
    // The polynomial K-values keep a coefficient file of their own for each set.
    if (modek == 1)
        kpoly_read();
}

void putabc()
{
    if (nc < 1)
        return;
    if (modek == 26) {
        if (!act_ptr)
            return;
        std::FILE* f =
            tav::openFileToReplace(tav::nativePath(Get_Job_File("ACTX.DAT")).c_str(), "w");
        if (!f)
            return;
        std::fprintf(f, "%hd\n", act_ptr->tunit);
        for (short i = 0; i < nc; ++i)
            std::fprintf(f, " %hd %g %g %g\n", idcom[i], act_ptr->A[i], act_ptr->B[i],
                         act_ptr->C[i]);
        tav::closeWrittenFile(f);
        return;
    }
    const std::string path = tav::nativePath(Get_Job_File(tav::jobBipFileName().c_str()));
    if (modek == 30) {
        if (!A_gmac || !R_gmac || !V_gmac || !S_gmac)
            return;
        std::FILE* f = tav::openFileToReplace(path.c_str(), "w");
        if (!f)
            return;
        for (short i = 0; i < nc; ++i)
            for (short j = 0; j < nc; ++j) {
                const int ij = i * nc + j;
                std::fprintf(f, " %hd %hd %f %f %f %f\n", idcom[i], idcom[j], A_gmac[ij],
                             R_gmac[ij], V_gmac[ij], S_gmac[ij]);
            }
        tav::closeWrittenFile(f);
        return;
    }
    if (!usesPairMatrices(modek) || !para || !parb)
        return;
    std::FILE* f = tav::openFileToReplace(path.c_str(), "w");
    if (!f)
        return;
    const float* m[6] = {para, parb, parc, pard, pare, parf};
    for (short i = 0; i < nc; ++i)
        for (short j = static_cast<short>(i + 1); j < nc; ++j) {
            const int ij = i * nc + j, ji = j * nc + i;
            // A pair set in one direction only is kept too.
            bool set = false;
            for (const float* k : m)
                set = set || (k && (k[ij] != 0.0f || k[ji] != 0.0f));
            if (!set)
                continue;
            std::fprintf(f, " %hd %hd", idcom[i], idcom[j]);
            for (const float* k : m)
                std::fprintf(f, " %e %e", k ? k[ij] : 0.0f, k ? k[ji] : 0.0f);
            std::fprintf(f, "\n");
        }
    tav::closeWrittenFile(f);
}

void activityModelConstants()
{
    groupSums();
    wilsonChecks();
    vanLaarFloor();
}
