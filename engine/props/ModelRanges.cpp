// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The range table of the job's K-value and enthalpy models.
#include "engine/props/ModelRanges.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/ThreePhaseCheck.h"
#include "engine/formstate.h"
#include "engine/jobreset.h"
#include "engine/runsummary.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/AmineSourWater.h"
#include "engine/thermo/AqueousPartialPressure.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/thermo/WaterSolubility.h"
#include "platform/Host.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

using tav::ModelFamily;
using tav::ModelRange;
using tav::RangeBeyond;

constexpr RangeBeyond W = RangeBeyond::Warn;
constexpr RangeBeyond In = RangeBeyond::Within;
constexpr RangeBeyond E = RangeBeyond::Error;

/// The aqueous electrolyte methods' brine (a liquid holding a salt, judged by holdsSalt): the
/// program's ion-pair parameters are fitted at 25 C
/// (Pitzer's of Pitzer and Mayorga, 1973; the electrolyte NRTL's of Chen, Britt, Boston and
/// Evans, 1982) and carry no temperature terms of their own, and the water of the liquid boils
/// against an ideal-gas vapour. They hold from the ice point to a brine's normal boiling point
/// (a 6 mol/kg NaCl brine boils at about 108 C): a 3 mol/kg NaCl brine keeps its water activity
/// within about 1 % of the published 0.893 (the osmotic coefficient 1.045 of Hamer and Wu,
/// 1972, nearly constant to 100 C) up to 100 C, and drifts above it beyond, to above 1 (above
/// pure water's vapour pressure, which no salt can reach) at 250 C.
constexpr double AqueousLoK = 273.15, AqueousHiK = 383.15;

/// The vapour of the activity models and the ideal K-values is an ideal gas: at pressures of a few
/// atmospheres its fugacity coefficients and the Poynting factor of the liquid stay within a few
/// per cent of 1, beyond about 1 MPa no longer.
constexpr double IdealVapourMPa = 1.0;
/// An equation of state's constants are fitted to vapour pressures and densities up to about
/// 100 MPa; beyond, no data stands behind them.
constexpr double EquationOfStateMPa = 100.0;

/// The equations of state fitted to the corresponding states of ordinary gases miss the quantum
/// gases' compressibility at high pressure: hydrogen at 100 F and 5000 psia takes Z 1.155 under
/// Peng-Robinson and 1.338 under BWRS against its measured 1.205, and a valve letting it down
/// to 100 psia warms it by 9.2 F and 36.8 F against some 27 F. The enthalpy rows of the cubic
/// equations and of BWRS judge their factor against the gas's virial coefficients within 2 %,
/// a little above those coefficients' own uncertainty there (about 1 %); their K-value rows
/// judge it where the enthalpy model is another (LATE, LEEK), whose densities are still the
/// K-value equation's, so that the run names it once, by the model whose factor it is.
constexpr double QuantumGasZDeparture = 0.02;

/// The rows of the equations of state (cubic, BWRS, association and segment equations).
ModelRange equationOfState(ModelFamily f, short code, const char* name)
{
    return {f,
            code,
            name,
            0.0,
            0.0,
            EquationOfStateMPa,
            0.0,
            0.0,
            0.0,
            false,
            In,
            In,
            W,
            "the equation's constants are fitted to vapour pressures and densities to about "
            "100 MPa"};
}

/// The BWRS equation's rows: its constants are the generalised ones of Han and Starling (1972),
/// fitted with the parameter sets of the light hydrocarbons (methane to about n-decane, Tc 617.7
/// K) and the light gases (nitrogen, carbon dioxide, hydrogen sulfide); a heavier component
/// (n-hexadecane's liquid heat capacity some 9 % low) is beyond them, and so is a polar or
/// associating one, whose dipole moment lies above hydrogen sulfide's 0.97 debye, the most polar
/// of the fitted gases: methanol (1.70 debye) boiled at 332.1 K at 1 atm against the published
/// 337.85 K, its vapour pressure there 25 % high, and ammonia (1.47 debye) at 238.6 K against
/// 239.8 K.
ModelRange bwrs(ModelFamily f, short code)
{
    ModelRange r = equationOfState(f, code, "BWRS");
    r.basis = "the generalised constants of Han and Starling (1972), fitted to the light "
              "hydrocarbons, methane to about n-decane, and the light gases, non-polar or of "
              "small dipole moment, and to densities and vapour pressures to about 100 MPa";
    r.heaviestTcK = 618.0;
    r.polarDebye = 1.0;
    r.quantumGasZDeparture = QuantumGasZDeparture;
    return r;
}

/// The K-value rows of the cubic equations whose mixing is the one-fluid rule with a k_ij a pair
/// (SRK, API SRK, modified SRK, PR, PRSV). Over water and a polar component that rule with
/// k_ij 0 splits liquids that mix in every proportion: ethanol and water at 50/50, 300 K and
/// 1 atm come apart under Peng-Robinson into 85 % ethanol and nearly pure water, the one liquid's
/// tangent-plane distance to a water-rich trial -0.69 (acetone and water -3.0), by the equation
/// itself. The equations' constants are fitted to the pure components; such a pair stands only
/// with its own k_ij (and with a single one even ethanol and water only roughly). The
/// components from hydrogen sulfide's 0.97 debye down (the light gases, hydrocarbons, aromatics)
/// keep their two liquids with water, as they should; but where the three-phase option keeps
/// water in the model's liquids, what each of the two liquids holds of the other's component is
/// the pair's k_ij's alone: with none (k_ij 0) Peng-Robinson gives water/carbon disulfide at 25 C
/// 3.1e-3 of the disulfide in the water (published 5e-4) and 0.13 of water in the disulfide
/// (published of order 1e-3), thiophene in water 2.4e-5 (published 6.4e-4) and water in it
/// 0.069 (published about 5e-3), carbon tetrachloride in water 2.4e-7 (published 9.4e-5).
///
/// Their alpha functions (Soave's slope on the acentric factor) put a component's vapour
/// pressure through its critical point and through its value at reduced temperature 0.7; far
/// below, Soave's form no longer follows it: Peng-Robinson's propane lies 5 % above the
/// reference saturation line at 180 K, 13 % at 150 K and 33 % at 120 K (Lemmon, McLinden and
/// Wagner, 2009: 5068, 283.4 and 2.964 Pa). The databank's correlations reproduce the measured
/// vapour pressures within 1 to 3 % over their fitted temperatures, and from reduced temperature
/// 0.6 up the equations stay within a few per cent of them; a departure beyond 10 % is the
/// equation's, and every K-value, bubble and dew point of that component rests on it (propane's
/// 13 % at 150 K moves its bubble point by about 1 K). The variants fitted to the component's
/// own vapour pressures (the modified SRK's two parameters, PRSV's kappa1) pass where they hold.
ModelRange cubicKValues(short code, const char* name)
{
    ModelRange r = equationOfState(ModelFamily::KValue, code, name);
    r.waterPairDebye = 1.0;
    r.waterLiquidsPairKij = true;
    r.vapourPressureDeparture = 0.10;
    r.quantumGasZDeparture = QuantumGasZDeparture;
    return r;
}

/// The enthalpy rows of the cubic equations (RK, SRK, API SRK, PR, PRSV): a liquid's enthalpy is
/// the ideal gas's less the equation's departure, whose constants are fitted to vapour pressures.
/// That holds most non-polar liquids' heat capacities within several per cent of the measured
/// (Peng-Robinson at 25 C: n-hexane 4 %, n-decane 6 %, toluene 8 % low; benzene, though, 13 %
/// low), but not a hydrogen-bonded one's, which takes the heat its bonds break with as it warms:
/// Peng-Robinson's methanol 39 % above its measured 81.1 J/(mol K) at 25 C, ethanol 26 % above
/// its 112.4, the Soave equation's methanol 48 %. Where it departs from the component's own by
/// more than 10 % a unit's balance on the liquid carries the equation's error.
ModelRange cubicEnthalpies(short code, const char* name)
{
    ModelRange r = equationOfState(ModelFamily::Enthalpy, code, name);
    r.liquidCpDeparture = 0.10;
    r.quantumGasZDeparture = QuantumGasZDeparture;
    return r;
}

/// An activity model on pairs fitted to vapour-liquid data at low pressure: its vapour is an ideal
/// gas, its liquid one below the liquid's pseudo-critical temperature.
ModelRange activity(short code, const char* name)
{
    ModelRange r = {
        ModelFamily::KValue,
        code,
        name,
        0.0,
        0.0,
        IdealVapourMPa,
        0.0,
        1.0,
        0.0,
        true,
        In,
        W,
        W,
        "an activity model with an ideal-gas vapour, its pairs fitted to vapour-liquid data at "
        "low pressure: up to 1 MPa, a liquid below its pseudo-critical temperature",
        false,
        0.0,
        0.0,
        0.0,
        true};
    // A pair fitted to vapour-liquid data at 1 atm holds the activity coefficients near the
    // bubble points of its data, not the two liquids' mutual solubilities: the program's NRTL
    // pair of 1-butanol and water splits them at 25 C into 0.0055 butanol in the water liquid
    // (published 0.0188, 7.3 % by mass) and 0.40 in the other (published some 0.49).
    r.vapourLiquidPairs = true;
    return r;
}

/// A group-contribution activity model of groups fitted over a temperature span.
ModelRange groups(short code, const char* name, double loK, double hiK, const char* basis)
{
    return {ModelFamily::KValue,
            code,
            name,
            loK,
            hiK,
            IdealVapourMPa,
            0.0,
            1.0,
            0.0,
            true,
            W,
            W,
            W,
            basis,
            false,
            0.0,
            0.0,
            0.0,
            true};
}

/// A model whose range is that of the user's or a package's own data: no end of the program's.
ModelRange ownData(ModelFamily f, short code, const char* name, const char* basis)
{
    return {f, code, name, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, false, In, In, In, basis};
}

