// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Data files of the polynomial, tabular and aqueous-solution models.
#include "compmgmt/ModelDataFiles.h"

#include "compmgmt/CompLoadState.h"
#include "compmgmt/LoadMessages.h"
#include "compmgmt/TextLines.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/thermo/AqueousPartialPressure.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ModelDataTables.h"
#include "engine/thermo/PolyModels.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

/// A table over two axes read from a data file: the axes as the file gives them and the tables,
/// each rows x columns values, row r at [r * columns].
struct Grid
{
    std::vector<float> first, second;
    std::vector<float> table[2];
    void clear()
    {
        first.clear();
        second.clear();
        for (auto& t : table)
            t.clear();
    }
};

Grid s_wtrGrid, s_visGrid, s_hfGrid;
H_SOLN s_hsoln;

/// Tokens of a line separated by blanks, tabs, commas or '='.
std::vector<double> numbers(const char* line)
{
    std::vector<double> out;
    std::string t;
    for (const char* p = line;; ++p) {
        const char ch = *p;
        if (ch == '\0' || ch == ' ' || ch == '\t' || ch == ',' || ch == '=' || ch == '\r' ||
            ch == '\n') {
            if (!t.empty())
                out.push_back(std::strtod(t.c_str(), nullptr));
            t.clear();
            if (ch == '\0')
                break;
        } else {
            t += ch;
        }
    }
    return out;
}

/// A text file read line by line; `next` fails at the end of the file.
class Lines
{
public:
    explicit Lines(const std::string& path)
        : m_file(std::fopen(tav::resolveCase(path).c_str(), "r"))
    {}
    ~Lines()
    {
        if (m_file)
            std::fclose(m_file);
    }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
    bool open() const { return m_file != nullptr; }
    /// The values of the next line; false at the end of the file.
    bool next(std::vector<double>& v)
    {
        char line[MaxInputLine + 1];
        if (!m_file || !tav::nextLine(m_file, line))
            return false;
        v = numbers(line);
        return true;
    }

private:
    std::FILE* m_file;
};

double at(const std::vector<double>& v, std::size_t k)
{
    return k < v.size() ? v[k] : 0.0;
}

std::string jobFile(const std::string& name)
{
    return Get_Job_File(name.c_str());
}

/// Records "id c0 c1 c2 c3 c4" into a table of five coefficients per component position.
void readCoefficients(std::FILE* f, float* table)
{
    short id = 0;
    float c[5] = {};
    while (std::fscanf(f, "%hd %e %e %e %e %e", &id, &c[0], &c[1], &c[2], &c[3], &c[4]) == 6) {
        const short p = CompPosition(id, idcom, nc);
        if (p >= 0)
            std::copy(c, c + 5, table + 5 * p);
    }
}

float* newTable(int n)
{
    return new float[static_cast<std::size_t>(n > 0 ? n : 1)]();
}

void freeRows(float*& t, float**& rows)
{
    if (rows)
        for (int i = 0; i < MaxComps; ++i)
            delete[] rows[i];
    delete[] rows;
    rows = nullptr;
    delete[] t;
    t = nullptr;
}

/// One table part of the K or enthalpy table: n temperatures, then one line of n values per
/// component, each value scaled; false when a line is missing or a temperature is not positive.
bool readTablePart(
    Lines& in, int n, int tunit, float*& temps, float**& rows, const std::vector<double>& scale)
{
    freeRows(temps, rows);
    temps = newTable(n);
    rows = new float*[MaxComps]();
    std::vector<double> v;
    if (!in.next(v))
        return false;
    for (int k = 0; k < n; ++k) {
        temps[k] = ttor(at(v, static_cast<std::size_t>(k)), tunit);
        if (temps[k] <= 0.0f)
            return false;
    }
    for (short i = 0; i < nc; ++i) {
        rows[i] = newTable(n);
        if (!in.next(v))
            return false;
        for (int k = 0; k < n; ++k)
            rows[i][k] = static_cast<float>(at(v, static_cast<std::size_t>(k)) *
                                            scale[static_cast<size_t>(i)]);
    }
    return true;
}

bool has(short id)
{
    return CompPosition(id, idcom, nc) >= 0;
}

