// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Steam by IAPWS-IF97 (IAPWS R7-97(2012)): the Gibbs energy of region 2, the Helmholtz energy
/// of region 3 with its density found from the pressure, and the boundary between them.
#include "engine/props/SteamIf97.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

/// One term n x^I y^J of a dimensionless energy.
struct If97Term
{
    int I, J;
    double n;
};

/// Ideal-gas part of region 2, n tau^J with tau = 540 K / T.
constexpr If97Term If97Region2Ideal[] = {
    {0, 0, -0.96927686500217e1},  {0, 1, 0.10086655968018e2}, {0, -5, -0.56087911283020e-2},
    {0, -4, 0.71452738081455e-1}, {0, -3, -0.40710498223928}, {0, -2, 0.14240819171444e1},
    {0, -1, -0.43839511319450e1}, {0, 2, -0.28408632460772},  {0, 3, 0.21268463753307e-1},
};

/// Residual part of region 2, in pi = p / 1 MPa and tau - 0.5.
constexpr If97Term If97Region2Residual[] = {
    {1, 0, -0.17731742473213e-2},   {1, 1, -0.17834862292358e-1},
    {1, 2, -0.45996013696365e-1},   {1, 3, -0.57581259083432e-1},
    {1, 6, -0.50325278727930e-1},   {2, 1, -0.33032641670203e-4},
    {2, 2, -0.18948987516315e-3},   {2, 4, -0.39392777243355e-2},
    {2, 7, -0.43797295650573e-1},   {2, 36, -0.26674547914087e-4},
    {3, 0, 0.20481737692309e-7},    {3, 1, 0.43870667284435e-6},
    {3, 3, -0.32277677238570e-4},   {3, 6, -0.15033924542148e-2},
    {3, 35, -0.40668253562649e-1},  {4, 1, -0.78847309559367e-9},
    {4, 2, 0.12790717852285e-7},    {4, 3, 0.48225372718507e-6},
    {5, 7, 0.22922076337661e-5},    {6, 3, -0.16714766451061e-10},
    {6, 16, -0.21171472321355e-2},  {6, 35, -0.23895741934104e2},
    {7, 0, -0.59059564324270e-17},  {7, 11, -0.12621808899101e-5},
    {7, 25, -0.38946842435739e-1},  {8, 8, 0.11256211360459e-10},
    {8, 36, -0.82311340897998e1},   {9, 13, 0.19809712802088e-7},
    {10, 4, 0.10406965210174e-18},  {10, 10, -0.10234747095929e-12},
    {10, 14, -0.10018179379511e-8}, {16, 29, -0.80882908646985e-10},
    {16, 50, 0.10693031879409},     {18, 57, -0.33662250574171},
    {20, 20, 0.89185845355421e-24}, {20, 35, 0.30629316876232e-12},
    {20, 48, -0.42002467698208e-5}, {21, 21, -0.59056029685639e-25},
    {22, 53, 0.37826947613457e-5},  {23, 39, -0.12768608934681e-14},
    {24, 26, 0.73087610595061e-28}, {24, 40, 0.55414715350778e-16},
    {24, 58, -0.94369707241210e-6},
};

/// Region 3 after its first term n1 ln delta, in delta = rho / 322 kg/m3 and tau = 647.096 K / T.
constexpr If97Term If97Region3[] = {
    {0, 0, -0.15732845290239e2},   {0, 1, 0.20944396974307e2},    {0, 2, -0.76867707878716e1},
    {0, 7, 0.26185947787954e1},    {0, 10, -0.28080781148620e1},  {0, 12, 0.12053369696517e1},
    {0, 23, -0.84566812812502e-2}, {1, 2, -0.12654315477714e1},   {1, 6, -0.11524407806681e1},
    {1, 15, 0.88521043984318},     {1, 17, -0.64207765181607},    {2, 0, 0.38493460186671},
    {2, 2, -0.85214708824206},     {2, 6, 0.48972281541877e1},    {2, 7, -0.30502617256965e1},
    {2, 22, 0.39420536879154e-1},  {2, 26, 0.12558408424308},     {3, 0, -0.27999329698710},
    {3, 2, 0.13899799569460e1},    {3, 4, -0.20189915023570e1},   {3, 16, -0.82147637173963e-2},
    {3, 26, -0.47596035734923},    {4, 0, 0.43984074473500e-1},   {4, 2, -0.44476435428739},
    {4, 4, 0.90572070719733},      {4, 26, 0.70522450087967},     {5, 1, 0.10770512626332},
    {5, 3, -0.32913623258954},     {5, 26, -0.50871062041158},    {6, 0, -0.22175400873096e-1},
    {6, 2, 0.94260751665092e-1},   {6, 26, 0.16436278447961},     {7, 2, -0.13503372241348e-1},
    {8, 26, -0.14834345352472e-1}, {9, 2, 0.57922953628084e-3},   {9, 26, 0.32308904703711e-2},
    {10, 0, 0.80964802996215e-4},  {10, 1, -0.16557679795037e-3}, {11, 26, -0.44923899061815e-4},
};
constexpr double Region3LogTerm = 1.0658070028513;
constexpr double If97R = 0.461526; // kJ/(kg K)
constexpr double CriticalT = 647.096;
constexpr double CriticalRho = 322.0;

