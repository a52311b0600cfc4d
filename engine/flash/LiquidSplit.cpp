// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The three-phase option. The liquid is split into two liquids by successive substitution of
/// their compositions around a liquid-liquid Rachford-Rice solution for the split (Rachford and
/// Rice, J. Pet. Technol. 4 (1952) 19, written for two liquids): with K1 and K2 the K-values of
/// the liquids against one vapour, x2/x1 = K1/K2 for each component, so that the fugacities of the
/// vapour and of both liquids are equal once the compositions stop moving.
#include "engine/flash/LiquidSplit.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/tpflash.h"
#include "engine/jobreset.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/Poynting.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/Unifac.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/thermo/WaterSolubility.h"
#include "engine/utilities.h"
#include "engine/workset.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>

short isingle = 0;

namespace {

constexpr int MaxN = 200;
using Vec = std::array<float, MaxN>;

float p3kval[P3KvalSize] = {};
/// Passes of the running llvkv or lleflsh call.
int passCounter = 0;

int components()
{
    return std::clamp<int>(nc, 0, MaxN);
}

bool waterPosition()
{
    return posit.p62 >= 0 && posit.p62 < nc;
}

bool electrolytesActive()
{
    return nspecies > 0 && ignore_elec == 0;
}

/// Equation-of-state K models that set free water aside with their own water K-values.
bool freeWaterEquationOfState()
{
    switch (modek) {
    case 3:
    case 4:
    case 9:
    case 22:
    case 24:
    case 36:
    case 37:
    case 38:
    case 39:
        return true;
    default:
        return false;
    }
}

/// The K-value models whose liquid is a hydrocarbon's (polynomial, Grayson-Streed, tables, the
/// ideal model, ESSO), which set free water aside by their free-water K-values: beside them the
/// free water of the three-phase option holds what water dissolves, as beside the equations. On
/// the model's own K-values the water liquid held every other component at the floor of the
/// hydrocarbon liquid's share, 2e-3 of it (carbon tetrachloride 21 times its solubility).
bool freeWaterHydrocarbonKModel()
{
    switch (modek) {
    case 1:
    case 2:
    case 6:
    case 8:
    case 11:
        return true;
    default:
        return false;
    }
}

void normalized(const float* v, Vec& out, float* total = nullptr)
{
    float t = 0.0f;
    normalize(v, components(), out.data(), &t);
    if (total)
        *total = t;
}

void clearSplitCode()
{
    if (std::fabs(uspec[0]) == -LiquidSplitNotConverged)
        uspec[0] = 0.0f;
}

/// The starting split of llvkv step 4: each component goes to the liquid its structure suggests.
/// Returns s; x1 and x2 come back normalised.
double startingSplit(const Vec& z, double T, bool water, Vec& x1, Vec& x2)
{
    const int n = components();
    x1.fill(0.0f);
    x2.fill(0.0f);
    auto place = [&](int i, bool first) { (first ? x1 : x2)[std::size_t(i)] = z[std::size_t(i)]; };
    if (water && electrolytesActive()) {
        for (int i = 0; i < n; ++i)
            place(i, comp_map[i] < 0);
    } else {
        Vec gammaWater {};
        if (water && activityCoefficientLiquid()) {
            Vec pureWater {};
            pureWater[std::size_t(posit.p62)] = 1.0f;
            actcal(pureWater.data(), T, gammaWater.data());
        }
        for (int i = 0; i < n; ++i) {
            if (water && i == posit.p62) {
                place(i, false);
                continue;
            }
            int hydrocarbonGroups = 0;
            bool polar = false;
            const CP_RECORD* c = cmp[i];
            for (int g = 0; c && g < c->ngroups && g < 8; ++g) {
                if (c->groups[g][1] < 15)
                    hydrocarbonGroups += c->groups[g][0];
                else
                    polar = true;
            }
            const float mw = c ? c->mw : 0.0f;
            if (hydrocarbonGroups > 2 || mw > 120.0f)
                place(i, true);
            else if (gammaWater[std::size_t(i)] > 20.0f)
                place(i, true);
            else
                place(i, !polar);
        }
    }
    auto empty = [&](const Vec& v) { return vadd(v.data(), n) <= 0.0f; };
    if (empty(x1) || empty(x2)) {
        x1.fill(0.0f);
        x2.fill(0.0f);
        if (!water) {
            // By density against the mole-averaged density of the liquid.
            Vec rho {};
            double mean = 0.0;
            for (int i = 0; i < n; ++i) {
                float v = 0.0f;
                getv(T, 14.696, short(i), &v);
                rho[std::size_t(i)] = v > 0.0f && cmp[i] ? cmp[i]->mw / v : 0.0f;
                mean += double(z[std::size_t(i)]) * rho[std::size_t(i)];
            }
            for (int i = 0; i < n; ++i)
                place(i, rho[std::size_t(i)] < mean);
        } else {
            for (int i = 0; i < n; ++i)
                place(i, i != posit.p62);
        }
    }
    if (empty(x1))
        x1 = z;
    if (empty(x2))
        x2 = z;
    const double s1 = vadd(x1.data(), n), s2 = vadd(x2.data(), n);
    const double s = s1 / (s1 + s2);
    Vec t = x1;
    normalized(t.data(), x1);
    t = x2;
    normalized(t.data(), x2);
    return s;
}

/// Newton solution of the liquid-liquid Rachford-Rice function for s (llvkv step 5.2). False when
/// the slope vanishes: the liquid is one phase.
bool solveSplit(double& s, Vec& z, Vec& K1, Vec& K2, float& f)
{
    for (int step = 0; step < 40; ++step) {
        lleq(s, z.data(), K1.data(), K2.data(), &f);
        if (std::fabs(f) < 1e-7f)
            return true;
        const double h = s > 0.9 ? -2e-6 : 2e-6;
        float f2 = 0.0f;
        lleq(s + h, z.data(), K1.data(), K2.data(), &f2);
        const double slope = (double(f2) - f) / h;
        if (std::fabs(slope) < 1e-20)
            return false;
        double ds = f / slope;
        if (std::fabs(ds) < 1e-6)
            return true;
        ds = std::clamp(ds, -0.1, 0.1);
        double next = s - ds;
        if (next < 0.0)
            next = 0.01 * s;
        s = std::clamp(next, 0.0, 1.0);
        if (step >= 1 && (s <= 1e-6 || s == 1.0)) {
            lleq(s, z.data(), K1.data(), K2.data(), &f);
            return true;
        }
    }
    return true;
}

/// Henry's constants of the common gases and light hydrocarbons in water where the component data
/// give none: the solubility H^cp at 298.15 K [mol/(m3 Pa)] and its temperature coefficient -d ln
/// H^cp / d(1/T) [K], from R. Sander's compilation (Atmos. Chem. Phys. 15 (2015) 4399).
struct GasInWater
{
    int id;             ///< database id
    double solubility;  ///< H^cp at 298.15 K, mol/(m3 Pa)
    double temperature; ///< -d ln H^cp / d(1/T), K
};
constexpr GasInWater GasesInWater[] = {
    {1, 7.8e-6, 500.0},   // hydrogen
    {2, 1.4e-5, 1600.0},  // methane
    {3, 1.9e-5, 2400.0},  // ethane
    {4, 1.5e-5, 2700.0},  // propane
    {5, 9.1e-6, 2700.0},  // isobutane
    {6, 1.2e-5, 3100.0},  // n-butane
    {46, 6.4e-6, 1300.0}, // nitrogen
    {47, 1.3e-5, 1500.0}, // oxygen
    {48, 9.7e-6, 1300.0}, // carbon monoxide
    {49, 3.3e-4, 2400.0}, // carbon dioxide
    {50, 1.0e-3, 2100.0}, // hydrogen sulphide
    {98, 1.4e-5, 1500.0}, // argon
    // The lighter liquid hydrocarbons, on the same compilation; each agrees with its measured
    // solubility at 25 C over its vapour pressure (n-pentane 38 mg/L over 68.3 kPa, 7.7e-6;
    // n-hexane 9.5 mg/L over 20.2 kPa, 5.5e-6; benzene 1790 mg/L over 12.7 kPa, 1.8e-3; toluene
    // 526 mg/L over 3.79 kPa, 1.5e-3), and its temperature coefficient with its heat of
    // vaporisation less its small heat of solution. Taken on their vapour pressures and UNIFAC's
    // infinite dilution instead, the water liquid held n-hexane some 70 times its solubility.
    {34, 8.0e-6, 3400.0},  // n-pentane
    {53, 6.1e-6, 3800.0},  // n-hexane
    {124, 1.8e-3, 4000.0}, // benzene
    {125, 1.5e-3, 4300.0}, // toluene
};

/// Henry's constant [psia per mole fraction] of the gas with database id `id` in water at T [R]
/// from the table above, or 0 when the table does not hold it. The van 't Hoff form holds near
/// 25 C; a gas's solubility passes through a minimum between 60 and 100 C, so above 80 C the value
/// at 80 C stands (within a factor of 1.7 of the measured solubilities of methane and carbon
/// dioxide up to 100 C).
double tabulatedHenry(int id, double T)
{
    constexpr double WaterMolesPerM3 = 55342.0; // liquid water at 25 C
    constexpr double PsiaPerPa = 1.450377e-4;
    const double tK = std::min(T / 1.8, 353.15);
    for (const GasInWater& g : GasesInWater)
        if (g.id == id) {
            const double h = g.solubility * std::exp(g.temperature * (1.0 / tK - 1.0 / 298.15));
            return WaterMolesPerM3 / h * PsiaPerPa;
        }
    return 0.0;
}

/// Henry's constants of the gases in water from the saturation line up to near water's critical
/// point: ln(H / p_s) = A / Tr + B tau^0.355 / Tr + C Tr^-0.41 e^tau, Tr = T / 647.096 K,
/// tau = 1 - Tr, p_s water's vapour pressure (R. Fernandez-Prini, J. L. Alvarez, A. H. Harvey,
/// J. Phys. Chem. Ref. Data 32 (2003) 903). The van 't Hoff form from 25 C misses the maximum
/// of H near 90-100 C and its fall above (nitrogen's at 150 C half the measured one).
struct GasInHotWater
{
    int id;         ///< database id
    double a, b, c; ///< the fit's coefficients
    double tMax;    ///< the fit's upper temperature, K (its value there stands above)
};
constexpr GasInHotWater GasesInHotWater[] = {
    {1, -4.73284, 6.08954, 6.06066, 636.0},   // hydrogen
    {2, -10.44708, 4.66491, 12.12986, 633.0}, // methane
    {3, -19.67563, 4.51222, 20.62567, 473.0}, // ethane
    {46, -9.67578, 4.72162, 11.70585, 636.0}, // nitrogen
    {47, -9.44833, 4.43822, 11.42005, 616.0}, // oxygen
    {49, -8.55445, 4.01195, 9.52345, 642.0},  // carbon dioxide
    {50, -4.51499, 5.23538, 4.42126, 533.0},  // hydrogen sulphide
    {98, -8.40954, 4.29587, 10.52779, 568.0}, // argon
};

/// Water's vapour pressure [MPa] at T [K] on its saturation line (W. Wagner, A. Pruss, J. Phys.
/// Chem. Ref. Data 22 (1993) 783), the p_s of the fit above.
double waterSaturationMPa(double tK)
{
    const double tau = 1.0 - tK / 647.096;
    const double sum = -7.85951783 * tau + 1.84408259 * std::pow(tau, 1.5) -
                       11.7866497 * std::pow(tau, 3.0) + 22.6807411 * std::pow(tau, 3.5) -
                       15.9618719 * std::pow(tau, 4.0) + 1.80122502 * std::pow(tau, 7.5);
    return 22.064 * std::exp(647.096 / tK * sum);
}

/// Henry's constant [psia per mole fraction] of the gas with database id `id` in water at T [R]
/// by the fit above, or 0 when it does not hold the gas. Below 0 C the value at 0 C stands.
double hotWaterHenry(int id, double T)
{
    constexpr double PsiaPerMPa = 145.0377;
    for (const GasInHotWater& g : GasesInHotWater)
        if (g.id == id) {
            const double tK = std::clamp(T / 1.8, 273.15, g.tMax);
            const double tr = tK / 647.096, tau = 1.0 - tr;
            const double ln = g.a / tr + g.b * std::pow(tau, 0.355) / tr +
                              g.c * std::pow(tr, -0.41) * std::exp(tau);
            return waterSaturationMPa(tK) * std::exp(ln) * PsiaPerMPa;
        }
    return 0.0;
}

/// The component's own Henry's constant [psia per mole fraction] in water at T [R]: its data's
/// correlation, which henc holds at its value of 760 R above that, carried on from there by the
/// published fit's temperature dependence where the fit holds the gas (held still, the free
/// water's nitrogen and methane at 150 C had half and 0.55 times their measured solubilities).
double componentHenry(int i, double T)
{
    constexpr double Held = 760.0; // R, above which henc holds its value
    const double own = henc(short(i), T);
    if (!(T > Held))
        return own;
    const double hot = hotWaterHenry(idcom[i], T), edge = hotWaterHenry(idcom[i], Held);
    return hot > 0.0 && edge > 0.0 ? own * hot / edge : own;
}

/// Carbon and hydrogen atoms of component i when it is a hydrocarbon by its formula ("C10H22"),
/// or a petroleum cut (a pseudo-component, taken as the n-alkane of its molecular weight); false
/// for any other component and for a hydrocarbon whose formula the job does not know.
bool hydrocarbonAtoms(int i, double& carbon, double& hydrogen)
{
    const CP_RECORD* c = cmp[i];
    if (!c)
        return false;
    const char* f = CFormula[i];
    if (!*f) {
        if (!(c->mabp > 0.0f) || !(c->mw > 16.0f))
            return false;
        carbon = (double(c->mw) - 2.016) / 14.027;
        hydrogen = 2.0 * carbon + 2.0;
        return true;
    }
    carbon = hydrogen = 0.0;
    for (std::size_t k = 0; k < sizeof CFormula[i] && f[k];) {
        const char element = f[k++];
        if (element != 'C' && element != 'H')
            return false;
        if (k < sizeof CFormula[i] && std::islower(static_cast<unsigned char>(f[k])))
            return false; // Cl, Ca, Hg ...
        int count = 0;
        bool digits = false;
        while (k < sizeof CFormula[i] && std::isdigit(static_cast<unsigned char>(f[k]))) {
            count = 10 * count + (f[k++] - '0');
            digits = true;
        }
        (element == 'C' ? carbon : hydrogen) += digits ? count : 1;
    }
    return carbon >= 1.0 && hydrogen >= 1.0;
}

/// Mole fraction of a liquid hydrocarbon dissolved in water at saturation, at T [R]; 0 for a
/// component that is no hydrocarbon. At 25 C: the n-alkanes' ln x = -3.9069 - 1.51894 n of
/// Tsonopoulos (Fluid Phase Equilib. 156 (1999) 21), raised by each ring or double bond and by
/// each branch of the chain, which make a hydrocarbon more soluble than the n-alkane of its
/// carbon number: ln x = -3.9069 - 1.51894 n + 1.55 u - 0.05 u^2 + 0.6 b (u the rings and
/// double bonds, at most 12; b the UNIFAC CH and C groups). On McAuliffe's solubilities (J. Phys.
/// Chem. 70 (1966) 1267) this gives cyclohexane, methylcyclohexane, 1-hexene, benzene, toluene,
/// ethylbenzene, the xylenes and isooctane within a factor of 1.8, and naphthalene's subcooled
/// liquid within 1.5. The solubilities of the liquid hydrocarbons pass through their minimum near
/// 25 C, where their heats of solution are near 0; above it they rise with a heat capacity of
/// solution of about 5 R per carbon atom (Gill, Nichols and Wadso, J. Chem. Thermodyn. 8 (1976)
/// 445: benzene 225, toluene 263, ethylbenzene 318 and propylbenzene 391 J/(mol K)), taken from 0
/// to 200 C, the value at the nearer end standing beyond.
double hydrocarbonSolubilityInWater(int i, double T)
{
    double carbon = 0.0, hydrogen = 0.0;
    if (!hydrocarbonAtoms(i, carbon, hydrogen))
        return 0.0;
    const double rings = std::clamp(carbon - 0.5 * hydrogen + 1.0, 0.0, 12.0);
    int branches = 0;
    const CP_RECORD* c = cmp[i];
    for (int g = 0; g < std::clamp(c->ngroups, 0, 8); ++g)
        if (c->groups[g][1] == 3 || c->groups[g][1] == 4) // CH, C
            branches += std::max(0, c->groups[g][0]);
    const double ln25 = -3.9069 - 1.51894 * carbon + 1.55 * rings - 0.05 * rings * rings +
                        0.6 * std::min(branches, 6);
    constexpr double T0 = 298.15;
    const double tK = std::clamp(T / 1.8, 273.15, 473.15);
    const double heatCapacity = 5.0 * carbon; // over R
    const double rise = heatCapacity * (std::log(tK / T0) + T0 / tK - 1.0);
    return std::exp(ln25 + rise);
}

/// One evaluation of the K-values of both liquids (llvkv step 5.1).
void liquidKValues(
    const Vec& yn, const Vec& z, double T, double P, Vec& x1, Vec& x2, Vec& K1, Vec& K2, double& s)
{
    const int n = components();
    if (imms == 1 && (freeWaterEquationOfState() || freeWaterHydrocarbonKModel()) &&
        waterPosition() && !liquidHoldsItsWater(z.data())) {
        // Free water (none beside a liquid that mixes with water): the dry liquid on the model, the
        // water liquid on Henry's constants (the component's own, else those of the common gases
        // above), the other hydrocarbons on their solubilities in water and, for the rest, vapour
        // pressures and infinite-dilution activity coefficients in water.
        Vec yv = yn, zv = z;
        const short savedDry = idry;
        idry = 1;
        MDL_KVLX(yv.data(), zv.data(), T, P, K1.data());
        idry = savedDry;
        freeWaterLiquidK(T, P, K2.data(), yn.data());
        const double total = vadd(z.data(), n);
        if (total > 0.0)
            s = (total - z[std::size_t(posit.p62)]) / total;
    } else if (activityCoefficientLiquid()) {
        actcal(x1.data(), T, K1.data());
        actcal(x2.data(), T, K2.data());
    } else {
        Vec yv = yn;
        MDL_KVLX(yv.data(), x1.data(), T, P, K1.data());
        yv = yn;
        MDL_KVLX(yv.data(), x2.data(), T, P, K2.data());
    }
}

void writeRecord(double s, const Vec& x1, const Vec& x2)
{
    float* r = threePhaseRecord();
    r[0] = float(s);
    std::fill(r + 1, r + P3KvalSize, 0.0f);
    std::copy_n(x1.data(), components(), r + 1);
    std::copy_n(x2.data(), components(), r + 201);
}

void resetLiquidSplit()
{
    std::memset(p3kval, 0, sizeof p3kval);
    passCounter = 0;
    isingle = 0;
}
const bool s_liquidSplitReset = (tav::registerJobReset(&resetLiquidSplit), true);

} // namespace

