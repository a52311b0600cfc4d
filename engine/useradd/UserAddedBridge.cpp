// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bridge to the user-added model library.
#include "engine/useradd/UserAddedBridge.h"

#include "engine/CompData.h"
#include "engine/UnitType.h"
#include "engine/jobreset.h"
#include "engine/launch.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/useradd/ExportNames.h"
#include "engine/workset.h"
#include "platform/DynLib.h"
#include "platform/Registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

using tav::UnitType;

CUAMBridge Cuam_bridge;

UamAddFn* pUAM_AddXX = nullptr;
UamEditAddFn* pUAM_EditAddXX = nullptr;
UamPrintAddFn* pUAM_PrintAddXX = nullptr;
UamPostEditAddFn* pUAM_PostEditAddXX = nullptr;
UamAddpipeFn* pUAM_AddpipeXX = nullptr;

namespace {

constexpr const char* LibraryName = "libusradd.so";
constexpr const char* SettingsKey = "Software\\Morvelle\\Tavrino\\TAVRINO 5\\User Added";

// Defaults of the tables.
/// A user-added unit the library does not calculate passes its streams on unchanged: inlet k
/// to outlet k. An outlet without an inlet of its number is left not calculated, and the run
/// names it.
void defaultAdd()
{
    if (!sinp || !sout)
        return;
    const int pairs = std::min<int>({nsin, nsout, NumSlots});
    const int n = std::clamp<int>(nc, 0, 200);
    const int species = std::clamp<int>(nspecies, 0, 200);
    for (int k = 0; k < pairs; ++k) {
        std::copy_n(sinp->comp[k], n, sout->comp[k]);
        sout->flow[k] = sinp->flow[k];
        sout->temp[k] = sinp->temp[k];
        sout->pres[k] = sinp->pres[k];
        sout->vfrac[k] = sinp->vfrac[k];
        sout->enth[k] = sinp->enth[k];
        if (species > 0 && einp && eout)
            std::copy_n(einp->flow[k], species, eout->flow[k]);
        sout->defined[k] = 1;
    }
}
short defaultEditAdd(short)
{
    return 1;
}
short defaultPrintAdd(short)
{
    return 1;
}
void defaultPostEditAdd(short)
{}
void defaultAddh(float*, double, double, short, double* H)
{
    if (H)
        *H = 0.0;
}
void defaultAddk(float*, float*, double T, double P, float* K)
{
    for (short i = 0; i < nc; ++i)
        K[i] = static_cast<float>(vp(i, T) / P);
}
void defaultAddpipe(double,
                    double,
                    double,
                    double,
                    double,
                    double,
                    double,
                    double,
                    double,
                    double,
                    double,
                    double,
                    float*,
                    float*,
                    float*,
                    short*)
{}
int defaultRxnRate(int,
                   int,
                   int,
                   double,
                   double,
                   double,
                   double,
                   double,
                   double,
                   const double*,
                   const double*,
                   const double*,
                   const double*,
                   const double*,
                   const double*,
                   const double*,
                   double*)
{
    return -1;
}

// The decorated key of a numbered entry: the first format for 1 to 9, the second from 10.
std::string numbered(const char* shortForm, const char* longForm, int k, const char* decoration)
{
    return std::string("?") + (k < 10 ? shortForm : longForm) + std::to_string(k) + decoration;
}

/// "?", a name of at least one character, then the suffix (found anywhere after it).
bool shaped(const std::string& name, const char* suffix, std::string* plain)
{
    const auto q = name.find('?');
    const auto s = name.find(suffix);
    if (q == std::string::npos || s == std::string::npos || s < q + 2)
        return false;
    if (plain)
        *plain = name.substr(q + 1, name.size() - std::strlen(suffix) - 1 - q);
    return true;
}

// Kind prefixes of the library's plain symbols for the functions found by their name's shape.
struct Shape
{
    const char* prefix;
    const char* suffix;
};
constexpr Shape Shapes[] = {{"rxnrate_", RxnRateSuffix},
                            {"ldensmix_", LiqDensMixSuffix},
                            {"elecldensmix_", ElecLiqDensMixSuffix},
                            {"lviscmix_", LiqViscMixSuffix},
                            {"eleclviscmix_", ElecLiqViscMixSuffix}};

// The decorated export name of a plain library symbol.
std::string decorate(const std::string& symbol)
{
    for (const Shape& s : Shapes)
        if (symbol.size() > std::strlen(s.prefix) && symbol.rfind(s.prefix, 0) == 0)
            return "?" + symbol.substr(std::strlen(s.prefix)) + s.suffix;
    return "?" + symbol + "@@YAXXZ";
}

template <class Fn>
void fill(std::vector<Fn>& table, Fn value, Fn*& published)
{
    table.assign(UamEntries, value);
    published = table.data();
}

// The enthalpy and K-value models publish their single entry.
template <class Fn>
void fill(std::vector<Fn>& table, Fn value, Fn& published)
{
    table.assign(UamEntries, value);
    published = table[0];
}

[[maybe_unused]] const bool registered =
    (tav::registerJobReset([] { (void)Cuam_bridge.m_fnUnloadDLL_and_Restore_Function_Pointers(); }),
     true);

} // namespace