std::vector<ModelRange> buildRows()
{
    const ModelFamily K = ModelFamily::KValue, H = ModelFamily::Enthalpy;
    std::vector<ModelRange> r;
    r.push_back(ownData(K, 1, "POLY (polynomial K-values)",
                        "the user's polynomials, fitted over the states of the user's data"));
    // The liquid fugacity correlation is fitted to liquids below their critical points; above a
    // component's critical temperature its acentric term is held at its critical value, and a
    // liquid above the pseudo-critical temperature of its components (Kay's rule) is no liquid
    // the correlation or its regular solution describes.
    r.push_back({K, 2, "GS (Grayson-Streed)", 200.0, 700.0, 20.7, 0.0, 1.0, 0.0, true, W, W, W,
                 "the correlation's data: -100 to 800 F, up to 3000 psia, liquids below their "
                 "pseudo-critical temperature (Grayson and Streed, 1963)",
                 true});
    r.push_back(cubicKValues(3, "SRK (Soave-Redlich-Kwong)"));
    r.push_back(cubicKValues(4, "APIS (API Soave-Redlich-Kwong)"));
    r.push_back(groups(5, "UNIF (UNIFAC)", 275.0, 425.0,
                       "the group parameters' vapour-liquid data, 275 to 425 K at a few "
                       "atmospheres, with an ideal-gas vapour (to 1 MPa)"));
    // The vapour-liquid groups predict two liquids' mutual solubilities poorly: the groups fitted
    // to liquid-liquid data (UNFL) are the ones for them.
    r.back().vapourLiquidPairs = true;
    r.push_back(ownData(K, 6, "KTAB (K-value tables)", "the tables' own temperatures"));
    r.push_back(activity(7, "WILS (Wilson)"));
    r.push_back({K, 8, "VAP (ideal K-values)", 0.0, 0.0, IdealVapourMPa, 0.0, 1.0, 0.0, true, In, W,
                 W,
                 "Raoult's law: an ideal-gas vapour over an ideal solution, up to 1 MPa, a liquid "
                 "below its pseudo-critical temperature",
                 false, 0.0, 0.0, 0.0, true});
    r.push_back(cubicKValues(9, "PR (Peng-Robinson)"));
    r.push_back(activity(10, "NRTL"));
    r.push_back({K, 11, "ESSO", 0.0, 0.0, 0.69, 0.0, 0.0, 0.0, false, In, In, W,
                 "the vapour-pressure charts of hydrocarbons at low pressure, vacuum to 100 psia"});
    r.push_back({K, 12, "AMIN (amine)", 298.15, 413.15, 0.0, 0.0, 0.0, 0.0, false, W, W, In,
                 "the equilibrium data of CO2 and H2S in aqueous amines, 25 to 140 C"});
    r.push_back({K, 13, "SOUR (sour water)", 293.15, 423.15, 0.0, 0.0, 0.0, 0.0, false, W, W, In,
                 "the sour-water equilibrium data of NH3, H2S and CO2, 20 to 150 C"});
    r.push_back(activity(14, "UNIQ (UNIQUAC)"));
    r.push_back(activity(15, "MARG (Margules)"));
    r.push_back(activity(16, "REGU (regular solution)"));
    r.push_back(activity(17, "VANL (van Laar)"));
    r.push_back(ownData(K, 18, "ADDK (user-added K-values)", "the user-added library's own range"));
    r.push_back({K, 19, "HENR (Henry's law)", 298.15, 413.15, 0.0, 0.0, 0.0, 0.0, false, W, W, In,
                 "the amine model's equilibrium data, 25 to 140 C"});
    r.push_back(activity(20, "FLOR (Flory-Huggins)"));
    r.push_back(groups(21, "UPLM (UNIFAC, user parameters)", 275.0, 425.0,
                       "the group parameters' vapour-liquid data, 275 to 425 K at a few "
                       "atmospheres, with an ideal-gas vapour (to 1 MPa)"));
    r.push_back(cubicKValues(22, "MSRK (modified Soave-Redlich-Kwong)"));
    r.push_back({K, 23, "PPAQ (aqueous partial pressures)", 273.15, 423.15, 0.0, 0.0, 0.0, 0.0,
                 false, W, W, In, "the partial-pressure data of aqueous solutions, 0 to 150 C"});
    r.push_back(equationOfState(K, 24, "TSRK (Soave-Redlich-Kwong for glycols)"));
    r.push_back({K, 25, "TEG (glycol dehydration)", 273.15, 373.15, 0.0, 0.0, 0.0, 0.0, false, W, W,
                 In, "the water-glycol contactor data, 0 to 100 C"});
    r.push_back(activity(26, "ACTX (activity table)"));
    r.push_back(activity(27, "TKWS (T-K Wilson)"));
    r.push_back(activity(28, "HRNM"));
    r.push_back(equationOfState(K, 29, "PSRK (predictive Soave-Redlich-Kwong)"));
    r.push_back(activity(30, "GMAC"));
    r.push_back(activity(31, "UNQC (UNIQUAC)"));
    r.push_back(groups(32, "UNFL (UNIFAC LLE)", 283.15, 313.15,
                       "the group parameters' liquid-liquid data, 10 to 40 C (Magnussen, Rasmussen "
                       "and Fredenslund, 1981), with an ideal-gas vapour (to 1 MPa)"));
    r.push_back(bwrs(K, 33));
    r.push_back(groups(34, "MUNF (modified UNIFAC)", 275.0, 425.0,
                       "the group parameters' data, about 275 to 425 K at a few atmospheres, with "
                       "an ideal-gas vapour (to 1 MPa)"));
    r.push_back(equationOfState(K, 35, "USRK (Soave-Redlich-Kwong, user rules)"));
    r.push_back(equationOfState(K, 36, "ESDK (ESD)"));
    r.push_back(equationOfState(K, 37, "SAFT"));
    r.push_back(equationOfState(K, 38, "SPEAD"));
    r.push_back(cubicKValues(39, "PRSV"));
    r.push_back(ownData(K, 40, "COTP (CAPE-OPEN package)", "the package's own range"));

    r.push_back(ownData(H, 1, "POLY (polynomial enthalpies)",
                        "the user's polynomials, fitted over the states of the user's data"));
    r.push_back(cubicEnthalpies(2, "RK (Redlich-Kwong)"));
    r.push_back(cubicEnthalpies(3, "SRK (Soave-Redlich-Kwong)"));
    r.push_back(cubicEnthalpies(4, "APIS (API Soave-Redlich-Kwong)"));
    r.push_back(cubicEnthalpies(5, "PR (Peng-Robinson)"));
    r.push_back({H, 6, "LEEK (Lee-Kesler)", 0.0, 0.0, 0.0, 0.3, 4.0, 10.0, false, W, W, W,
                 "the corresponding-states tables, reduced temperature 0.3 to 4 and reduced "
                 "pressure to 10 (Lee and Kesler, 1975)"});
    r.push_back({H, 7, "LATE (latent heats)", 0.0, 0.0, IdealVapourMPa, 0.0, 0.0, 0.0, false, In,
                 In, W, "an ideal-gas vapour and a liquid of heats of vaporisation: up to 1 MPa"});
    r.push_back({H, 8, "AMIN (amine)", 298.15, 413.15, 0.0, 0.0, 0.0, 0.0, false, W, W, In,
                 "the heats of absorption in aqueous amines, 25 to 140 C"});
    r.push_back(ownData(H, 9, "NOH (no enthalpies)", "no enthalpy is calculated"));
    r.push_back(ownData(H, 10, "HTAB (enthalpy tables)", "the tables' own temperatures"));
    r.push_back(
        ownData(H, 11, "ADDH (user-added enthalpies)", "the user-added library's own range"));
    r.push_back(
        {H, 12, "MIXH (mixed enthalpies)", 0.0, 0.0, IdealVapourMPa, 0.0, 0.0, 0.0, false, In, In,
         W, "the latent-heat group's ideal-gas vapour and heats of vaporisation: up to 1 MPa"});
    r.push_back(bwrs(H, 13));
    r.push_back(cubicEnthalpies(14, "PRSV"));
    r.push_back(ownData(H, 15, "COTP (CAPE-OPEN package)", "the package's own range"));

    const ModelFamily L = ModelFamily::Electrolyte;
    const char* aqueous = "the ion parameters fitted at 25 C, without temperature terms, over "
                          "a liquid whose water boils against an ideal-gas vapour: 0 C to a "
                          "brine's normal boiling point";
    r.push_back({L, 0, "Pitzer", AqueousLoK, AqueousHiK, 0.0, 0.0, 0.0, 0.0, false, E, E, In,
                 "the parameters of Pitzer and Mayorga (1973) at 25 C, without temperature "
                 "terms, over a liquid whose water boils against an ideal-gas vapour: 0 C to a "
                 "brine's normal boiling point"});
    r.push_back({L, 1, "electrolyte NRTL", AqueousLoK, AqueousHiK, 0.0, 0.0, 0.0, 0.0, false, E, E,
                 In, aqueous});
    r.push_back({L, 2, "ideal electrolytes", AqueousLoK, AqueousHiK, 0.0, 0.0, 0.0, 0.0, false, E,
                 E, In,
                 "an ideal aqueous solution whose water boils against an ideal-gas vapour: 0 C "
                 "to a brine's normal boiling point"});
    r.push_back({L, 3, "electrolyte NRTL", AqueousLoK, AqueousHiK, 0.0, 0.0, 0.0, 0.0, false, E, E,
                 In, aqueous});

    // The D86-TBP conversions are fitted to D86 distillations of distillates, whose temperatures
    // end at 400 C (752 F), the top of the test's high-range thermometer: the test does not
    // cover residual material. Beyond, the power laws of the 1994 correlation's last segment
    // (exponent 1.66) run away: a D86 end of 900 F became a TBP end of 1446 F. The test
    // condenses its distillate in a bath held at 0 to 1 C and reads the vapour as it condenses
    // there: no D86 temperature lies below 0 C (32 F), and a liquid boiling below it (the
    // light ends of a C1-C3 cut) has no D86 curve for a conversion to start from.
    const ModelFamily D = ModelFamily::Distillation;
    constexpr double D86BottomK = 273.15, D86TopK = 673.15;
    const char* d86 = "the D86 distillations of distillates it was fitted to, condensed in a bath "
                      "at 0 to 1 C and ending at 400 C, the top of the test's high-range "
                      "thermometer";
    r.push_back({D, 0, "D86-TBP segment differences", D86BottomK, D86TopK, 0.0, 0.0, 0.0, 0.0,
                 false, W, W, In, d86});
    r.push_back({D, 1, "D86-TBP point correlation", D86BottomK, D86TopK, 0.0, 0.0, 0.0, 0.0, false,
                 W, W, In, d86});
    r.push_back({D, 2, "1994 D86-TBP correlation", D86BottomK, D86TopK, 0.0, 0.0, 0.0, 0.0, false,
                 W, W, In, d86});

    // The distillation tests' own scopes. The vacuum distillation vaporises its sample at a
    // liquid temperature of at most 400 C, and the vapour temperatures its curve reads lie below
    // the liquid's: a point above 400 C at the test's pressure is none the test gives. The
    // simulated distillation holds for fractions whose final boiling point is 538 C (1000 F) or
    // lower at atmospheric pressure. Neither bounds its curve from below by a temperature.
    const ModelFamily DT = ModelFamily::DistillationTest;
    constexpr double D1160TopK = 673.15, D2887TopK = 811.15;
    const char* d1160 = "the test's scope: products vaporised at a liquid temperature of at most "
                        "400 C, whose vapour temperatures lie below it";
    r.push_back({DT, 2, "ASTM D1160 vacuum distillation", 0.0, D1160TopK, 0.0, 0.0, 0.0, 0.0, false,
                 In, W, In, d1160});
    r.push_back({DT, 5, "ASTM D1160 vacuum distillation", 0.0, D1160TopK, 0.0, 0.0, 0.0, 0.0, false,
                 In, W, In, d1160});
    r.push_back({DT, 7, "ASTM D2887 simulated distillation", 0.0, D2887TopK, 0.0, 0.0, 0.0, 0.0,
                 false, In, W, In,
                 "the test's scope: fractions whose final boiling point is 538 C (1000 F) or "
                 "lower at atmospheric pressure"});
    return r;
}

