// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interaction-parameter sheets by model, the equation-of-state parameter file and the polynomial
/// K-value and enthalpy files.
#include "services/thermo/BipEntry.h"

#include "compdb/dbase/BipFiles.h"
#include "compmgmt/ActivityParams.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/ModelDataFiles.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/PolyModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "forms/DoSSForm.h"
#include "forms/MsgWindow.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "services/Init_All_Streams.h"
#include "services/checks/CheckParams.h"
#include "services/thermo/ModelSelection.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

short EdittingBips = 0;

namespace {

constexpr float Tiny = 1e-8f;
/// The answer of Yes_Or_No_String for Yes.
constexpr int YesAnswer = 89;

/// Where a sheet column goes: matrix m (0 = para ... 5 = parf), entry [i][j], [j][i] or both.
enum class Dir
{
    Ij,
    Ji,
    Both
};
struct Column
{
    int matrix;
    Dir dir;
};

/// The sheet layout of an activity model: its name and the columns after the two positions.
struct Layout
{
    std::string name;
    std::vector<Column> columns;
    bool hasB = false; ///< b_ij counts when a pair is looked for
};

std::vector<Column> pairs(int nMatrices)
{
    std::vector<Column> out;
    for (int m = 0; m < nMatrices; ++m) {
        out.push_back({m, Dir::Ij});
        out.push_back({m, Dir::Ji});
    }
    return out;
}

bool layoutOf(short code, Layout& out)
{
    const std::string name = std::string("B") + km[code];
    switch (code) {
    case 7:
        if (isalt > 0)
            out = {"BWSAL", pairs(2), true};
        else
            out = {name, pairs(1), false};
        return true;
    case 17:
    case 27:
    case 28:
    case 37:
    case 38:
        out = {name, pairs(1), false};
        return true;
    case 36:
        out = {name, pairs(2), true};
        return true;
    case 15:
        out = {name, {{0, Dir::Ij}, {0, Dir::Ji}, {1, Dir::Both}}, true};
        return true;
    case 14:
    case 31:
        out = {name, pairs(4), true};
        return true;
    case 10:
        out = {name,
               {{0, Dir::Ij},
                {0, Dir::Ji},
                {1, Dir::Both},
                {2, Dir::Ij},
                {2, Dir::Ji},
                {3, Dir::Ij},
                {3, Dir::Ji},
                {4, Dir::Ij},
                {4, Dir::Ji},
                {5, Dir::Both}},
               true};
        return true;
    default:
        return false;
    }
}

float** matrices()
{
    static float* m[6];
    m[0] = para;
    m[1] = parb;
    m[2] = parc;
    m[3] = pard;
    m[4] = pare;
    m[5] = parf;
    return m;
}

/// A row's two positions, 0-based; false when either is outside the job's list or they are equal.
bool rowPair(const float* row, int& i, int& j)
{
    i = static_cast<int>(row[0]) - 1;
    j = static_cast<int>(row[1]) - 1;
    return i >= 0 && j >= 0 && i < nc && j < nc && i != j;
}

void editActivitySets(const Layout& layout)
{
    const short savedSet = ibip_set;
    const int n = nc, rows = n * (n - 1) / 2, cols = 2 + int(layout.columns.size());
    for (short s = 1; s <= std::max<short>(nbipset, 1); ++s) {
        ibip_set = s;
        LoadChemAbc();
        float** m = matrices();
        if (!m[0] || !m[1])
            break;
        std::vector<float> table(std::size_t(rows * cols), 0.0f);
        int r = 0;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                const int ij = i * n + j, ji = j * n + i;
                if (std::fabs(m[0][ij]) <= Tiny && std::fabs(m[0][ji]) <= Tiny &&
                    !(layout.hasB && std::fabs(m[1][ij]) > Tiny))
                    continue;
                float* row = &table[std::size_t(r++ * cols)];
                row[0] = float(i + 1);
                row[1] = float(j + 1);
                for (std::size_t c = 0; c < layout.columns.size(); ++c) {
                    const Column& col = layout.columns[c];
                    row[2 + c] = m[col.matrix] ? m[col.matrix][col.dir == Dir::Ji ? ji : ij] : 0.0f;
                }
            }
        EdittingBips = 1;
        (void)doQuickSheet(layout.name.c_str(), table.data(), short(rows), short(cols), s);
        EdittingBips = 0;
        for (int k = 0; k < 6; ++k)
            if (m[k])
                std::fill(m[k], m[k] + n * n, 0.0f);
        for (int q = 0; q < rows; ++q) {
            const float* row = &table[std::size_t(q * cols)];
            int i = 0, j = 0;
            if (!rowPair(row, i, j))
                continue;
            const int ij = i * n + j, ji = j * n + i;
            for (std::size_t c = 0; c < layout.columns.size(); ++c) {
                const Column& col = layout.columns[c];
                float* mm = m[col.matrix];
                if (!mm)
                    continue;
                if (col.dir != Dir::Ji)
                    mm[ij] = row[2 + c];
                if (col.dir != Dir::Ij)
                    mm[ji] = row[2 + c];
            }
        }
        if (modek == 10)
            inrtl = (parc && std::any_of(parc, parc + n * n, [](float v) { return v != 0.0f; }))
                        ? 1
                        : 0;
        putabc();
    }
    ibip_set = savedSet;
}

