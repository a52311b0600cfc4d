// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Thermodynamics and interaction-parameter report sections.
#include "services/thermo/ThermoReport.h"

#include "compdb/dbase/BipFiles.h"
#include "compmgmt/ActivityParams.h"
#include "compmgmt/CombustionSolid.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/ModelDataFiles.h"
#include "compmgmt/UnifacGroups.h"
#include "compmgmt/precalc.h"
#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/balances.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/PolyModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "services/checks/CheckParams.h"
#include "services/jobfiles/JobSettings.h"
#include "services/thermo/BipEntry.h"
#include "services/thermo/ModelSelection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool oneOf(short v, std::initializer_list<short> list)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

std::string compName(int k)
{
    const CP_RECORD* r = cmp[k];
    return r ? std::string(r->name, strnlen(r->name, sizeof r->name)) : std::string();
}

void componentLine(int k)
{
    dspmsg(" %3d", k + 1);
    dspmsg("    %6s", ShowCompIDStr(idcom[k]));
    dspmsg("     %-17s", compName(k).c_str());
}

bool listed(const short* list, int n, int position)
{
    return std::find(list, list + n, short(position)) != list + n;
}

template <typename Each>
void forEachUnitRecord(Each each)
{
    for (short id : tav::checks::allUnitIds()) {
        EBUFFER e {};
        if (Get_Unit_Rec(&e, id) == 0 && e.type > 0)
            each(id, e);
    }
}

/// Short name of a K-value model code.
const char* kName(short code)
{
    return code >= 0 && code < 42 && km[code] ? km[code] : "?";
}
const char* hName(short code)
{
    return code >= 0 && code < 17 && hm[code] ? hm[code] : "?";
}

void reloadJobParameters()
{
    // The full load: the job's file alone would leave out the databank's pairs.
    if (modek == 1)
        kpoly_read();
    else
        LoadChemAbc();
}

/// The pair-table heading of an activity model set; false for a model without a table.
bool activityHeading(short code)
{
    const bool wilsonData = wils_ptr && wils_ptr->energies != 0;
    auto energiesHeading = [] {
        if (excel)
            CSVprnmsg(3987);
        else
            prnmsg(1154);
    };
    if (code == 7 || code == 28) {
        prnmsg(wilsonData ? 1148 : 1155);
        newline();
        if (wilsonData)
            energiesHeading();
        else
            prnmsg(1156);
        return true;
    }
    if (code == 27) {
        prnmsg(1149);
        newline();
        if (wilsonData)
            energiesHeading();
        else
            prnmsg(1156);
        return true;
    }
    // Heading and spreadsheet heading of the other models with a pair table.
    struct Heading
    {
        short code, text, csv;
    };
    static const Heading headings[] = {{10, 1150, 3367}, {14, 1151, 3368}, {31, 1151, 3368},
                                       {36, 3318, 3320}, {37, 3319, 3320}, {38, 3556, 3320},
                                       {15, 1152, 1159}};
    for (const Heading& h : headings)
        if (h.code == code) {
            prnmsg(h.text);
            CSVprnmsg(h.csv);
            return true;
        }
    if (code != 17)
        return false;
    prnmsg(1153);
    newline();
    CSVprnmsg(1156);
    return true;
}

