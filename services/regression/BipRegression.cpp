// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The interaction-parameter regression command and its data sets.
#include "services/regression/BipRegression.h"

#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/ElectrolyteK.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "forms/CompPickers.h"
#include "forms/DoSSForm.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "services/Init_All_Streams.h"
#include "services/jobfiles/JobWriter.h"
#include "services/network/ComplexOptimizer.h"
#include "services/regression/BipObjectives.h"
#include "services/regression/RegressionTables.h"
#include "services/thermo/BipEntry.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace tav::regression;

constexpr short NoParameters = 1727;
constexpr short SaveKijQuestion = 1960;
constexpr short NoThreePhase = 4239;
constexpr int MaxSetComponents = 4;
constexpr const char* InputFile = "$BRGSIN";
constexpr const char* Dashes = "-------------------------------------";
constexpr int ReportWindow = 83;

/// The three-phase request of the command's form.
short threePhaseRequest = 0;

/// Storage of `bip_rgs` while a cubic data set is regressed.
std::vector<float> kijStorage;

std::string messageOf(short n)
{
    char text[100] = "";
    Get_Stri(n, text);
    return text;
}

void showMessage(short n)
{
    const std::string text = messageOf(n);
    Disp_Error_String(text.c_str());
}

/// A data set: its parameter lines, settings and table.
struct DataSet
{
    std::vector<BipParam> params;
    std::vector<std::array<char, 25>> names;
    short model = 0, iterations = 1000, basis = 0, objective = 0;
    float rtol = 1e-5f, atol = 1e-5f;
    std::vector<float> table;
    int columns = 0;
};

std::string pairDigits(int i, int j)
{
    return std::to_string(i + 1) + std::to_string(j + 1);
}

/// Mirrors the parameter names of the records.
void setDefaults(short option, short n, DataSet& d)
{
    const short count = short(d.params.size());
    std::vector<char[25]> names(std::size_t(count > 0 ? count : 1));
    bip_default_params(option, n, count, d.params.data(), names.data());
    d.names.assign(std::size_t(count), {});
    for (short k = 0; k < count; ++k)
        std::snprintf(d.names[std::size_t(k)].data(), 25, "%s", names[std::size_t(k)]);
}

/// The active parameters and the parameter kind of the data set.
struct Active
{
    std::vector<int> lines;
    short kind = 1;
};

bool boundSet(const BipParam& p)
{
    return p.lower != 0.0f || p.upper != 0.0f;
}

Active activeParameters(const DataSet& d, short n)
{
    Active a;
    const int count = int(d.params.size());
    const auto all = [&] {
        for (int k = 0; k < count; ++k)
            a.lines.push_back(k);
    };
    if (modek == 10 && n == 2 && count == 5) {
        const bool full = boundSet(d.params[3]) || boundSet(d.params[4]);
        for (int k = 0; k < (full ? 5 : 3); ++k)
            a.lines.push_back(k);
        a.kind = full ? 3 : 2;
    } else if ((modek == 14 || modek == 31) && n == 2 && count == 4) {
        const bool full = boundSet(d.params[2]) || boundSet(d.params[3]);
        for (int k = 0; k < (full ? 4 : 2); ++k)
            a.lines.push_back(k);
        a.kind = full ? 2 : 1;
    } else if (modek == 15) {
        all();
        a.kind = 2;
    } else if (modek == 24 || isCubicKijModel(modek) || isKijModel(modek)) {
        all();
    } else {
        for (int k = 0; k < std::min(count, n * (n - 1)); ++k)
            a.lines.push_back(k);
    }
    return a;
}