/// Reads the searched data file `stem`: a line with the two axis sizes, a line of each axis, then
/// `tables` tables of values. The rows of a table go with the second axis (with the first when
/// rowsFirst). False when the file is missing or its sizes unusable; a file that ends early keeps
/// zeros in the values it lacks.
bool readGrid(const char* stem, bool rowsFirst, int tables, Grid& g)
{
    char path[1024] = {};
    if (Find_File(path, stem) != 0)
        return false;
    Lines in(path);
    std::vector<double> v;
    if (!in.next(v) || v.size() < 2 || v[0] < 1 || v[1] < 1)
        return false;
    const int n1 = static_cast<int>(v[0]), n2 = static_cast<int>(v[1]);
    const int rows = rowsFirst ? n1 : n2, cols = rowsFirst ? n2 : n1;
    g.first.assign(static_cast<size_t>(n1), 0.0f);
    g.second.assign(static_cast<size_t>(n2), 0.0f);
    for (int t = 0; t < tables; ++t)
        g.table[t].assign(static_cast<size_t>(rows * cols), 0.0f);
    bool ok = true;
    for (std::vector<float>* axis : {&g.first, &g.second}) {
        ok = ok && in.next(v);
        for (size_t k = 0; ok && k < axis->size(); ++k)
            (*axis)[k] = static_cast<float>(at(v, k));
    }
    for (int t = 0; ok && t < tables; ++t)
        for (int r = 0; ok && r < rows; ++r) {
            ok = in.next(v);
            for (int c = 0; ok && c < cols; ++c)
                g.table[t][static_cast<size_t>(r * cols + c)] =
                    static_cast<float>(at(v, static_cast<size_t>(c)));
        }
    return true;
}

} // namespace

void kpoly_read()
{
    delete[] akc_ptr;
    akc_ptr = newTable(5 * nc);
    const std::string name = ibip_set > 1 ? "POLYK." + std::to_string(ibip_set) : "POLYK";
    std::FILE* f = std::fopen(tav::resolveCase(jobFile(name)).c_str(), "r");
    if (!f)
        return;
    if (std::fscanf(f, "%hd %hd %f", &ko, &kptu, &kpref) == 3)
        readCoefficients(f, akc_ptr);
    std::fclose(f);
}

void hpolyin()
{
    delete[] ahlc_ptr;
    delete[] ahvc_ptr;
    ahlc_ptr = newTable(5 * nc);
    ahvc_ptr = newTable(5 * nc);
    const struct
    {
        const char* name;
        short* form;
        float* table;
    } parts[] = {{"POLYHL", &ihlo, ahlc_ptr}, {"POLYHV", &ihvo, ahvc_ptr}};
    for (const auto& part : parts) {
        std::FILE* f = std::fopen(tav::resolveCase(jobFile(part.name)).c_str(), "r");
        if (!f)
            return; // a missing liquid file also skips the vapour file
        if (std::fscanf(f, "%hd %hd", &hptu, &hphu) == 2 && std::fscanf(f, "%hd", part.form) == 1)
            readCoefficients(f, part.table);
        std::fclose(f);
    }
}

void ktabin()
{
    Lines in(jobFile(std::string(infile) + ".KTB"));
    std::vector<double> v;
    bool ok = in.open() && in.next(v) && at(v, 0) >= 1.0;
    if (ok) {
        const int n = static_cast<int>(at(v, 0));
        const int tunit = static_cast<int>(at(v, 1)), punit = static_cast<int>(at(v, 2));
        npktab = static_cast<short>(n);
        ok = in.next(v);
        if (ok) {
            prefktab = psia(at(v, 0), punit);
            ok = readTablePart(in, n, tunit, ktabt, ktabk, std::vector<double>(MaxComps, 1.0));
        }
    }
    if (!ok) {
        tav::loadMessage(683);
        tav::noteModelReplaced(false, "KTAB", 6,
                               "the job has no complete K-value table (its file " +
                                   std::string(infile) + ".KTB in the job folder)");
        modek = 3;
    }
}

void htabin()
{
    Lines in(jobFile(std::string(infile) + ".HTB"));
    std::vector<double> v;
    bool ok = in.open() && in.next(v) && at(v, 0) >= 1.0 && at(v, 1) >= 1.0;
    if (ok) {
        const int nv = static_cast<int>(at(v, 0)), nl = static_cast<int>(at(v, 1));
        const int tunit = static_cast<int>(at(v, 2)), hunit = static_cast<int>(at(v, 3)),
                  aunit = static_cast<int>(at(v, 4));
        nphv = static_cast<short>(nv);
        nphl = static_cast<short>(nl);
        std::vector<double> scale(MaxComps, 1.0);
        for (short i = 0; i < nc; ++i) {
            const double per = pmol(1.0, aunit, cmp[i] ? cmp[i]->mw : 1.0);
            scale[static_cast<size_t>(i)] = per != 0.0 ? htobtu(1.0, hunit) / per : 0.0;
        }
        ok = readTablePart(in, nv, tunit, tvtab, hvtab, scale) &&
             readTablePart(in, nl, tunit, tltab, hltab, scale);
    }
    if (!ok) {
        tav::loadMessage(684);
        tav::noteModelReplaced(true, "HTAB", 10,
                               "the job has no complete enthalpy table (its file " +
                                   std::string(infile) + ".HTB in the job folder)");
        modeh = 3;
    }
}

