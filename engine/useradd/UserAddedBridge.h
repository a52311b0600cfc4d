// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bridge to the user-added model library: a shared library "libusradd.so" found in the
/// folders the settings name (the program folder by default). While a job is open the bridge
/// offers tables of entry points (user unit operations: calculate, edit, report, after edit;
/// the user K-value and enthalpy models; user pipe models), each entry the library's function
/// or the engine's default, and the library's reaction-rate functions and liquid mixing rules.
///
/// Entries are keyed by their decorated names (the names jobs store). The library gives them as
/// plain C symbols: add1 ... add9, ad10 ... ad99, EditAdd1 ..., EditAd10 ..., PrintAdd1 ...,
/// PrintAd10 ..., PostEditAdd1 ..., PostEditAd10 ..., addh, addk, addpipe1 ... addpipe99; a
/// reaction-rate function Name as "rxnrate_Name", and the mixing rules as "ldensmix_Name",
/// "elecldensmix_Name", "lviscmix_Name" and "eleclviscmix_Name".
#pragma once

#include "engine/thermo/ThermoGlobals.h"

#include <string>
#include <vector>

using UamAddFn = void (*)();
using UamEditAddFn = short (*)(short unit);
using UamPrintAddFn = short (*)(short unit);
using UamPostEditAddFn = void (*)(short unit);
/// Enthalpy model (flows, T [R], P [psia], a code, the enthalpy written) and K-value model
/// (vapour and liquid compositions, T, P, the K values written): UAM_AddhFunction and
/// UAM_AddkFunction of the thermodynamic globals, which publish entry 0 of their tables as
/// pUAM_AddhXX and pUAM_AddkXX.
using UamAddhFn = UAM_AddhFunction;
using UamAddkFn = UAM_AddkFunction;
using UamAddpipeFn = void (*)(double,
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
                              short*);
/// Reaction rate: unit id, reaction number (from 1), component count, six doubles, seven
/// arrays read, the rate (written); 0 when it succeeded.
using UamRxnRateFn = int (*)(int unit,
                             int reaction,
                             int nc,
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
                             double*);

/// Options records of the mixing rules; the engine always passes null.
struct prop_ldensity_mix;
struct prop_elecldensity_mix;
struct prop_lviscosity_mix;
struct prop_eleclviscosity_mix;

/// Liquid density mixing rule of the user-added library: n components, their database ids, T [R],
/// P [psia], amounts, component molar volumes [ft3/lbmol] and an options record (always null);
/// returns the mixture molar volume [ft3/lbmol].
using UserLiqDensMixFn = double (*)(int n,
                                    const int* ids,
                                    double T,
                                    double P,
                                    const double* x,
                                    const double* v,
                                    const prop_ldensity_mix* options);
/// Liquid viscosity mixing rule: as above with mole fractions and component viscosities [cP];
/// returns the mixture viscosity [cP].
using UserLiqViscMixFn = double (*)(int n,
                                    const int* ids,
                                    double T,
                                    double P,
                                    const double* x,
                                    const double* mu,
                                    const prop_lviscosity_mix* options);
/// Electrolyte liquid mixing rule: the neutral and the charged species apart.
using UserElecLiqMixFn = double (*)(int,
                                    const int*,
                                    const double*,
                                    int,
                                    const int*,
                                    const double*,
                                    double,
                                    double,
                                    const double*,
                                    const void*);

/// Decoration that closes the export name of each kind of function found by its name's shape.
inline constexpr const char* RxnRateSuffix = "@@YAHHHHNNNNNNPBN000000PAN@Z";
inline constexpr const char* LiqDensMixSuffix = "@@YANHPBHNNPBN1PBUprop_ldensity_mix@@@Z";
inline constexpr const char* ElecLiqDensMixSuffix =
    "@@YANHPBHPBNH01NN1PBUprop_elecldensity_mix@@@Z";
inline constexpr const char* LiqViscMixSuffix = "@@YANHPBHNNPBN1PBUprop_lviscosity_mix@@@Z";
inline constexpr const char* ElecLiqViscMixSuffix =
    "@@YANHPBHPBNH01NN1PBUprop_eleclviscosity_mix@@@Z";

/// Entries of each table.
inline constexpr int UamEntries = 99;

