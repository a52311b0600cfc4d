// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bridge to the user-added model library.
#include "engine/UserAddedBridge.h"

#include "engine/jobreset.h"

#include <algorithm>

CUAMBridge Cuam_bridge;

namespace {

/// A decorated mixing-rule export: "?" + plain name + the signature of its kind.
bool decorated(const std::string& name, const char* signature, std::string* plain)
{
    const std::string tail = signature;
    if (name.size() <= tail.size() + 1 || name[0] != '?' ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    if (plain)
        *plain = name.substr(1, name.size() - tail.size() - 1);
    return true;
}

/// A rule the library's list of one kind holds; its plain name from a decorated export name.
bool exported(const std::vector<std::string>& list, const std::string& name, std::string* plain)
{
    if (std::find(list.begin(), list.end(), name) == list.end())
        return false;
    if (plain) {
        const auto end = name.find("@@");
        *plain = name.size() > 1 && name[0] == '?' && end != std::string::npos && end > 1
                     ? name.substr(1, end - 1)
                     : name;
    }
    return true;
}

[[maybe_unused]] const bool registered = (tav::registerJobReset([] { Cuam_bridge.reset(); }), true);

} // namespace

bool CUAMBridge::m_fnLoadDLL_and_Redirect_Function_Pointers()
{
    m_loaded = false;
    return m_loaded;
}

bool CUAMBridge::m_bfnIsLiqDensMixExportSymbol(const std::string& name, std::string* plain)
{
    return decorated(name, LiqDensMixSuffix, plain);
}

bool CUAMBridge::m_bfnIsElecLiqDensMixExportSymbol(const std::string& name,
                                                   std::string* plain) const
{
    return exported(m_ElecLiqDensMixExports, name, plain);
}

bool CUAMBridge::m_bfnIsLiqViscMixExportSymbol(const std::string& name, std::string* plain)
{
    return decorated(name, LiqViscMixSuffix, plain);
}

bool CUAMBridge::m_bfnIsElecLiqViscMixExportSymbol(const std::string& name,
                                                   std::string* plain) const
{
    return exported(m_ElecLiqViscMixExports, name, plain);
}

void CUAMBridge::reset()
{
    m_loaded = false;
    m_LiqDensMixExports.clear();
    m_LiqDensMixFns.clear();
    m_ElecLiqDensMixExports.clear();
    m_LiqViscMixExports.clear();
    m_LiqViscMixFns.clear();
    m_ElecLiqViscMixExports.clear();
}
