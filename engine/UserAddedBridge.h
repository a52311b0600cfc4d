// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bridge to the user-added model library: whether the library is loaded, the mixing rules it
/// exports (by kind, found by their decorated export names) and their entry points. This build
/// loads no such library: the bridge reports it as not loaded and offers no rules, so every job
/// setting that names a user-added rule is reported by the checks and its caller falls back as
/// without the rule.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Liquid density mixing rule of the user-added library: n components, their database ids, T [R],
/// P [psia], amounts, component molar volumes [ft3/lbmol] and an options record (always null);
/// returns the mixture molar volume [ft3/lbmol].
using UserLiqDensMixFn = double (*)(int n,
                                    const int* ids,
                                    double T,
                                    double P,
                                    const double* x,
                                    const double* v,
                                    const void* options);
/// Liquid viscosity mixing rule: as above with mole fractions and component viscosities [cP];
/// returns the mixture viscosity [cP].
using UserLiqViscMixFn = double (*)(int n,
                                    const int* ids,
                                    double T,
                                    double P,
                                    const double* x,
                                    const double* mu,
                                    const void* options);

/// Decoration that closes the export name of a liquid density mixing rule.
inline constexpr const char* LiqDensMixSuffix = "@@YANHPBHNNPBN1PBUprop_ldensity_mix@@@Z";
/// Decoration that closes the export name of a liquid viscosity mixing rule.
inline constexpr const char* LiqViscMixSuffix = "@@YANHPBHNNPBN1PBUprop_lviscosity_mix@@@Z";

class CUAMBridge
{
public:
    /// Loads the library and points the engine's user-added entries at it; false when there is
    /// none.
    bool m_fnLoadDLL_and_Redirect_Function_Pointers();
    /// True while the user-added library is loaded.
    bool m_fnIsLoaded() const { return m_loaded; }

    // Whether name is "?", a plain name of at least one character and the decoration of the kind;
    // gives the plain name when asked.
    static bool m_bfnIsLiqDensMixExportSymbol(const std::string& name,
                                              std::string* plain = nullptr);
    static bool m_bfnIsLiqViscMixExportSymbol(const std::string& name,
                                              std::string* plain = nullptr);
    // The electrolyte rules take the neutral and the charged species apart, so their exports are
    // known by the library's own lists, not by a decoration: whether the loaded library exports
    // name as such a rule; the plain name is the part between "?" and the first "@@" of a
    // decorated name, else the name itself.
    bool m_bfnIsElecLiqDensMixExportSymbol(const std::string& name,
                                           std::string* plain = nullptr) const;
    bool m_bfnIsElecLiqViscMixExportSymbol(const std::string& name,
                                           std::string* plain = nullptr) const;

    /// Decorated export names that the loaded library offers, by kind; the liquid density and
    /// viscosity rules with their entry points in parallel.
    std::vector<std::string> m_LiqDensMixExports;
    std::vector<UserLiqDensMixFn> m_LiqDensMixFns;
    std::vector<std::string> m_ElecLiqDensMixExports;
    std::vector<std::string> m_LiqViscMixExports;
    std::vector<UserLiqViscMixFn> m_LiqViscMixFns;
    std::vector<std::string> m_ElecLiqViscMixExports;

    /// Forgets the library and every rule.
    void reset();

private:
    bool m_loaded = false;
};

/// The engine's one bridge. Owner: the job start-up (the library loader); reset at job shut-down.
extern CUAMBridge Cuam_bridge;
