// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The keyword form table, the keyword form entry and the quick-menu items.
#include "previous/legacycalc/SpreadsheetForms.h"

#include "basekit/MsgBoxes.h"
#include "engine/QuantityCodes.h"
#include "platform/Host.h"
#include "previous/legacycalc/FormRoutes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace vq4 {
namespace {

constexpr const char* SSFormKeywords[] = {
    "ACFEED1",  "ACTXT",    "ASKSTEP",  "ASKTRAY", "BAGH",    "BATC",    "BCAP",   "BINX",
    "BIPSET",   "BOPER",    "BOPER1",   "BREP",    "BRZERO",  "BULK",    "CALC",   "CEINDEX",
    "CFUG",     "CINDEX",   "COLM",     "COMP",    "COMPHC",  "COND",    "CONF",   "CONT",
    "CONTV",    "CONV",     "CONX",     "CORR",    "CORRX",   "CRSH",    "CRYS",   "CSED",
    "CSEP",     "CVAL",     "CYCL",     "DEPR",    "DIVI",    "DPLOT",   "DRYE",   "DSRP",
    "DVPHIST",  "DVPRHIST", "DYNASCH",  "ECDATA",  "EDCR",    "ELEG",    "ELER",   "ENTH",
    "ENVL",     "EQPHIST",  "EQPRHIST", "EREA",    "ERXN",    "ESPT",    "EXCH",   "EXPN",
    "EXTR",     "FIRE",     "FLAS",     "FLOW",    "FLTR",    "FORM",    "GIBS",   "HCUR",
    "HCYC",     "HENRY",    "HORVES",   "HPOLYX",  "HTX1",    "HTXR",    "HYDR",   "KHEXP",
    "KPOLYX",   "KREA",     "KRTP",     "KRXN",    "KVAL",    "LDENS",   "LINE",   "LLVF",
    "LNGH",     "LOCH",     "LOCKBIP",  "LOOP",    "MIXE",    "MIXH",    "MPACK",  "MPERF0",
    "MPERFX",   "MTTRAY",   "MTPACK",   "OP_COST", "ORIFICE", "PACK",    "PARSER", "PASSAY",
    "PGEN",     "PHCUR",    "PHIST",    "PIPE",    "PKSEC",   "PLLE",    "PLTW",   "PMPA",
    "PPRO",     "PROP",     "PUMP",     "RDISE",   "RDISK",   "REAC",    "REBL",   "RECORD_P",
    "RECORD_S", "RECORD_U", "RELEP",    "RELEPP",  "REUPD",   "REVENUE", "RGP1",   "RGP10",
    "RGP11",    "RGP2",     "RGP3",     "RGP4",    "RGP5",    "RGP6",    "RGP7",   "RGP8",
    "RGP9",     "RGSB",     "RGSC",     "RINT",    "RP1",     "RPARA",   "RTYPE",  "RVAL",
    "RVOL",     "SCDS",     "SCRE",     "SELS",    "SELU",    "SHOR",    "SIDE",   "SIEVE",
    "SOLID",    "SREF",     "STGX",     "STID",    "STRP",    "TANK",    "TCOST",  "TOCC",
    "TOCS",     "TOWR",     "TRAYBIP",  "TRSZ",    "TSWT",    "UNIQRQ",  "UPLM",   "VALV",
    "VARSU",    "VERVES",   "VESL",     "VESSEL",  "VSCR",    "VTRAY",   "WASH"};
static_assert(std::size(SSFormKeywords) == 167);

/// The record sizes of the keywords' dialogs, in the order of the keywords (0: MTTRAY and
/// MTPACK, whose dialogs have no test entry).
constexpr std::size_t SSFormRecordSizes[] = {
    802, 2,   2,   4,   176, 148, 126, 48,  2,   204, 70,  34,  20,  40,  40,  52,  128, 228, 64,
    104, 106, 136, 8,   392, 18,  72,  124, 6,   4,   56,  168, 40,  376, 112, 100, 120, 60,  32,
    28,  6,   80,  120, 608, 56,  2,   28,  82,  14,  28,  84,  84,  120, 152, 36,  8,   92,  448,
    68,  80,  12,  80,  8,   212, 4,   76,  40,  88,  8,   248, 264, 16,  20,  12,  132, 160, 240,
    30,  18,  44,  20,  116, 2,   10,  240, 32,  40,  74,  244, 244, 0,   0,   200, 14,  46,  30,
    2,   24,  6,   32,  416, 4,   36,  40,  60,  16,  92,  88,  238, 238, 372, 116, 160, 104, 104,
    730, 730, 2,   200, 170, 170, 170, 170, 170, 170, 170, 170, 170, 170, 170, 10,  4,   18,  3,
    20,  40,  620, 240, 476, 216, 104, 104, 80,  84,  96,  40,  44,  128, 40,  96,  16,  404, 102,
    104, 444, 30,  4,   96,  48,  12,  20,  2,   88,  156, 88,  28,  92,  32};
static_assert(std::size(SSFormRecordSizes) == std::size(SSFormKeywords));

/// The entry names: Do, the keyword and Dlg, but for the two whose letter case differs.
struct SSFormTable
{
    SSFormTable()
    {
        names.reserve(std::size(SSFormKeywords));
        for (const char* k : SSFormKeywords) {
            if (std::strcmp(k, "MTTRAY") == 0)
                names.emplace_back("DoMTTrayDlg");
            else if (std::strcmp(k, "MTPACK") == 0)
                names.emplace_back("DoMTPackDlg");
            else
                names.push_back(std::string("Do") + k + "Dlg");
        }
        for (std::size_t i = 0; i < names.size(); ++i)
            entries.push_back({SSFormKeywords[i], names[i].c_str(), nullptr, SSFormRecordSizes[i]});
    }
    std::vector<std::string> names;
    std::vector<SSFormEntry> entries;
};

SSFormTable& ssForms()
{
    static SSFormTable table;
    return table;
}

void ssFormMessage(const std::string& text)
{
    BeepMsgBox(text, tav::MbOk, tav::MbIconWarning, 0);
}

} // namespace