void printPolynomialSets(short local)
{
    const short savedSet = ibip_set;
    const bool switchSets = nbipset > 1 || local == 1;
    for (short s = 1; s <= std::max<short>(nbipset, 1); ++s) {
        newline();
        if (switchSets) {
            ibip_set = s;
            kpoly_read();
        }
        if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
            // The spreadsheet's table: a row per set and component with the form of its
            // correlation, its temperature unit, its reference pressure and its coefficients.
            for (int k = 0; k < nc && akc_ptr; ++k) {
                table->record("Polynomial K-values");
                table->set("Set", std::to_string(s));
                table->set("Correlation", tav::csvColumnName(tav::messageText(short(2938 + ko))));
                table->set("Temperatures",
                           tav::csvColumnName(tav::messageText(short(2946 + kptu))));
                table->set(
                    tav::csvColumnName(std::string("Reference pressure ") + Get_Delta_P_Str()),
                    tav::csvNumber(Get_Delta_P(kpref), 4));
                table->set("Component", tav::csvColumnName(compName(k)));
                for (int c = 0; c < 5; ++c) {
                    char text[32];
                    std::snprintf(text, sizeof text, "%.6e", double(akc_ptr[5 * k + c]));
                    table->set("c" + std::to_string(c), text);
                }
            }
            continue;
        }
        prnmsg(2938, int(s));
        prnmsg(short(2938 + ko));
        prnmsg(short(2946 + kptu));
        prnmsg(2950, double(Get_Delta_P(kpref)), Get_Delta_P_Str());
        newline();
        prnmsg(2951);
        for (int k = 0; k < nc && akc_ptr; ++k)
            prnmsg(2952, compName(k).c_str(), double(akc_ptr[5 * k]), double(akc_ptr[5 * k + 1]),
                   double(akc_ptr[5 * k + 2]));
        newline();
        prnmsg(2953);
        for (int k = 0; k < nc && akc_ptr; ++k)
            prnmsg(2954, compName(k).c_str(), double(akc_ptr[5 * k + 3]),
                   double(akc_ptr[5 * k + 4]));
    }
    newline();
    if (switchSets) {
        ibip_set = savedSet;
        kpoly_read();
    }
}

/// The values of pair i, j in a model's pair table after i and j (the model's row format in
/// `format`); empty where the model prints no row for the pair.
std::vector<double> pairValues(short code, int n, int i, int j, short& format)
{
    auto at = [&](const float* m, int a, int b) { return m ? double(m[a * n + b]) : 0.0; };
    const double aij = at(para, i, j), aji = at(para, j, i);
    switch (code) {
    case 7:
    case 28:
    case 27:
        format = 1161;
        return {aij, aji};
    case 10:
        format = 3369;
        // Every pair the model calculates with is printed, alpha 0.2 (the usual choice) and a
        // value of 2000 K among them.
        return {aij,
                aji,
                at(parb, i, j),
                at(parc, i, j),
                at(parc, j, i),
                at(pard, i, j),
                at(pard, j, i),
                at(pare, i, j),
                at(pare, j, i)};
    case 14:
    case 31:
        format = 3370;
        return {aij,
                aji,
                at(parb, i, j),
                at(parb, j, i),
                at(parc, i, j),
                at(parc, j, i),
                at(pard, i, j),
                at(pard, j, i)};
    case 36:
    case 37:
    case 38:
        format = 3321;
        return {aij, aji, at(parb, i, j), at(parb, j, i)};
    case 15:
        format = 1163;
        return {aij, aji, at(parb, i, j)};
    default:
        format = 1647;
        return {aij, aji};
    }
}