int userAddedEntry(short type)
{
    if (type >= UnitType::Add1 && type <= UnitType::Add3)
        return type - 22;
    if (type >= UnitType::Add4 && type <= UnitType::Ad10)
        return type - 40;
    if (type >= UnitType::Ad11 && type <= UnitType::Ad99)
        return type - 57;
    return -1;
}

CUAMBridge::~CUAMBridge()
{
    if (m_hLibrary)
        tav::closeLibrary(m_hLibrary);
    m_hLibrary = nullptr;
    if (this == &Cuam_bridge)
        pUAM_AddXX = nullptr, pUAM_EditAddXX = nullptr, pUAM_PrintAddXX = nullptr,
        pUAM_PostEditAddXX = nullptr, pUAM_AddhXX = nullptr, pUAM_AddkXX = nullptr,
        pUAM_AddpipeXX = nullptr;
}

std::vector<std::string> CUAMBridge::libraryFolders()
{
    std::vector<std::string> folders;
    const auto list = tav::reg::getString(tav::reg::Hive::CurrentUser, SettingsKey, "Folders");
    if (list) {
        std::stringstream in(*list);
        for (std::string folder; std::getline(in, folder, ';');)
            if (!folder.empty() && std::filesystem::path(folder).is_absolute())
                folders.push_back(folder);
    }
    if (folders.empty())
        folders.push_back(ReturnExePath());
    return folders;
}

void* CUAMBridge::resolve(const std::string& decorated) const
{
    if (!m_hLibrary)
        return nullptr;
    std::string plain;
    for (const Shape& s : Shapes)
        if (shaped(decorated, s.suffix, &plain))
            return tav::librarySymbol(m_hLibrary, s.prefix + plain);
    if (!m_bfnIsExportSymbol(decorated, &plain))
        return nullptr;
    return tav::librarySymbol(m_hLibrary, plain);
}

void CUAMBridge::restoreDefaults()
{
    fill<UamAddFn>(m_pfnAdd, defaultAdd, pUAM_AddXX);
    fill<UamEditAddFn>(m_pfnEditAdd, defaultEditAdd, pUAM_EditAddXX);
    fill<UamPrintAddFn>(m_pfnPrintAdd, defaultPrintAdd, pUAM_PrintAddXX);
    fill<UamPostEditAddFn>(m_pfnPostEditAdd, defaultPostEditAdd, pUAM_PostEditAddXX);
    fill<UamAddhFn>(m_pfnAddh, defaultAddh, pUAM_AddhXX);
    fill<UamAddkFn>(m_pfnAddk, defaultAddk, pUAM_AddkXX);
    fill<UamAddpipeFn>(m_pfnAddpipe, defaultAddpipe, pUAM_AddpipeXX);
    m_nAdd = int(m_pfnAdd.size());
    m_nEditAdd = int(m_pfnEditAdd.size());
    m_nPrintAdd = int(m_pfnPrintAdd.size());
    m_nPostEditAdd = int(m_pfnPostEditAdd.size());
    m_nAddh = int(m_pfnAddh.size());
    m_nAddk = int(m_pfnAddk.size());
    m_nAddpipe = int(m_pfnAddpipe.size());
}

int CUAMBridge::m_fnUnloadDLL_and_Restore_Function_Pointers()
{
    restoreDefaults();
    m_nRxnRate = 0;
    m_ppszRxnRateExport.clear();
    m_ppszRxnRateName.clear();
    m_pfnRxnRate.clear();
    for (auto* v : {&m_vLiqDensMixRule, &m_vLiqDensMixExport, &m_vElecLiqDensMixRule,
                    &m_vElecLiqDensMixExport, &m_vLiqViscMixRule, &m_vLiqViscMixExport,
                    &m_vElecLiqViscMixRule, &m_vElecLiqViscMixExport})
        v->clear();
    m_vLiqDensMixFn.clear();
    m_vElecLiqDensMixFn.clear();
    m_vLiqViscMixFn.clear();
    m_vElecLiqViscMixFn.clear();
    if (m_hLibrary)
        tav::closeLibrary(m_hLibrary);
    m_hLibrary = nullptr;
    return 0;
}