/// The local K model being edited (0: the job's model).
short editingLocal = 0;

template <typename Each>
void forEachDistinctLocalModel(Each each)
{
    std::vector<short> done;
    for (short id : tav::checks::allUnitIds()) {
        EBUFFER e {};
        if (Get_Unit_Rec(&e, id) != 0 || e.type <= 0)
            continue;
        const short local = e.local_k_model;
        if (local <= 0 || local == modek || done.size() >= 100 ||
            std::find(done.begin(), done.end(), local) != done.end())
            continue;
        done.push_back(local);
        each(local);
    }
}

std::string polyKFile(short set)
{
    return set <= 1 ? std::string("POLYK") : "POLYK." + std::to_string(set);
}

void writePolyRows(std::string& text, const float* table)
{
    char line[200];
    for (int i = 0; i < nc; ++i) {
        const float* c = table ? table + 5 * i : nullptr;
        std::snprintf(line, sizeof line, "%hd %e %e %e %e %e\n", idcom[i], c ? c[0] : 0.0f,
                      c ? c[1] : 0.0f, c ? c[2] : 0.0f, c ? c[3] : 0.0f, c ? c[4] : 0.0f);
        text += line;
    }
}

void writeJobText(const std::string& name, const std::string& text)
{
    if (!tav::writeFileAtomic(tav::resolveCase(tav::nativePath(Get_Job_File(name.c_str()))), text))
        Disp_Error_String(("The file " + name + " cannot be written in " + job_path).c_str());
}

} // namespace

namespace tav::thermo {

const char* cubicParameterFamily()
{
    if (modek == 9 || modeh == 5)
        return "PR";
    if (modek == 39)
        return "PRSV";
    return "SRK";
}

std::string cubicParameterFile()
{
    const std::string name = std::string("$") + cubicParameterFamily() + ".UF";
    return tav::nativePath(Get_Std_PF_UF_File(name.c_str(), 3));
}

double bip_coverage(const float* m, int n)
{
    if (!m || n <= 1)
        return 0.0;
    int set = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j && m[i * n + j] != 0.0f)
                ++set;
    return double(set) / double(n * n - n);
}

} // namespace tav::thermo

bool write_eos_bip_file()
{
    std::string text;
    char line[200];
    const int n = nc;
    // The pairs the parameter files give now: one the user cleared is written with zeros, so that
    // the next load does not bring the files' value back.
    std::vector<float> A(std::size_t(n * n), 0.0f), B(A), C(A);
    const std::string family = tav::thermo::cubicParameterFamily();
    Get_BIPs(family == "PR" ? 9 : (family == "PRSV" ? 39 : 3), idcom, nc, A.data(), B.data(),
             C.data());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const int ij = i * n + j, ji = j * n + i;
            const bool filed = A[std::size_t(ij)] != 0.0f || B[std::size_t(ij)] != 0.0f ||
                               C[std::size_t(ij)] != 0.0f || A[std::size_t(ji)] != 0.0f;
            if (bipA_ptr[ij] == 0.0f && bipB_ptr[ij] == 0.0f && bipC_ptr[ij] == 0.0f && !filed)
                continue;
            std::snprintf(line, sizeof line, " %hd %hd %e %e %e %e %e %e\n", idcom[i], idcom[j],
                          bipA_ptr[ij], bipA_ptr[ji], bipB_ptr[ij], bipB_ptr[ji], bipC_ptr[ij],
                          bipC_ptr[ji]);
            text += line;
        }
    return tav::writeFileAtomic(tav::thermo::cubicParameterFile(), text);
}