/// Prints a pair's row in the model's format.
void printPair(short format, int i, int j, const std::vector<double>& v)
{
    switch (v.size()) {
    case 2:
        CSVprnmsg(format, i + 1, j + 1, v[0], v[1]);
        break;
    case 3:
        CSVprnmsg(format, i + 1, j + 1, v[0], v[1], v[2]);
        break;
    case 4:
        CSVprnmsg(format, i + 1, j + 1, v[0], v[1], v[2], v[3]);
        break;
    case 8:
        CSVprnmsg(format, i + 1, j + 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        break;
    case 9:
        CSVprnmsg(format, i + 1, j + 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
        break;
    default:
        break;
    }
}

/// The title of a model's pair table and the names of its values after i and j, as its printed
/// and spreadsheet headings give them.
std::pair<std::string, std::vector<std::string>> pairTableNames(short code, bool wilsonData)
{
    short title = 1153, names = 1156;
    switch (code) {
    case 7:
    case 28:
        title = wilsonData ? 1148 : 1155;
        names = wilsonData ? 3987 : 1156;
        break;
    case 27:
        title = 1149;
        names = wilsonData ? 3987 : 1156;
        break;
    case 10:
        title = 1150, names = 3367;
        break;
    case 14:
    case 31:
        title = 1151, names = 3368;
        break;
    case 36:
        title = 3318, names = 3320;
        break;
    case 37:
        title = 3319, names = 3320;
        break;
    case 38:
        title = 3556, names = 3320;
        break;
    case 15:
        title = 1152, names = 1159;
        break;
    default:
        break;
    }
    std::vector<std::string> words;
    std::string word;
    for (char c : tav::messageText(names) + ",") {
        if (c == ',' || c == ' ') {
            if (!word.empty() && word != "i" && word != "j")
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return {tav::csvColumnName(tav::messageText(title)), words};
}

void printActivitySets(short local)
{
    const int n = nc;
    std::vector<float> d1(std::size_t(n * n), 0.0f), d2(d1), d3(d1);
    Get_BIPs(modek, idcom, nc, d1.data(), d2.data(), d3.data());
    const short savedSet = ibip_set;
    const bool switchSets = nbipset > 1 || local == 1;
    tav::CsvTableBuilder* const table = tav::csvValueTable();
    const auto tableNames = pairTableNames(modek, wils_ptr && wils_ptr->energies != 0);
    const std::string& title = tableNames.first;
    const auto& names = tableNames.second;
    for (short s = 1; s <= std::max<short>(nbipset, 1); ++s) {
        if (!table)
            newline();
        if (switchSets) {
            ibip_set = s;
            if (para)
                std::fill(para, para + n * n, 0.0f);
            getabc();
            if (!table)
                prnmsg(1942, int(s));
        }
        const bool pairTable = table ? oneOf(modek, {7, 28, 27, 10, 14, 31, 36, 37, 38, 15, 17})
                                     : activityHeading(modek);
        if (!pairTable || !para || !parb)
            continue;
        // The spreadsheet's table: a row per pair with its set, its values by the heading's
        // names and whether they differ from the databank's; the model's notes as rows.
        const auto row = [&] {
            table->record(title);
            if (switchSets)
                table->set("Set", std::to_string(s));
        };
        auto at = [&](const float* m, int i, int j) { return m ? double(m[i * n + j]) : 0.0; };
        bool anyChanged = false;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                const double aij = at(para, i, j), aji = at(para, j, i);
                const double f = modek == 10 && parf ? double(parf[i * n + j]) : 0.0;
                if (aij == 0.0 && aji == 0.0 && !(table && f != 0.0))
                    continue;
                const bool changed =
                    std::fabs(aij - d1[std::size_t(i * n + j)]) > 0.01 ||
                    std::fabs(aji - d1[std::size_t(j * n + i)]) > 0.01 ||
                    std::fabs(at(parc, i, j) - d3[std::size_t(i * n + j)]) > 0.01 ||
                    std::fabs(at(parc, j, i) - d3[std::size_t(j * n + i)]) > 0.01;
                short format = 0;
                const std::vector<double> values = aij == 0.0 && aji == 0.0
                                                       ? std::vector<double>()
                                                       : pairValues(modek, n, i, j, format);
                if (table) {
                    if (values.empty() && f == 0.0)
                        continue;
                    row();
                    table->set("i", std::to_string(i + 1));
                    table->set("j", std::to_string(j + 1));
                    for (std::size_t k = 0; k < values.size() && k < names.size(); ++k)
                        table->set(names[k], tav::csvNumber(values[k], 6));
                    if (f != 0.0)
                        table->set("F", tav::csvNumber(f, 6));
                    if (!values.empty() && changed)
                        table->set("Changed from databank", "yes");
                    continue;
                }
                printPair(format, i, j, values);
                if (!values.empty() && changed) {
                    dspmsg("*");
                    anyChanged = true;
                }
            }
        if (modek == 10 && parf && !table) {
            bool header = false;
            for (int i = 0; i < n; ++i)
                for (int j = i + 1; j < n; ++j)
                    if (parf[i * n + j] != 0.0f) {
                        if (!header) {
                            newline();
                            CSVprnmsg(4022);
                            header = true;
                        }
                        CSVprnmsg(4021, i + 1, j + 1, double(parf[i * n + j]));
                    }
        }
        if (anyChanged) {
            newline();
            prnmsg(3716);
        }
        if (tav::thermo::bip_coverage(para, n) < 0.5) {
            if (table) {
                row();
                table->set("Message", tav::csvColumnName(tav::messageText(1870)));
                continue;
            }
            newline();
            prnmsg(1870);
            newline();
        }
    }
    if (switchSets) {
        ibip_set = savedSet;
        getabc();
    }
}

} // namespace

namespace {

/// The component list as rows of the spreadsheet's table of values: a row per component with
/// its number, id, name and formula as the job holds them, a solid or Henry's-law component
/// said in "Note", a pool or user database component's folder in "Database".
void componentRows(tav::CsvTableBuilder& table)
{
    const bool ownData = tav::fileExists(tav::resolveCase("NKPDATA.UF"));
    const std::string title = tav::csvColumnName(tav::messageText(1091));
    for (int k = 0; k < nc; ++k) {
        table.record(title);
        table.set("No.", std::to_string(k + 1));
        table.set("ID", tav::csvColumnName(ShowCompIDStr(idcom[k])));
        table.set("Name", tav::csvColumnName(compName(k)));
        table.set("Formula", tav::csvColumnName(std::string(
                                 CFormula[k], strnlen(CFormula[k], sizeof CFormula[k]))));
        std::string note;
        if (listed(isolid, 20, k + 1))
            note = tav::messageText(1421);
        if (listed(is_henry, std::clamp<int>(n_Henry, 0, 20), k + 1))
            note += tav::messageText(2148);
        // The printout's notes stand in brackets: the cell holds their words.
        std::string words;
        for (char c : note)
            if (c != '(' && c != ')')
                words += c;
        table.set("Note", tav::csvColumnName(words));
        if (idcom[k] > 6000) {
            const char* folder =
                idcom[k] > 8000 ? (ownData ? job_path : workfile_path) : poolfile_path;
            table.set("Database", tav::csvColumnName(InPrintableForm(folder)));
        }
    }
}

} // namespace

void print_component_list()
{
    if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
        componentRows(*table);
        return;
    }
    prnmsg(1091);
    if (excel)
        CSVprnmsg(3986);
    else
        prnmsg(4125);
    const bool ownData = tav::fileExists(tav::resolveCase("NKPDATA.UF"));
    char text[100];
    for (int k = 0; k < nc; ++k) {
        newline();
        componentLine(k);
        dspmsg(" %-12s ", CFormula[k]);
        if (listed(isolid, 20, k + 1)) {
            Get_Stri(1421, text);
            dspmsg("%s", text);
        }
        if (listed(is_henry, std::clamp<int>(n_Henry, 0, 20), k + 1)) {
            Get_Stri(2148, text);
            dspmsg("%s", text);
        }
    }
    newline();
    if (std::any_of(idcom, idcom + nc, [](short id) { return id > 6000; })) {
        prnmsg(4126);
        for (int k = 0; k < nc; ++k) {
            if (idcom[k] <= 6000)
                continue;
            newline();
            componentLine(k);
            const char* folder =
                idcom[k] > 8000 ? (ownData ? job_path : workfile_path) : poolfile_path;
            dspmsg(" (in %s)", InPrintableForm(folder));
        }
        newline();
    }
    if (!excel)
        PrintCombustionSolidInput();
}

namespace {

/// A line of the models' section: printed, or in the spreadsheet's table of values a row of
/// its own, the line's text in column "Method".
template <class... Args>
void methodLine(short number, Args... args)
{
    if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
        table->record(tav::csvColumnName(tav::messageText(1094)));
        table->set("Method", tav::csvColumnName(tav::messageText(number, args...)));
        return;
    }
    prnmsg(number, args...);
}

} // namespace