const std::vector<SSFormEntry>& ssFormTable()
{
    return ssForms().entries;
}

bool SetSSFormDialog(const char* entry, SSFormDialog dialog)
{
    if (entry == nullptr)
        return false;
    for (auto& e : ssForms().entries)
        if (std::strcmp(e.entry, entry) == 0) {
            e.dialog = dialog;
            return true;
        }
    return false;
}

int Do_SS_Form(const char* keyword, void* record, int id, int readOnly)
{
    const std::string name = keyword ? keyword : "";
    for (const auto& e : ssForms().entries) {
        if (name != e.keyword)
            continue;
        if (e.dialog == nullptr) {
            // The generated dialogs are a library of their own; without it nothing can be edited.
            ssFormMessage("The input dialog " + name + " (" + e.entry + ") is not available.");
            return 0;
        }
        return e.dialog(record, id, readOnly != 0 ? 0u : 2u) == 1 ? 1 : 0;
    }
    char text[160];
    std::snprintf(text, sizeof text, "Missing DoSSForm Name: %s", name.c_str());
    ssFormMessage(text);
    return 0;
}

std::vector<std::string> quickMenuItems(const std::string& text, const char* firstKey)
{
    std::vector<std::string> items;
    std::string key = firstKey ? firstKey : "";
    if (!key.empty() && key[0] == '@')
        key.erase(0, 1);
    if (key.size() < 2)
        return items;
    const std::string prefix = key.substr(0, 2);
    unsigned number = unsigned(std::strtoul(key.c_str() + 2, nullptr, 10));
    std::size_t from = 0;
    for (;; ++number) {
        char itemKey[24];
        std::snprintf(itemKey, sizeof itemKey, "%s%02u", prefix.c_str(), number);
        const std::size_t at = text.find(itemKey, from);
        if (at == std::string::npos)
            break;
        // The item text starts one character after the key and runs to the line end.
        std::size_t start = at + std::strlen(itemKey) + 1;
        if (start > text.size())
            start = text.size();
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        items.push_back(text.substr(start, end - start));
        from = end;
    }
    return items;
}