bool readDataSet(const char* path, short option, short n, DataSet& d)
{
    std::FILE* f = std::fopen(tav::resolveCase(path).c_str(), "r");
    if (!f)
        return false;
    char line[MaxInputLine + 1];
    bool cut = false;
    short model = 0, count = 0;
    double rtol = 1e-5, atol = 1e-5;
    if (fgetwholeline(f, line, cut) > 0)
        std::sscanf(line, "%hd %hd %hd %lf %lf %hd %hd", &model, &count, &d.iterations, &rtol,
                    &atol, &d.basis, &d.objective);
    d.rtol = float(rtol);
    d.atol = float(atol);
    std::vector<BipParam> read;
    std::vector<std::array<char, 25>> names;
    for (short k = 0; k < count; ++k) {
        if (fgetwholeline(f, line, cut) <= 0)
            break;
        BipParam p;
        char name[MaxInputLine + 1] = "";
        std::sscanf(line, "%f %f %f %500s", &p.start, &p.lower, &p.upper, name);
        read.push_back(p);
        std::array<char, 25> text {};
        std::snprintf(text.data(), text.size(), "%s", name);
        names.push_back(text);
    }
    if (model == modek && read.size() == d.params.size()) {
        d.params = read;
        d.names = names;
    } else {
        setDefaults(option, n, d);
    }
    if (d.columns > 0)
        load_table(f, d.table.data(), short(d.columns));
    std::fclose(f);
    return true;
}

void writeDataSet(const char* path, const DataSet& d)
{
    std::FILE* f = tav::openFileToReplace(tav::resolveCase(path).c_str(), "w");
    if (!f)
        return;
    std::fprintf(f, "%hd %hd %hd %e %e %hd %hd\n", modek, short(d.params.size()), d.iterations,
                 double(d.rtol), double(d.atol), d.basis, d.objective);
    for (std::size_t k = 0; k < d.params.size(); ++k)
        std::fprintf(f, "%e %e %e %s\n", double(d.params[k].start), double(d.params[k].lower),
                     double(d.params[k].upper), d.names[k].data());
    tav::closeWrittenFile(f);
}

/// Writes the table rows after the data set's header (save_table's rules); without the file
/// the rows are still counted.
void appendTable(const char* path, short option, DataSet& d, short* points)
{
    *points = 0;
    if (d.columns <= 0)
        return;
    std::FILE* f = tav::openFileToWrite(tav::resolveCase(path), "a");
    save_table(f, option, d.table.data(), short(d.columns), points);
    if (f)
        (void)tav::closeWrittenFile(f);
}

/// The parameter-line sheet: start, lower, upper per line.
void editParameters(DataSet& d, short n)
{
    const int rows = int(d.params.size());
    if (rows <= 0)
        return;
    std::vector<float> sheet(std::size_t(rows) * 3);
    for (int k = 0; k < rows; ++k) {
        sheet[std::size_t(k) * 3] = d.params[std::size_t(k)].start;
        sheet[std::size_t(k) * 3 + 1] = d.params[std::size_t(k)].lower;
        sheet[std::size_t(k) * 3 + 2] = d.params[std::size_t(k)].upper;
    }
    char name[32];
    std::snprintf(name, sizeof name, "R%s%d", km[modek], int(n));
    std::vector<std::string> labels;
    for (const auto& nm : d.names)
        labels.emplace_back(nm.data());
    if (doLabelledSheet(name, sheet.data(), short(rows), 3, labels, {"Start", "Lower", "Upper"}) ==
        0)
        return;
    for (int k = 0; k < rows; ++k) {
        d.params[std::size_t(k)].start = sheet[std::size_t(k) * 3];
        d.params[std::size_t(k)].lower = sheet[std::size_t(k) * 3 + 1];
        d.params[std::size_t(k)].upper = sheet[std::size_t(k) * 3 + 2];
    }
}

/// The optimiser settings form: iteration limit, tolerances, composition basis, objective.
void editSettings(DataSet& d)
{
    float v[5] = {float(d.iterations), d.rtol, d.atol, float(d.basis), float(d.objective)};
    if (Do_SS_Form("RPARA", v, 0, 0, sizeof v) <= 0)
        return;
    d.iterations = short(std::trunc(v[0]));
    d.rtol = v[1];
    d.atol = v[2];
    d.basis = short(std::trunc(v[3]));
    d.objective = short(std::trunc(v[4]));
}

