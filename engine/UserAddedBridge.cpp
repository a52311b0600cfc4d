// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bridge to the user-added model library.
#include "engine/UserAddedBridge.h"

#include "engine/jobreset.h"

CUAMBridge Cuam_bridge;

namespace {

/// "?" then more than one character later the decoration.
bool isDecorated(const std::string& symbol, const char* suffix)
{
    const std::size_t q = symbol.find('?');
    if (q == std::string::npos)
        return false;
    const std::size_t s = symbol.find(suffix, q + 2);
    return s != std::string::npos;
}

const bool s_resetRegistered = [] {
    tav::registerJobReset([] { Cuam_bridge.clear(); });
    return true;
}();

} // namespace

bool CUAMBridge::m_bfnIsLiqDensMixExportSymbol(const std::string& symbol)
{
    return isDecorated(symbol, LiqDensMixSuffix);
}

bool CUAMBridge::m_bfnIsLiqViscMixExportSymbol(const std::string& symbol)
{
    return isDecorated(symbol, LiqViscMixSuffix);
}

void CUAMBridge::clear()
{
    m_loaded = false;
    m_LiqDensMixSymbols.clear();
    m_LiqDensMixFns.clear();
    m_LiqViscMixSymbols.clear();
    m_LiqViscMixFns.clear();
}