namespace {

/// The route that was installed when the innermost scoped route was: a form that route does
/// not take goes on to it.
SSFormRoute& outerRoute()
{
    static SSFormRoute route = nullptr;
    return route;
}

/// Runs the generated dialog of the keyword over the first `bytes` bytes of the record; a
/// change confirmed in it counts as a changed form.
int runRouted(const char* name, void* record, int index, int protect, std::size_t bytes)
{
    const auto* at = static_cast<const unsigned char*>(record);
    const std::vector<unsigned char> before(at, at + bytes);
    const int answer = Do_SS_Form(name, record, index, protect);
    if (answer > 0 && std::memcmp(before.data(), record, bytes) != 0)
        IncrementnSSFormChanged();
    return answer;
}

/// Runs the generated dialog of the keyword in place of the form of that name when the name is
/// one of the keywords and the dialog is bound; the dialog edits the first `bytes` bytes. A
/// name that is not one of them goes on to the route outside.
bool routeToDialog(std::initializer_list<const char*> keywords,
                   std::size_t bytes,
                   const char* name,
                   void* record,
                   int index,
                   int protect,
                   std::size_t size,
                   int& answer)
{
    if (name == nullptr || record == nullptr)
        return false;
    if (std::none_of(keywords.begin(), keywords.end(),
                     [name](const char* k) { return std::strcmp(name, k) == 0; })) {
        const SSFormRoute outer = outerRoute();
        return outer && outer(name, record, index, protect, size, answer);
    }
    const auto& entries = ssForms().entries;
    const auto entry = std::find_if(entries.begin(), entries.end(), [name](const SSFormEntry& e) {
        return std::strcmp(e.keyword, name) == 0;
    });
    // Without the generated dialogs (a run without windows) the form files answer.
    if (entry == entries.end() || entry->dialog == nullptr)
        return false;
    answer = runRouted(name, record, index, protect, std::min(size, bytes));
    return true;
}

} // namespace

bool routeKValueForm(
    const char* name, void* record, int index, int protect, std::size_t size, int& answer)
{
    // Fifteen 16-bit options.
    return routeToDialog({"KVAL"}, 30, name, record, index, protect, size, answer);
}

bool routeElectrolyteRegressionForms(
    const char* name, void* record, int index, int protect, std::size_t size, int& answer)
{
    return routeToDialog({"RELEP", "RELEPP"}, 730, name, record, index, protect, size, answer);
}

bool routeReliefForm(
    const char* name, void* record, int index, int protect, std::size_t size, int& answer)
{
    return routeToDialog({"RVAL"}, 620, name, record, index, protect, size, answer);
}

bool routeOutputSettingsForms(
    const char* name, void* record, int index, int protect, std::size_t size, int& answer)
{
    // The longest of the six, the stream and unit selections, is 104 bytes.
    return routeToDialog({"SELS", "SELU", "RP1", "FLOW", "FORM", "BREP"}, 104, name, record, index,
                         protect, size, answer);
}

bool routeTocCodForms(
    const char* name, void* record, int index, int protect, std::size_t size, int& answer)
{
    return routeToDialog({"TOCS", "TOCC"}, 104, name, record, index, protect, size, answer);
}

bool routeGeneratedDialogs(
    const char* name, void* record, int index, int protect, std::size_t size, int& answer)
{
    if (name == nullptr || record == nullptr)
        return false;
    const auto& entries = ssForms().entries;
    const auto entry = std::find_if(entries.begin(), entries.end(), [name](const SSFormEntry& e) {
        return std::strcmp(e.keyword, name) == 0;
    });
    // A record shorter than the dialog's would be written past its end: the form files, whose
    // maps are checked against the record's size, answer it.
    if (entry == entries.end() || entry->dialog == nullptr || entry->recordSize == 0 ||
        size < entry->recordSize)
        return false;
    answer = runRouted(name, record, index, protect, entry->recordSize);
    return true;
}

ScopedFormRoute::ScopedFormRoute(SSFormRoute route)
    : m_before(SetSSFormRoute(route))
    , m_outerBefore(outerRoute())
{
    outerRoute() = m_before;
}

ScopedFormRoute::~ScopedFormRoute()
{
    outerRoute() = m_outerBefore;
    SetSSFormRoute(m_before);
}

} // namespace vq4