void pr_therm()
{
    print_component_list();
    if (!tav::csvValueTable()) {
        methodLine(1094);
        newline();
    }

    if (modek <= 27)
        methodLine(short(1094 + modek));
    else if (modek == 40)
        methodLine(4234, COTPP_Name);
    else if (modek == 35)
        methodLine(3077);
    else if (modek == 36)
        methodLine(3268);
    else if (modek == 37)
        methodLine(3269);
    else if (modek == 38)
        methodLine(3555);
    else if (modek == 39)
        methodLine(3663);
    else if (modek >= 28 && modek <= 34)
        methodLine(short(1302 + modek));

    if (ipp)
        methodLine(1134);
    if (mvass)
        methodLine(1136);
    if (ncor && k_act)
        methodLine(1137);
    if (!ncor && ihf >= 0)
        methodLine(2150);
    if (imms)
        methodLine(1138);
    if (i3pf)
        methodLine(1139);
    if (isalt > 0)
        methodLine(1147, int(isalt));
    if (Mathias_Alpha > 0)
        methodLine(2829);

    if (modeh <= 12)
        methodLine(short(1121 + modeh));
    else if (modeh == 15)
        methodLine(4223, COTPP_Name);
    else if (modeh == 14)
        methodLine(3664);
    else if (modeh == 13)
        methodLine(short(1993 + modeh));
    if (modeh == 12)
        for (int k = 0; k < nc; ++k)
            if (latecomp[k] >= 1 && latecomp[k] <= nc)
                methodLine(2149, compName(latecomp[k] - 1).c_str());
    if (ihtsl == 1)
        methodLine(1140);
    if (hmix)
        methodLine(2136);

    if (moded < 1)
        moded = 1;
    if (COPPOption[5])
        methodLine(4355, COTPP_Name);
    else
        methodLine(short(1140 + moded));
    if (COPPOption[0])
        methodLine(4364, COTPP_Name);
    for (int w = 2; w <= 5; ++w)
        if (COPPOption[w - 1])
            methodLine(short(4349 + w), COTPP_Name);
    for (int w = 7; w <= 14; ++w)
        if (COPPOption[w - 1])
            methodLine(short(4349 + w), COTPP_Name);
    if (COPPOption[14]) {
        methodLine(4390, COTPP_Name);
        methodLine(4391, COTPP_Name);
    }
    if (COPPOption[15]) {
        methodLine(4392, COTPP_Name);
        methodLine(4393, COTPP_Name);
    }

    newline();
    forEachUnitRecord([](short id, const EBUFFER& e) {
        if (e.local_k_model > 0)
            methodLine(1145, int(id), kName(e.local_k_model));
        if (e.local_bip_set > 0)
            methodLine(1943, int(id), int(e.local_bip_set));
        if (e.local_immiscible > 0)
            methodLine(short(2020 + e.local_immiscible), int(id));
        if (e.local_three_phase > 0)
            methodLine(short(2022 + e.local_three_phase), int(id));
        static const short electrolyteMessages[5] = {1947, 4185, 4186, 4187, 4188};
        if (e.local_elec >= 1 && e.local_elec <= 5)
            methodLine(electrolyteMessages[e.local_elec - 1], int(id));
        if (tav::thermo::isColumnType(e.type)) {
            const int fd = KVDIRopen(id, "$BTRAY", tav::OpenReadOnly, 0);
            if (fd >= 0) {
                short v[15] = {};
                const bool whole = tav::fileReadAt(fd, v, sizeof v, 0) == std::int64_t(sizeof v);
                tav::fileClose(fd);
                if (whole) {
                    methodLine(3323, int(id));
                    for (int k = 0; k < 5; ++k)
                        if (v[k] > 0)
                            methodLine(3324, int(v[k]), int(v[k + 5]), int(v[k + 10]));
                }
            }
        }
    });
    forEachUnitRecord([](short id, const EBUFFER& e) {
        if (e.local_h_model > 0)
            methodLine(1146, int(id), hName(e.local_h_model));
    });

    const double p =
        Ux.use_atm_pressure == 1 && Ux.atm_pressure > 0.0f ? Ux.atm_pressure : 14.69594;
    if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
        const auto standard = [&](const char* item, double value, const char* unit) {
            table->record(tav::csvColumnName(tav::messageText(1094)));
            table->set("Item", item);
            // The value as the printout's decimals show it (no float residue of 0 C).
            table->set("Value", tav::csvNumber(std::round(value * 1e4) / 1e4));
            table->set("Unit", unit);
        };
        standard("Standard temperature:",
                 Get_Temperature(Ux.use_std_temp && Ux.std_temp > 0.0f        ? Ux.std_temp
                                 : Ux.temperature == 1 || Ux.temperature == 3 ? 491.67f
                                                                              : 519.67f),
                 Get_Temperature_Str());
        standard("Standard pressure:", Get_Delta_P(p), Get_Delta_P_Str());
        return;
    }
    if (Ux.use_std_temp && Ux.std_temp > 0.0f)
        prnmsg(3714, double(Get_Temperature(Ux.std_temp)), Get_Temperature_Str());
    else
        prnmsg(Ux.temperature == 1 || Ux.temperature == 3 ? 3712 : 3713); // K or C: metric
    prnmsg(3715, double(Get_Delta_P(p)), Get_Delta_P_Str());
}