bool writeInput(short option, short n, const DataSet& d, const Active& a, short points)
{
    std::FILE* f = tav::openFileToReplace(tav::resolveCase(InputFile).c_str(), "w");
    if (!f)
        return false;
    const bool generated = option == 1 || option == 6 || option == 7;
    const short M = generated ? short(11) : points;
    const short K = generated ? short(4) : short(d.columns - 1);
    const short I = short(n + 2);
    const short R = generated ? short(4) : short(0);
    std::fprintf(f, "%hd %hd %hd %hd %hd %hd %hd %g %g\n", short(a.lines.size()), M, K, short(0), I,
                 R, d.iterations, double(d.rtol), double(d.atol));
    for (int k : a.lines)
        std::fprintf(f, "%e %e %e %s\n", double(d.params[std::size_t(k)].start),
                     double(d.params[std::size_t(k)].lower), double(d.params[std::size_t(k)].upper),
                     d.names[std::size_t(k)].data());
    std::fprintf(f, "%hd\n%hd\n", n, a.kind);
    for (short i = 0; i < n; ++i)
        std::fprintf(f, "%hd\n", i);
    if (generated) {
        for (double r : {0.0, 1.0, 0.0, 0.0})
            std::fprintf(f, "%e\n", r);
    } else {
        for (int r = 0; r < TableRows; ++r) {
            const float* row = &d.table[std::size_t(r) * std::size_t(d.columns)];
            double sum = 0.0;
            for (int c = 1; c < d.columns; ++c)
                sum += row[c];
            if (sum == 0.0)
                continue;
            for (int c = 0; c < d.columns; ++c)
                std::fprintf(f, "%e ", double(row[c]));
            std::fprintf(f, "\n");
        }
    }
    tav::closeWrittenFile(f);
    return true;
}

void resetWilsonWork()
{
    if (!isWilsonFamily(modek) || !wils_ptr)
        return;
    wils_ptr->energies = 1;
    for (short i = 0; i < nc; ++i)
        wils_ptr->ideal[i] = 0;
}

/// The engine state that a regression changes and puts back.
struct SavedJob
{
    short count = nc;
    short vass = mvass;
    std::array<short, MaxComps> ids {};
    SavedJob() { std::copy(idcom, idcom + MaxComps, ids.begin()); }
    void restore() const
    {
        nc = count;
        mvass = vass;
        std::copy(ids.begin(), ids.end(), idcom);
        dbase(0, -1);
        // The load may switch the correction off for a list without association data.
        mvass = vass;
    }
};

void useComponents(const short* ids, short n)
{
    for (short i = 0; i < n; ++i)
        idcom[i] = ids[i];
    nc = n;
    dbase(0, -1);
}

void prepareCubic()
{
    if (!isCubicKijModel(modek))
        return;
    kijStorage.assign(std::size_t(nc) * std::size_t(nc), 0.0f);
    bip_rgs = kijStorage.data();
    regress_srkpr = 1;
}

void releaseCubic()
{
    if (bip_rgs == kijStorage.data())
        bip_rgs = nullptr;
    kijStorage.clear();
    regress_srkpr = 0;
}

void openReport()
{
    Set_Rpt_Dest(ReportWindow);
    Open_Report([](void*) { newpage_header(); }, nullptr);
}

void loadError()
{
    newline();
    dspmsg("*** Error Load_Bip_Table().");
    newline();
}

bool hasGroups(short i)
{
    return cmp[i] && cmp[i]->ngroups > 0;
}

short runOption(short option)
{
    float results[30] = {};
    float best = 0.0f;
    switch (option) {
    case 2:
        return optimize(InputFile, &obj_vle, results, &best);
    case 3:
        return optimize(InputFile, &obj_bubble_pressure, results, &best);
    case 4:
        return regress_lle(InputFile, results, &best);
    case 5:
        return optimize(InputFile, &obj_activity_coefficients, results, &best);
    case 1:
        return regress_from_generated_data(0, InputFile, results, &best);
    case 6:
        return regress_from_generated_data(1, InputFile, results, &best);
    case 7:
        return regress_from_generated_data(2, InputFile, results, &best);
    default:
        return 1;
    }
}

/// The pairs i < j of the job whose components both have UNIFAC groups.
std::vector<std::pair<short, short>> unifacPairs(bool withoutParameters)
{
    std::vector<std::pair<short, short>> pairs;
    for (short i = 0; i < nc; ++i)
        for (short j = short(i + 1); j < nc; ++j) {
            if (!hasGroups(i) || !hasGroups(j))
                continue;
            if (withoutParameters && para && (para[i * nc + j] != 0.0f || para[j * nc + i] != 0.0f))
                continue;
            pairs.emplace_back(i, j);
        }
    return pairs;
}

} // namespace

