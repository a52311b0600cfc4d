// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bridge to the user-added model library: whether it is loaded, the mixing rules it exports
/// (by kind) and the recognition of their decorated export names.
#pragma once

#include <string>
#include <vector>

/// The user-added model library as the engine sees it. This build loads no such library: the
/// bridge reports it as not loaded and offers no rules, so that every job setting that names a
/// user-added rule is reported by the checks instead of being used silently.
class CUAMBridge
{
public:
    /// Loads the library and points the engine's user-added entries at it; false when there is
    /// none.
    bool m_fnLoadDLL_and_Redirect_Function_Pointers();
    bool m_fnIsLoaded() const { return m_loaded; }

    // Whether name is the decorated export of a mixing rule of the kind; gives its plain name.
    bool m_bfnIsLiqDensMixExportSymbol(const std::string& name, std::string* plain) const;
    bool m_bfnIsElecLiqDensMixExportSymbol(const std::string& name, std::string* plain) const;
    bool m_bfnIsLiqViscMixExportSymbol(const std::string& name, std::string* plain) const;
    bool m_bfnIsElecLiqViscMixExportSymbol(const std::string& name, std::string* plain) const;

    /// Decorated export names that the loaded library offers, by kind.
    std::vector<std::string> m_LiqDensMixExports;
    std::vector<std::string> m_ElecLiqDensMixExports;
    std::vector<std::string> m_LiqViscMixExports;
    std::vector<std::string> m_ElecLiqViscMixExports;

    /// Forgets the library and its lists.
    void reset();

private:
    bool m_loaded = false;
};

/// The engine's bridge. Owner: the job start-up loads the library; reset at job shut-down.
extern CUAMBridge Cuam_bridge;