/// Whether the stream holds a salt of the job's electrolyte data: a component one of whose
/// species may precipitate (NaCl(s) of a brine). The ion parameters of the electrolyte methods
/// are those of such strong electrolytes at 25 C, and at a brine's ionic strength they govern its
/// water activity; the weak electrolytes of sour water (ammonia, hydrogen sulfide, carbon
/// dioxide) stay at low ionic strength, where the Debye-Hueckel term and the reactions'
/// temperature-dependent constants govern instead.
bool holdsSalt(const float* flows)
{
    for (short k = 0; k < no_precip && k < MaxPrecipitates; ++k) {
        const short species = short(solid_species[k] - 1);
        if (species < 0 || species >= MaxComps)
            continue;
        const short c = species_map[species];
        if (c >= 0 && c < nc && flows[c] > 0.0f)
            return true;
    }
    return false;
}

/// Whether the all-liquid stream `flows` holds more water than a hydrocarbon liquid of its other
/// components dissolves beside liquid water by the solubility correlation (solwtr, at the top of
/// its range above it).
bool liquidBeyondSaturation(const float* flows, double T, double vf)
{
    const short w = posit.p62;
    if (w < 0 || w >= nc || !(vf <= 1e-6) || !(flows[w] > 0.0f))
        return false;
    std::vector<float> x(flows, flows + std::min<int>(nc, 200));
    x.resize(200, 0.0f);
    double total = 0.0;
    for (short i = 0; i < nc && i < 200; ++i)
        total += std::max(0.0f, flows[i]);
    float s = 0.0f;
    solwtr(x.data(), T, &s);
    return total > 0.0 && s > 0.0f && double(flows[w]) / total > double(s);
}

/// Whether the job gives the pair of components i and j an interaction parameter of the cubic
/// equations (a k_ij, or a term of its temperature dependence, not 0 either way round).
bool pairHasKij(short i, short j)
{
    if (!bipA_ptr)
        return false;
    const int n = nc, ij = i * n + j, ji = j * n + i;
    const auto given = [](const float* p, int at) { return p && p[at] != 0.0f; };
    if (given(bipA_ptr, ij) || given(bipA_ptr, ji))
        return true;
    return TbipSRKPR == 1 && (given(bipB_ptr, ij) || given(bipB_ptr, ji) || given(bipC_ptr, ij) ||
                              given(bipC_ptr, ji));
}

/// The equation's saturation pressure of a component alone against its own correlation's at a
/// temperature of a band (half a kelvin wide), formed once a job for the cubic, the component
/// and the band: eos and correlation [psia] at the band's temperature tK [K]; judged false where
/// the component has no correlation of its own fitted over that temperature or the equation no
/// saturation pressure there.
struct VapourPressureDeparture
{
    bool judged = false;
    double tK = 0.0;
    double eos = 0.0;
    double correlation = 0.0;
    double departure() const { return eos / correlation - 1.0; }
};

std::map<std::tuple<int, int, int, int>, VapourPressureDeparture>& departures()
{
    static std::map<std::tuple<int, int, int, int>, VapourPressureDeparture> d;
    return d;
}

/// Band width [K] of the departures' cache: the departure changes by some 0.3 % of the pressure a
/// kelvin where it matters (Peng-Robinson's propane from 150 to 180 K), so that a band's value
/// stands for every temperature in it.
constexpr double DepartureBandK = 0.5;

/// The departure of component i at T [R] (its band's), from the cache.
const VapourPressureDeparture& vapourPressureDeparture(short i, double T)
{
    const int band = int(std::lround(T / tav::RankinePerKelvin / DepartureBandK));
    const auto key = std::make_tuple(int(modek), int(srk_family_pr), int(i), band);
    auto& cache = departures();
    if (const auto at = cache.find(key); at != cache.end())
        return at->second;
    VapourPressureDeparture d;
    d.tK = band * DepartureBandK;
    const double tR = d.tK * tav::RankinePerKelvin;
    // The component's own correlation, the databank's equation with the temperatures it was
    // fitted over: Antoine's constants and the generalised correlation carry none, and beyond
    // them the correlation is no measure of the equation.
    const CHEMC_RECORD* c = chc[i];
    if (cmp[i] && cmp[i]->dvp[0] != 0.0f && c && c->dvp_tmin > 0.0f && c->dvp_tmax > c->dvp_tmin &&
        tR >= c->dvp_tmin && tR <= c->dvp_tmax) {
        d.correlation = vp_noHenry(i, tR);
        d.eos = cubicPureSaturationPressure(i, tR);
        d.judged = d.correlation > 0.0 && d.eos > 0.0 && std::isfinite(d.eos / d.correlation);
    }
    return cache.emplace(key, d).first->second;
}

/// A component of a stream's phase whose equation's vapour pressure departs from its own
/// correlation's beyond the row: its position, the phase's mole fraction and the phase's words.
struct DepartingComponent
{
    short i;
    double x;
    const char* phase;
    VapourPressureDeparture d;
};

/// The stream's components of at least 1 % of a phase standing at its saturation, whose
/// equation's vapour pressure departs from their own correlations' by more than `beyond`: the
/// liquid and the vapour of a two-phase stream (the phases of Raoult's law by the correlations
/// at its vapour fraction), a liquid at its bubble point and a vapour at its dew point. Raoult's
/// law by the correlations puts such a liquid's bubble pressure, or such a vapour's dew pressure,
/// within a factor of 2 of its pressure (the equation's own bubble point of a component 33 % off
/// at 0.75 of it): a liquid compressed beyond twice its bubble pressure, or a vapour at less than
/// half its dew pressure, does not stand on its vapour pressures. Free water set aside takes its
/// own vapour pressure, not the equation's: water is not judged there.
std::vector<DepartingComponent>
departingComponents(const float* flows, double T, double P, double vf, double beyond)
{
    std::vector<DepartingComponent> out;
    const int n = std::min<int>(nc, 200);
    double total = 0.0;
    for (short i = 0; i < n; ++i)
        total += std::max(0.0f, flows[i]);
    if (!(total > 0.0) || !(beyond > 0.0))
        return out;
    const double v = std::clamp(vf, 0.0, 1.0);
    std::vector<double> k(std::size_t(n), 0.0), x(std::size_t(n), 0.0), y(std::size_t(n), 0.0);
    double sx = 0.0, sy = 0.0, bubble = 0.0, dew = 0.0;
    for (short i = 0; i < n; ++i) {
        if (!(flows[i] > 0.0f) || !cmp[i])
            continue;
        const double z = flows[i] / total;
        k[std::size_t(i)] = std::max(double(vp_noHenry(i, T)), 0.0) / P;
        x[std::size_t(i)] = z / (1.0 + v * (k[std::size_t(i)] - 1.0));
        y[std::size_t(i)] = k[std::size_t(i)] * x[std::size_t(i)];
        sx += x[std::size_t(i)];
        sy += y[std::size_t(i)];
        bubble += z * k[std::size_t(i)];
        if (k[std::size_t(i)] > 0.0)
            dew += z / k[std::size_t(i)];
    }
    const bool twoPhase = v > 1e-6 && v < 1.0 - 1e-6;
    const bool liquid = sx > 0.0 && (twoPhase || (v <= 1e-6 && bubble >= 0.5));
    const bool vapour = sy > 0.0 && (twoPhase || (v >= 1.0 - 1e-6 && dew >= 0.5));
    if (!liquid && !vapour)
        return out;
    const bool freeWater = imms != 0;
    for (short i = 0; i < n; ++i) {
        if (!(flows[i] > 0.0f) || !cmp[i] || (freeWater && i == posit.p62))
            continue;
        const double xl = liquid ? x[std::size_t(i)] / sx : 0.0;
        const double yv =
            vapour ? (v >= 1.0 - 1e-6 ? flows[i] / total : y[std::size_t(i)] / sy) : 0.0;
        if (xl < 0.01 && yv < 0.01)
            continue;
        const VapourPressureDeparture& d = vapourPressureDeparture(i, T);
        if (!d.judged || !(std::fabs(d.departure()) > beyond))
            continue;
        out.push_back(xl >= 0.01 ? DepartingComponent {i, xl, "liquid", d}
                                 : DepartingComponent {i, yv, "vapour", d});
    }
    return out;
}

/// The end of the vapour-pressure departure of component i (each component once a run).
constexpr int DepartureEnd = -1;

/// The enthalpy model's liquid heat capacity of a component alone against its own at a
/// temperature of a band (half a kelvin wide) and the stream's pressure (a band of 10 psia),
/// formed once a job for the model, the component and the bands: `eos` and `own` [Btu/lbmol-R]
/// at the band's temperature tK [K], `correlation` where `own` is the databank's liquid heat
/// capacity correlation (else the corresponding states' of Rowlinson and Bondi); judged false where
/// the component is not a liquid the comparison holds for (at or above 0.75 of its critical
/// temperature, a solid of the job, no critical constants) or either heat capacity is no number.
struct LiquidCpDeparture
{
    bool judged = false;
    bool correlation = false;
    double tK = 0.0;
    double eos = 0.0;
    double own = 0.0;
    double departure() const { return eos / own - 1.0; }
};

std::map<std::tuple<int, int, int, int>, LiquidCpDeparture>& liquidCpDepartures()
{
    static std::map<std::tuple<int, int, int, int>, LiquidCpDeparture> d;
    return d;
}

/// The reduced temperature from which a liquid's heat capacity is not compared: towards the
/// critical point it rises without bound along the saturation line that the correlations and
/// the corresponding states describe, and a liquid compressed above it has far less (ethane at
/// 259 K, 0.85 of its critical temperature, some 18 % less at 21.5 MPa than saturated), and
/// the equations' heat capacity of a light hydrocarbon rises ahead of it (the Soave equation's
/// ethane 10 % above its correlation at 0.77). Below, pressure moves it by a few per cent.
constexpr double LiquidCpHighestTr = 0.75;