namespace {

/// The water fraction of a gas over free water, its water's K-value from the free water: where
/// the equation describes water in the gas (lnphi, the gas's fugacity coefficients, given and
/// every main component's interaction with water set), pure liquid water's fugacity (its vapour
/// pressure, the coefficient of its saturated vapour and the Poynting factor) over the gas's
/// coefficient; else the published water contents (Bukacek's) within their range, else pure
/// water's fugacity over P. The free-water flash holds its vapour's water the same way: the
/// vapour pressure over P alone, taken here before, left a rich gas with two thirds of the
/// water the equation gives it beside the same free water.
double freeWaterHeldByGas(double T, double P, const double* lnphi, const float* y)
{
    const short iw = posit.p62;
    const double ps = vp(iw, T);
    if (!(ps > 0.0) || !(P > 0.0))
        return ps / P;
    float f = 0.0f;
    poynting(iw, T, P, ps, &f);
    const double f0 = f > 0.0f ? double(f) : ps;
    double yd[MaxN] = {};
    if (y)
        for (int i = 0; i < components(); ++i)
            yd[i] = std::max(0.0f, y[i]);
    const bool described = y && cubicDescribesGasWater(yd, iw);
    if (lnphi && described)
        return f0 / (std::exp(lnphi[iw]) * P);
    if (!described && T >= 419.67 && T <= 919.67) {
        const double held = freeWaterGasWater(T, P);
        if (held > 0.0)
            return held;
    }
    return f0 / P;
}

} // namespace