void edit_eos_bips()
{
    if (!bipA_ptr || !bipB_ptr || !bipC_ptr)
        return;
    const int n = nc, rows = n * (n - 1) / 2, cols = 5;
    std::vector<float> table(std::size_t(rows * cols), 0.0f);
    int r = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const int ij = i * n + j;
            if (std::fabs(bipA_ptr[ij]) <= Tiny && std::fabs(bipB_ptr[ij]) <= Tiny &&
                std::fabs(bipC_ptr[ij]) <= Tiny)
                continue;
            float* row = &table[std::size_t(r++ * cols)];
            row[0] = float(i + 1);
            row[1] = float(j + 1);
            row[2] = bipA_ptr[ij];
            row[3] = bipB_ptr[ij];
            row[4] = bipC_ptr[ij];
        }
    EdittingBips = 1;
    (void)doQuickSheet((std::string("B") + km[modek]).c_str(), table.data(), short(rows),
                       short(cols), 0);
    EdittingBips = 0;
    for (float* m : {bipA_ptr, bipB_ptr, bipC_ptr})
        std::fill(m, m + n * n, 0.0f);
    for (int q = 0; q < rows; ++q) {
        const float* row = &table[std::size_t(q * cols)];
        int i = 0, j = 0;
        if (!rowPair(row, i, j))
            continue;
        for (int k = 0; k < 3; ++k) {
            float* m = k == 0 ? bipA_ptr : (k == 1 ? bipB_ptr : bipC_ptr);
            m[i * n + j] = m[j * n + i] = row[2 + k];
        }
    }
    if (!write_eos_bip_file())
        Disp_Error_String(
            (tav::thermo::cubicParameterFile() + ": the parameter file cannot be written.")
                .c_str());
}

void edit_actx_data()
{
    getabc();
    if (!act_ptr)
        return;
    (void)Do_SS_Form("ACTXT", act_ptr, 0, 0, sizeof(ACT_USR));
    std::vector<float> table(std::size_t(nc * 3));
    for (int i = 0; i < nc; ++i) {
        table[std::size_t(3 * i)] = act_ptr->A[i];
        table[std::size_t(3 * i + 1)] = act_ptr->B[i];
        table[std::size_t(3 * i + 2)] = act_ptr->C[i];
    }
    (void)doQuickSheet("ACTX", table.data(), nc, 3, 0);
    for (int i = 0; i < nc; ++i) {
        act_ptr->A[i] = table[std::size_t(3 * i)];
        act_ptr->B[i] = table[std::size_t(3 * i + 1)];
        act_ptr->C[i] = table[std::size_t(3 * i + 2)];
    }
    putabc();
}

void edit_gmac_bips()
{
    const short savedSet = ibip_set;
    const int n = nc, rows = n * n, cols = 6;
    for (short s = 1; s <= std::max<short>(nbipset, 1); ++s) {
        ibip_set = s;
        getabc();
        float* g[4] = {A_gmac, R_gmac, V_gmac, S_gmac};
        if (!g[0] || !g[1] || !g[2] || !g[3])
            break;
        std::vector<float> table(std::size_t(rows * cols), 0.0f);
        int r = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const int ij = i * n + j;
                if (g[0][ij] == 0.0f && g[1][ij] == 0.0f && g[2][ij] == 0.0f && g[3][ij] == 0.0f)
                    continue;
                float* row = &table[std::size_t(r++ * cols)];
                row[0] = float(i + 1);
                row[1] = float(j + 1);
                for (int k = 0; k < 4; ++k)
                    row[2 + k] = g[k][ij];
            }
        EdittingBips = 1;
        (void)doQuickSheet("GMAC", table.data(), short(rows), short(cols), s);
        EdittingBips = 0;
        for (float* m : g)
            std::fill(m, m + n * n, 0.0f);
        for (int q = 0; q < rows; ++q) {
            const float* row = &table[std::size_t(q * cols)];
            const int i = int(row[0]) - 1, j = int(row[1]) - 1;
            if (i < 0 || j < 0 || i >= n || j >= n)
                continue;
            for (int k = 0; k < 4; ++k)
                g[k][i * n + j] = row[2 + k];
        }
        putabc();
    }
    ibip_set = savedSet;
}

void edit_bip_sets()
{
    if (nc < 2)
        return;
    if (tav::thermo::isCubicParameterModel(modek)) {
        edit_eos_bips();
        return;
    }
    if (modek == 26) {
        edit_actx_data();
        return;
    }
    const bool gmac = modek == 30;
    if (gmac) {
        edit_gmac_bips();
        modek = 10;
    }
    Layout layout;
    if (layoutOf(modek, layout))
        editActivitySets(layout);
    else if (editingLocal == 0)
        Disp_Error_String([] {
            char text[100] = {};
            Get_Stri(1727, text);
            return std::string(text);
        }()
                              .c_str());
    if (gmac)
        modek = 30;
}