/// The reduced temperature below which the corresponding states of Rowlinson and Bondi are no
/// measure: their term 6.3 (1 - Tr)^(1/3) / Tr grows without bound as Tr falls (propane's
/// liquid at 90 K, 0.24 of its critical temperature, 94 J/(mol K) against some 85 measured).
constexpr double CorrespondingStatesLowestTr = 0.45;

/// The liquid heat capacity [Btu/lbmol-R] of component i at T [R] by the corresponding states of
/// Rowlinson and Bondi (Poling, Prausnitz and O'Connell, The Properties of Gases and Liquids,
/// 5th ed., eq. 6-6.4):
///   (Cp_L - Cp_ig) / R = 1.586 + 0.49 / (1 - Tr) + w (4.2775 + 6.3 (1 - Tr)^(1/3) / Tr
///                        + 0.4355 / (1 - Tr)).
double rowlinsonBondiCp(short i, double T)
{
    constexpr double R = 1.98588; // Btu/(lbmol R)
    const double tr = T / cmp[i]->tc, w = cmp[i]->omega, u = 1.0 - tr;
    return Comp_Ideal_Cp(i, T) +
           R * (1.586 + 0.49 / u + w * (4.2775 + 6.3 * std::cbrt(u) / tr + 0.4355 / u));
}

/// The departure of component i at T [R] and P [psia] (its bands'), from the cache.
const LiquidCpDeparture& liquidCpDeparture(short i, double T, double P)
{
    constexpr double BandK = 0.5, BandPsia = 10.0;
    const int tBand = int(std::lround(T / tav::RankinePerKelvin / BandK));
    const int pBand = int(std::lround(P / BandPsia));
    const auto key = std::make_tuple(int(modeh), int(i), tBand, pBand);
    auto& cache = liquidCpDepartures();
    if (const auto at = cache.find(key); at != cache.end())
        return at->second;
    LiquidCpDeparture d;
    d.tK = tBand * BandK;
    const double tR = d.tK * tav::RankinePerKelvin;
    const CP_RECORD* c = cmp[i];
    if (c && c->tc > 0.0f && c->pc > 0.0f && tR < LiquidCpHighestTr * c->tc &&
        !CompIsSolidState(i)) {
        // A component of a mixed liquid may stand above its own boiling point at the stream's
        // pressure (propane in a decane liquid): its liquid alone is taken compressed a tenth
        // above its vapour pressure, which moves a liquid's heat capacity little, so that the
        // equation's liquid root, not a stand-in for a liquid it has none of, is judged.
        const double pPsia =
            std::max({pBand * BandPsia, 1.0, 1.1 * std::max(double(vp_noHenry(i, tR)), 0.0)});
        // The heat capacity a unit's balance takes: the job's enthalpy of the liquid alone, over
        // a kelvin about the state. Its evaluations are of a component's data, not of a stream:
        // the range warnings they meet are kept.
        const tav::RangeWarningsKept kept;
        constexpr double StepR = 0.9;
        std::vector<float> f(std::size_t(MaxComps), 0.0f);
        float hLo = 0.0f, hHi = 0.0f;
        f[std::size_t(i)] = 1.0f;
        enthalpy(f.data(), tR - StepR, pPsia, 0, &hLo);
        f.assign(std::size_t(MaxComps), 0.0f);
        f[std::size_t(i)] = 1.0f;
        enthalpy(f.data(), tR + StepR, pPsia, 0, &hHi);
        d.eos = (double(hHi) - double(hLo)) / (2.0 * StepR);
        // The component's own: its correlation where it has one (the liquid heat capacity
        // the latent-heat model takes, carried past its fitted temperatures as that model
        // carries it); Rowlinson and Bondi's corresponding states only without one, which puts
        // an associating liquid high (liquid ammonia at 233 K 13 % above its measured 76
        // J/(mol K)).
        if (c->dlhc[0] != 0.0f) {
            d.own = (double(hlcp(i, tR + StepR)) - double(hlcp(i, tR - StepR))) / (2.0 * StepR);
            d.correlation = true;
        } else if (tR >= CorrespondingStatesLowestTr * c->tc) {
            d.own = rowlinsonBondiCp(i, tR);
        }
        d.judged = d.own > 0.0 && d.eos > 0.0 && std::isfinite(d.eos / d.own);
    }
    return cache.emplace(key, d).first->second;
}

/// A component of a stream's liquid whose enthalpy model's liquid heat capacity departs from its
/// own beyond the row: its position, its mole fraction in the liquid.
struct LiquidCpComponent
{
    short i;
    double x;
    LiquidCpDeparture d;
};

/// The least share of a stream its liquid makes, and of that liquid a component, to be judged on
/// its heat capacity: a trace carries too little of the balance's heat to move it by the bound.
constexpr double LiquidCpLeastShare = 0.1;

/// How far the corresponding states of Rowlinson and Bondi may themselves lie from a measured
/// liquid heat capacity, beyond the row's bound, before a component without a correlation of its
/// own is judged on them: some 5 % for a non-associating liquid, and polar ones high (liquid
/// ammonia at 233 K 13 % above its measured 76 J/(mol K), where Peng-Robinson lies within 2 %).
constexpr double CorrespondingStatesSpread = 0.05;

/// The components of a tenth or more of a stream's liquid, where that liquid is a tenth or more
/// of the stream, whose model's liquid heat capacity departs from their own by more than
/// `beyond` (and CorrespondingStatesSpread more where their own is the corresponding states'): the
/// liquid of a two-phase stream taken by Raoult's law over the correlations at its vapour fraction.
/// Free water set aside (the steam functions') is not judged, nor are a job's electrolytes, whose
/// liquid's enthalpy is the electrolyte model's.
std::vector<LiquidCpComponent>
liquidCpComponents(const float* flows, double T, double P, double vf, double beyond)
{
    std::vector<LiquidCpComponent> out;
    if (!(beyond > 0.0) || nspecies > 0 || !(vf <= 1.0 - LiquidCpLeastShare))
        return out;
    const int n = std::min<int>(nc, 200);
    double total = 0.0;
    for (short i = 0; i < n; ++i)
        total += std::max(0.0f, flows[i]);
    if (!(total > 0.0))
        return out;
    const double v = std::clamp(vf, 0.0, 1.0);
    std::vector<double> x(std::size_t(n), 0.0);
    double sx = 0.0;
    for (short i = 0; i < n; ++i) {
        if (!(flows[i] > 0.0f) || !cmp[i])
            continue;
        const double z = flows[i] / total;
        const double k = v > 1e-6 ? std::max(double(vp_noHenry(i, T)), 0.0) / P : 0.0;
        x[std::size_t(i)] = z / (1.0 + v * (k - 1.0));
        sx += x[std::size_t(i)];
    }
    if (!(sx > 0.0))
        return out;
    const bool freeWater = imms != 0;
    for (short i = 0; i < n; ++i) {
        const double xl = x[std::size_t(i)] / sx;
        if (!(xl >= LiquidCpLeastShare) || (freeWater && i == posit.p62))
            continue;
        const LiquidCpDeparture& d = liquidCpDeparture(i, T, P);
        if (d.judged &&
            std::fabs(d.departure()) > beyond + (d.correlation ? 0.0 : CorrespondingStatesSpread))
            out.push_back({i, xl, d});
    }
    return out;
}

/// The end of the liquid heat capacity's departure of component i (each component once a run).
constexpr int LiquidCpEnd = -1000;

/// The end of a quantum gas's compressibility departure, component i (each once a run).
constexpr int QuantumGasEnd = -2000;

/// A quantum gas's published virial coefficients: B [cm3/mol] and C [cm6/mol2] at T [K],
/// between the temperatures they were measured over; `valid` false outside them.
struct VirialCoefficients
{
    bool valid = false;
    double B = 0.0, C = 0.0;
};

/// Linear interpolation in a table of (T, value) rows, ascending in T; T within the table.
double interpolate(const double (*rows)[2], int n, double T)
{
    for (int k = 1; k < n; ++k)
        if (T <= rows[k][0]) {
            const double w = (T - rows[k - 1][0]) / (rows[k][0] - rows[k - 1][0]);
            return rows[k - 1][1] + w * (rows[k][1] - rows[k - 1][1]);
        }
    return rows[n - 1][1];
}

/// The virial coefficients of the quantum gas of database id `id` (1 hydrogen, 7 helium) at T
/// [K], interpolated linearly in values rounded from the compiled measured ones (Dymond, Marsh,
/// Wilhoit and Wong, Virial Coefficients of Pure Gases, 2002). Normal hydrogen's B rises from 11.3
/// cm3/mol at 200 K to 14.8 at 300 K and 15.9 at 400 K, its C falls from some 380 cm6/mol2 at 200 K
/// to 290 at 400 K: at 100 F and 5000 psia they give Z 1.200 against the measured 1.205. Helium's B
/// passes a broad maximum of 12.0 cm3/mol near 200 K (11.9 at 150 K, 11.0 at 600 K), its C falls
/// from 130 to 100 cm6/mol2. Judged only from 200 K (hydrogen) and 150 K (helium), where C rho^2
/// stays small at the pressures of a plant.
VirialCoefficients quantumGasVirial(short id, double T)
{
    VirialCoefficients v;
    if (id == 1 && T >= 200.0 && T <= 400.0) {
        static const double b[][2] = {
            {200.0, 11.3}, {250.0, 13.4}, {300.0, 14.8}, {350.0, 15.5}, {400.0, 15.9}};
        static const double c[][2] = {{200.0, 380.0}, {300.0, 320.0}, {400.0, 290.0}};
        v = {true, interpolate(b, 5, T), interpolate(c, 3, T)};
    } else if (id == 7 && T >= 150.0 && T <= 600.0) {
        static const double b[][2] = {
            {150.0, 11.9}, {200.0, 12.0}, {300.0, 11.8}, {400.0, 11.5}, {600.0, 11.0}};
        static const double c[][2] = {{150.0, 130.0}, {300.0, 117.0}, {600.0, 100.0}};
        v = {true, interpolate(b, 5, T), interpolate(c, 3, T)};
    }
    return v;
}

/// The least share of a stream a quantum gas makes, and of the stream its vapour, to be judged:
/// the gas alone at the stream's state then stands for the stream's vapour.
constexpr double QuantumGasLeastShare = 0.5;

/// The largest third-virial term C rho^2 at which the two-term virial series stands for the gas:
/// its fourth term is then below a few tenths of a per cent of Z, and C's own uncertainty (some
/// 15 %) moves Z by under 1 %.
constexpr double VirialLargestCTerm = 0.06;

