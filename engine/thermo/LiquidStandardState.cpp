// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Published standard states of liquids, loaded from the program file "LSTD".
#include "engine/thermo/LiquidStandardState.h"

#include "engine/thermo/CompRecords.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace {

struct LiquidState
{
    bool held = false;
    double hf = 0.0, gf = 0.0, cp = 0.0; ///< kJ/mol, kJ/mol, J/(mol K)
};

std::array<LiquidState, MaxComps>& liquidStates()
{
    static std::array<LiquidState, MaxComps> table {};
    return table;
}

constexpr double TRef = 298.15;                           // K
constexpr double BtuPerLbmolPerKJPerMol = 1000.0 / 2.326; // kJ/mol in Btu/lbmol

} // namespace

void tav::setLiquidStandardState(short i, double hfKJ, double gfKJ, double cpJ)
{
    if (i >= 0 && i < MaxComps)
        liquidStates()[std::size_t(i)] = {true, hfKJ, gfKJ, cpJ};
}

void tav::clearLiquidStandardStates()
{
    liquidStates().fill({});
}

bool tav::liquidStandardGibbs(short i, double TK, double& g)
{
    if (i < 0 || i >= MaxComps || !(TK > 0.0))
        return false;
    const LiquidState& s = liquidStates()[std::size_t(i)];
    if (!s.held)
        return false;
    const double dS = (s.hf - s.gf) / TRef;               // kJ/(mol K) of formation
    const double h = s.cp * (TK - TRef) * 0.001;          // kJ/mol
    const double sT = s.cp * std::log(TK / TRef) * 0.001; // kJ/(mol K)
    g = (s.hf + h - TK * (dS + sT)) * BtuPerLbmolPerKJPerMol;
    return true;
}

bool tav::liquidFormation(short i, double& hf, double& gf)
{
    if (i < 0 || i >= MaxComps || !liquidStates()[std::size_t(i)].held)
        return false;
    hf = liquidStates()[std::size_t(i)].hf * BtuPerLbmolPerKJPerMol;
    gf = liquidStates()[std::size_t(i)].gf * BtuPerLbmolPerKJPerMol;
    return true;
}

bool tav::liquidFromReference(short i, double TK, double& h, double& s)
{
    if (i < 0 || i >= MaxComps || !liquidStates()[std::size_t(i)].held || !(TK > 0.0))
        return false;
    const double cp = liquidStates()[std::size_t(i)].cp;
    h = cp * (TK - TRef) * 0.001 * BtuPerLbmolPerKJPerMol;
    s = cp * std::log(TK / TRef) / 4.1868;
    return true;
}