double publishedHydrocarbonSolubilityInWater(int i, double T)
{
    return hydrocarbonSolubilityInWater(i, T);
}

bool liquidSoluteInWater(int i)
{
    if (i < 0 || i >= components())
        return false;
    for (int id : {34, 53, 124, 125})
        if (idcom[i] == id)
            return true;
    return false;
}

bool freeWaterByUnifac(int i)
{
    constexpr double T25 = 536.67;
    return imms == 1 && i3pf == 1 && freeWaterEquationOfState() && waterPosition() && i >= 0 &&
           i < components() && i != posit.p62 && cmp[i] && cmp[i]->henry[3] == 0.0f &&
           tabulatedHenry(idcom[i], T25) == 0.0 && hydrocarbonSolubilityInWater(i, T25) == 0.0;
}

double henryConstantInWater(int i, double T)
{
    if (i < 0 || i >= components() || !cmp[i])
        return 0.0;
    if (cmp[i]->henry[3] != 0.0f)
        return componentHenry(i, T);
    if (const double h = hotWaterHenry(idcom[i], T); h > 0.0)
        return h;
    return tabulatedHenry(idcom[i], T);
}

void freeWaterLiquidK(double T, double P, float* K, const float* y)
{
    const int n = components();
    if (!waterPosition())
        return;
    // The vapour's fugacity coefficients, where it is given and the equation describes it (as
    // it does with the three-phase option set aside), at the equation's vapour (largest) root:
    // a trial gas below its dew point takes the liquid root as the one of lower Gibbs energy,
    // whose coefficients (of water dilute in a hydrocarbon liquid, tens of times the gas's)
    // would leave the gas almost dry over free water.
    double lnphi[MaxN] = {};
    bool fugacity = false;
    if (y) {
        const short threePhase = i3pf;
        i3pf = 0;
        CubicTerms terms;
        double yd[MaxN] = {}, Zv = 0.0, gres = 0.0;
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += yd[i] = std::max(0.0f, y[i]);
        for (int i = 0; i < n && sum > 0.0; ++i)
            yd[i] /= sum;
        fugacity = sum > 0.0 && cubicCheckAvailable(true) && cubicTermsAt(T, terms, true) &&
                   cubicLnPhi(terms, yd, P, 1, lnphi, &Zv, &gres);
        i3pf = threePhase;
    }
    const auto henryK = [&](int i, double h) {
        if (!y)
            return float(h / P);
        const double phi = fugacity && std::isfinite(lnphi[i]) ? std::exp(lnphi[i]) : 1.0;
        return float(h * E_poynt(short(i), T, P) / (phi * P));
    };
    const short savedImms = imms;
    imms = 0;
    Vec pureWater {}, lnGamma {};
    pureWater[std::size_t(posit.p62)] = 1.0f;
    // (With water in the job UNIFAC's groups are summed under every model.)
    if (modelTakesUnifacGroups(modek) || unifacDataLoaded())
        unifac(pureWater.data(), T, lnGamma.data());
    for (int i = 0; i < n; ++i) {
        const CP_RECORD* c = cmp[i];
        if (i == posit.p62)
            K[i] = float(
                freeWaterHeldByGas(T, P, fugacity && std::isfinite(lnphi[i]) ? lnphi : nullptr, y));
        else if (c && c->henry[3] != 0.0f)
            K[i] = henryK(i, componentHenry(i, T));
        else if (const double hot = hotWaterHenry(idcom[i], T); hot > 0.0)
            K[i] = henryK(i, hot);
        else if (const double h = tabulatedHenry(idcom[i], T); h > 0.0)
            // A gas's vapour pressure, far above its critical temperature, says nothing of its
            // solubility in water: UNIFAC's infinite dilution on it dissolved 55 times the
            // methane Henry's law gives.
            K[i] = henryK(i, h);
        else if (const double xs = hydrocarbonSolubilityInWater(i, T); xs > 0.0)
            // A liquid hydrocarbon's activity coefficient in water is the inverse of its
            // solubility there (the hydrocarbon liquid beside it nearly pure): UNIFAC's infinite
            // dilution put n-decane into the free water at 400 times its solubility.
            K[i] = henryK(i, double(vp(short(i), T)) / xs);
        else
            K[i] = float(std::exp(double(lnGamma[std::size_t(i)])) * vp(short(i), T) / P);
    }
    imms = savedImms;
}