short bip_param_count(short n)
{
    const short pairs = short(n * (n - 1));
    switch (modek) {
    case 10:
        return n == 2 ? short(5) : pairs;
    case 14:
    case 31:
        return n == 2 ? short(4) : pairs;
    case 15:
        return n == 2 ? short(3) : pairs;
    case 7:
    case 27:
    case 28:
    case 17:
        return pairs;
    case 24:
        return 4;
    default:
        return short(pairs / 2);
    }
}

void bip_default_params(short option, short n, short count, BipParam* params, char (*names)[25])
{
    int k = 0;
    const auto put = [&](const std::string& name, float s, float lo, float hi) {
        if (k >= count)
            return;
        params[k] = {s, lo, hi};
        std::snprintf(names[k], 25, "%s", name.c_str());
        ++k;
    };
    const bool lle = option == 4;
    const auto classNine = [](int i) { return chd[i] && chd[i]->classno == 9; };
    const auto water = [](int i) { return idcom[i] == 62; };
    if (modek == 24) {
        put("TSRKA", 0, -0.5f, 0.5f);
        put("TSRKB", 0, -0.001f, 0.001f);
        put("TSRKC", 0, -0.5f, 0.5f);
        put("TSRKD", 0, -0.001f, 0.001f);
        return;
    }
    if (isCubicKijModel(modek) || isKijModel(modek)) {
        const float b = isCubicKijModel(modek) ? 0.2f : 1.0f;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                put(std::string(km[modek]) + pairDigits(i, j), 0, -b, b);
        return;
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (i == j)
                continue;
            const std::string ij = pairDigits(i, j);
            switch (modek) {
            case 10: {
                float s = lle ? 0.0f : (para ? para[i * nc + j] : 0.0f);
                float lo = lle && n == 2 ? 100.0f : -1000.0f;
                float hi = lle ? 1500.0f : 2500.0f;
                if (lle && ((water(i) && classNine(j)) || (water(j) && classNine(i)))) {
                    s = 1000.0f;
                    lo = 400.0f;
                    hi = 3000.0f;
                }
                put("B" + ij, s, lo, hi);
                break;
            }
            case 14:
            case 31: {
                float s = 0.0f;
                float lo = lle && n == 2 ? 100.0f : -1000.0f;
                float hi = lle ? 1500.0f : 2500.0f;
                if (lle && water(j) && classNine(i)) {
                    s = 1500.0f;
                    lo = 300.0f;
                    hi = 2500.0f;
                }
                put("DelU" + ij, s, lo, hi);
                break;
            }
            case 15:
                put("A" + ij, 1.1f, -10.0f, 5.0f);
                break;
            case 17:
                put("A" + ij, 1.1f, 0.0f, 5.0f);
                break;
            default:
                put("A" + ij, 100.0f, -1000.0f, 2500.0f);
                break;
            }
        }
    if (modek == 10) {
        put("Alpha", lle ? 0.2f : 0.3f, 0.2f, lle ? 0.2f : 0.4f);
        put("a12", 0, 0, 0);
        put("a21", 0, 0, 0);
        // The non-randomness factors of the data set's components start where none is set.
        if (parb)
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    if (i != j && parb[i * nc + j] == 0.0f)
                        parb[i * nc + j] = lle ? 0.2f : 0.3f;
    } else if (modek == 14 || modek == 31) {
        put("A12", 0, 0, 0);
        put("A21", 0, 0, 0);
    } else if (modek == 15) {
        put("D12", 0, -1, 1);
    }
}

short setup_bip_data_set(const char* path, short option, short n, short interactive)
{
    DataSet d;
    d.params.assign(std::size_t(bip_param_count(n)), {});
    d.columns = (option >= 2 && option <= 5) ? tableColumns(option, n) : 0;
    if (d.columns > 0)
        d.table = newTable(d.columns);
    if (!readDataSet(path, option, n, d))
        setDefaults(option, n, d);
    if (interactive != 0) {
        editParameters(d, n);
        editSettings(d);
        if (d.columns > 0) {
            table_to_mass_basis(option, d.table.data(), short(d.columns), d.basis);
            char sheet[32];
            std::snprintf(sheet, sizeof sheet, "R%dC%d", int(option), int(n));
            doQuickSheet(sheet, d.table.data(), TableRows, short(d.columns), 0);
            table_to_mole_basis(option, d.table.data(), short(d.columns), d.basis);
        }
    }
    short points = 0;
    writeDataSet(path, d);
    appendTable(path, option, d, &points);
    bip_obj_opt = d.objective;
    const Active a = activeParameters(d, n);
    if (modek == 10 && n == 2 && a.kind != 3 && parc) {
        parc[0 * nc + 1] = 0.0f;
        parc[1 * nc + 0] = 0.0f;
    }
    const bool generated = option == 1 || option == 6 || option == 7;
    if (!writeInput(option, n, d, a, points))
        return 1;
    return generated || points > 0 ? short(0) : short(1);
}