int CUAMBridge::m_fnLoadDLL_and_Redirect_Function_Pointers()
{
    (void)m_fnUnloadDLL_and_Restore_Function_Pointers();
    // Only the fixed library name in the configured folders: nothing a job holds names a path.
    std::string file;
    for (const std::string& folder : libraryFolders()) {
        const std::string candidate = (std::filesystem::path(folder) / LibraryName).string();
        if (std::filesystem::is_regular_file(candidate)) {
            file = candidate;
            break;
        }
    }
    if (file.empty())
        return 0;
    m_hLibrary = tav::openLibrary(file);
    if (!m_hLibrary)
        return 0;
    const auto set = [this](auto& table, int k, const std::string& key) {
        using Fn = typename std::decay_t<decltype(table)>::value_type;
        if (void* p = resolve(key))
            table[static_cast<std::size_t>(k)] = reinterpret_cast<Fn>(p);
    };
    for (int k = 1; k <= UamEntries; ++k) {
        set(m_pfnAdd, k - 1, numbered("add", "ad", k, "@@YAXXZ"));
        set(m_pfnEditAdd, k - 1, numbered("EditAdd", "EditAd", k, "@@YAFF@Z"));
        set(m_pfnPrintAdd, k - 1, numbered("PrintAdd", "PrintAd", k, "@@YAFF@Z"));
        set(m_pfnPostEditAdd, k - 1, numbered("PostEditAdd", "PostEditAd", k, "@@YAXF@Z"));
    }
    set(m_pfnAddh, 0, "?addh@@YAXPAMNNFPAN@Z");
    set(m_pfnAddk, 0, "?addk@@YAXPAM0NN0@Z");
    pUAM_AddhXX = m_pfnAddh[0];
    pUAM_AddkXX = m_pfnAddk[0];
    for (int k = 1; k <= UamEntries; ++k)
        set(m_pfnAddpipe, k - 1, "?addpipe" + std::to_string(k) + "@@YAXNNNNNNNNNNNNPAM00PAF@Z");

    std::vector<std::string> names;
    for (const std::string& symbol : CElfExportList(file).m_vNames)
        names.push_back(decorate(symbol));
    if (names.empty())
        return 0;
    for (const std::string& n : names)
        if (m_bfn_IsReactionRateExportSymbol(n.c_str()))
            m_ppszRxnRateExport.push_back(n);
    m_nRxnRate = static_cast<int>(m_ppszRxnRateExport.size());
    (void)m_bfn_EvaluateDefaultRxnDecoration();
    for (const std::string& n : m_ppszRxnRateExport) {
        void* p = resolve(n);
        m_pfnRxnRate.push_back(p ? reinterpret_cast<UamRxnRateFn>(p) : defaultRxnRate);
    }
    const auto collect = [&](auto check, auto& rules, auto& exports, auto& fns) {
        using Fn = typename std::decay_t<decltype(fns)>::value_type;
        for (const std::string& n : names) {
            std::string rule;
            if (!check(n, &rule))
                continue;
            if (void* p = resolve(n)) {
                rules.push_back(rule);
                exports.push_back(n);
                fns.push_back(reinterpret_cast<Fn>(p));
            }
        }
    };
    collect(m_bfnIsLiqDensMixExportSymbol, m_vLiqDensMixRule, m_vLiqDensMixExport, m_vLiqDensMixFn);
    collect(m_bfnIsElecLiqDensMixExportSymbol, m_vElecLiqDensMixRule, m_vElecLiqDensMixExport,
            m_vElecLiqDensMixFn);
    collect(m_bfnIsLiqViscMixExportSymbol, m_vLiqViscMixRule, m_vLiqViscMixExport, m_vLiqViscMixFn);
    collect(m_bfnIsElecLiqViscMixExportSymbol, m_vElecLiqViscMixRule, m_vElecLiqViscMixExport,
            m_vElecLiqViscMixFn);
    return 0;
}

bool CUAMBridge::m_bfn_IsReactionRateExportSymbol(const char* name)
{
    return name && name[0] == '?' && std::strstr(name, RxnRateSuffix) != nullptr;
}

bool CUAMBridge::m_bfn_EvaluateDefaultRxnDecoration()
{
    m_ppszRxnRateName.clear();
    for (const std::string& n : m_ppszRxnRateExport) {
        const auto start = n.find_first_not_of('?');
        const auto end = start == std::string::npos ? std::string::npos : n.find('@', start);
        m_ppszRxnRateName.push_back(start == std::string::npos ? std::string()
                                                               : n.substr(start, end - start));
    }
    return true;
}

bool CUAMBridge::m_bfnIsExportSymbol(const std::string& name, std::string* plain)
{
    const auto q = name.find('?');
    const auto a = name.find('@');
    if (q == std::string::npos || a == std::string::npos || a < q + 2)
        return false;
    if (plain)
        *plain = name.substr(q + 1, a - q - 1);
    return true;
}

bool CUAMBridge::m_bfnIsLiqDensMixExportSymbol(const std::string& name, std::string* plain)
{
    return shaped(name, LiqDensMixSuffix, plain);
}
bool CUAMBridge::m_bfnIsElecLiqDensMixExportSymbol(const std::string& name, std::string* plain)
{
    return shaped(name, ElecLiqDensMixSuffix, plain);
}
bool CUAMBridge::m_bfnIsLiqViscMixExportSymbol(const std::string& name, std::string* plain)
{
    return shaped(name, LiqViscMixSuffix, plain);
}
bool CUAMBridge::m_bfnIsElecLiqViscMixExportSymbol(const std::string& name, std::string* plain)
{
    return shaped(name, ElecLiqViscMixSuffix, plain);
}
