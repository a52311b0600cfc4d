// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component property sheet.
#include "previous/reportkit4/CompPPReport.h"

#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDippr.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkRptDoc.h"
#include "basekit/NkUnifac.h"
#include "basekit/Nkbip.h"
#include "basekit/Nkf.h"
#include "basekit/Nks.h"
#include "basekit/StringFuncs.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"
#include "previous/compdb4/PropertyUnits4.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <tuple>

namespace vq4 {

namespace {

/// The component's property record of the open databases in the user's units, or null.
NkCOMPDBArray* loadUserUnits(unsigned id)
{
    PPDataBase* db = GetCOMPDB();
    return db ? LoadPPUserUnits(*db, id) : nullptr;
}

/// The component's data while its sheet is being built.
NkCOMPDBArray* s_sheetData = nullptr;
std::string s_sheetTitle;

std::vector<BldRptTable>& table();

const NkData* item(unsigned id)
{
    return s_sheetData ? s_sheetData->GetData(id, 1) : nullptr;
}

unsigned idOf(int row)
{
    return table()[static_cast<std::size_t>(row)].id;
}

int position(int row)
{
    const std::vector<BldRptTable>& t = table();
    return row - GetFirstRptTableEntry(t.data(), static_cast<int>(t.size()), idOf(row));
}

int casNo(std::vector<std::string>&,
          std::string& text,
          const std::string& spec,
          const std::string&,
          int row,
          int)
{
    if (const auto* s = dynamic_cast<const Nks*>(item(idOf(row))))
        FormatReportField(text, spec, s->GetText());
    return 1;
}

int scalar(std::vector<std::string>&,
           std::string& text,
           const std::string& spec,
           const std::string&,
           int row,
           int)
{
    if (const auto* f = dynamic_cast<const Nkf*>(item(idOf(row))))
        if (f->GetValue() != 0.0f)
            FormatReportField(text, spec, double(f->GetValue()));
    return 1;
}

int correlation(std::vector<std::string>&,
                std::string& text,
                const std::string& spec,
                const std::string&,
                int row,
                int)
{
    const auto* v = dynamic_cast<const Nkv*>(item(idOf(row)));
    if (!v)
        return 1;
    unsigned equation = 0;
    double x[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    static_cast<const NkDippr*>(v)->Unload(equation, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7],
                                           x[8]);
    const int k = position(row);
    if (k == 0)
        FormatReportField(text, spec, equation);
    else if (k >= 1 && k <= 9 && x[k - 1] != 0.0)
        FormatReportField(text, spec, x[k - 1]);
    return 1;
}

int coefficient(std::vector<std::string>&,
                std::string& text,
                const std::string& spec,
                const std::string&,
                int row,
                int)
{
    const auto* v = dynamic_cast<const Nkv*>(item(idOf(row)));
    if (!v)
        return 1;
    float x[6] = {0, 0, 0, 0, 0, 0};
    v->GetFloatData(x, 6);
    const int k = position(row);
    if (k >= 0 && k < 6 && x[k] != 0.0f)
        FormatReportField(text, spec, double(x[k]));
    return 1;
}

/// The quoted text of a format line with a row of texts, each taking the place of one
/// conversion in order (numbers already formatted, so every conversion prints text).
std::string fill(const std::string& quoted, const std::vector<std::string>& values)
{
    std::string out;
    std::size_t at = 0, next = 0;
    while (at < quoted.size()) {
        const std::size_t percent = quoted.find('%', at);
        if (percent == std::string::npos) {
            out += quoted.substr(at);
            break;
        }
        out += quoted.substr(at, percent - at);
        if (percent + 1 < quoted.size() && quoted[percent + 1] == '%') {
            out += '%';
            at = percent + 2;
            continue;
        }
        const std::size_t end = quoted.find_first_of("cCdeEfgGisSuxX", percent + 1);
        if (end == std::string::npos) {
            out += quoted.substr(percent);
            break;
        }
        std::string value;
        FormatReportField(value, quoted.substr(percent, end - percent + 1),
                          next < values.size() ? values[next] : std::string());
        ++next;
        out += value;
        at = end + 1;
    }
    return out;
}

int unifac(std::vector<std::string>& lines,
           std::string&,
           const std::string&,
           const std::string& quoted,
           int row,
           int)
{
    const auto* v = dynamic_cast<const Nkv*>(item(idOf(row)));
    if (!v)
        return 0;
    std::vector<std::string> groups;
    NkIntVector counts;
    static_cast<const NkUnifac*>(v)->Unload(groups, counts, 0);
    for (std::size_t i = 0; i < groups.size(); ++i)
        lines.push_back(
            fill(quoted, {groups[i],
                          std::to_string(i < std::size_t(counts.GetSize()) ? counts[int(i)] : 0)}));
    return 0;
}

int compBip(std::vector<std::string>& lines,
            std::string&,
            const std::string&,
            const std::string& quoted,
            int,
            int)
{
    if (!s_sheetData)
        return 0;
    PPDataBase* db = GetCOMPDB();
    unsigned previous = 0;
    for (int i = 0; i < s_sheetData->GetSize(); ++i) {
        const NkData* d = s_sheetData->GetAt(i);
        if (d->GetDataID() < 112)
            continue;
        if (d->GetDataID() > 119)
            break;
        const auto* bip = dynamic_cast<const Nkbip*>(d);
        if (!bip)
            continue;
        std::string setName;
        if (d->GetDataID() != previous) {
            lines.emplace_back();
            setName = GetBIPName(d->GetDataID());
            previous = d->GetDataID();
        }
        std::vector<std::string> values;
        bip->GetFloatData(values, 6, "%11.4g");
        values.resize(6);
        const unsigned partner = bip->GetDataID2();
        std::vector<std::string> row = {setName, std::to_string(partner),
                                        db ? db->GetCompName(partner) : std::string()};
        row.insert(row.end(), values.begin(), values.end());
        lines.push_back(fill(quoted, row));
    }
    return 0;
}

std::vector<BldRptTable>& table()
{
    static std::vector<BldRptTable> rows = [] {
        static std::vector<std::string> keywords; // the rows point at these texts
        std::vector<std::pair<unsigned, std::string>> made;
        std::vector<BldRptFn> fns;
        auto add = [&](unsigned id, const std::string& keyword, BldRptFn fn) {
            made.emplace_back(id, keyword);
            fns.push_back(fn);
        };
        add(104, "CAS_NO", casNo);
        const std::pair<const char*, unsigned> scalars[] = {
            {"MW", 1},       {"TC", 2},       {"PC", 3},       {"VC", 4},       {"MP", 6},
            {"NBP", 9},      {"LMV", 10},     {"IGHF", 11},    {"IGGF", 12},    {"AF", 16},
            {"SP", 18},      {"DM", 19},      {"MABP", 39},    {"MD", 37},      {"SHF", 24},
            {"SGF", 25},     {"SHV", 33},     {"NHV", 47},     {"GHV", 48},     {"LVC", 49},
            {"MAF", 43},     {"UAP", 44},     {"UVP", 45},     {"WMV", 46},     {"SPF", 34},
            {"RC", 42},      {"PP", 35},      {"EPSK", 36},    {"WF", 38},      {"APIG", 40},
            {"SG", 41},      {"ESTATE", 52},  {"ETYPE", 53},   {"ECHARGE", 54}, {"LSHF", 55},
            {"LSGF", 56},    {"LSE", 57},     {"ISHC", 58},    {"ESDB", 181},   {"ESDC", 182},
            {"ESDE", 183},   {"ESDNL", 184},  {"ESDKL", 185},  {"ESDHL", 186},  {"ESDNB", 187},
            {"ESDKB", 188},  {"ESDHB", 189},  {"SAFTB", 191},  {"SAFTC", 192},  {"SAFTE", 193},
            {"SAFTNL", 194}, {"SAFTKL", 195}, {"SAFTHL", 196}, {"SAFTNB", 197}, {"SAFTKB", 198},
            {"SAFTHB", 199}, {"ODP", 201},    {"GWP", 202},    {"SFP", 203},    {"ARP", 204},
            {"HTA", 205},    {"HTW", 206},    {"EEAQ", 208},   {"EETER", 209}};
        for (const auto& [k, id] : scalars)
            add(id, k, scalar);
        const std::pair<const char*, unsigned> groups[] = {
            {"DSD", 65},   {"DLD", 66}, {"DVP", 67}, {"DHV", 68},  {"DSHC", 69}, {"DLHC", 70},
            {"DIGHC", 71}, {"DLV", 73}, {"DVV", 74}, {"DLTC", 75}, {"DVTC", 76}, {"DST", 77}};
        const char* const suffixes[] = {"_EQNO", "_LOWTEMP", "_LOWVAL", "_HIGHTEMP", "_HIGHVAL",
                                        "_1",    "_2",       "_3",      "_4",        "_5"};
        for (const auto& [prefix, id] : groups)
            for (const char* suffix : suffixes)
                add(id, std::string(prefix) + suffix, correlation);
        const std::tuple<const char*, unsigned, int> sets[] = {{"AVP", 97, 3},    {"IGHC", 98, 6},
                                                               {"LV", 99, 2},     {"ST", 100, 2},
                                                               {"HENRY", 101, 4}, {"MSRK", 102, 2}};
        for (const auto& [prefix, id, n] : sets)
            for (int k = 1; k <= n; ++k)
                add(id, std::string(prefix) + "_" + std::to_string(k), coefficient);
        add(103, "UNIFAC_ID", unifac);
        add(112, "COMP_BIP", compBip);
        keywords.reserve(made.size());
        std::vector<BldRptTable> out;
        for (std::size_t i = 0; i < made.size(); ++i) {
            keywords.push_back(made[i].second);
            out.push_back({made[i].first, nullptr, fns[i]});
        }
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i].keyword = keywords[i].c_str();
        return out;
    }();
    return rows;
}

std::string message(unsigned id, const char* name, unsigned comp)
{
    char text[300];
    std::snprintf(text, sizeof text, tav::res::loadString(id).c_str(), name, comp);
    return text;
}

} // namespace