/// A quantum gas's compressibility factor by the model and by its virial coefficients at a
/// temperature of a band (half a kelvin wide) and a pressure of a band (10 psia), formed once a
/// job for the enthalpy model, the gas and the bands; judged false where the virial series does
/// not hold there or the model's factor is no number.
struct QuantumGasZ
{
    bool judged = false;
    double tK = 0.0, pMPa = 0.0;
    double model = 0.0, virial = 0.0;
    /// The Soave equation's factor of the gas alone there (0 where not formed): where it lies
    /// within the bound the warning names it, the program's equation that holds the gas there.
    double soave = 0.0;
    double departure() const { return model / virial - 1.0; }
};

std::map<std::tuple<int, int, int, int>, QuantumGasZ>& quantumGasZs()
{
    static std::map<std::tuple<int, int, int, int>, QuantumGasZ> d;
    return d;
}

/// Z = 1 + B rho + C rho^2 at T [K] and P [MPa], rho = P / (Z R T), solved by substitution (it
/// converges where C rho^2 is small); 0 where C rho^2 exceeds VirialLargestCTerm.
double virialZ(const VirialCoefficients& v, double tK, double pMPa)
{
    constexpr double R = 8.314462618; // cm3 MPa / (mol K)
    double z = 1.0, rho = 0.0;
    for (int k = 0; k < 200; ++k) {
        rho = pMPa / (z * R * tK); // mol/cm3
        const double next = 1.0 + v.B * rho + v.C * rho * rho;
        if (std::fabs(next - z) < 1e-12) {
            z = next;
            break;
        }
        z = next;
    }
    return v.C * rho * rho <= VirialLargestCTerm ? z : 0.0;
}

const QuantumGasZ& quantumGasZ(short i, double T, double P)
{
    constexpr double BandK = 0.5, BandPsia = 10.0;
    const int tBand = int(std::lround(T / tav::RankinePerKelvin / BandK));
    const int pBand = int(std::lround(P / BandPsia));
    const auto key = std::make_tuple(int(modeh), int(i), tBand, pBand);
    auto& cache = quantumGasZs();
    if (const auto at = cache.find(key); at != cache.end())
        return at->second;
    QuantumGasZ d;
    d.tK = tBand * BandK;
    const double pPsia = std::max(pBand * BandPsia, 1.0);
    d.pMPa = pPsia * 0.006894757293168361;
    const VirialCoefficients v = quantumGasVirial(idcom[i], d.tK);
    d.virial = v.valid ? virialZ(v, d.tK, d.pMPa) : 0.0;
    if (d.virial > 0.0) {
        // The factor the job's densities take: the vapour of the gas alone. Its evaluations are
        // of a component's data, not of a stream: the range warnings they meet are kept.
        const tav::RangeWarningsKept kept;
        std::vector<float> f(std::size_t(MaxComps), 0.0f);
        f[std::size_t(i)] = 1.0f;
        float z = 0.0f;
        short err = 0;
        zfactor(f.data(), d.tK * tav::RankinePerKelvin, pPsia, 1, &z, &err);
        d.model = z;
        d.judged = err == 0 && d.model > 0.0 && std::isfinite(d.model);
        // The Soave equation's, where the job's densities are another equation's.
        if (d.judged && modeh != 3 && modeh != 4) {
            float zs = 0.0f;
            short st = 0;
            zsrkprVolume(f.data(), d.tK * tav::RankinePerKelvin, pPsia, 1, 0, &zs, &st);
            d.soave = st == 0 && zs > 0.0f ? double(zs) : 0.0;
        }
    }
    return cache.emplace(key, d).first->second;
}

/// A quantum gas of a stream whose model's compressibility departs from its virial one beyond
/// the row: its position, its mole fraction in the stream.
struct QuantumGasComponent
{
    short i;
    double x;
    QuantumGasZ d;
};

/// The quantum gas (hydrogen, helium) making half or more of a stream half or more vapour whose
/// model's compressibility factor, of the gas alone at the stream's state, departs from its
/// virial one by more than `beyond`; an empty list for none.
std::vector<QuantumGasComponent>
quantumGasComponents(const float* flows, double T, double P, double vf, double beyond)
{
    std::vector<QuantumGasComponent> out;
    if (!(beyond > 0.0) || !(vf >= QuantumGasLeastShare))
        return out;
    const int n = std::min<int>(nc, 200);
    double total = 0.0;
    for (short i = 0; i < n; ++i)
        total += std::max(0.0f, flows[i]);
    if (!(total > 0.0))
        return out;
    for (short i = 0; i < n; ++i) {
        const double x = std::max(0.0f, flows[i]) / total;
        if (!(x >= QuantumGasLeastShare) || !cmp[i] || (idcom[i] != 1 && idcom[i] != 7))
            continue;
        const QuantumGasZ& d = quantumGasZ(i, T, P);
        if (d.judged && std::fabs(d.departure()) > beyond)
            out.push_back({i, x, d});
    }
    return out;
}

/// The (family, code, end) triples already warned of in this run: 0 below, 1 above in
/// temperature, 2 above in pressure, 3 a component heavier and 4 one more polar than the model's,
/// 6 a liquid's component above its critical temperature, pairEnd(i, stream) the pair of
/// water and component i without its k_ij (each pair once a run for each unit) and
/// DepartureEnd - i the vapour-pressure departure of component i, LiquidCpEnd - i the liquid
/// heat capacity's departure of component i.
constexpr int PairEnd = 100;

/// The units (the words in a stream's parentheses, "an outlet of unit 1") whose streams were
/// judged for a pair of water, in order.
std::vector<std::string>& pairOwners()
{
    static std::vector<std::string> owners;
    return owners;
}

/// The end of the pair of water and component i in the stream's unit: each drum that prints the
/// pair is named, whichever unit named it first.
int pairEnd(short i, const std::string& stream)
{
    const std::size_t open = stream.find(" (");
    const std::string owner = open == std::string::npos
                                  ? std::string()
                                  : stream.substr(open, stream.find(')', open) - open);
    auto& owners = pairOwners();
    auto at = std::find(owners.begin(), owners.end(), owner);
    if (at == owners.end())
        at = owners.insert(owners.end(), owner);
    return PairEnd + int(i) + 1000 * int(at - owners.begin());
}

std::set<std::tuple<int, int, int>>& warned()
{
    static std::set<std::tuple<int, int, int>> w;
    return w;
}

/// A warning judgeModelRanges wrote naming a stream: the stream's words ("stream 2"), the text
/// and the ends it was the first of the run to meet.
struct StreamWarning
{
    std::string key;
    std::string text;
    std::vector<std::tuple<int, int, int>> ends;
};

std::vector<StreamWarning>& streamWarnings()
{
    static std::vector<StreamWarning> w;
    return w;
}