void freeWaterBesideDryLiquid(double T, double P, const double* dry, double water, double* free)
{
    const int n = components();
    const int w = posit.p62;
    if (!waterPosition() || !(water > 0.0))
        return;
    Vec x {}, y {}, K1 {}, K2 {};
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        if (i != w)
            sum += std::max(0.0, dry[i]);
    if (!(sum > 0.0))
        return;
    for (int i = 0; i < n; ++i)
        x[std::size_t(i)] = i == w ? 0.0f : float(std::max(0.0, dry[i]) / sum);
    // The dry liquid's fugacities on the model (its K-values against the vapour it would boil
    // into, that vapour's composition y = K x): the free water takes each component at the same
    // fugacity, on its own K-values (x_free = K1 x / K2).
    Vec xv = x;
    const short savedDry = idry;
    idry = 1;
    y = x;
    MDL_KVLX(y.data(), xv.data(), T, P, K1.data());
    idry = savedDry;
    double ySum = 0.0;
    for (int i = 0; i < n; ++i)
        ySum += y[std::size_t(i)] = i == w ? 0.0f : K1[std::size_t(i)] * x[std::size_t(i)];
    for (int i = 0; ySum > 0.0 && i < n; ++i)
        y[std::size_t(i)] = float(y[std::size_t(i)] / ySum);
    freeWaterLiquidK(T, P, K2.data(), ySum > 0.0 ? y.data() : nullptr);
    double held = 0.0;
    Vec share {};
    for (int i = 0; i < n; ++i) {
        const std::size_t u = std::size_t(i);
        if (i == w || !(x[u] > 0.0f) || !(K2[u] > 0.0f) || !(K1[u] > 0.0f))
            continue;
        share[u] = float(double(K1[u]) * x[u] / K2[u]);
        held += share[u];
    }
    // A water liquid of a few percent of solutes at most, as Henry's law holds them; none of
    // a component is taken beyond half of what the dry liquid holds.
    if (!(held > 0.0) || held >= 0.1)
        return;
    for (int i = 0; i < n; ++i)
        if (share[std::size_t(i)] > 0.0f)
            free[i] =
                std::min(0.5 * std::max(0.0, dry[i]), water * share[std::size_t(i)] / (1.0 - held));
}