// The published tables (null before the first load).
extern UamAddFn* pUAM_AddXX;
extern UamEditAddFn* pUAM_EditAddXX;
extern UamPrintAddFn* pUAM_PrintAddXX;
extern UamPostEditAddFn* pUAM_PostEditAddXX;
extern UamAddpipeFn* pUAM_AddpipeXX;

/// Entry of the calculate, edit and report tables for a unit type (22 to 24: 0 to 2, 43 to 49:
/// 3 to 9, 67 to 155: 10 to 98); -1 for the other types.
int userAddedEntry(short type);

class CUAMBridge
{
public:
    CUAMBridge() = default;
    ~CUAMBridge();
    CUAMBridge(const CUAMBridge&) = delete;
    CUAMBridge& operator=(const CUAMBridge&) = delete;

    /// Loads the library and fills every table; 0 when it ran to the end, whether or not a
    /// library was found (the tables then hold the defaults).
    int m_fnLoadDLL_and_Redirect_Function_Pointers();
    /// Puts the defaults back into every table, forgets rates and rules, frees the library.
    int m_fnUnloadDLL_and_Restore_Function_Pointers();
    /// True while a library is loaded.
    bool m_fnIsLoaded() const { return m_hLibrary != nullptr; }

    static bool m_bfn_IsReactionRateExportSymbol(const char* name);
    /// Builds the plain names of the reaction-rate exports.
    bool m_bfn_EvaluateDefaultRxnDecoration();
    static bool m_bfnIsExportSymbol(const std::string& name, std::string* plain = nullptr);
    // Whether name is "?", a name of at least one character and the decoration of the kind;
    // gives the rule name when asked.
    static bool m_bfnIsLiqDensMixExportSymbol(const std::string& name,
                                              std::string* plain = nullptr);
    static bool m_bfnIsElecLiqDensMixExportSymbol(const std::string& name,
                                                  std::string* plain = nullptr);
    static bool m_bfnIsLiqViscMixExportSymbol(const std::string& name,
                                              std::string* plain = nullptr);
    static bool m_bfnIsElecLiqViscMixExportSymbol(const std::string& name,
                                                  std::string* plain = nullptr);

    // Reaction-rate functions: decorated export names, plain names and entry points.
    int m_nRxnRate = 0;
    std::vector<std::string> m_ppszRxnRateExport;
    std::vector<std::string> m_ppszRxnRateName;
    std::vector<UamRxnRateFn> m_pfnRxnRate;

    // Entry counts of the seven tables: calculate, input edit, report, after edit, enthalpy
    // model, K-value model and pipe models (UamEntries each once filled).
    int m_nAdd = 0, m_nEditAdd = 0, m_nPrintAdd = 0, m_nPostEditAdd = 0;
    int m_nAddh = 0, m_nAddk = 0, m_nAddpipe = 0;

    // Mixing rules by family: rule names, decorated export names and entry points in parallel.
    std::vector<std::string> m_vLiqDensMixRule, m_vLiqDensMixExport;
    std::vector<UserLiqDensMixFn> m_vLiqDensMixFn;
    std::vector<std::string> m_vElecLiqDensMixRule, m_vElecLiqDensMixExport;
    std::vector<UserElecLiqMixFn> m_vElecLiqDensMixFn;
    std::vector<std::string> m_vLiqViscMixRule, m_vLiqViscMixExport;
    std::vector<UserLiqViscMixFn> m_vLiqViscMixFn;
    std::vector<std::string> m_vElecLiqViscMixRule, m_vElecLiqViscMixExport;
    std::vector<UserElecLiqMixFn> m_vElecLiqViscMixFn;

    /// The folders searched for the library, in order: the settings' list ("Folders" under the
    /// user key's "User Added", separated by ";"; only absolute folders count), else the
    /// program folder.
    static std::vector<std::string> libraryFolders();

private:
    void* resolve(const std::string& decorated) const;
    void restoreDefaults();

    void* m_hLibrary = nullptr;
    std::vector<UamAddFn> m_pfnAdd;
    std::vector<UamEditAddFn> m_pfnEditAdd;
    std::vector<UamPrintAddFn> m_pfnPrintAdd;
    std::vector<UamPostEditAddFn> m_pfnPostEditAdd;
    std::vector<UamAddhFn> m_pfnAddh;
    std::vector<UamAddkFn> m_pfnAddk;
    std::vector<UamAddpipeFn> m_pfnAddpipe;
};

/// The engine's one bridge: loaded by the job start-up, unloaded at job shut-down.
extern CUAMBridge Cuam_bridge;