/// The stream's words up to its first parenthesis, lower case ("stream 2" of "stream 2 (an
/// outlet of unit 1)").
std::string streamWords(const std::string& stream)
{
    std::string key = stream.substr(0, stream.find(" ("));
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

const bool warningsReset = (tav::registerJobReset([] { tav::clearModelRangeWarnings(); }), true);

const char* familyName(ModelFamily f)
{
    return f == ModelFamily::KValue             ? "K-value"
           : f == ModelFamily::Enthalpy         ? "enthalpy"
           : f == ModelFamily::Distillation     ? "distillation"
           : f == ModelFamily::DistillationTest ? "distillation test"
                                                : "electrolyte";
}

std::string number(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}

/// A mole fraction to three figures, as a report prints it.
std::string number3(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.3g", v);
    return b;
}

/// The words of the pair of water and component i that the job gives no k_ij, with the smaller
/// of the two mole fractions the stream prints, which rests on the mixing's k_ij of 0.
std::string pairText(const float* flows, double total, short i)
{
    const short w = posit.p62;
    const double xw = flows[w] / total, xi = flows[i] / total;
    const bool waterMinor = xw < xi;
    const std::string name = tav::componentName(i);
    return " its pair of water and " + name + " (dipole moment " + number(cmp[i]->dipole) +
           " debye), which the job gives no k_ij: the mixing takes it as 0, and the " +
           (waterMinor ? "water" : name) + " the stream holds (a mole fraction of " +
           number3(waterMinor ? xw : xi) + " beside the " + (waterMinor ? name : "water") +
           ") rests on no measured value";
}

/// The words of the components departing: " by the vapour pressure of its component Propane (a
/// mole fraction of 1 in its liquid), which the equation gives at 150 K as 0.000320 MPa, 13.1 %
/// above its own correlation's 0.000283 MPa"; `more` where other ends' words come before.
std::string departureText(const std::vector<DepartingComponent>& departing, bool more)
{
    constexpr double MPaPerPsia = 0.006894757293168361;
    std::string t;
    for (const DepartingComponent& c : departing) {
        const double pct = 100.0 * c.d.departure();
        char share[32];
        std::snprintf(share, sizeof share, "%.1f", std::fabs(pct));
        t += std::string(more || !t.empty() ? " and" : " by") +
             (t.empty() ? " the vapour pressure of its component " : " of its component ") +
             tav::componentName(c.i) + " (a mole fraction of " + number3(c.x) + " in its " +
             c.phase + "), which the equation gives at " + number(c.d.tK) + " K as " +
             number3(c.d.eos * MPaPerPsia) + " MPa, " + share + " % " +
             (pct > 0.0 ? "above" : "below") + " its own correlation's " +
             number3(c.d.correlation * MPaPerPsia) + " MPa";
    }
    return t;
}

/// The words of the components whose liquid heat capacity departs: " by the liquid heat capacity
/// of its component Methanol (a mole fraction of 1 in its liquid), which the equation gives at
/// 298 K as 113 kJ/(kmol K), 38.9 % above its own correlation's 81.1 kJ/(kmol K): the
/// latent-heat enthalpy model (LATE), of the components' own liquid heat capacities, describes
/// it"; `more` where other ends' words come before.
std::string liquidCpText(const std::vector<LiquidCpComponent>& departing, bool more)
{
    // Btu/(lbmol R) to kJ/(kmol K).
    constexpr double KjPerKmolK = 4.1868;
    std::string t;
    for (const LiquidCpComponent& c : departing) {
        const double pct = 100.0 * c.d.departure();
        char share[32];
        std::snprintf(share, sizeof share, "%.1f", std::fabs(pct));
        t += std::string(more || !t.empty() ? " and" : " by") +
             (t.empty() ? " the liquid heat capacity of its component " : " of its component ") +
             tav::componentName(c.i) + " (a mole fraction of " + number3(c.x) +
             " in its liquid), which the equation gives at " + number(c.d.tK) + " K as " +
             number3(c.d.eos * KjPerKmolK) + " kJ/(kmol K), " + share + " % " +
             (pct > 0.0 ? "above" : "below") +
             (c.d.correlation ? " its own correlation's "
                              : " the corresponding states' of Rowlinson and Bondi ") +
             number3(c.d.own * KjPerKmolK) + " kJ/(kmol K)";
    }
    if (!t.empty())
        t += ": the latent-heat enthalpy model (LATE), of the components' own liquid heat "
             "capacities, describes " +
             std::string(departing.size() > 1 ? "them" : "it");
    return t;
}

/// The words of a quantum gas departing: " by its quantum gas Hydrogen (a mole fraction of 1),
/// whose compressibility factor alone the equation gives at 311 K and 34.5 MPa as Z 1.1547, 4.1 %
/// below the Z 1.2043 of its published second and third virial coefficients ..."; `more` where
/// other ends' words come before.
std::string quantumGasText(const std::vector<QuantumGasComponent>& departing, bool more)
{
    std::string t;
    for (const QuantumGasComponent& c : departing) {
        const double pct = 100.0 * c.d.departure();
        char share[32];
        std::snprintf(share, sizeof share, "%.1f", std::fabs(pct));
        char zm[32], zv[32];
        std::snprintf(zm, sizeof zm, "%.4f", c.d.model);
        std::snprintf(zv, sizeof zv, "%.4f", c.d.virial);
        t += std::string(more || !t.empty() ? " and" : " by") + " its quantum gas " +
             tav::componentName(c.i) + " (a mole fraction of " + number3(c.x) +
             "), whose compressibility factor alone the equation gives at " + number(c.d.tK) +
             " K and " + number3(c.d.pMPa) + " MPa as Z " + zm + ", " + share + " % " +
             (pct > 0.0 ? "above" : "below") + " the Z " + zv +
             " of its published second and third virial coefficients";
    }
    if (t.empty())
        return t;
    t += ": its density and its Joule-Thomson effect (a valve's let-down temperature) are off "
         "with it";
    // The Soave equation holds hydrogen's factor at the temperatures of a plant (Z 1.2054 at
    // 100 F and 5000 psia), where it holds it for every gas named.
    bool soave = true;
    std::string soaveZ;
    for (const QuantumGasComponent& c : departing) {
        soave = soave && c.d.soave > 0.0 &&
                std::fabs(c.d.soave / c.d.virial - 1.0) <= QuantumGasZDeparture;
        char z[32];
        std::snprintf(z, sizeof z, "%.4f", c.d.soave);
        soaveZ += (soaveZ.empty() ? "" : " and ") + std::string(z);
    }
    t += soave ? "; the Soave equation (model SRK SRK) holds its compressibility factor within " +
                     number(100.0 * QuantumGasZDeparture) + " % there (Z " + soaveZ + ")"
               : ", and no model of the program describes " +
                     std::string(departing.size() > 1 ? "them" : "it") + " there";
    return t;
}

/// The row's range in words: "200 to 700 K, up to 20.7 MPa"; the bound of the vapour pressures'
/// departure only where `departure` holds (a warning of it), that of the liquid heat capacities'
/// only where `liquidCp` does.
std::string rangeText(const ModelRange& r,
                      bool departure = false,
                      bool liquidCp = false,
                      bool quantumGas = false)
{
    std::string t;
    const auto add = [&](const std::string& part) { t += (t.empty() ? "" : ", ") + part; };
    if (r.loK > 0.0 && r.hiK > 0.0)
        add(number(r.loK) + " to " + number(r.hiK) + " K");
    else if (r.hiK > 0.0)
        add("up to " + number(r.hiK) + " K");
    if (r.loTr > 0.0 && r.hiTr > 0.0)
        add("reduced temperature " + number(r.loTr) + " to " + number(r.hiTr));
    else if (r.hiTr > 0.0)
        add(std::string(r.liquidOnly ? "a liquid " : "") + "below reduced temperature " +
            number(r.hiTr));
    if (r.hiPr > 0.0)
        add("reduced pressure up to " + number(r.hiPr));
    if (r.hiMPa > 0.0)
        add("up to " + number(r.hiMPa) + " MPa");
    if (r.heaviestTcK > 0.0)
        add("components of critical temperature up to " + number(r.heaviestTcK) + " K");
    if (r.polarDebye > 0.0)
        add("components of dipole moment up to " + number(r.polarDebye) + " debye");
    if (r.waterPairDebye > 0.0)
        add("water beside a component of dipole moment above " + number(r.waterPairDebye) +
            " debye only with the pair's k_ij");
    if (r.waterLiquidsPairKij)
        add("two liquids that hold water (the three-phase option; with free water, the other "
            "liquid's water) beside any component only with the pair's k_ij");
    if (r.subcriticalLiquid)
        add("a liquid's components below their critical temperatures (above, only on Henry's "
            "law)");
    if (r.vapourPressureDeparture > 0.0 && departure)
        add("the vapour pressures of a phase's components of 1 % or more within " +
            number(100.0 * r.vapourPressureDeparture) +
            " % of their own correlations' over the temperatures those were fitted to");
    if (r.liquidCpDeparture > 0.0 && liquidCp)
        add("the liquid heat capacities of a liquid's components of 10 % or more within " +
            number(100.0 * r.liquidCpDeparture) +
            " % of their own correlations' (without one, within " +
            number(100.0 * (r.liquidCpDeparture + CorrespondingStatesSpread)) +
            " % of the corresponding states' of Rowlinson and Bondi)");
    if (r.quantumGasZDeparture > 0.0 && quantumGas)
        add("a quantum gas's compressibility factor within " +
            number(100.0 * r.quantumGasZDeparture) +
            " % of its virial coefficients' (hydrogen, helium)");
    return t;
}

} // namespace

