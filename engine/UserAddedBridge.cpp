// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bridge to the user-added model library.
#include "engine/UserAddedBridge.h"

#include "engine/jobreset.h"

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

bool CUAMBridge::m_bfnIsElecLiqDensMixExportSymbol(const std::string& name, std::string* plain)
{
    return decorated(name, ElecLiqDensMixSuffix, plain);
}

bool CUAMBridge::m_bfnIsLiqViscMixExportSymbol(const std::string& name, std::string* plain)
{
    return decorated(name, LiqViscMixSuffix, plain);
}

bool CUAMBridge::m_bfnIsElecLiqViscMixExportSymbol(const std::string& name, std::string* plain)
{
    return decorated(name, ElecLiqViscMixSuffix, plain);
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