const BldRptTable* GetCompPPTable(int& rows)
{
    rows = static_cast<int>(table().size());
    return table().data();
}

int PropertySheetPageHeader(std::string& line, int width, int index)
{
    if (index == 0) {
        const int blanks = std::max(0, (width - static_cast<int>(s_sheetTitle.size())) / 2);
        line = std::string(static_cast<std::size_t>(blanks), ' ') + s_sheetTitle;
        return static_cast<int>(line.size());
    }
    if (index == 1) {
        line.clear();
        return 0;
    }
    return 2;
}

bool BuildPropertySheet(unsigned id,
                        const std::string& formatPath,
                        std::vector<std::string>& lines,
                        std::string& title)
{
    std::unique_ptr<NkCOMPDBArray> data(loadUserUnits(id));
    if (!data) {
        PrintfMsgBox(42991, id);
        return false;
    }
    PPDataBase* db = GetCOMPDB();
    title = s_sheetTitle = message(42986, db ? db->GetCompName(id).c_str() : "", id);
    s_sheetData = data.get();
    int rows = 0;
    const BldRptTable* t = GetCompPPTable(rows);
    BuildReportArray(lines, formatPath, t, rows);
    s_sheetData = nullptr;
    return true;
}

void PrintProperties()
{
    const unsigned id = GetSelCompID();
    std::unique_ptr<NkCOMPDBArray> probe(loadUserUnits(id));
    if (!probe) {
        PrintfMsgBox(42991, id);
        return;
    }
    std::string path;
    if (!FindTavrinoFile(path, GetCompPPReportTemplateName())) {
        PrintfMsgBox(43043, GetCompPPReportTemplateName());
        return;
    }
    auto* lines = new std::vector<std::string>;
    std::string title;
    BuildPropertySheet(id, path, *lines, title);
    auto* doc = new NkRptDoc(lines, PropertySheetPageHeader);
    doc->SetTitle(title);
    LaunchNewDocument(doc);
}

} // namespace vq4