namespace tav {

const std::vector<ModelRange>& modelRanges()
{
    static const std::vector<ModelRange> rows = buildRows();
    return rows;
}

const ModelRange* modelRange(ModelFamily family, short code)
{
    for (const ModelRange& r : modelRanges())
        if (r.family == family && r.code == code)
            return &r;
    return nullptr;
}

std::vector<short> selectableModelCodes(ModelFamily family)
{
    // A job's description takes every code up to the tables' last name (the code 0, no model,
    // takes the fallback K-values of Grayson-Streed); an electrolyte file its method 0 to 3.
    // The D86 conversion its codes 0 to 2; the distillation tests the assay curve types that
    // name one.
    if (family == ModelFamily::DistillationTest)
        return {2, 5, 7};
    const short first =
        family == ModelFamily::Electrolyte || family == ModelFamily::Distillation ? 0 : 1;
    const short last = family == ModelFamily::KValue         ? 40
                       : family == ModelFamily::Enthalpy     ? 15
                       : family == ModelFamily::Distillation ? 2
                                                             : 3;
    std::vector<short> codes;
    for (short c = first; c <= last; ++c)
        codes.push_back(c);
    return codes;
}

std::vector<OutsideModelSystem> componentsOutsideModelSystem()
{
    std::vector<OutsideModelSystem> out;
    // Hydrogen sulfide (0.97 debye) is the most polar of the light gases: a component above 1
    // debye is neither a hydrocarbon nor a light gas.
    constexpr float PolarDebye = 1.0f;
    const char* system = nullptr;
    const char* taken = nullptr;
    bool (*describes)(short) = nullptr;
    switch (modek) {
    case 25:
        system = "water and triethylene glycol beside hydrocarbons and light gases";
        taken = "takes its K-value by Raoult's law, as in an ideal solution";
        // Water's activity is the glycol's: without the glycol the model takes water by
        // Raoult's law too.
        describes = [](short i) {
            const bool glycol = posit.p176 >= 0 && posit.p176 < nc;
            return i == posit.p176 || (glycol && i == posit.p62);
        };
        break;
    case 12:
    case 13:
    case 19:
        system = "water, carbon dioxide, hydrogen sulfide, ammonia, the amines and gases of "
                 "Henry's constants beside hydrocarbons";
        taken = "takes its K-value from the hydrocarbon model (Soave-Redlich-Kwong), as "
                "for a hydrocarbon";
        describes = amsour_reaches;
        break;
    case 23:
        system = "water, the solute of the job's partial-pressure data and gases of Henry's "
                 "constants beside hydrocarbons";
        taken = nspecies > 0 && ignore_elec == 0
                    ? "takes its K-value as its vapour pressure over the pressure"
                    : "takes its K-value from Soave-Redlich-Kwong, as for a hydrocarbon";
        describes = ppaq_describes;
        break;
    case 11:
        system = "hydrocarbons, by their vapour-pressure charts";
        taken = "reads its K-value from the hydrocarbon charts at its boiling point";
        // Free water set aside takes water's own vapour pressure, not the charts.
        describes = [](short i) { return imms != 0 && i == posit.p62; };
        break;
    case 16:
    case 20:
        system = "non-polar liquids";
        taken = "takes its activity coefficient from its solubility parameter, as for a "
                "non-polar liquid";
        describes = [](short) { return false; };
        break;
    default:
        return out;
    }
    for (short i = 0; i < nc; ++i)
        if (cmp[i] && cmp[i]->dipole > PolarDebye && !describes(i))
            out.push_back({i, km[modek], system, taken});
    return out;
}

std::string
judgeModelRanges(const float* flows, double T, double P, double vf, const std::string& stream)
{
    if (!(T > 0.0) || !(P > 0.0) || !flows)
        return {};
    const double tK = T / RankinePerKelvin, pMPa = P * 0.006894757293168361;
    double total = 0.0, tc = 0.0, pc = 0.0;
    for (short i = 0; i < nc && i < 200; ++i)
        if (flows[i] > 0.0f && cmp[i] && cmp[i]->tc > 0.0f && cmp[i]->pc > 0.0f) {
            total += flows[i];
            tc += double(flows[i]) * cmp[i]->tc;
            pc += double(flows[i]) * cmp[i]->pc;
        }
    const double tr = total > 0.0 ? T / (tc / total) : 0.0;
    const double pr = total > 0.0 ? P / (pc / total) : 0.0;
    std::string error;
    // The electrolyte method judges a liquid holding water and a salt of a job with species.
    const bool aqueous = nspecies > 0 && ignore_elec == 0 && posit.p62 >= 0 && posit.p62 < nc &&
                         flows[posit.p62] > 0.0f && vf < 1.0 - 1e-6 && holdsSalt(flows);
    const std::pair<ModelFamily, short> models[] = {{ModelFamily::KValue, modek},
                                                    {ModelFamily::Enthalpy, modeh},
                                                    {ModelFamily::Electrolyte, elec_method}};
    // A quantum gas's factor is judged once: on the enthalpy row where it has the bound.
    const ModelRange* enthalpyRow = modelRange(ModelFamily::Enthalpy, modeh);
    const bool quantumByEnthalpy = enthalpyRow && enthalpyRow->quantumGasZDeparture > 0.0;
    for (const auto& [family, code] : models) {
        if (family == ModelFamily::Electrolyte && !aqueous)
            continue;
        const ModelRange* r = modelRange(family, code);
        if (!r)
            continue;
        const bool liquid = r->allLiquid ? vf <= 1e-6 : vf < 1.0 - 1e-6;
        const bool reducedT = tr > 0.0 && (liquid || !r->liquidOnly);
        struct End
        {
            bool beyond;
            RangeBeyond action;
            int which;
        };
        // The heaviest component beyond the components the model was fitted to.
        short heavier = -1;
        if (r->heaviestTcK > 0.0 && total > 0.0)
            for (short i = 0; i < nc && i < 200; ++i)
                if (flows[i] >= 1e-3f * float(total) && cmp[i] && cmp[i]->tc > 0.0f &&
                    cmp[i]->tc / RankinePerKelvin > r->heaviestTcK + 0.5 &&
                    (heavier < 0 || cmp[i]->tc > cmp[heavier]->tc))
                    heavier = i;
        // The most polar component beyond the components the model was fitted to.
        short polar = -1;
        if (r->polarDebye > 0.0 && total > 0.0)
            for (short i = 0; i < nc && i < 200; ++i)
                if (flows[i] >= 1e-3f * float(total) && cmp[i] && cmp[i]->dipole > r->polarDebye &&
                    (polar < 0 || cmp[i]->dipole > cmp[polar]->dipole))
                    polar = i;
        // A pair of water and a polar component that the job gives no k_ij, in a stream with
        // a liquid; of any component where the three-phase option's liquids hold the water the
        // equation gives them: both liquids with the water in the model's liquids, and with free
        // water set aside the other liquid, whose water the equation gives it beside the free
        // water (a stream not mostly of water; the free water holds what dissolves in it by
        // Henry's law or published solubilities). Without the option the liquid takes the
        // equation's water too above the water solubility correlation's range (440.3 F), and
        // wherever free water would boil (below water's vapour pressure), so that none stands
        // beside it: a pair at k_ij 0 may dissolve all the water in the hydrocarbon (the Soave
        // equation's n-decane and water at 470 F and 560 psia one liquid where they stand
        // apart; at 440 F and 300 psia a liquid of 36 % water, where n-decane dissolves some
        // 10 %). Such a liquid is judged so where it holds more water than the correlation
        // dissolves in it beside liquid water (at the top of its range above it): a tower's
        // draw holding a trace of water beside its steam is not. The most polar pair not yet
        // warned of in this run, each pair named once a run for each unit.
        short pairedWithWater = -1;
        const bool equationWaterBesideFreeWater =
            imms != 0 && i3pf != 1 && liquidBeyondSaturation(flows, T, vf) &&
            (!waterSolubilityInRange(T) || double(vp(posit.p62, T)) > P);
        const bool anyPair = r->waterLiquidsPairKij && (i3pf == 1 || equationWaterBesideFreeWater);
        if ((r->waterPairDebye > 0.0 || anyPair) && total > 0.0 && liquid && posit.p62 >= 0 &&
            posit.p62 < nc && flows[posit.p62] >= 1e-3f * float(total)) {
            bool pairFresh = false;
            const bool mostlyWater = flows[posit.p62] > 0.9 * total;
            for (short i = 0; i < nc && i < 200; ++i) {
                const bool equationWater =
                    anyPair && (imms == 0 || flows[posit.p62] < flows[i] || !mostlyWater);
                if (i == posit.p62 || flows[i] < 1e-3f * float(total) || !cmp[i] ||
                    !(equationWater || cmp[i]->dipole > r->waterPairDebye) ||
                    pairHasKij(i, posit.p62))
                    continue;
                const bool fresh =
                    warned().count({int(family), int(code), pairEnd(i, stream)}) == 0;
                if (pairedWithWater < 0 || (fresh && !pairFresh) ||
                    (fresh == pairFresh && cmp[i]->dipole > cmp[pairedWithWater]->dipole)) {
                    pairedWithWater = i;
                    pairFresh = fresh;
                }
            }
        }
        // The component of the liquid most above its critical temperature whose liquid standard
        // state is its vapour pressure extrapolated there (no Henry's law).
        short supercritical = -1;
        if (r->subcriticalLiquid && total > 0.0 && vf < 1.0 - 1e-6)
            for (short i = 0; i < nc && i < 200; ++i)
                if (flows[i] >= 1e-3f * float(total) && cmp[i] && cmp[i]->tc > 0.0f &&
                    tK > cmp[i]->tc / RankinePerKelvin + 0.5 && !henryStandardState(i, T) &&
                    (supercritical < 0 || cmp[i]->tc < cmp[supercritical]->tc))
                    supercritical = i;
        // The components of a phase whose equation's vapour pressure departs from their own
        // correlations' beyond the row's bound.
        const std::vector<DepartingComponent> departing =
            r->vapourPressureDeparture > 0.0
                ? departingComponents(flows, T, P, vf, r->vapourPressureDeparture)
                : std::vector<DepartingComponent> {};
        // The components of a liquid whose model's heat capacity departs from their own beyond
        // the row's bound.
        const std::vector<LiquidCpComponent> liquidCp =
            r->liquidCpDeparture > 0.0 ? liquidCpComponents(flows, T, P, vf, r->liquidCpDeparture)
                                       : std::vector<LiquidCpComponent> {};
        // The quantum gas of a vapour whose model's compressibility departs from its virial one.
        const std::vector<QuantumGasComponent> quantumGas =
            r->quantumGasZDeparture > 0.0 && (family != ModelFamily::KValue || !quantumByEnthalpy)
                ? quantumGasComponents(flows, T, P, vf, r->quantumGasZDeparture)
                : std::vector<QuantumGasComponent> {};
        std::vector<End> ends = {
            {(r->loK > 0.0 && tK < r->loK - 0.5) || (reducedT && r->loTr > 0.0 && tr < r->loTr),
             r->belowT, 0},
            {(r->hiK > 0.0 && tK > r->hiK + 0.5) || (reducedT && r->hiTr > 0.0 && tr > r->hiTr),
             r->aboveT, 1},
            {(r->hiMPa > 0.0 && pMPa > r->hiMPa * 1.001) ||
                 (pr > 0.0 && r->hiPr > 0.0 && pr > r->hiPr),
             r->aboveP, 2},
            {heavier >= 0, RangeBeyond::Warn, 3},
            {polar >= 0, RangeBeyond::Warn, 4},
            {pairedWithWater >= 0, RangeBeyond::Warn,
             pairEnd(short(std::max<int>(pairedWithWater, 0)), stream)},
            {supercritical >= 0, RangeBeyond::Warn, 6},
        };
        for (const DepartingComponent& c : departing)
            ends.push_back({true, RangeBeyond::Warn, DepartureEnd - int(c.i)});
        for (const LiquidCpComponent& c : liquidCp)
            ends.push_back({true, RangeBeyond::Warn, LiquidCpEnd - int(c.i)});
        for (const QuantumGasComponent& c : quantumGas)
            ends.push_back({true, RangeBeyond::Warn, QuantumGasEnd - int(c.i)});
        bool fresh = false;
        RangeBeyond worst = RangeBeyond::Within;
        std::vector<std::tuple<int, int, int>> freshEnds;
        for (const End& e : ends) {
            if (!e.beyond || e.action == RangeBeyond::Within || e.action == RangeBeyond::HandOver)
                continue;
            if (e.action == RangeBeyond::Error)
                worst = RangeBeyond::Error;
            else if (worst != RangeBeyond::Error)
                worst = RangeBeyond::Warn;
            if (warned().insert({int(family), int(code), e.which}).second) {
                fresh = true;
                freshEnds.emplace_back(int(family), int(code), e.which);
            }
        }
        if (worst == RangeBeyond::Within)
            continue;
        const bool stops = worst == RangeBeyond::Error;
        const std::string text =
            std::string(stops ? "Error: " : "Warning: ") + stream + " at " + number(tK) +
            " K and " + number(pMPa) + " MPa lies beyond the range of the " + familyName(family) +
            " model " + r->name + " (" +
            rangeText(*r, !departing.empty(), !liquidCp.empty(), !quantumGas.empty()) + "; " +
            r->basis + ")" +
            (heavier >= 0
                 ? " by its component " + componentName(heavier) + " (critical temperature " +
                       number(cmp[heavier]->tc / RankinePerKelvin) + " K)"
                 : "") +
            (polar >= 0 ? std::string(heavier >= 0 ? " and" : " by") + " its polar component " +
                              componentName(polar) + " (dipole moment " +
                              number(cmp[polar]->dipole) + " debye)"
                        : "") +
            (pairedWithWater >= 0 ? std::string(heavier >= 0 || polar >= 0 ? " and" : " by") +
                                        pairText(flows, total, pairedWithWater)
                                  : "") +
            (supercritical >= 0
                 ? std::string(heavier >= 0 || polar >= 0 || pairedWithWater >= 0 ? " and"
                                                                                  : " by") +
                       " its component " + componentName(supercritical) +
                       " above its critical temperature (" +
                       number(cmp[supercritical]->tc / RankinePerKelvin) +
                       " K), whose liquid standard state is its vapour pressure extrapolated "
                       "there, with no Henry's constants"
                 : "") +
            departureText(departing, heavier >= 0 || polar >= 0 || pairedWithWater >= 0 ||
                                         supercritical >= 0) +
            liquidCpText(liquidCp, heavier >= 0 || polar >= 0 || pairedWithWater >= 0 ||
                                       supercritical >= 0 || !departing.empty()) +
            quantumGasText(quantumGas, heavier >= 0 || polar >= 0 || pairedWithWater >= 0 ||
                                           supercritical >= 0 || !departing.empty() ||
                                           !liquidCp.empty()) +
            (stops ? "" : "; its values are kept.");
        if (stops) {
            if (error.empty())
                error = text;
        } else if (fresh) {
            host().printMessage(text);
            noteRunWarning(text);
            if (!stream.empty())
                streamWarnings().push_back({streamWords(stream), text, std::move(freshEnds)});
        }
    }
    return error;
}

namespace {

/// The end of a unit's two liquids on a pair of vapour-liquid data: each pair once a run for each
/// unit (pairOwners numbers the unit).
constexpr int LiquidSplitEnd = 1000000;

/// Largest |ln(x gamma)| difference of a component between two liquid outlets taken as the two
/// liquids of one split: the flash converges their fugacities to 5e-3 in ln f; outlets that a
/// splitter or a column gives at one state differ far beyond.
constexpr double SplitLnActivityGap = 0.05;

/// A liquid outlet's mole fractions (nc entries); empty for no flow.
std::vector<float> moleFractions(const float* flows)
{
    const int n = std::min<int>(nc, 200);
    double total = 0.0;
    for (int i = 0; i < n; ++i)
        total += std::max(0.0f, flows[i]);
    if (!(total > 0.0))
        return {};
    std::vector<float> x(200, 0.0f);
    for (int i = 0; i < n; ++i)
        x[std::size_t(i)] = float(std::max(0.0f, flows[i]) / total);
    return x;
}

/// Whether the two liquids x1 and x2 at T [R] are two liquids in equilibrium by the job's
/// activity model: of distinct compositions (a mole fraction 0.01 apart at least), every
/// component present in both at one activity x gamma.
bool equalActivities(std::vector<float> x1, std::vector<float> x2, double T)
{
    const int n = std::min<int>(nc, 200);
    double apart = 0.0;
    for (int i = 0; i < n; ++i)
        apart = std::max(apart, double(std::fabs(x1[std::size_t(i)] - x2[std::size_t(i)])));
    if (!(apart >= 0.01))
        return false;
    std::vector<float> g1(200, 0.0f), g2(200, 0.0f);
    getact(x1.data(), T, g1.data());
    getact(x2.data(), T, g2.data());
    for (int i = 0; i < n; ++i) {
        const std::size_t u = std::size_t(i);
        if (!(x1[u] >= 1e-6f) || !(x2[u] >= 1e-6f))
            continue;
        const double gap = std::log(double(x1[u])) + g1[u] - std::log(double(x2[u])) - g2[u];
        if (!std::isfinite(gap) || std::fabs(gap) > SplitLnActivityGap)
            return false;
    }
    return true;
}

/// The two main components of a split into liquids a and b: the one a holds most more of than b,
/// and the one b holds most more of than a (1-butanol and water of the two liquids they form,
/// whatever else each holds); j -1 where none differs.
std::pair<short, short> mainPair(const std::vector<float>& a, const std::vector<float>& b)
{
    const int n = std::min<int>(nc, 200);
    short i = -1, j = -1;
    for (short k = 0; k < n; ++k) {
        const float d = a[std::size_t(k)] - b[std::size_t(k)];
        if (d > 0.0f && (i < 0 || d > a[std::size_t(i)] - b[std::size_t(i)]))
            i = k;
        if (d < 0.0f && (j < 0 || d < a[std::size_t(j)] - b[std::size_t(j)]))
            j = k;
    }
    return {i, i < 0 ? short(-1) : j};
}

/// The index of a unit among those whose outlets were judged for a pair, in order.
int ownerIndex(const std::string& owner)
{
    auto& owners = pairOwners();
    auto at = std::find(owners.begin(), owners.end(), owner);
    if (at == owners.end())
        at = owners.insert(owners.end(), owner);
    return int(at - owners.begin());
}

} // namespace

void judgeLiquidSplits(const std::vector<UnitLiquid>& liquids,
                       const std::string& unit,
                       bool wholeLiquids,
                       const std::function<PairSource(short i, short j)>& source)
{
    const ModelRange* r = modelRange(ModelFamily::KValue, modek);
    if (!r || !r->vapourLiquidPairs || !activityCoefficientLiquid() || nc < 2 || !source)
        return;
    struct Split
    {
        std::string streams;
        double T, P;
        short i, j;
        std::string detail;
        short first;
    };
    std::vector<Split> splits;
    std::vector<std::vector<float>> x;
    for (const UnitLiquid& l : liquids)
        x.push_back(l.flows && l.T > 0.0 && l.P > 0.0 ? moleFractions(l.flows)
                                                      : std::vector<float> {});
    std::vector<bool> paired(liquids.size(), false);
    const auto share = [](const std::vector<float>& v, short k) {
        return number3(double(v[std::size_t(k)]));
    };
    for (std::size_t a = 0; a < liquids.size(); ++a)
        for (std::size_t b = a + 1; b < liquids.size(); ++b) {
            if (paired[a] || paired[b] || x[a].empty() || x[b].empty() ||
                std::fabs(liquids[a].T - liquids[b].T) > 0.1 ||
                std::fabs(liquids[a].P - liquids[b].P) > 1e-3 * liquids[a].P + 1e-4 ||
                !equalActivities(x[a], x[b], liquids[a].T))
                continue;
            paired[a] = paired[b] = true;
            const auto [i, j] = mainPair(x[a], x[b]);
            if (j < 0)
                continue;
            splits.push_back(
                {"streams " + std::to_string(liquids[a].stream) + " and " +
                     std::to_string(liquids[b].stream) + " (outlets of unit " + unit + ")",
                 liquids[a].T, liquids[a].P, i, j,
                 ": stream " + std::to_string(liquids[a].stream) + " holds a mole fraction of " +
                     share(x[a], i) + " of " + componentName(i) + " and " + share(x[a], j) +
                     " of " + componentName(j) + ", stream " + std::to_string(liquids[b].stream) +
                     " " + share(x[b], i) + " and " + share(x[b], j),
                 liquids[a].stream});
        }
    // The three-phase flash gives its two liquids as one outlet: a liquid outlet the model splits.
    if (wholeLiquids)
        for (std::size_t a = 0; a < liquids.size(); ++a) {
            if (paired[a] || x[a].empty())
                continue;
            std::vector<float> trial(200, 0.0f);
            if (flash::activityLiquidStability(x[a].data(), liquids[a].T, trial.data()) != 0)
                continue;
            const auto [i, j] = mainPair(x[a], trial);
            if (j < 0)
                continue;
            splits.push_back({"stream " + std::to_string(liquids[a].stream) +
                                  " (an outlet of unit " + unit + ")",
                              liquids[a].T, liquids[a].P, i, j,
                              ": its liquid, a mole fraction of " + share(x[a], i) + " of " +
                                  componentName(i) + " and " + share(x[a], j) + " of " +
                                  componentName(j) + ", is two liquids by the model",
                              liquids[a].stream});
        }
    for (const Split& s : splits) {
        const short lo = std::min(s.i, s.j), hi = std::max(s.i, s.j);
        const PairSource from = source(lo, hi);
        if (from == PairSource::Own)
            continue;
        const int end =
            LiquidSplitEnd + int(lo) * 200 + int(hi) + 40000 * ownerIndex(" (unit " + unit + ")");
        if (!warned().insert({int(ModelFamily::KValue), int(modek), end}).second)
            continue;
        const bool groups = modek == 5;
        const std::string why =
            groups ? "which the model takes from its groups' parameters, fitted to vapour-liquid "
                     "data"
            : from == PairSource::None
                ? "which has no parameters (taken as 0) and so was fitted to no data"
                : "the program's own, a regression of vapour-liquid data whose file records "
                  "neither the data it was fitted to nor their temperatures";
        const std::string text =
            "Warning: " + s.streams + " at " + number(s.T / RankinePerKelvin) + " K and " +
            number(s.P * 0.006894757293168361) + " MPa " +
            (s.streams.rfind("streams", 0) == 0 ? "split" : "splits") +
            " two liquids beyond the range of the K-value model " + r->name +
            " (two liquids only on parameters fitted to liquid-liquid data, which a job gives as "
            "its own pairs; " +
            r->basis + ") by its pair " + componentName(lo) + " and " + componentName(hi) + ", " +
            why + s.detail + ", a split the pair was not fitted to; its values are kept.";
        host().printMessage(text);
        noteRunWarning(text);
        streamWarnings().push_back({"stream " + std::to_string(int(s.first)),
                                    text,
                                    {std::make_tuple(int(ModelFamily::KValue), int(modek), end)}});
    }
}

std::string d86BeyondConversion(double d86K, short method)
{
    const ModelRange* r = modelRange(ModelFamily::Distillation, method);
    if (!r || !std::isfinite(d86K))
        return {};
    const bool below = r->loK > 0.0 && d86K < r->loK - 0.5;
    const bool above = r->hiK > 0.0 && d86K > r->hiK + 0.5;
    if (!below && !above)
        return {};
    return "its D86 temperature " + number(d86K) + " K lies beyond the range of the " +
           familyName(ModelFamily::Distillation) + " model " + r->name + " (" + rangeText(*r) +
           "; " + r->basis + ")";
}

void warnD86Conversion(const std::string& what, const float* d86R, int n, short method)
{
    const ModelRange* r = modelRange(ModelFamily::Distillation, method);
    if (!r || !d86R || n <= 0)
        return;
    const auto [lo, hi] = std::minmax_element(d86R, d86R + n);
    const std::pair<double, int> ends[] = {{double(*lo) / RankinePerKelvin, 0},
                                           {double(*hi) / RankinePerKelvin, 1}};
    for (const auto& [tK, which] : ends) {
        const std::string beyond = d86BeyondConversion(tK, method);
        const bool wrongSide = which == 0 ? tK > r->loK : tK < r->hiK;
        if (beyond.empty() || wrongSide ||
            !warned().insert({int(ModelFamily::Distillation), int(method), which}).second)
            continue;
        const std::string text =
            "Warning: " + what + ": " + beyond + "; its values there are extrapolated.";
        host().printMessage(text);
        noteRunWarning(text);
    }
}

void warnDistillationTest(const std::string& what, const float* tempsR, int n, short test)
{
    const ModelRange* r = modelRange(ModelFamily::DistillationTest, test);
    if (!r || !tempsR || n <= 0 || !(r->hiK > 0.0))
        return;
    const double tK = double(*std::max_element(tempsR, tempsR + n)) / RankinePerKelvin;
    if (!std::isfinite(tK) || !(tK > r->hiK + 0.5) ||
        !warned().insert({int(ModelFamily::DistillationTest), int(test), 1}).second)
        return;
    const std::string text =
        "Warning: " + what + ": its temperature " + number(tK) +
        " K lies beyond the range of the " + familyName(ModelFamily::DistillationTest) + " " +
        r->name + " (" + rangeText(*r) + "; " + r->basis + "); its values there are extrapolated.";
    host().printMessage(text);
    noteRunWarning(text);
}

void forgetStreamModelRangeWarnings(short stream)
{
    const std::string key = "stream " + std::to_string(int(stream));
    auto& kept = streamWarnings();
    for (auto it = kept.begin(); it != kept.end();) {
        if (it->key != key) {
            ++it;
            continue;
        }
        dropRunWarning(it->text);
        // The ends wait again for a stream whose state lies beyond them.
        for (const auto& end : it->ends)
            warned().erase(end);
        it = kept.erase(it);
    }
}

void clearModelRangeWarnings()
{
    warned().clear();
    pairOwners().clear();
    streamWarnings().clear();
    departures().clear();
    liquidCpDepartures().clear();
    quantumGasZs().clear();
}

} // namespace tav