namespace {
/// The header, a row and the closing line of the cubic equations' interaction parameters.
constexpr short EosBipHeader = 5952;
constexpr short EosBipRow = 5953;
constexpr short EosBipUnlisted = 5954;

/// Where the run's interaction parameter of the pair at positions i and j comes from.
const char* eosBipSource(int i, int j)
{
    if (tav::bipGivenByUser(short(i), short(j)))
        return "job's own";
    if (tav::bipFromBuiltInRule(short(i), short(j)))
        return "built-in rule";
    return "databank";
}
} // namespace

void print_eos_bips()
{
    if (!bipA_ptr || !bipB_ptr || !bipC_ptr)
        return;
    const int n = nc;
    // Every pair the run calculates with: those of a parameter, and those the user's files give,
    // a zero included (it replaces the databank's or a built-in rule's value).
    auto listed = [&](int i, int j) {
        const int ij = i * n + j;
        return bipA_ptr[ij] != 0.0f || bipB_ptr[ij] != 0.0f || bipC_ptr[ij] != 0.0f ||
               tav::bipGivenByUser(short(i), short(j));
    };
    int count = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            count += listed(i, j) ? 1 : 0;
    if (count == 0)
        return;
    if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
        const std::string title = tav::csvColumnName(tav::messageText(4348, kName(modek)) + ": " +
                                                     tav::messageText(4365));
        const auto value = [](float v) {
            char text[32];
            std::snprintf(text, sizeof text, "%.6g", double(v));
            return std::string(text);
        };
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (listed(i, j)) {
                    const int ij = i * n + j;
                    table->record(title);
                    table->set("i", std::to_string(i + 1));
                    table->set("j", std::to_string(j + 1));
                    table->set("A", value(bipA_ptr[ij]));
                    table->set("B", value(bipB_ptr[ij]));
                    table->set("C", value(bipC_ptr[ij]));
                    table->set("Source", eosBipSource(i, j));
                }
        return;
    }
    if (lcount > 48)
        newpage();
    newline();
    prnmsg(4348, kName(modek));
    prnmsg(4365);
    newline();
    CSVprnmsg(EosBipHeader);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (listed(i, j)) {
                const int ij = i * n + j;
                CSVprnmsg(EosBipRow, i + 1, j + 1, double(bipA_ptr[ij]), double(bipB_ptr[ij]),
                          double(bipC_ptr[ij]), eosBipSource(i, j));
            }
    prnmsg(EosBipUnlisted);
}