short bip_data_set(short option, const short* ids, short n, short interactive)
{
    short key[8] = {};
    for (short i = 0; i < n && i < 8; ++i)
        key[i] = ids ? ids[i] : short(0);
    short k = find_bip_table_entry(key, n, option);
    if (k == 0) {
        const std::string index = tav::resolveCase("$BIPTBL");
        const long size = long(std::max<std::int64_t>(tav::fileSize(index), 0));
        std::int16_t record[10] = {option, n};
        for (short i = 0; i < n && i < 8; ++i)
            record[2 + i] = key[i];
        unsigned char bytes[20];
        for (int q = 0; q < 10; ++q) {
            bytes[2 * q] = static_cast<unsigned char>(std::uint16_t(record[q]) & 0xFF);
            bytes[2 * q + 1] = static_cast<unsigned char>(std::uint16_t(record[q]) >> 8);
        }
        // Added to the table replaced whole: a program killed meanwhile leaves it as it was.
        if (!tav::writeFilePart(
                index, -1, std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes)))
            return 1;
        k = short(size / 20 + 1);
    }
    char path[32];
    std::snprintf(path, sizeof path, "$BRGS%d", int(k));
    return setup_bip_data_set(path, option, n, interactive);
}

void save_bip_results(short interactive)
{
    if (modek == 24 || nc < 2)
        return;
    if (isCubicKijModel(modek)) {
        if (!bip_rgs || Yes_Or_No_String(messageOf(SaveKijQuestion).c_str()) != 'Y')
            return;
        const std::string file = std::string("$") + km[modek];
        // The pairs are added to the bank's file replaced whole: a program killed meanwhile
        // leaves it as it was.
        std::FILE* f = tav::openMemoryStream();
        if (!f)
            return;
        for (short i = 0; i < nc; ++i)
            for (short j = short(i + 1); j < nc; ++j)
                if (bip_rgs[i * nc + j] != 0.0f)
                    std::fprintf(f, " %hd %hd %f %f %f %f %f %f\n", idcom[i], idcom[j],
                                 double(bip_rgs[i * nc + j]), double(bip_rgs[j * nc + i]), 0.0, 0.0,
                                 0.0, 0.0);
        if (std::string text; tav::closeMemoryStream(f, text))
            (void)tav::writeFilePart(tav::resolveCase(Get_Std_PF_UF_File(file.c_str(), 3)), -1,
                                     text);
        return;
    }
    short set = std::max<short>(1, std::min<short>(ibip_set, std::max<short>(nbipset, 1)));
    if (interactive != 0) {
        short record[1] = {set};
        if (Do_SS_Form("BIPSET", record, 0, 0, sizeof record) > 0)
            set = record[0];
    }
    if (set < 1 || !para || !parb)
        return;
    const unsigned index = unsigned(std::min<short>(short(set - 1), 9));
    char name[sizeof infile + 16];
    std::snprintf(name, sizeof name, "%s.%02u%01u", infile, unsigned(modek) % 100u, index);
    std::FILE* f = tav::openMemoryStream();
    if (!f)
        return;
    for (short i = 0; i < nc; ++i)
        for (short j = short(i + 1); j < nc; ++j) {
            const int ij = i * nc + j, ji = j * nc + i;
            if (para[ij] == 0.0f && parb[ij] == 0.0f)
                continue;
            const bool nrtl = modek == 10 && parc;
            std::fprintf(f, " %hd %hd %f %f %f %f %f %f\n", idcom[i], idcom[j], double(para[ij]),
                         double(para[ji]), double(parb[ij]), double(parb[ji]),
                         nrtl ? double(parc[ij]) : 0.0, nrtl ? double(parc[ji]) : 0.0);
        }
    if (std::string text; tav::closeMemoryStream(f, text))
        (void)tav::writeFilePart(tav::resolveCase(Get_Job_File(name)), -1, text);
}