bool acidGasLiquid(const double* dry)
{
    // Carbon dioxide and hydrogen sulphide by the CAS numbers the database gives the job's
    // components: a user's or a local component of the same substance is one of them too.
    const auto acidGas = [](int i) {
        return std::strcmp(CCasNo[i], "124-38-9") == 0 || std::strcmp(CCasNo[i], "7783-06-4") == 0;
    };
    const int n = components();
    const int w = posit.p62;
    double acid = 0.0, sum = 0.0;
    for (int i = 0; i < n; ++i) {
        if (i == w)
            continue;
        const double q = std::max(0.0, dry[i]);
        sum += q;
        if (acidGas(i))
            acid += q;
    }
    return sum > 0.0 && acid > 0.5 * sum;
}

bool liquidTakesEquationWater(const double* dry, double T)
{
    return acidGasLiquid(dry) || !waterSolubilityInRange(T);
}

double waterBesideFreeWater(double T, double P, const double* dry)
{
    const int n = components();
    const int w = posit.p62;
    if (!waterPosition() || !(P > 0.0))
        return 0.0;
    double x[MaxN] = {}, sum = 0.0;
    for (int i = 0; i < n; ++i)
        if (i != w)
            sum += x[i] = std::max(0.0, dry[i]);
    if (!(sum > 0.0))
        return 0.0;
    // Pure free water's fugacity: its vapour pressure, the coefficient of its saturated vapour
    // and the Poynting factor, as the gas over free water takes it.
    const double ps = vp(short(w), T);
    if (!(ps > 0.0))
        return 0.0;
    float f = 0.0f;
    poynting(short(w), T, P, ps, &f);
    const double f0 = f > 0.0f ? double(f) : ps;
    const short threePhase = i3pf;
    i3pf = 0;
    CubicTerms terms;
    const bool cubic = cubicCheckAvailable(true) && cubicTermsAt(T, terms, true);
    i3pf = threePhase;
    // The liquid's water fraction x_w = f0 / (phi_w P), phi_w on the equation's liquid
    // (smallest) root at the liquid holding that water; a few passes settle it.
    double xw = 0.0;
    for (int pass = 0; cubic && pass < 30; ++pass) {
        double xd[MaxN] = {}, lnphi[MaxN] = {}, Z = 0.0, gres = 0.0;
        for (int i = 0; i < n; ++i)
            xd[i] = i == w ? xw : (1.0 - xw) * x[i] / sum;
        if (!cubicLnPhi(terms, xd, P, -1, lnphi, &Z, &gres) || !std::isfinite(lnphi[w]))
            return 0.0;
        const double next = std::min(0.99, f0 / (std::exp(lnphi[w]) * P));
        const bool settled = std::fabs(next - xw) <= 1e-7 + 1e-6 * next;
        xw = 0.5 * (xw + next);
        if (settled)
            return next;
    }
    if (cubic)
        return xw;
    // Without the equation's coefficients: the water's K-value in the dry liquid against the
    // gas it would boil into, that gas's water from the free water (x_w = y_w / K_w).
    Vec xv {}, yv {}, K1 {}, K2 {};
    for (int i = 0; i < n; ++i)
        xv[std::size_t(i)] = i == w ? 0.0f : float(x[i] / sum);
    yv = xv;
    const short savedDry = idry;
    idry = 1;
    MDL_KVLX(yv.data(), xv.data(), T, P, K1.data());
    idry = savedDry;
    freeWaterLiquidK(T, P, K2.data(), nullptr);
    const double kw = K1[std::size_t(w)];
    return kw > 0.0 && K2[std::size_t(w)] > 0.0f ? std::min(0.99, K2[std::size_t(w)] / kw) : 0.0;
}