void ppaqin()
{
    std::string path = tav::resolveCase(jobFile(std::string(infile) + ".PPA"));
    const bool own = tav::fileExists(path);
    if (!own) {
        const std::string folder = vq_path[0] ? vq_path : Get_System_Pfx();
        const char* name = !has(62)   ? nullptr
                           : has(104) ? "HCLX.PPA"
                           : has(430) ? "HNO3.PPA"
                           : has(63)  ? "NH3X.PPA"
                                      : nullptr;
        path = name ? tav::resolveCase(tav::nativePath(folder + name)) : std::string();
    }
    Lines in(path);
    std::vector<double> v;
    bool ok = in.open() && in.next(v) && v.size() >= 7;
    if (ok) {
        delete ppa_ptr;
        ppa_ptr = new PPA_INT {};
        PPA_INT& h = *ppa_ptr;
        h.punit = static_cast<short>(v[0]);
        h.tunit = static_cast<short>(v[1]);
        h.basis = static_cast<short>(v[2]);
        h.solute = static_cast<short>(v[3]);
        h.nconc = static_cast<short>(v[4]);
        h.ntemp = static_cast<short>(v[5]);
        h.form = static_cast<short>(v[6]);
        const int nw = std::max<int>(0, h.nconc), nt = std::max<int>(0, h.ntemp);
        for (float** a : {&ppa_wsol, &ppa_ttab, &ppsol, &pph2o, &asol, &bsol, &ah2o, &bh2o}) {
            delete[] * a;
            *a = nullptr;
        }
        ppa_wsol = newTable(nw);
        ok = in.next(v);
        for (int k = 0; ok && k < nw; ++k)
            ppa_wsol[k] = static_cast<float>(at(v, static_cast<size_t>(k)));
        if (ok && nt > 0) {
            ppa_ttab = newTable(nt);
            ok = in.next(v);
            for (int k = 0; ok && k < nt; ++k)
                ppa_ttab[k] = static_cast<float>(at(v, static_cast<size_t>(k)));
        }
        if (h.form == 1) {
            asol = newTable(nw);
            bsol = newTable(nw);
            ah2o = newTable(nw);
            bh2o = newTable(nw);
            for (int k = 0; ok && k < nw; ++k) {
                ok = in.next(v);
                asol[k] = static_cast<float>(at(v, 0));
                bsol[k] = static_cast<float>(at(v, 1));
            }
            for (int k = 0; ok && k < nw; ++k) {
                ok = in.next(v);
                ah2o[k] = static_cast<float>(at(v, 0));
                bh2o[k] = static_cast<float>(at(v, 1));
            }
        } else {
            ppsol = newTable(nw * nt);
            pph2o = newTable(nw * nt);
            for (float* table : {ppsol, pph2o})
                for (int k = 0; ok && k < nw; ++k) {
                    ok = in.next(v);
                    for (int t = 0; ok && t < nt; ++t)
                        table[k * nt + t] = static_cast<float>(at(v, static_cast<size_t>(t)));
                }
        }
    }
    if (!ok) {
        tav::loadMessage(686, path.c_str());
        tav::noteModelReplaced(
            false, "PPAQ", 23,
            path.empty()
                ? "the job has no aqueous partial-pressure data (its file " + std::string(infile) +
                      ".PPA, or water with HCl, HNO3 or NH3 of the shipped files)"
            : own ? "its aqueous partial-pressure data " + path + " are missing or incomplete"
                  : "its aqueous partial-pressure data " + path +
                        " are missing or incomplete (the installation supplies them; the "
                        "program ships none: give the job its own " +
                        std::string(infile) + ".PPA)");
        modek = 3;
    }
}

void getwtr()
{
    s_wtrGrid.clear();
    ntw = npw = 0;
    tw = pw = wtr_phi = nullptr;
    if (!readGrid("WTRX", false, 1, s_wtrGrid))
        return;
    ntw = static_cast<short>(s_wtrGrid.first.size());
    npw = static_cast<short>(s_wtrGrid.second.size());
    tw = s_wtrGrid.first.data();
    pw = s_wtrGrid.second.data();
    wtr_phi = s_wtrGrid.table[0].data();
}