void bip_regress()
{
    autosave();
    bip_obj_opt = 0;
    bip_regress_option = 0;
    regress_srkpr = 0;
    threePhaseRequest = 0;
    bip_three_phase = 0;
    if (!isRegressableModel(modek)) {
        showMessage(NoParameters);
        return;
    }
    short option = 2, allPairs = 0;
    if (nspecies >= 1) {
        short record[2] = {2, 0};
        if (Do_SS_Form("BIPRGSOPT", record, 0, 0, sizeof record) <= 0)
            return;
        option = record[0];
        allPairs = record[1];
    } else if (isActivityModel(modek)) {
        short record[3] = {2, 0, i3pf};
        if (Do_SS_Form("BIPRGSOPT", record, 0, 0, sizeof record) <= 0)
            return;
        option = record[0];
        allPairs = record[1];
        threePhaseRequest = record[2];
    }
    const bool generated = option == 1 || option == 6 || option == 7;
    if (!generated)
        allPairs = 0;
    if (option <= 0 || option > 7) {
        threePhaseRequest = 0;
        return;
    }
    bip_regress_option = option;
    const short most = (modek == 24 || generated) ? short(2) : short(MaxSetComponents);

    std::vector<std::vector<short>> sets;
    if (allPairs == 0) {
        short ids[MaxComps] = {};
        short count = 0;
        Get_Comp_Ids(ids, &count, most);
        if (count < 2) {
            bip_regress_option = 0;
            threePhaseRequest = 0;
            return;
        }
        sets.emplace_back(ids, ids + count);
    } else {
        for (const auto& [i, j] : unifacPairs(true))
            sets.push_back({idcom[i], idcom[j]});
    }

    const SavedJob saved;
    const int dest = Get_Rpt_Dest();
    openReport();
    bool open = true;
    for (const auto& ids : sets) {
        const short n = short(ids.size());
        useComponents(ids.data(), n);
        if (threePhaseRequest != 0 && i3pf == 0) {
            prnmsg(NoThreePhase);
            newline();
        }
        bip_three_phase = threePhaseRequest;
        prepareCubic();
        const std::vector<short> key = allPairs != 0 ? std::vector<short>(ids.size(), 0) : ids;
        if (bip_data_set(option, key.data(), n, allPairs == 0 ? short(1) : short(0)) != 0) {
            loadError();
            Close_Report();
            open = false;
            break;
        }
        resetWilsonWork();
        runOption(option);
        if (allPairs == 0) {
            Close_Report();
            open = false;
            Set_Rpt_Dest(dest);
        }
        save_bip_results(allPairs == 0 ? short(1) : short(0));
        if (allPairs != 0) {
            dspmsg("%s", Dashes);
            newline();
        }
    }
    if (open)
        Close_Report();
    Set_Rpt_Dest(dest);
    releaseCubic();
    bip_regress_option = 0;
    threePhaseRequest = 0;
    bip_three_phase = 0;
    saved.restore();
    Int_Streams();
}