void liquidPairKValues(
    float* y, float* z, double T, double P, float* x1, float* x2, float* K1, float* K2)
{
    const int n = components();
    Vec yn {}, zn {}, a {}, b {}, k1 {}, k2 {};
    normalized(y, yn);
    normalized(z, zn);
    normalized(x1, a);
    normalized(x2, b);
    // With free water the second liquid of the three-phase K-values is the water: the liquid
    // that holds more of it takes the water liquid's K-values.
    const bool waterFirst =
        waterPosition() && a[std::size_t(posit.p62)] > b[std::size_t(posit.p62)];
    double s = 0.0;
    if (waterFirst)
        liquidKValues(yn, zn, T, P, b, a, k2, k1, s);
    else
        liquidKValues(yn, zn, T, P, a, b, k1, k2, s);
    std::copy_n(k1.begin(), n, K1);
    std::copy_n(k2.begin(), n, K2);
}

bool activityCoefficientLiquid()
{
    switch (modek) {
    case 5:
    case 7:
    case 10:
    case 14:
    case 15:
    case 17:
    case 21:
    case 26:
    case 27:
    case 28:
    case 30:
    case 31:
    case 32:
    case 34:
        return true;
    default:
        return false;
    }
}

void threePhaseLiquidK(
    const float* y, const float* z, double T, double P, float* x1, float* x2, float* K1, float* K2)
{
    const int n = components();
    Vec yn {}, zn {}, a {}, b {}, k1 {}, k2 {};
    normalized(y, yn);
    normalized(z, zn);
    std::copy_n(x1, n, a.data());
    std::copy_n(x2, n, b.data());
    double s = 0.5;
    liquidKValues(yn, zn, T, P, a, b, k1, k2, s);
    std::copy_n(k1.data(), n, K1);
    std::copy_n(k2.data(), n, K2);
}

float* threePhaseRecord()
{
    if (!p3f)
        p3f = p3kval;
    return p3f;
}

void storeLiquidPair(double first, double second, const double* x1, const double* x2)
{
    float* record = threePhaseRecord();
    std::fill(record, record + P3KvalSize, 0.0f);
    record[0] = float(first / (first + second));
    for (int i = 0; i < nc; ++i) {
        record[1 + i] = first > 0.0 ? float(x1[i] / first) : 0.0f;
        record[201 + i] = second > 0.0 ? float(x2[i] / second) : 0.0f;
    }
}

void lleq(double s, float* z, float* K1, float* K2, float* f)
{
    double sum = 0.0;
    for (int i = 0; i < components(); ++i) {
        if (z[i] <= 0.0f)
            continue;
        const double r = K2[i] > 0.0f ? double(K1[i]) / K2[i] : 1e20;
        const double d = s + (1.0 - s) * r;
        if (d > 0.0)
            sum += z[i] * (1.0 - r) / d;
    }
    *f = float(sum);
}

namespace {

void compositionUpdate(
    double s, float* z, float* K1, float* K2, float* x1, float* x2, float* err, double b)
{
    double e = 0.0;
    for (int i = 0; i < components(); ++i) {
        const double k1 = std::max(double(K1[i]), 1e-30), k2 = std::max(double(K2[i]), 1e-30);
        const double d = z[i] / (s / k1 + (1.0 - s) / k2);
        const double n1 = d / k1, n2 = d / k2;
        e += std::fabs(x1[i] - n1) + std::fabs(x2[i] - n2);
        x1[i] = float(b * n1 + (1.0 - b) * x1[i]);
        x2[i] = float(b * n2 + (1.0 - b) * x2[i]);
    }
    *err = float(e);
}

} // namespace

void llerr(double s, float* z, float* K1, float* K2, float* x1, float* x2, float* err)
{
    compositionUpdate(s, z, K1, K2, x1, x2, err, std::max(0.3 * xdamp, 0.2));
}

void llerr_rgs(double s, float* z, float* K1, float* K2, float* x1, float* x2, float* err)
{
    compositionUpdate(s, z, K1, K2, x1, x2, err, 1.0);
}