void Load_Vis_Table()
{
    s_visGrid.clear();
    ntvis = npvis = 0;
    tvis = pvis = vis_u0 = vis_u1 = nullptr;
    if (!readGrid("LVIS", false, 2, s_visGrid))
        return;
    ntvis = static_cast<short>(s_visGrid.first.size());
    npvis = static_cast<short>(s_visGrid.second.size());
    tvis = s_visGrid.first.data();
    pvis = s_visGrid.second.data();
    vis_u0 = s_visGrid.table[0].data();
    vis_u1 = s_visGrid.table[1].data();
}

void Load_HF_Delh()
{
    s_hfGrid.clear();
    nhfp = nhft = 0;
    hfp = hft = hfh_tab = nullptr;
    if (ihf == -1 || !readGrid("HFDELH", true, 1, s_hfGrid))
        return;
    nhfp = static_cast<short>(s_hfGrid.first.size());
    nhft = static_cast<short>(s_hfGrid.second.size());
    hfp = s_hfGrid.first.data();
    hft = s_hfGrid.second.data();
    hfh_tab = s_hfGrid.table[0].data();
}

void htslin()
{
    std::string path = tav::resolveCase(jobFile(std::string(infile) + ".HTS"));
    if (!tav::fileExists(path)) {
        const std::string folder = vq_path[0] ? vq_path : Get_System_Pfx();
        const char* name = !has(62)   ? nullptr
                           : has(104) ? "HCLX.HTS"
                           : has(430) ? "HNO3.HTS"
                           : has(431) ? "H2SO4.HTS"
                           : has(63)  ? "NH3X.HTS"
                                      : nullptr;
        path = name ? tav::resolveCase(tav::nativePath(folder + name)) : std::string();
    }
    Lines in(path);
    std::vector<double> v;
    // A block holds at most 20 points; a file asking for more does not fit and is refused.
    bool ok = in.open() && in.next(v) && v.size() >= 3 && v[2] >= 0 && v[2] <= 20;
    if (ok) {
        const int hunit = static_cast<int>(v[0]), aunit = static_cast<int>(v[1]);
        const int n = static_cast<int>(v[2]);
        s_hsoln = H_SOLN {};
        s_hsoln.n = static_cast<short>(n);
        xhtsl = &s_hsoln;
        for (int b = 0; ok && b < 3 && in.next(v); ++b) {
            s_hsoln.id[b] = static_cast<short>(at(v, 0));
            s_hsoln.mode[b] = static_cast<short>(at(v, 1));
            s_hsoln.basis[b] = static_cast<short>(at(v, 2));
            for (int k = 0; ok && k < n; ++k) {
                ok = in.next(v);
                s_hsoln.conc[b][k] = static_cast<float>(at(v, 0));
                s_hsoln.heat[b][k] = static_cast<float>(at(v, 1));
            }
        }
        for (int b = 0; ok && b < 3; ++b) {
            if (s_hsoln.id[b] <= 0)
                continue;
            const short p = CompPosition(s_hsoln.id[b], idcom, nc);
            const double mw = p >= 0 && cmp[p] ? cmp[p]->mw : 1.0;
            const double per = pmol(1.0, aunit, mw);
            const double factor = per != 0.0 ? htobtu(1.0, hunit) / per : 0.0;
            for (int k = 0; k < n; ++k)
                s_hsoln.heat[b][k] = static_cast<float>(s_hsoln.heat[b][k] * factor);
        }
    }
    if (!ok) {
        tav::loadMessage(687, path.c_str());
        ihtsl = 0;
    }
}

void read_late_comp()
{
    std::fill(std::begin(latecomp), std::end(latecomp), short {0});
    std::FILE* f = std::fopen(tav::resolveCase(Get_Job_File("$MIXH")).c_str(), "r");
    if (!f)
        return;
    short id = 0;
    int next = 0;
    for (int n = 0; n < MaxComps && std::fscanf(f, "%hd", &id) == 1; ++n) {
        const short p = CompPosition(id, idcom, nc);
        if (p >= 0)
            latecomp[next++] = static_cast<short>(p + 1);
    }
    std::fclose(f);
}

namespace tav {

void releaseModelDataFiles()
{
    resetTableModels();
    resetPolyModels();
    delete ppa_ptr;
    ppa_ptr = nullptr;
    for (float** a : {&ppa_wsol, &ppa_ttab, &ppsol, &pph2o, &asol, &bsol, &ah2o, &bh2o}) {
        delete[] * a;
        *a = nullptr;
    }
    s_wtrGrid.clear();
    ntw = npw = 0;
    tw = pw = wtr_phi = nullptr;
    s_visGrid.clear();
    ntvis = npvis = 0;
    tvis = pvis = vis_u0 = vis_u1 = nullptr;
    s_hfGrid.clear();
    nhfp = nhft = 0;
    hfp = hft = hfh_tab = nullptr;
    xhtsl = nullptr;
}

} // namespace tav