short regress_from_generated_data(short mode, const char* path, float* results, float* best)
{
    RegressionInput in;
    if (!readRegressionInput(path, in) || in.ints.size() < 4)
        return 1;
    const short i = in.ints[2], j = in.ints[3];
    if (i < 0 || j < 0 || i >= nc || j >= nc || !cmp[i] || !cmp[j])
        return 1;
    const std::string data = tav::resolveCase("$RGSUFC");
    if (Copy_File(data.c_str(), tav::resolveCase(path).c_str()) != 0)
        return 1;
    std::FILE* f = tav::openFileToWrite(data, "a");
    if (!f)
        return 1;
    const auto real = [&](std::size_t k) { return k < in.reals.size() ? in.reals[k] : 0.0; };
    double x0 = 1e-5, x1 = 0.9999;
    if (real(0) >= 0.0 && real(1) > real(0)) {
        x0 = real(0);
        x1 = real(1);
    }
    double T0 = cmp[j]->tb, T1 = cmp[i]->tb;
    if (real(2) > 0.0 && real(3) > 0.0) {
        T0 = real(2);
        T1 = real(3);
    }
    const short model = modek;
    const short generator[3] = {5, 32, 34};
    modek = generator[std::clamp<short>(mode, 0, 2)];
    dbase(1, -1);
    const int M = in.points;
    for (int r = 0; r < M; ++r) {
        std::array<float, MaxComps> x {}, gam {};
        const double step = M > 1 ? double(r) / double(M - 1) : 0.0;
        float xi = float(x0 + step * (x1 - x0));
        rangeck(&xi, 1e-20, 1.0);
        x[std::size_t(i)] = xi;
        x[std::size_t(j)] = 1.0f - xi;
        const double T = T0 + step * (T1 - T0);
        std::array<float, MaxComps> xa = x;
        actcal(xa.data(), T, gam.data());
        std::fprintf(f, "%g %g %g %g %g\n", 1.0, T, double(xi), double(gam[std::size_t(i)]),
                     double(gam[std::size_t(j)]));
    }
    (void)tav::closeWrittenFile(f);
    modek = model;
    dbase(1, -1);
    resetWilsonWork();
    if (modek == 10 && in.ints[1] != 3 && in.ints[0] == 2 && parc) {
        parc[i * nc + j] = 0.0f;
        parc[j * nc + i] = 0.0f;
    }
    const short salt = isalt;
    isalt = 0;
    const short result = optimize(data.c_str(), &obj_activity_coefficients, results, best);
    isalt = salt;
    return result;
}

short RegressAllBipsFromUNIFAC(short option)
{
    const std::string scratch = tav::resolveCase("BipRgsALLScrach.txt");
    std::remove(scratch.c_str());
    bip_obj_opt = 0;
    bip_regress_option = 0;
    regress_srkpr = 0;
    if (!isRegressableModel(modek)) {
        showMessage(NoParameters);
        return 0;
    }
    if (option != 1 && option != 6 && option != 7)
        return 0;
    bip_regress_option = option;
    const SavedJob saved;
    const auto size = static_cast<std::size_t>(nc);
    std::vector<std::vector<bool>> marked(size, std::vector<bool>(size, false));
    for (const auto& [i, j] : unifacPairs(false))
        marked[std::size_t(i)][std::size_t(j)] = true;
    if (std::FILE* f = std::fopen(tav::resolveCase("HASBIP.TXT").c_str(), "r")) {
        int a = 0, b = 0;
        while (std::fscanf(f, "%d %d", &a, &b) == 2) {
            if (a < 1 || b < 1 || a > nc || b > nc)
                continue;
            marked[std::size_t(a - 1)][std::size_t(b - 1)] = false;
            marked[std::size_t(b - 1)][std::size_t(a - 1)] = false;
        }
        std::fclose(f);
    }
    const int dest = Get_Rpt_Dest();
    openReport();
    short regressed = 0;
    const short mode = option == 1 ? short(0) : option == 6 ? short(1) : short(2);
    for (short i = 0; i < saved.count; ++i)
        for (short j = short(i + 1); j < saved.count; ++j) {
            if (!marked[std::size_t(i)][std::size_t(j)])
                continue;
            const short ids[2] = {saved.ids[std::size_t(i)], saved.ids[std::size_t(j)]};
            useComponents(ids, 2);
            prepareCubic();
            const short zeros[2] = {0, 0};
            if (bip_data_set(option, zeros, 2, 0) != 0) {
                loadError();
                i = saved.count;
                break;
            }
            resetWilsonWork();
            float results[30] = {};
            float best = 0.0f;
            regress_from_generated_data(mode, InputFile, results, &best);
            regressed = 1;
            if (para && parb && (para[1] != 0.0f || parb[1] != 0.0f)) {
                if (std::FILE* f = tav::openFileToWrite(scratch, "a")) {
                    const bool nrtl = modek == 10 && parc;
                    std::fprintf(f, " %hd %hd %e %e %e %e %e %e\n", short(i + 1), short(j + 1),
                                 double(para[1]), double(para[2]), double(parb[1]), double(parb[2]),
                                 nrtl ? double(parc[1]) : 0.0, nrtl ? double(parc[2]) : 0.0);
                    (void)tav::closeWrittenFile(f);
                }
            }
            releaseCubic();
            dspmsg("%s", Dashes);
            newline();
        }
    Close_Report();
    Set_Rpt_Dest(dest);
    releaseCubic();
    saved.restore();
    bip_regress_option = 0;
    return regressed;
}