void print_model_bips(short local)
{
    if (nc < 2)
        return;
    if (oneOf(modek, {3, 9, 4, 39, 22})) {
        print_eos_bips();
        return;
    }
    if (oneOf(modek, {5, 32, 29, 34})) {
        Print_UNIFAC_Warning();
        return;
    }
    if (oneOf(modek, {7, 27, 10, 14, 15, 17, 28, 31, 1, 36, 37}) && lcount > 48)
        newpage();
    if (nbipset > 1) {
        if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
            table->record("Interaction parameters");
            table->set("Set in use", std::to_string(ibip_set));
        } else {
            newline();
            prnmsg(2020, int(ibip_set));
        }
    }
    if (modek == 1)
        printPolynomialSets(local);
    else
        printActivitySets(local);
}

void pr_bips()
{
    print_model_bips(0);
    const short jobModel = modek, savedSet = ibip_set;
    std::vector<short> done;
    forEachUnitRecord([&](short, const EBUFFER& e) {
        const short local = e.local_k_model;
        if (local <= 0 || local == jobModel || done.size() >= 100 ||
            std::find(done.begin(), done.end(), local) != done.end())
            return;
        done.push_back(local);
        modek = local;
        print_model_bips(1);
        modek = jobModel;
    });
    modek = jobModel;
    ibip_set = savedSet;
    reloadJobParameters();
}

void view_thermodynamics()
{
    pr_therm();
    pr_bips();
}
