// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bridge to the user-added model library: whether the library is loaded, and the liquid
/// density and liquid viscosity mixing rules it exports, found by their decorated export names.
/// Until the library loader fills it, the bridge holds no library and no rules, so every user
/// rule is reported as absent and its caller falls back as without the rule.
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
    /// True while the user-added library is loaded.
    bool m_fnIsLoaded() const { return m_loaded; }

    /// True when the name is "?", the rule's name of at least one character and the liquid
    /// density mixing decoration.
    static bool m_bfnIsLiqDensMixExportSymbol(const std::string& symbol);
    /// The same for the liquid viscosity mixing decoration.
    static bool m_bfnIsLiqViscMixExportSymbol(const std::string& symbol);

    /// The library's liquid density mixing rules: export names and entry points, in parallel.
    std::vector<std::string> m_LiqDensMixSymbols;
    std::vector<UserLiqDensMixFn> m_LiqDensMixFns;
    /// The library's liquid viscosity mixing rules: export names and entry points, in parallel.
    std::vector<std::string> m_LiqViscMixSymbols;
    std::vector<UserLiqViscMixFn> m_LiqViscMixFns;

    /// Forgets the library and every rule.
    void clear();

private:
    bool m_loaded = false;
};

/// The engine's one bridge. Owner: the job start-up (the library loader); cleared at job shut-down.
extern CUAMBridge Cuam_bridge;