void llvkv(float* y, float* x, double T, double P, float* K, float* species)
{
    (void)species; // for the electrolyte K model, not in this build
    const int n = components();
    Vec z {}, yn {}, x1 {}, x2 {}, K1 {}, K2 {};
    float liquidTotal = 0.0f;
    normalized(x, z, &liquidTotal);
    normalized(y, yn);
    const bool water = waterPosition() && z[std::size_t(posit.p62)] > 1e-6f;
    passCounter = 0;
    float* record = threePhaseRecord();

    auto finish = [&](double s) {
        writeRecord(s, x1, x2);
        load_LLV = 0;
    };
    auto oneLiquid = [&]() {
        x1 = z;
        x2 = z;
        finish(1.0);
    };

    if (liquidTotal < 1e-10f || modek == 100) {
        kideal(T, P, K);
        oneLiquid();
        return;
    }
    if (electrolytesActive() || modek == 12) {
        // The electrolyte and amine liquids are not split by this build.
        tav::reportModelUnavailable(electrolytesActive()
                                        ? "three-phase K-values of an electrolyte liquid"
                                        : "three-phase K-values of the amine model (code 12)");
        for (int i = 0; i < n; ++i)
            K[i] = 1.0f;
        oneLiquid();
        return;
    }

    double s = 0.0;
    if (load_LLV && record[0] > 1e-5f && record[0] <= 0.99999f) {
        s = record[0];
        std::copy_n(record + 1, n, x1.data());
        std::copy_n(record + 201, n, x2.data());
    } else {
        s = startingSplit(z, T, water, x1, x2);
    }

    float f = 0.0f, errx = 0.0f;
    bool single = false;
    bool converged = false;
    for (passCounter = 1; passCounter <= 500; ++passCounter) {
        liquidKValues(yn, z, T, P, x1, x2, K1, K2, s);
        if (!solveSplit(s, z, K1, K2, f)) {
            single = true;
            break;
        }
        llerr(s, z.data(), K1.data(), K2.data(), x1.data(), x2.data(), &errx);
        if (K_trace > 1) {
            DLL_dspmsg("llerr iter = %d errx = %g\n", passCounter, double(errx));
            DLL_dspmsg("s = %g err = %g\n", s, double(f));
        }
        if (passCounter > 20 && (s <= 1e-5 || s > 0.99999)) {
            clearSplitCode();
            single = true;
            break;
        }
        if (10.0 * flash_tol > n * double(errx)) {
            converged = true;
            break;
        }
    }

    if (single) {
        Vec yv = yn, zv = z;
        MDL_KVLX(yv.data(), zv.data(), T, P, K);
        oneLiquid();
        return;
    }

    if (activityCoefficientLiquid()) {
        Vec yv = yn;
        MDL_KVLX(yv.data(), x1.data(), T, P, K1.data());
        yv = yn;
        MDL_KVLX(yv.data(), x2.data(), T, P, K2.data());
    }
    if (!converged && std::fabs(errx) > 1e-4f)
        uspec[0] = LiquidSplitNotConverged;
    else
        clearSplitCode();

    if (s >= 1e-6 && s < 0.999999) {
        bool same = true;
        for (int i = 0; i < n; ++i)
            same = same && std::fabs(x1[std::size_t(i)] - x2[std::size_t(i)]) <= 0.001f;
        if (same)
            s = 0.0;
    }
    if (s < 1e-6) {
        s = 0.0;
        std::copy_n(K2.data(), n, K);
    } else if (s > 0.999999) {
        std::copy_n(K1.data(), n, K);
    } else {
        for (int i = 0; i < n; ++i) {
            const std::size_t u = std::size_t(i);
            if (z[u] < 1e-10f) {
                K[i] = K1[u];
                continue;
            }
            const bool second = x2[u] > x1[u];
            K[i] = second ? K2[u] * x2[u] / z[u] : K1[u] * x1[u] / z[u];
        }
    }
    if (s <= 0.0) {
        // All liquid is the second: stored as a single first liquid.
        x1 = x2;
        s = 1.0;
    }
    finish(s);
}

void lleflsh(float* z, double T, float* x1, float* x2, float* s)
{
    const int n = components();
    Vec zn {}, g1 {}, g2 {};
    normalized(z, zn);
    double split = std::clamp(double(*s), 0.0, 1.0);
    float err = 0.0f;
    for (passCounter = 1; passCounter <= 200; ++passCounter) {
        actcal(x1, T, g1.data());
        actcal(x2, T, g2.data());
        int steps = 0;
        for (; steps < 20; ++steps) {
            float f = 0.0f;
            lleq(split, zn.data(), g1.data(), g2.data(), &f);
            if (std::fabs(f) < 1e-7f)
                break;
            const double h = split > 0.9 ? -0.001 : 0.001;
            float f2 = 0.0f;
            lleq(split + h, zn.data(), g1.data(), g2.data(), &f2);
            const double slope = (double(f2) - f) / h;
            if (std::fabs(slope) < 1e-20) {
                split = 0.0;
                break;
            }
            double ds = f / slope;
            // (The previous engine stops at a step below 1e-5.)
            if (std::fabs(ds) < (tav::previousEngineRules() ? 1e-5 : 1e-6))
                break;
            ds = std::clamp(ds, -0.05, 0.05);
            double next = split - ds;
            if (next < 0.0)
                next = 0.01 * split;
            split = std::clamp(next, 0.0, 1.0);
            if (steps >= 3 && !(split > 0.0 && split < 1.0))
                break;
        }
        llerr_rgs(split, zn.data(), g1.data(), g2.data(), x1, x2, &err);
        if ((passCounter > 20 && split <= 1e-5) || split > 0.9999 ||
            10.0 * flash_tol > n * double(err))
            break;
    }
    *s = float(split);
}