/// Pressure [MPa] of the boundary between regions 2 and 3 at T [K].
double boundaryPressure(double tK)
{
    return 0.34805185628969e3 + tK * (-0.11671859879975e1 + tK * 0.10192970039326e-2);
}

SteamState region2(double tK, double pMPa)
{
    const double tau = 540.0 / tK, t = tau - 0.5;
    double g = std::log(pMPa), gp = 1.0 / pMPa, gt = 0.0;
    for (const If97Term& k : If97Region2Ideal) {
        g += k.n * std::pow(tau, k.J);
        gt += k.n * k.J * std::pow(tau, k.J - 1);
    }
    for (const If97Term& k : If97Region2Residual) {
        const double pi = std::pow(pMPa, k.I - 1);
        g += k.n * pi * pMPa * std::pow(t, k.J);
        gp += k.n * k.I * pi * std::pow(t, k.J);
        if (k.J != 0)
            gt += k.n * pi * pMPa * k.J * std::pow(t, k.J - 1);
    }
    return {If97R * tK * gp / 1000.0, If97R * tK * tau * gt, If97R * (tau * gt - g)};
}

/// Pressure [MPa] of region 3 at rho [kg/m3] and T [K], and its slope in rho.
double region3Pressure(double rho, double tK, double* dpdrho)
{
    const double d = rho / CriticalRho, t = CriticalT / tK;
    double fd = Region3LogTerm / d, fdd = -Region3LogTerm / (d * d);
    for (const If97Term& k : If97Region3) {
        const double tj = std::pow(t, k.J);
        fd += k.n * k.I * std::pow(d, k.I - 1) * tj;
        fdd += k.n * k.I * (k.I - 1) * std::pow(d, k.I - 2) * tj;
    }
    const double rt = If97R * tK / 1000.0; // MPa m3/kg
    *dpdrho = rt * (2.0 * d * fd + d * d * fdd);
    return rt * rho * d * fd;
}

/// Density [kg/m3] of region 3 at T [K], from the critical temperature up, and p [MPa], from the
/// boundary pressure to 100 MPa. Between 0.9 times the density of region 2 at the boundary and
/// 850 kg/m3 the pressure rises with the density; Newton's method is kept inside that bracket,
/// which it narrows.
double region3Density(double tK, double pMPa)
{
    double lo = 0.9 / region2(tK, boundaryPressure(tK)).v, hi = 850.0;
    double rho = 0.5 * (lo + hi);
    for (int it = 0; it < 100; ++it) {
        double slope = 0.0;
        const double f = region3Pressure(rho, tK, &slope) - pMPa;
        (f > 0.0 ? hi : lo) = rho;
        double next = slope > 0.0 ? rho - f / slope : 0.5 * (lo + hi);
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::fabs(next - rho) < 1e-12 * rho)
            return next;
        rho = next;
    }
    return rho;
}

SteamState region3(double tK, double pMPa)
{
    const double rho = region3Density(tK, pMPa);
    const double d = rho / CriticalRho, t = CriticalT / tK;
    double f = Region3LogTerm * std::log(d), fd = Region3LogTerm / d, ft = 0.0;
    for (const If97Term& k : If97Region3) {
        const double dI = std::pow(d, k.I), tJ = std::pow(t, k.J);
        f += k.n * dI * tJ;
        fd += k.n * k.I * std::pow(d, k.I - 1) * tJ;
        ft += k.n * k.J * dI * std::pow(t, k.J - 1);
    }
    return {1.0 / rho, If97R * tK * (t * ft + d * fd), If97R * (t * ft - f)};
}

} // namespace

SteamState steamIf97(double tK, double pMPa)
{
    if (tK <= 863.15 && pMPa > boundaryPressure(tK))
        return region3(tK, pMPa);
    return region2(tK, pMPa);
}

} // namespace tav