void bip_in()
{
    if (tav::thermo::isCubicParameterModel(modek)) {
        char format[100] = {};
        Get_Stri(4347, format);
        const std::string question = tav::formatMessageText(format, km[modek]);
        if (Yes_Or_No_String(question.c_str()) != YesAnswer)
            return;
    }
    SetnGridChanged(0);
    editingLocal = 0;
    edit_bip_sets();
    const short jobModel = modek;
    forEachDistinctLocalModel([&](short local) {
        modek = local;
        editingLocal = local;
        edit_bip_sets();
        modek = jobModel;
    });
    editingLocal = 0;
    modek = jobModel;
    dbase(1, -1);
    called_from_kval = 0;
    if (GetnSSFormChanged() > 0 || GetnGridChanged() > 0) {
        Int_Streams();
        tav::thermo::markAllUnitsForRecalculation();
    }
    SetnSSFormChanged(0);
    SetnGridChanged(0);
}

void kpoly_option()
{
    const short savedSet = ibip_set;
    for (short s = 1; s <= std::max<short>(nbipset, 1); ++s) {
        ibip_set = s;
        kpoly_read();
        float v[3] = {float(ko), float(kptu), kpref};
        (void)Do_SS_Form("KPOLYX", v, s, 0, sizeof v);
        ko = short(v[0]);
        kptu = short(v[1]);
        kpref = v[2];
        if (akc_ptr)
            (void)doQuickSheet("KPOLY", akc_ptr, nc, 5, s);
        char head[100];
        std::snprintf(head, sizeof head, "%hd %hd %f\n", ko, kptu, double(kpref));
        std::string text = head;
        writePolyRows(text, akc_ptr);
        writeJobText(polyKFile(s), text);
    }
    ibip_set = savedSet;
    kpoly_read();
}

void hpoly_option()
{
    hpolyin();
    short v[4] = {ihlo, ihvo, hptu, hphu};
    (void)Do_SS_Form("HPOLYX", v, 0, 0, sizeof v);
    ihlo = v[0];
    ihvo = v[1];
    hptu = v[2];
    hphu = v[3];
    if (ahlc_ptr)
        (void)doQuickSheet("HPOLYL", ahlc_ptr, nc, 5, 0);
    if (ahvc_ptr)
        (void)doQuickSheet("HPOLYV", ahvc_ptr, nc, 5, 0);
    char head[100];
    std::snprintf(head, sizeof head, "%hd %hd\n%hd\n", hptu, hphu, ihlo);
    std::string text = head;
    writePolyRows(text, ahlc_ptr);
    writeJobText("POLYHL", text);
    std::snprintf(head, sizeof head, "%hd %hd\n%hd\n", hptu, hphu, ihvo);
    text = head;
    writePolyRows(text, ahvc_ptr);
    writeJobText("POLYHV", text);
}

short find_bip_data_set(const short* ids, short n, short type)
{
    if (n < 0 || n > 8 || (n > 0 && !ids))
        return 0;
    std::FILE* f = std::fopen(tav::resolveCase("$BIPTBL").c_str(), "rb");
    if (!f)
        return 0;
    short found = 0;
    unsigned char bytes[20] = {};
    for (short number = 1; found == 0 && std::fread(bytes, sizeof bytes, 1, f) == 1; ++number) {
        // Little-endian shorts: type, count, eight component ids.
        std::int16_t record[10];
        for (int k = 0; k < 10; ++k)
            record[k] = std::int16_t(std::uint16_t(bytes[2 * k]) |
                                     std::uint16_t(std::uint16_t(bytes[2 * k + 1]) << 8));
        if (record[0] == type && record[1] == n && std::equal(ids, ids + n, record + 2))
            found = number;
        if (number == SHRT_MAX)
            break;
    }
    std::fclose(f);
    return found;
}

short find_bip_table_entry(const short* values, short n, short key)
{
    if (n < 0 || n > 8 || (n > 0 && !values))
        return 0;
    // The index is created empty when it is missing.
    short notEmpty = 0;
    const short fd = open_binary(tav::resolveCase("$BIPTBL").c_str(), &notEmpty);
    if (fd < 0)
        return 0;
    tav::fileClose(fd);
    return notEmpty ? find_bip_data_set(values, n, key) : short(0);
}