int singleLiquidSide(const float* L, double T, double P)
{
    const int n = components();
    if (!waterPosition() || !L)
        return 0;
    double total = 0.0;
    for (int i = 0; i < n; ++i)
        total += std::max(0.0f, L[i]);
    if (!(total > 0.0))
        return 0;
    const int w = posit.p62;
    const bool water = std::max(0.0f, L[w]) >= 0.5 * total;
    // The liquid and the one beside it, both as mole fractions.
    Vec liquid {}, other {};
    for (int i = 0; i < n; ++i)
        liquid[std::size_t(i)] = float(std::max(0.0f, L[i]) / total);
    if (water) {
        // The liquid beside the water is made of what it dissolved that is a liquid at T (below
        // its critical temperature): the gases it holds make none.
        const auto liquidAtT = [&](int i) { return i != w && cmp[i] && T < double(cmp[i]->tc); };
        double dry = 0.0;
        for (int i = 0; i < n; ++i)
            if (liquidAtT(i))
                dry += std::max(0.0f, L[i]);
        // Water alone, or with dissolved gases only: the free water, heavier than the
        // hydrocarbon liquids it stands under.
        if (!(dry > 0.0))
            return 1;
        for (int i = 0; i < n; ++i)
            other[std::size_t(i)] = liquidAtT(i) ? float(std::max(0.0f, L[i]) / dry) : 0.0f;
    } else {
        other[std::size_t(w)] = 1.0f;
    }
    float rhoLiquid = 0.0f, rhoOther = 0.0f;
    ldense(liquid.data(), T, P, &rhoLiquid);
    ldense(other.data(), T, P, &rhoOther);
    if (!(rhoLiquid > 0.0f) || !(rhoOther > 0.0f))
        return water ? 1 : -1;
    return rhoLiquid > rhoOther ? 1 : -1;
}

void Split_Two_Liqs(
    float* L, double T, double P, double Hl, float* L1, float* L2, float* H1, float* H2)
{
    const int n = components();
    float h2 = 0.0f;
    std::fill_n(L2, n, 0.0f);
    const double total = vadd(L, n);
    if (total < 1e-8) {
        std::fill_n(L1, n, 0.0f);
        if (H1)
            *H1 = 0.0f;
        if (H2)
            *H2 = 0.0f;
        return;
    }
    if (i3pf) {
        float* r = threePhaseRecord();
        double s = r[0];
        if (s == 1.0 || s == 0.0) {
            s = 1.0;
            Vec ln {};
            normalized(L, ln);
            std::copy_n(ln.data(), n, r + 1);
            std::copy_n(ln.data(), n, r + 201);
        }
        float rho1 = 0.0f, rho2 = 0.0f;
        densl(r + 1, T, P, &rho1);
        densl(r + 201, T, P, &rho2);
        const double m1 = mweight(r + 1), m2 = mweight(r + 201);
        // densl gives compressibility factors, proportional to the molar volumes at one T and P:
        // M / Z measures the mass density. The second liquid is to be the heavier one.
        const double d1 = rho1 > 0.0f ? m1 / rho1 : 0.0, d2 = rho2 > 0.0f ? m2 / rho2 : 0.0;
        if (d2 < d1 && s > 0.0 && s < 1.0) {
            for (int i = 0; i < n; ++i)
                std::swap(r[1 + i], r[201 + i]);
            s = 1.0 - s;
            r[0] = float(s);
        }
        for (int i = 0; i < n; ++i) {
            double a = std::max(s * total * r[1 + i], double(zero));
            double b = std::max((1.0 - s) * total * r[201 + i], double(zero));
            if (a + b > 0.0) {
                const double scale = L[i] / (a + b);
                a *= scale;
                b *= scale;
            } else {
                b = L[i];
            }
            L1[i] = float(a);
            L2[i] = float(b);
        }
    } else if (imms < 1 || liquidHoldsItsWater(L)) {
        // One liquid: no free water, or none beside a liquid that mixes with water.
        std::copy_n(L, n, L1);
        if (H1)
            *H1 = float(Hl);
        if (H2)
            *H2 = 0.0f;
        return;
    } else {
        const double w = waterPosition() ? L[posit.p62] : 0.0;
        const double dry = std::max(total - w, 0.0);
        float sw = 0.0f;
        solwtr(L, T, &sw);
        // As the drums' free-water split: a liquid the correlation does not describe (one of
        // carbon dioxide or hydrogen sulphide, any above its range) holds the equation's water.
        double dryAmounts[MaxN] = {};
        for (int i = 0; i < n; ++i)
            dryAmounts[i] = waterPosition() && i == posit.p62 ? 0.0 : std::max(0.0f, L[i]);
        if (waterPosition() && !tav::previousEngineRules() &&
            liquidTakesEquationWater(dryAmounts, T)) {
            const double held = waterBesideFreeWater(T, P, dryAmounts);
            if (held > 0.0 && held < 0.999)
                sw = float(held);
        }
        const double dissolved = sw >= 0.999f ? sw * dry : sw * dry / (1.0 - sw);
        const double freeWater = std::max(w - dissolved, 0.0);
        std::copy_n(L, n, L1);
        if (dry > 0.0 && freeWater > 0.0) {
            L2[posit.p62] = float(freeWater);
            L1[posit.p62] = float(w - freeWater);
            // The second liquid is the heavier one, whichever of them is the water: free water
            // stands over a liquid denser than it (chloroform, carbon tetrachloride).
            Vec x1 {}, x2 {};
            normalized(L1, x1);
            normalized(L2, x2);
            float rho1 = 0.0f, rho2 = 0.0f;
            ldense(x1.data(), T, P, &rho1);
            ldense(x2.data(), T, P, &rho2);
            if (!tav::previousEngineRules() && rho1 > 0.0f && rho2 > 0.0f && rho1 > rho2)
                std::swap_ranges(L1, L1 + n, L2);
        }
    }
    if (vadd(L2, n) > 0.0f)
        enthalpy(L2, T, P, 0, &h2);
    if (H2)
        *H2 = h2;
    if (H1)
        *H1 = float(Hl - h2);
}
