// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The range table of the job's property models.
#include "engine/props/PropertyRanges.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/jobreset.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/ModelRanges.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/props/SteamIf97.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/WaterSolubility.h"
#include "engine/utilities.h"
#include "platform/Host.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

/// "Warning: <component>: <property> at <x> <unit>, outside its range <lo> to <hi> <unit>."
constexpr short OutsideRangeMessage = 5464;
/// "Warning: <component>: no solid density; its liquid's volume used, <v> ft3/lbmol."
constexpr short NoSolidDensityMessage = 5868;
/// "Warning: <stream>: liquid <component> at <T>, <P> may be solid: freezes <lo> to <hi>, <how>."
constexpr short UncertainMeltingMessage = 5882;
/// "Warning: <component> at <T> K: below its liquid viscosity's range (<T> K)."
constexpr short BelowViscosityRange = 5462;
/// "Warning: <stream> at <state>: liquid density <rho> kg/m3 past its model's range:
/// <why>."
constexpr short LiquidDensityBeyondAccuracy = 5810;
/// "Warning: <stream> at <state>: liquid density <rho> kg/m3 beyond its accuracy: <why>."
constexpr short DissolvedGasBeyondAccuracy = 5808;
/// "Warning: <stream> at <state>: liquid Cp <cp> kJ/kmol-K beyond its accuracy: <why>."
constexpr short LiquidHeatCapacityBeyondAccuracy = 5842;

using tav::PropertyRange;
using tav::RangeBeyond;
using tav::RangeProperty;

/// A held ideal-gas heat capacity moves little within 5 K or 5 % of its range's lower end;
/// farther below, it no longer stands for the gas's own (hydrogen's falls by a fifth from 80 K
/// to 20 K as its rotations freeze). The other temperature correlations of a component take the
/// same margin past their ends: a smooth fit moves little that far beyond the data it was fitted
/// to.
double correlationMargin(double loK)
{
    return std::max(5.0, 0.05 * loK);
}

struct RangeTable
{
    bool built = false;
    int components = 0;
    std::vector<PropertyRange> rows;
    /// The row of each property for each component, the model's row where the component has
    /// none: at[p * (components + 1) + i + 1], -1 for none (the models consult it at every call
    /// beyond a correlation's end).
    std::vector<int> at;
    /// The (property, component) pairs already named in this run's warnings.
    std::set<std::pair<int, int>> warned;
    /// While a steady run calculates its units: the Warn ends are kept here (property,
    /// component) until the run's outlets are judged, where those a stream's state lies beyond
    /// are written naming the stream; a state only a trial reached says nothing.
    bool deferring = false;
    std::set<std::pair<int, int>> pending;
    /// The streams (streamKey) whose liquid density this run has named beyond the liquid
    /// volume's expansion row.
    std::set<std::string> expansionNamed;
    /// The streams (streamKey) whose liquid density this run has named beyond the row of a
    /// dissolved gas's volume.
    std::set<std::string> dissolvedNamed;
    /// The streams named for the fade of their liquid's pressure term, once a run each.
    std::set<std::string> fadeNamed;
    /// The last fade judgement of each stream (streamKey) that named nothing, with the state and
    /// the model settings it was made at: the run's end judges its streams once for the verdict,
    /// the summary and the report each, and a stream whose state has not moved since is not
    /// judged again (each judgement integrates the liquid's volume over pressure some hundred
    /// times). Kept within one run: cleared whenever the deferral is set (each run's data check
    /// sets it).
    struct FadeMemo
    {
        std::vector<float> flows;
        double T = 0.0, P = 0.0;
        std::vector<short> settings;
        PressureTermFadeJudgement judged;
    };
    std::map<std::string, FadeMemo> fadeJudged;
    /// The streams named for an aqueous liquid of polar components, once a run each.
    std::set<std::string> aqueousNamed;
    /// Each warning written naming a stream (streamKey), with what made it once a run: the row
    /// (property, component) it took from `pending`, or the set of streams that names it. A
    /// stream that ends not calculated (a failed unit's trial) takes its warnings back.
    struct StreamWarning
    {
        std::string key;
        std::string text;
        std::pair<int, int> row {-1, -1};
        std::set<std::string>* named = nullptr;
    };
    std::vector<StreamWarning> streamWarnings;
    /// The components named for a liquid whose melting point is not known well enough to judge
    /// it (meltingUncertaintyWarning), once a run each.
    std::set<short> meltingNamed;
};

RangeTable& rangeTable()
{
    static RangeTable t;
    return t;
}

const bool tableReset = (tav::registerJobReset([] { tav::clearPropertyRanges(); }), true);

/// How far below its melting point [K] a pure liquid still stands for the component's liquid: a
/// numerical allowance only. A flash finds the equilibrium state, and below its melting point a
/// pure substance's equilibrium state is its solid (a supercooled liquid is no equilibrium); the
/// database's melting points are measured to some hundredths of a kelvin, and a converged flash
/// places its temperature closer than that.
constexpr double LiquidBelowMeltingMargin = 0.05;

/// The numerical allowance [K] below the melting point of a component judged on its activity
/// against its own solid (water, carbon dioxide): a converged flash's temperature and activity
/// place the freezing point to a few hundredths of a kelvin.
constexpr double ActivityMeltingTolerance = 0.05;

/// A component judged on its share in a solution by ideal solubility: the share stands for its
/// activity, and the activity coefficient a real solution takes, which ideal solubility leaves
/// out, moves the freezing point off the ideal one by a part of the depression that vanishes
/// with the other components' share (Raoult's law holds the nearly pure liquid) and grows with
/// it: ln gamma = A (1 - x)^2 against ln x = -(1 - x) near x = 1, a part A (1 - x), a tenth at
/// 5 % of others for a strongly negative solution (A = -2), a solution that lowers the freezing
/// point below the ideal one. The bound is taken that far lower, half the ideal depression
/// (that solution to a quarter of others), up to 2 K below the ideal freezing point of a deep
/// solution: the model's uncertainty, not a liquid's supercooling.
constexpr double SolutionDepressionShare = 0.5;
constexpr double SolutionMostMargin = 2.0;

/// The margin [K] below the ideal-solubility freezing point `depressed` of a component judged on
/// its share, melting at melt [K] pure, whose liquid row's margin is rowMargin.
double shareMargin(double rowMargin, double melt, double depressed)
{
    return std::max(rowMargin,
                    std::min(SolutionMostMargin, rowMargin + SolutionDepressionShare *
                                                                 std::max(0.0, melt - depressed)));
}

/// Water's melting temperature [K] at p [Pa] on the melting lines of its ices (IAPWS R14-08(2011),
/// Revised Release on the Pressure along the Melting and Sublimation Curves of Ordinary Water
/// Substance): ice Ih from its triple point (273.16 K, 611.657 Pa) to 208.566 MPa, where the
/// melting point has fallen to 251.165 K, then ices III, V and VI, which melt higher as they are
/// compressed (ice VI at 273.31 K and 632.4 MPa, at 355 K and 2216 MPa, where ice VII takes
/// over; ice VI's line is carried beyond). Below the triple point's pressure no liquid exists:
/// its temperature is returned.
double waterMeltingTemperature(double p)
{
    constexpr double Tt = 273.16, pt = 611.657;
    if (!(p > pt))
        return Tt;
    if (p <= 208.566e6) {
        // p / pt = 1 + sum a_i (1 - theta^b_i), theta = T / Tt, falls with T: halved on T.
        const auto pressureAt = [](double T) {
            const double th = T / Tt;
            return pt * (1.0 + 0.119539337e7 * (1.0 - std::pow(th, 3.0)) +
                         0.808183159e5 * (1.0 - std::pow(th, 25.75)) +
                         0.333826860e4 * (1.0 - std::pow(th, 103.75)));
        };
        double lo = 251.165, hi = Tt;
        for (int k = 0; k < 60 && hi - lo > 1e-9; ++k) {
            const double mid = 0.5 * (lo + hi);
            (pressureAt(mid) > p ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    }
    // Ices III, V and VI: p / p* = 1 - a (1 - theta^b), theta = T / T*, solved for theta.
    struct Ice
    {
        double Tstar, pstar, a, b, pEnd;
    };
    constexpr Ice ices[] = {{251.165, 208.566e6, 0.299948, 60.0, 350.1e6},
                            {256.164, 350.1e6, 1.18721, 8.0, 632.4e6},
                            {273.31, 632.4e6, 1.07476, 4.6, 2216.0e6}};
    const Ice* ice = ices;
    while (ice != ices + 2 && p > ice->pEnd)
        ++ice;
    return ice->Tstar * std::pow(1.0 + (p / ice->pstar - 1.0) / ice->a, 1.0 / ice->b);
}

/// Carbon dioxide's melting temperature [K] at p [Pa] by its published melting line (Span and
/// Wagner, J. Phys. Chem. Ref. Data 25 (1996) 1509, eq. 3.10): p / pt = 1 + 1955.5390 (T / Tt - 1)
/// + 2055.4593 (T / Tt - 1)^2 from the triple point (216.592 K, 0.51795 MPa), solved for T.
/// Below the triple point's pressure no liquid exists: its temperature is returned.
double co2MeltingTemperature(double p)
{
    constexpr double Tt = 216.592, pt = 0.51795e6, a = 1955.5390, b = 2055.4593;
    if (!(p > pt))
        return Tt;
    const double c = 1.0 - p / pt;
    return Tt * (1.0 + (-a + std::sqrt(a * a - 4.0 * b * c)) / (2.0 * b));
}

/// Whether component i's solid is known beside its liquid's model: water's ice and carbon
/// dioxide's dry ice, whose sublimation curves the deposit rule holds. Their activity in a
/// liquid by the job's models is judged against the solid; any other component by its share,
/// as in an ideal solution, since the models' activity of a solute they were not fitted to (an
/// acid in water under an equation of state without its interactions) is no measure of it.
bool solidBesideLiquid(short i)
{
    return i >= 0 && (i == posit.p62 || i == posit.p49);
}

/// The lowest entropy of fusion [J/(mol K)] among the database's components: 2,2-dimethylbutane's
/// 3.32 (579.1 J/mol at 174.3 K), which melts from a plastic crystal, as cyclopentane (3.40) does;
/// most components melt with 20 to 60 J/(mol K).
constexpr double LowestEntropyOfFusion = 3.3;

/// Heats of fusion [J/mol] at the normal melting point, by database id: the common components'
/// from the CRC Handbook of Chemistry and Physics ("Enthalpy of fusion"; carbon dioxide's at its
/// triple point), every other component's from the database's source table (ChemSep 8.32, the
/// hfus column of data/components/components.tsv; ethylenediamine's 0.11 kJ/mol there, a
/// hundredth of its published heat, left out). A solution holds such a component down to its
/// ideal solubility's freezing point with its own entropy of fusion (benzene with 5 % toluene
/// freezes at 275.4 K, n-hexadecane at half its share in n-decane at 282.4 K); one not listed
/// takes the database's lowest.
struct FusionHeat
{
    short id;
    double heat;
};
constexpr FusionHeat FusionHeats[] = {
    {1, 117.1},     {2, 940.0},     {3, 2720.0},    {4, 3520.0},    {5, 4540.0},    {6, 4660.0},
    {7, 50.0},      {9, 328.1},     {22, 3351.0},   {23, 2936.0},   {24, 1640.1},   {25, 2294.9},
    {26, 7532.0},   {27, 2301.0},   {28, 14650.0},  {29, 6539.0},   {30, 4725.0},   {31, 510.4},
    {32, 5024.2},   {34, 8400.0},   {35, 5150.0},   {46, 710.0},    {47, 440.0},    {48, 841.0},
    {49, 9020.0},   {50, 2380.0},   {51, 7400.0},   {52, 3146.0},   {53, 13080.0},  {54, 6268.0},
    {55, 5303.2},   {56, 579.1},    {57, 799.1},    {58, 14030.0},  {59, 9184.0},   {60, 9460.0},
    {61, 6845.0},   {62, 6010.0},   {63, 5660.0},   {66, 20740.0},  {67, 9196.0},   {68, 11878.0},
    {69, 15470.0},  {70, 28720.0},  {71, 22180.0},  {72, 36840.0},  {73, 28500.0},  {74, 45070.0},
    {75, 34590.0},  {76, 53358.0},  {77, 40459.0},  {78, 61986.0},  {79, 50200.0},  {80, 70300.0},
    {82, 1088.0},   {83, 608.8},    {84, 6929.0},   {85, 2680.0},   {86, 6751.0},   {87, 8334.1},
    {88, 6869.7},   {89, 9489.0},   {90, 14410.0},  {91, 3290.0},   {92, 3848.0},   {93, 7309.4},
    {94, 9757.5},   {95, 5931.2},   {96, 7984.0},   {97, 6962.0},   {98, 1180.0},   {100, 4924.6},
    {101, 5937.4},  {102, 4393.0},  {103, 7112.0},  {104, 2000.0},  {105, 6406.0},  {106, 2872.1},
    {107, 8351.7},  {108, 7910.7},  {109, 7597.7},  {110, 5359.7},  {111, 9347.0},  {112, 12640.0},
    {113, 8405.7},  {114, 7050.0},  {115, 15310.0}, {116, 19359.0}, {117, 3215.0},  {118, 3770.0},
    {119, 5350.0},  {120, 4400.0},  {122, 6029.3},  {123, 2090.0},  {124, 9870.0},  {125, 6640.0},
    {126, 9180.0},  {127, 13600.0}, {128, 11570.0}, {129, 17110.0}, {131, 10950.0}, {132, 7326.0},
    {133, 9268.0},  {134, 4931.0},  {136, 13190.0}, {137, 9514.0},  {138, 8170.0},  {139, 11220.0},
    {140, 9661.0},  {141, 10600.0}, {142, 19000.0}, {144, 6945.0},  {145, 12120.0}, {146, 18576.9},
    {147, 10200.0}, {148, 8598.0},  {149, 16463.0}, {150, 21462.0}, {151, 5370.0},  {152, 5410.0},
    {153, 9370.0},  {155, 5971.0},  {156, 6322.0},  {157, 6703.0},  {158, 9790.6},  {159, 15400.0},
    {160, 13220.0}, {161, 1783.0},  {162, 9960.0},  {163, 13481.0}, {164, 36600.0}, {166, 18310.0},
    {167, 16300.0}, {168, 11300.0}, {169, 15820.0}, {170, 10707.0}, {171, 12707.0}, {172, 5770.0},
    {173, 8385.0},  {175, 9710.0},  {176, 18200.0}, {177, 10620.0}, {178, 11590.0}, {179, 9343.0},
    {180, 14900.0}, {181, 1190.0},  {183, 3220.0},  {184, 8580.0},  {185, 11090.0}, {186, 12000.0},
    {187, 14400.0}, {188, 11730.0}, {189, 10660.0}, {190, 11590.0}, {191, 11170.0}, {193, 18000.0},
    {194, 16700.0}, {195, 10500.0}, {196, 11500.0}, {198, 7531.0},  {199, 9204.8},  {200, 7970.0},
    {201, 10480.0}, {202, 11200.0}, {203, 8880.0},  {204, 14400.0}, {205, 12400.0}, {206, 5370.0},
    {207, 14434.8}, {208, 10100.0}, {211, 16500.0}, {212, 12000.0}, {214, 9510.0},  {215, 10000.0},
    {216, 9617.0},  {217, 30900.0}, {218, 4937.0},  {220, 7190.0},  {221, 7600.0},  {224, 9530.0},
    {225, 11030.0}, {226, 8540.0},  {227, 12840.0}, {228, 5171.4},  {229, 6531.0},  {230, 9600.0},
    {231, 8330.0},  {232, 16300.0}, {233, 6134.0},  {234, 9350.0},  {235, 6544.0},  {236, 11400.0},
    {237, 8520.0},  {239, 6530.0},  {240, 27191.0}, {241, 26360.0}, {242, 11700.0}, {244, 19700.0},
    {245, 8760.0},  {247, 10540.0}, {248, 8280.0},  {249, 8167.0},  {250, 20496.0}, {251, 6230.0},
    {252, 5029.2},  {254, 16150.0}, {255, 10418.2}, {256, 9703.0},  {257, 11600.0}, {258, 1373.0},
    {259, 13930.0}, {260, 5904.0},  {261, 4975.0},  {262, 7984.7},  {263, 9192.0},  {264, 5085.6},
    {265, 11903.5}, {266, 6548.0},  {267, 9540.0},  {268, 2535.0},  {269, 4744.0},  {270, 4451.8},
    {271, 8830.0},  {272, 7870.0},  {274, 11300.0}, {275, 9556.0},  {276, 12660.0}, {277, 5738.4},
    {428, 25104.0}, {430, 10470.0},
};

/// Component i's heat of fusion [J/mol] where FusionHeats lists it, else 0.
double fusionHeat(short i)
{
    if (i >= 0 && i < MaxComps)
        for (const FusionHeat& f : FusionHeats)
            if (f.id == idcom[i])
                return f.heat;
    return 0.0;
}

/// The entropy of fusion [J/(mol K)] of component i melting at tm [K]: its heat of fusion over
/// tm where FusionHeats lists it, else (and never below) the database's lowest.
double fusionEntropy(short i, double tm)
{
    const double heat = fusionHeat(i);
    return heat > 0.0 && tm > 0.0 ? std::max(heat / tm, LowestEntropyOfFusion)
                                  : LowestEntropyOfFusion;
}

/// A published melting line, p [Pa] of T [K]: the Simon-Glatzel form p = p0 + a ((T / T0)^c - 1)
/// (a in Pa, one term), or p = p0 (1 + sum a_k ((T / T0)^t_k - 1)) (reduced, up to two terms), or
/// p = p0 (1 + sum a_k (T / T0 - 1)^t_k) (in theta, up to three terms). A line of two parts
/// (ethylene's) lists each, the second from the first's end.
struct MeltingLine
{
    enum Form
    {
        Simon,
        Reduced,
        Theta
    };
    short id;
    Form form;
    double T0, p0;
    double a[3], t[3];
};

/// The published melting lines of the components the program ships one for, by database id, as
/// compiled with their sources in data/README.md ("Melting lines"): methane (Abramson 2011),
/// ethane (Buecker and Wagner 2006), propane, n-pentane and isopentane (Reeves, Scott and Babb
/// 1964), n-butane and isobutane (Buecker and Wagner 2006), nitrogen (Span et al. 2000), argon
/// (Tegeler, Span and Wagner 1999), ethylene (Smukala, Span and Wagner 2000), methanol (de Reuck
/// and Craven 1993), cyclohexane (Penoncello, Jacobsen and Goodwin 1995).
constexpr MeltingLine MeltingLines[] = {
    {2, MeltingLine::Simon, 90.6941, 1.17e4, {0.208e9, 0, 0}, {1.698, 0, 0}},
    {3, MeltingLine::Reduced, 90.368, 1.14, {2.23626315e8, 1.05262374e8, 0}, {1.0, 2.55, 0}},
    {4, MeltingLine::Simon, 85.3, 0.0, {7.180e8, 0, 0}, {1.283, 0, 0}},
    {5, MeltingLine::Reduced, 113.73, 0.0219, {1.9536371309e9, 0, 0}, {6.12, 0, 0}},
    {6, MeltingLine::Reduced, 134.895, 0.653, {5.585582364e8, 0, 0}, {2.206, 0, 0}},
    {34, MeltingLine::Simon, 143.5, 0.0, {6.600e8, 0, 0}, {1.649, 0, 0}},
    {35, MeltingLine::Simon, 112.5, 0.0, {5.916e8, 0, 0}, {1.563, 0, 0}},
    {46, MeltingLine::Reduced, 63.151, 12523.0, {12798.61, 0, 0}, {1.78963, 0, 0}},
    {98, MeltingLine::Reduced, 83.8058, 68891.0, {-7476.2665, 9959.0613, 0}, {1.05, 1.275, 0}},
    {22, MeltingLine::Reduced, 103.989, 122.65, {2947001.84, 0, 0}, {2.045, 0, 0}},
    {22, MeltingLine::Reduced, 110.369, 46.8e6, {6.82693421, 0, 0}, {1.089, 0, 0}},
    {117, MeltingLine::Theta, 175.61, 0.187, {5.330770e9, 4.524780e9, 3.888861e10}, {1, 1.5, 4}},
    {85, MeltingLine::Simon, 279.7, 0.0, {383.4e6, 0, 0}, {1.41, 0, 0}},
};

/// The pressure [Pa] of line l at T [K] (T not below its T0).
double meltingLinePressure(const MeltingLine& l, double T)
{
    const double r = T / l.T0;
    double sum = 0.0;
    switch (l.form) {
    case MeltingLine::Simon:
        return l.p0 + l.a[0] * (std::pow(r, l.t[0]) - 1.0);
    case MeltingLine::Reduced:
        for (int k = 0; k < 3; ++k)
            if (l.a[k] != 0.0)
                sum += l.a[k] * (std::pow(r, l.t[k]) - 1.0);
        break;
    case MeltingLine::Theta:
        for (int k = 0; k < 3; ++k)
            if (l.a[k] != 0.0)
                sum += l.a[k] * std::pow(r - 1.0, l.t[k]);
        break;
    }
    return l.p0 * (1.0 + sum);
}

/// Component id's melting temperature [K] at p [Pa] on its published line, or 0 where none is
/// shipped. Below the line's first pressure its first temperature is returned; beyond the
/// measured span the line is carried on (each rises steadily with the pressure).
double publishedMeltingTemperature(int id, double p)
{
    const MeltingLine* line = nullptr;
    for (const MeltingLine& l : MeltingLines)
        if (l.id == id && (!line || p >= l.p0))
            line = &l;
    if (!line)
        return 0.0;
    if (!(p > line->p0))
        return line->T0;
    if (line->form == MeltingLine::Simon)
        return line->T0 * std::pow(1.0 + (p - line->p0) / line->a[0], 1.0 / line->t[0]);
    double lo = line->T0, hi = 2.0 * line->T0;
    for (int k = 0; k < 40 && !(meltingLinePressure(*line, hi) > p); ++k)
        hi *= 2.0;
    for (int k = 0; k < 80 && hi - lo > 1e-9; ++k) {
        const double mid = 0.5 * (lo + hi);
        (meltingLinePressure(*line, mid) > p ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

/// The range [share of the liquid's molar volume] of the volume of fusion of the components
/// without a published melting line: from the shipped lines' smallest, cyclohexane's 4.6 %
/// (0.517 K/MPa at 279.7 K with its heat of fusion and liquid volume; propane's and methane's 6
/// to 8 %), to 15 %, above benzene's 11.7 % (10.2 of 87.4 cm3/mol at 278.7 K) and the other
/// rigid crystals'.
constexpr double LeastFusionVolumeShare = 0.046, MostFusionVolumeShare = 0.15;

/// The steepest melting line [K/Pa] a component without a heat of fusion or liquid volume may
/// have: above the shipped lines' steepest, cyclohexane's 0.517 K/MPa.
constexpr double SteepestMeltingSlope = 0.6e-6;

/// The Simon-Glatzel exponent of an estimated melting line: about the shipped hydrocarbon
/// lines' (1.28 to 1.70), bending the line below its starting slope as the solid stiffens.
constexpr double EstimatedSimonExponent = 1.5;

/// The melting point [K] at p [Pa] of a line of slope s [K/Pa] at tm [K] and one atmosphere,
/// in the Simon-Glatzel form.
double estimatedMeltingTemperature(double tm, double s, double p)
{
    constexpr double OneAtmosphere = 101325.0;
    if (!(p > OneAtmosphere) || !(s > 0.0))
        return tm;
    const double a = tm / (EstimatedSimonExponent * s);
    return tm * std::pow(1.0 + (p - OneAtmosphere) / a, 1.0 / EstimatedSimonExponent);
}

/// Whether component i is one of the job's solids (listed as a solid, or a solid by its
/// critical temperature), which a stream carries beside its liquid.
bool solidComponent(short i)
{
    for (short s = 0; s < nsolid && s < 20; ++s)
        if (isolid[s] - 1 == i)
            return true;
    return cmp[i] && cmp[i]->tc > 4999.0f;
}

/// The rows of component i from its database record: the correlations' temperature ranges and
/// its triple and critical points.
void componentRows(short i, std::vector<PropertyRange>& rows)
{
    const CP_RECORD* c = cmp[i];
    const CHEMC_RECORD* ch = chc[i];
    if (!c || !ch)
        return;
    const double tcK = c->tc / tav::RankinePerKelvin;
    // A correlation's fit kept past either end of its range [R], with a warning.
    const auto warnedBothEnds = [&](RangeProperty property, float tmin, float tmax) {
        const double lo = tmin / tav::RankinePerKelvin;
        rows.push_back({property, i, lo, tmax / tav::RankinePerKelvin, correlationMargin(lo),
                        RangeBeyond::Warn, RangeBeyond::Warn, nullptr});
    };
    if (ch->dighc_tmin > 0.0f && ch->dighc_tmax > ch->dighc_tmin) {
        // Below, the polynomial is held at its end value; above, the published high-temperature
        // polynomials of the common gases take over, or a bounded rise.
        const double lo = ch->dighc_tmin / tav::RankinePerKelvin;
        rows.push_back({RangeProperty::IdealGasCp, i, lo, ch->dighc_tmax / tav::RankinePerKelvin,
                        correlationMargin(lo), RangeBeyond::Warn, RangeBeyond::HandOver,
                        "the high-temperature heat capacity"});
    }
    if (ch->dlv_tmin > 0.0f && std::fabs(ch->dlv[0]) > 1e-15) {
        // Below its lower end the exponential in 1/T runs away; above the critical temperature
        // the correlation is taken at it, but water's follows its density there.
        rows.push_back({RangeProperty::LiquidViscosity, i, ch->dlv_tmin / tav::RankinePerKelvin,
                        tcK, 0.0, RangeBeyond::Warn, RangeBeyond::HandOver,
                        i == posit.p62 ? "IAPWS 2008 at the density of IAPWS-IF97"
                                       : "the correlation's value at the critical temperature"});
    }
    if (const double hi = compressedLiquidViscosityLimit(i); hi > 0.0)
        rows.push_back({RangeProperty::CompressedLiquidViscosity, i, 0.0, hi, 0.0,
                        RangeBeyond::Within, RangeBeyond::Warn, nullptr});
    if (ch->dltc_tmin > 0.0f && std::fabs(ch->dltc[0]) > 1e-15) {
        // As the liquid viscosity: below the lower end the run warns; above the critical
        // temperature the correlation is taken at it.
        rows.push_back({RangeProperty::LiquidConductivity, i, ch->dltc_tmin / tav::RankinePerKelvin,
                        tcK, 0.0, RangeBeyond::Warn, RangeBeyond::HandOver,
                        "the correlation's value at the critical temperature"});
    }
    if (ch->dst_tmin > 0.0f && ch->dst[0] != 0.0f) {
        // Below the lower end the run warns; at and above the critical temperature there is no
        // interface, and the tension is zero.
        rows.push_back({RangeProperty::SurfaceTension, i, ch->dst_tmin / tav::RankinePerKelvin, tcK,
                        0.0, RangeBeyond::Warn, RangeBeyond::HandOver,
                        "no interface beyond the critical point"});
    }
    if (ch->dvv_tmin > 0.0f && ch->dvv_tmax > ch->dvv_tmin && std::fabs(ch->dvv[0]) > 1e-15) {
        // The vapour viscosity's fit is kept past either end, with a warning.
        warnedBothEnds(RangeProperty::VapourViscosity, ch->dvv_tmin, ch->dvv_tmax);
    }
    if (ch->dvtc_tmin > 0.0f && ch->dvtc_tmax > ch->dvtc_tmin && std::fabs(ch->dvtc[0]) > 1e-15) {
        // As the vapour viscosity: the fit is kept past either end, with a warning.
        warnedBothEnds(RangeProperty::VapourConductivity, ch->dvtc_tmin, ch->dvtc_tmax);
    }
    if (ch->dhv_tmin > 0.0f && c->dhv[0] != 0.0f && c->tc > ch->dhv_tmin) {
        // Below its lower end (the triple point) the correlation is extrapolated, with a
        // warning; at and above the critical temperature the liquid and its vapour are one, and
        // the heat of vaporisation is zero.
        const double lo = ch->dhv_tmin / tav::RankinePerKelvin;
        rows.push_back({RangeProperty::HeatOfVaporisation, i, lo, tcK, correlationMargin(lo),
                        RangeBeyond::Warn, RangeBeyond::HandOver,
                        "none beyond the critical point"});
    }
    if (ch->dlhc_tmin > 0.0f && ch->dlhc_tmax > ch->dlhc_tmin && c->dlhc[0] != 0.0f) {
        // The liquid heat capacity's fit is kept past either end (above, up to just below the
        // critical temperature, then carried on at its slope there), with a warning.
        warnedBothEnds(RangeProperty::LiquidHeatCapacity, ch->dlhc_tmin, ch->dlhc_tmax);
    }
    if (ch->dld_tmin > 0.0f && c->dld[0] != 0.0f && c->tc > ch->dld_tmin) {
        // Below its lower end the density is extrapolated, with a warning; above the critical
        // temperature the correlation holds its critical volume, and a liquid above its
        // pseudo-critical temperature takes the equation of state's dense root.
        const double lo = ch->dld_tmin / tav::RankinePerKelvin;
        rows.push_back({RangeProperty::LiquidDensity, i, lo, tcK, correlationMargin(lo),
                        RangeBeyond::Warn, RangeBeyond::HandOver,
                        "the critical volume, and the equation of state's dense root above the "
                        "liquid's pseudo-critical temperature"});
    }
    if (ch->dvp_tmin > 0.0f && c->tc > ch->dvp_tmin) {
        // Below the triple point no liquid and vapour coexist: a bubble or dew point there is no
        // answer. Above the critical point the component is one phase. The correlation's lower
        // end stands for the triple point, unless the component melts below it (a fit over a
        // narrower span: cyclopropane's from 273 K, which melts at 145.7 K and boils at 240 K),
        // where the melting point is the end.
        double lo = ch->dvp_tmin;
        if (const COMP_MISC* misc = chd[i]; misc && misc->tm > 0.0f && misc->tm < lo)
            lo = misc->tm;
        rows.push_back({RangeProperty::VapourPressure, i, lo / tav::RankinePerKelvin, tcK, 0.0,
                        RangeBeyond::Error, RangeBeyond::HandOver,
                        "the one phase beyond the critical point"});
    }
    bool listedSolid = false;
    for (short k = 0; k < nsolid && k < 20; ++k)
        listedSolid = listedSolid || isolid[k] == i + 1;
    if (float a = 0.0f; listedSolid) {
        if (chd[i])
            std::memcpy(&a, &chd[i]->dsd[0], sizeof a);
        // A solid of the job without a solid density takes its liquid's volume: no range of any
        // temperature covers it, and the run warns once, naming the volume used.
        if (a == 0.0f)
            rows.push_back({RangeProperty::SolidDensity, i, 1.0, 0.0, 0.0, RangeBeyond::Warn,
                            RangeBeyond::Warn, "its liquid's volume"});
    }
    if (const COMP_MISC* misc = chd[i]; misc && misc->tm > 0.0f && c->tc > misc->tm) {
        // Below its melting point the component is a solid, which no property model of the
        // program describes (the liquid correlations, the equation of state's liquid root and
        // the activity models all extrapolate a liquid there): a liquid of it is no answer. The
        // margin is a numerical allowance (LiquidBelowMeltingMargin): a flash's state is the
        // equilibrium one, where the pure substance below its melting point is solid; a
        // solution's freezing point by ideal solubility takes its own margin besides
        // (lowestLiquidTemperature). Above the critical temperature the liquid volume's row
        // hands over.
        rows.push_back({RangeProperty::LiquidPhase, i, misc->tm / tav::RankinePerKelvin, tcK,
                        LiquidBelowMeltingMargin, RangeBeyond::Error, RangeBeyond::Within,
                        nullptr});
    }
}

/// The models' own rows.
void modelRows(std::vector<PropertyRange>& rows)
{
    // The liquid volume correlations end at the critical point (they hold their critical or
    // clamped volumes beyond it): a liquid at or above its molar-mean pseudo-critical
    // temperature takes the equation of state's dense root, whose share rises smoothly over the
    // last 0.03 of reduced temperature below the end (denseRootShare), so that the liquid meets
    // the one phase above it.
    rows.push_back({RangeProperty::LiquidVolume, -1, 0.0, 1.0, 0.0, RangeBeyond::Within,
                    RangeBeyond::HandOver, "the equation of state's dense root"});
    // Over that hand-over (from 0.70 of the pseudo-critical temperature) a compressed liquid's
    // volume follows the equation of state's expansion along its isobar by a share that fades
    // from the correlations' to the equation's; where the correlated liquid is much denser than
    // the equation's the share is held at a floor of a fifth, and the gap left is closed by the
    // dense root's share over the last 0.03 of reduced temperature. There neither model stands
    // behind the density: it changes with temperature at a fifth of the equation's rate, or
    // several times it as the gap closes (carbon dioxide with 5 % nitrogen at 20 MPa, 271 to
    // 283 K). An ordinary compressed liquid's correlated expansion lies within a factor of 2.3
    // of the equation's (n-decane at 450 K and 60 MPa: 2.1 under PR; n-butane with 20 %
    // carbon dioxide at 380 K and 15 MPa: 2.3): within a factor of 3 the volume follows a
    // liquid's way; beyond, the run warns, naming the stream.
    rows.push_back({RangeProperty::LiquidVolumeExpansion, -1, 0.0, 3.0, 0.0, RangeBeyond::Within,
                    RangeBeyond::Warn, nullptr});
    // A liquid holding a gas dissolved above the gas's critical temperature, its solvent or gas
    // mostly of components other than hydrocarbons (methane or nitrogen in liquid carbon
    // dioxide, nitrogen in propane), takes its saturated volume from the corresponding-states
    // volume of the mixture, fitted to hydrocarbon liquids, and is compressed from its
    // components' mean vapour pressure: neither knows the gas's partial molar volume in the
    // liquid, and the volume departs from the one the equation of state gives the gas (its dense
    // roots' ratio of the liquid to the liquid without the gas, on the model's volume of the
    // latter) by a few per cent: carbon dioxide with 15 % methane at 20 MPa 3.2 % light at 240
    // K, 2.3 % at 260 K, with 10 % nitrogen 4.3 % at 250 K; with 5 % methane 1.1 %; propane with
    // 10 % nitrogen at 280 K and 20 MPa 1.1 %. The liquid volume model's stated accuracy is 1 %
    // for hydrocarbon liquids to 20 MPa, and the equation's partial molar volume of a dissolved
    // gas carries about 1 % more on the liquid's volume at these shares: beyond 2 % either way
    // the model no longer stands behind the density, and the run warns, naming the stream.
    // A compressed liquid's enthalpy takes its change with pressure from its volume below 0.70
    // of its pseudo-critical temperature and the equation of state's from 0.97 on; the two
    // terms' heat capacities are blended over 0.70 to 0.80, and the gap between their
    // enthalpies (n-decane under PR at 50 MPa some 2100 kJ/kmol, at 100 MPa 4800; methane at
    // 20 MPa 110) fades from 0.75 to 0.97, adding up to 1.25 times the gap over that span to
    // the heat capacity: against the equation of state's own, from where the hand-over starts,
    // n-decane at 20 MPa 1.4 %, at 50 MPa 5.7 % (PR), 7.2 % (SRK), at 100 MPa 13 %,
    // n-hexadecane at 30 MPa 4.8 %, methane at 20 MPa up to 10 % (its volume's heat capacity
    // 2.9 % above the equation's where the band starts). The hand-over is stated to move the
    // liquid's heat capacity by up to some 5 % off the equation of state's; beyond 4.5 % (the
    // equation and an outside one of the same form part by some tenths of a per cent) the run
    // warns, naming the stream.
    rows.push_back({RangeProperty::LiquidPressureTermFade, -1, -0.045, 0.045, 0.0,
                    RangeBeyond::Warn, RangeBeyond::Warn, nullptr});
    rows.push_back({RangeProperty::DissolvedGasVolume, -1, -0.02, 0.02, 0.0, RangeBeyond::Warn,
                    RangeBeyond::Warn, nullptr});
    // The liquid density options (the library equation, Rackett, COSTALD, the API method) add
    // their components' pure-liquid volumes, or take a hydrocarbon liquid's corresponding states:
    // made for liquids of like components, where the volumes add to about 1 %. Water and a polar
    // component pack closer than their pure liquids: published excess volumes make aqueous
    // ethanol up to 3.5 %, aqueous ammonia up to 6 % denser than the sum (methanol 3 %, acetone
    // 4 %), some 2 % where the lesser side is 5 % of the liquid. Beyond 5 % the run warns,
    // naming the model and the stream.
    rows.push_back({RangeProperty::AqueousPolarLiquid, -1, 0.0, 0.05, 0.0, RangeBeyond::Within,
                    RangeBeyond::Warn, nullptr});
    // IAPWS-IF97 region 1 compresses liquid water from 273.15 to 623.15 K, up to 100 MPa.
    rows.push_back({RangeProperty::CompressedWaterT, -1, tav::If97Region1FromK, tav::If97Region1ToK,
                    0.0, RangeBeyond::Warn, RangeBeyond::Warn, nullptr});
    rows.push_back({RangeProperty::CompressedWaterP, -1, 0.0, tav::If97Region1MaxMPa,
                    0.001 * tav::If97Region1MaxMPa, RangeBeyond::Within, RangeBeyond::Warn,
                    nullptr});
    // IAPWS-IF97 to 2273.15 K (past it extrapolated, with a warning); to 100 MPa, beyond
    // which no formulation of the engine holds. A state within 1 K or 0.1 % of an edge counts
    // as within it: the heat capacity's difference quotients step that far past a state at
    // the edge.
    rows.push_back({RangeProperty::SteamT, -1, 273.15, tav::If97Region5EndK, 1.0,
                    RangeBeyond::Within, RangeBeyond::Warn, nullptr});
    rows.push_back({RangeProperty::SteamP, -1, 0.0, tav::If97Region1MaxMPa,
                    0.001 * tav::If97Region1MaxMPa, RangeBeyond::Within, RangeBeyond::Error,
                    nullptr});
    // Above 1073.15 K only region 5 holds, to 50 MPa; beyond, extrapolated with a warning.
    rows.push_back({RangeProperty::SteamHotP, -1, 0.0, tav::If97Region5MaxMPa,
                    0.001 * tav::If97Region5MaxMPa, RangeBeyond::Within, RangeBeyond::Warn,
                    nullptr});
}

RangeTable& builtRanges()
{
    RangeTable& t = rangeTable();
    if (!t.built || t.components != nc) {
        t.rows.clear();
        modelRows(t.rows);
        for (short i = 0; i < nc; ++i)
            componentRows(i, t.rows);
        const std::size_t width = std::size_t(nc) + 1;
        t.at.assign(tav::RangePropertyCount * width, -1);
        for (std::size_t k = 0; k < t.rows.size(); ++k) {
            const PropertyRange& r = t.rows[k];
            const std::size_t base = std::size_t(r.property) * width;
            if (r.component < 0) {
                for (std::size_t j = 0; j < width; ++j)
                    if (t.at[base + j] < 0)
                        t.at[base + j] = int(k);
            } else
                t.at[base + std::size_t(r.component) + 1] = int(k);
        }
        t.components = nc;
        t.built = true;
    }
    return t;
}

} // namespace

namespace tav {

const char* rangePropertyName(RangeProperty p)
{
    switch (p) {
    case RangeProperty::IdealGasCp:
        return "ideal-gas heat capacity";
    case RangeProperty::LiquidViscosity:
        return "liquid viscosity";
    case RangeProperty::VapourPressure:
        return "vapour pressure";
    case RangeProperty::LiquidVolume:
        return "liquid volume, reduced temperature";
    case RangeProperty::VapourViscosity:
        return "vapour viscosity";
    case RangeProperty::LiquidConductivity:
        return "liquid thermal conductivity";
    case RangeProperty::SurfaceTension:
        return "surface tension";
    case RangeProperty::VapourConductivity:
        return "vapour thermal conductivity";
    case RangeProperty::HeatOfVaporisation:
        return "heat of vaporisation";
    case RangeProperty::LiquidHeatCapacity:
        return "liquid heat capacity";
    case RangeProperty::LiquidDensity:
        return "liquid density";
    case RangeProperty::LiquidPhase:
        return "liquid, from its melting point";
    case RangeProperty::LiquidVolumeExpansion:
        return "liquid volume's expansion against the equation of state's";
    case RangeProperty::DissolvedGasVolume:
        return "liquid volume of a dissolved gas against the equation of state's";
    case RangeProperty::LiquidPressureTermFade:
        return "compressed liquid's heat capacity as its pressure term fades into the equation "
               "of state's";
    case RangeProperty::SolidDensity:
        return "solid density";
    case RangeProperty::AqueousPolarLiquid:
        return "liquid density of an aqueous liquid holding polar components";
    case RangeProperty::CompressedLiquidViscosity:
        return "compressed liquid viscosity by Lucas's pressure correction, which falls short of "
               "measured viscosities beyond it,";
    case RangeProperty::CompressedWaterT:
    case RangeProperty::CompressedWaterP:
        return "compressed liquid volume";
    case RangeProperty::SteamT:
    case RangeProperty::SteamP:
    case RangeProperty::SteamHotP:
        return "steam properties";
    }
    return "";
}

const char* rangePropertyUnit(RangeProperty p)
{
    switch (p) {
    case RangeProperty::LiquidVolume:
    case RangeProperty::LiquidVolumeExpansion:
    case RangeProperty::DissolvedGasVolume:
    case RangeProperty::LiquidPressureTermFade:
    case RangeProperty::AqueousPolarLiquid:
        return "";
    case RangeProperty::CompressedWaterP:
    case RangeProperty::SteamP:
    case RangeProperty::SteamHotP:
    case RangeProperty::CompressedLiquidViscosity:
        return "MPa";
    default:
        return "K";
    }
}

const std::vector<PropertyRange>& propertyRanges()
{
    return builtRanges().rows;
}

const PropertyRange* propertyRange(RangeProperty p, short i)
{
    const RangeTable& t = builtRanges();
    if (std::size_t(p) >= RangePropertyCount || i < -1 || i >= t.components)
        return nullptr;
    const int k = t.at[std::size_t(p) * (std::size_t(t.components) + 1) + std::size_t(i + 1)];
    return k < 0 ? nullptr : &t.rows[std::size_t(k)];
}

RangeBeyond beyondRange(RangeProperty p, short i, double x)
{
    const PropertyRange* r = propertyRange(p, i);
    if (!r)
        return RangeBeyond::Within;
    if (x < r->lo - r->margin)
        return r->below;
    if (x > r->hi + r->margin)
        return r->above;
    return RangeBeyond::Within;
}

namespace {

/// The warning of the row of p for component i at x, beyond its end.
std::string rangeWarningText(RangeProperty p, short i, double x)
{
    const PropertyRange& r = *propertyRange(p, i);
    const std::string name = i >= 0 ? componentName(i) : std::string("Water");
    if (p == RangeProperty::SolidDensity && r.lo > r.hi) {
        // The volume used: the liquid's standard volume, bbl/day per lbmol/h, in ft3/lbmol.
        constexpr double CubicFeetPerBarrel = 5.614583;
        return messageText(NoSolidDensityMessage, name.c_str(),
                           double(bpi(i)) * CubicFeetPerBarrel / 24.0);
    }
    // The steam formulation's ends keep the words its models have always warned in.
    char text[240];
    if (p == RangeProperty::CompressedWaterP) {
        std::snprintf(text, sizeof text,
                      "Warning: Water, liquid enthalpy, entropy and density at %.4g MPa: past the "
                      "range of IAPWS-IF97 region 1 (to %.4g MPa); its compression is taken at "
                      "%.4g MPa.",
                      x, r.hi, r.hi);
        return text;
    }
    if (p == RangeProperty::SteamT) {
        std::snprintf(text, sizeof text,
                      "Warning: Steam at %.0f K: past the range of IAPWS-IF97 (%.2f K); its "
                      "properties are extrapolated.",
                      x, r.hi);
        return text;
    }
    return p == RangeProperty::LiquidViscosity && x < r.lo
               ? messageText(BelowViscosityRange, name.c_str(), x, r.lo)
               : messageText(OutsideRangeMessage, name.c_str(), rangePropertyName(p), x,
                             rangePropertyUnit(p), r.lo, r.hi, rangePropertyUnit(p));
}

} // namespace

RangeBeyond consultRange(RangeProperty p, short i, double x)
{
    const RangeBeyond action = beyondRange(p, i, x);
    if (action != RangeBeyond::Warn)
        return action;
    RangeTable& t = builtRanges();
    if (t.deferring) {
        if (!t.warned.count({int(p), int(i)}))
            t.pending.insert({int(p), int(i)});
        return action;
    }
    if (!t.warned.insert({int(p), int(i)}).second)
        return action;
    const std::string text = rangeWarningText(p, i, x);
    host().printMessage(text);
    noteRunWarning(text);
    return action;
}

namespace {

/// The melting point of component i at p [Pa] and how it is known: on a published melting line
/// (lo = hi), estimated by Clausius-Clapeyron from its heat of fusion and liquid volume (lo and hi
/// the least and most volume of fusion), or known only at one atmosphere (lo that point, hi as
/// high as the steepest line would take it).
struct MeltingBand
{
    enum Basis
    {
        Line,
        Estimated,
        OneAtmosphere
    };
    double lo = 0.0, hi = 0.0;
    Basis basis = Line;
};

MeltingBand meltingBand(short i, double p)
{
    const PropertyRange* r = propertyRange(RangeProperty::LiquidPhase, i);
    if (!r)
        return {};
    // Water and carbon dioxide follow their published melting lines: ice Ih is lighter than its
    // water and melts lower as it is compressed (-0.139 C at 2 MPa, -8.94 C at 100 MPa), dry ice
    // higher (-54.55 C at 10 MPa against its triple point's -56.56 C); cyclohexane melts at 310.1
    // K at 60 MPa.
    if (i >= 0 && i == posit.p62) {
        const double t = waterMeltingTemperature(p);
        return {t, t, MeltingBand::Line};
    }
    if (i >= 0 && i == posit.p49) {
        const double t = co2MeltingTemperature(p);
        return {t, t, MeltingBand::Line};
    }
    // A published line gives the rise from one atmosphere, added to the database's melting point
    // there (propane's line starts at 85.3 K, the database's melting point is 85.47 K).
    if (i >= 0 && i < MaxComps)
        if (const double t = publishedMeltingTemperature(idcom[i], p); t > 0.0) {
            const double rise = std::max(0.0, t - publishedMeltingTemperature(idcom[i], 101325.0));
            return {r->lo + rise, r->lo + rise, MeltingBand::Line};
        }
    // Else dTm / dp = Tm dV / dH: most solids are denser than their liquids and melt higher under
    // pressure (benzene by some 0.29 K/MPa), the volume of fusion a share of the liquid's volume.
    const double tm = r->lo;
    const double heat = fusionHeat(i);
    constexpr double CubicMetresPerMolPerFt3PerLbmol = 0.028316846592 / 453.59237;
    const double vL = cmp[i] && chc[i] ? double(vdippr(i, tm * RankinePerKelvin)) *
                                             CubicMetresPerMolPerFt3PerLbmol
                                       : 0.0;
    if (heat > 0.0 && vL > 0.0 && std::isfinite(vL)) {
        const double s = tm * vL / heat;
        return {estimatedMeltingTemperature(tm, s * LeastFusionVolumeShare, p),
                estimatedMeltingTemperature(tm, s * MostFusionVolumeShare, p),
                MeltingBand::Estimated};
    }
    return {tm, estimatedMeltingTemperature(tm, SteepestMeltingSlope, p),
            MeltingBand::OneAtmosphere};
}

/// The pressure [Pa] of P [psia] (0: one atmosphere).
double pascalsOf(double P)
{
    return P > 0.0 ? P * tav::PaPerPsia : 101325.0;
}

/// The ideal solubility's freezing point [K] of component i at the activity x in a liquid, its
/// pure melting point melt [K]: ln x = -(dH / R) (1 / T - 1 / Tm), dH = Tm dS.
double depressedMelting(short i, double x, double melt)
{
    constexpr double R = 8.314462618;
    const PropertyRange* r = propertyRange(RangeProperty::LiquidPhase, i);
    return melt /
           (1.0 - R * std::log(std::clamp(x, 1e-300, 1.0)) / fusionEntropy(i, r ? r->lo : melt));
}

} // namespace

double lowestLiquidTemperature(short i, double x, double P)
{
    const PropertyRange* r = propertyRange(RangeProperty::LiquidPhase, i);
    if (!r || !(x > 0.0))
        return 0.0;
    const double melt = meltingPointAt(i, P);
    const double depressed = depressedMelting(i, x, melt);
    if (!solidBesideLiquid(i))
        return depressed - shareMargin(r->margin, melt, depressed);
    // Water and carbon dioxide are judged on their activity by the job's models against their
    // solid's own melting curve: the allowance is the judgement's numerical one and the share of
    // the depression an activity's uncertainty may move (a tenth of it), not the margin of a
    // correlation's fit.
    return depressed - ActivityMeltingTolerance - 0.1 * (melt - depressed);
}

double meltingPointAt(short i, double P)
{
    // A component without a published line is refused as solid only below the least of its
    // estimates; above it, up to the most, the run warns (meltingUncertaintyWarning).
    return meltingBand(i, pascalsOf(P)).lo;
}

namespace {

/// The activities of the components of the liquid x (mole fractions of the job's fluids) at T
/// [R] and P [psia]: under a cubic equation of state that the double-precision evaluation
/// reproduces, x_i phi_i(x) / phi_i(pure liquid), both on the liquid root; under any other model
/// x_i K_i(x) / K_i(pure i), the K-values taken against one vapour, whose coefficient and the
/// liquid's standard fugacity cancel (gamma_i x_i under an activity model, x_i where the K-values
/// do not depend on the liquid). The share itself where neither can be evaluated.
std::vector<double> liquidActivities(const std::vector<double>& x, double T, double P)
{
    const int n = int(x.size());
    std::vector<double> a = x;
    if (n <= 0 || n > 200)
        return a;
    std::vector<double> pure(std::size_t(n), 0.0);
    // The equation describes the liquid with its water where the job sets free water aside too
    // (its interactions hold water's miscibility with alcohols and its immiscibility with
    // hydrocarbons alike).
    const bool freeWater = imms != 0 && !waterInModelLiquid(modek);
    if (CubicTerms t; cubicCheckAvailable(freeWater) && cubicTermsAt(T, t, freeWater)) {
        std::vector<double> lnMix(std::size_t(n), 0.0), lnPure(std::size_t(n), 0.0);
        double Z = 0.0, g = 0.0;
        if (!cubicLnPhi(t, x.data(), P, -1, lnMix.data(), &Z, &g))
            return a;
        for (int i = 0; i < n; ++i) {
            if (!(x[std::size_t(i)] > 0.0) || x[std::size_t(i)] > 1.0 - 1e-12)
                continue;
            std::fill(pure.begin(), pure.end(), 0.0);
            pure[std::size_t(i)] = 1.0;
            if (cubicLnPhi(t, pure.data(), P, -1, lnPure.data(), &Z, &g)) {
                const double v =
                    x[std::size_t(i)] * std::exp(lnMix[std::size_t(i)] - lnPure[std::size_t(i)]);
                if (std::isfinite(v))
                    a[std::size_t(i)] = v;
            }
        }
        return a;
    }
    // Else, under free water, the liquid holds water beyond its solubility in the hydrocarbon
    // liquid as a phase of its own, pure water at its pure liquid's activity; below it the water
    // is dissolved, at the share of its solubility (the hydrocarbon liquid saturated with water
    // stands beside free water).
    if (freeWater) {
        const short iw = posit.p62;
        if (iw >= 0 && iw < n && x[std::size_t(iw)] > 0.0) {
            std::vector<float> xf(200, 0.0f);
            for (int i = 0; i < n; ++i)
                xf[std::size_t(i)] = float(x[std::size_t(i)]);
            float xs = 0.0f;
            solwtr(xf.data(), T, &xs);
            if (xs > 0.0f)
                a[std::size_t(iw)] = std::min(1.0, x[std::size_t(iw)] / double(xs));
        }
        return a;
    }
    // A model outside the program (a CAPE-OPEN package, a user-added library) is not asked.
    if (modek == 40 || modek == 18)
        return a;
    std::vector<float> xf(200, 0.0f), yf(200, 0.0f), ef(200, 0.0f), k(200, 0.0f), k0(200, 0.0f);
    for (int i = 0; i < n; ++i)
        yf[std::size_t(i)] = xf[std::size_t(i)] = float(x[std::size_t(i)]);
    MDL_KVLX(yf.data(), xf.data(), T, P, k.data());
    for (int i = 0; i < n; ++i) {
        if (!(x[std::size_t(i)] > 0.0) || x[std::size_t(i)] > 1.0 - 1e-12)
            continue;
        std::fill(ef.begin(), ef.end(), 0.0f);
        ef[std::size_t(i)] = 1.0f;
        MDL_KVLX(yf.data(), ef.data(), T, P, k0.data());
        const double v = x[std::size_t(i)] * double(k[std::size_t(i)]) / double(k0[std::size_t(i)]);
        if (k0[std::size_t(i)] > 0.0f && k[std::size_t(i)] > 0.0f && std::isfinite(v))
            a[std::size_t(i)] = v;
    }
    return a;
}

} // namespace

std::string frozenLiquidFault(const float* flows, double T, double P, double vf)
{
    const int n = std::clamp<int>(nc, 0, 200);
    if (nspecies > 0 || !(T > 0.0) || !(P > 0.0) || !(vf < 1.0 - 1e-6))
        return {};
    const double tK = T / RankinePerKelvin;
    // Only a component whose pure liquid would freeze at T can freeze out of a solution.
    bool candidate = false;
    for (short i = 0; i < n && !candidate; ++i)
        if (flows[i] > 0.0f && !solidComponent(i))
            if (const PropertyRange* r = propertyRange(RangeProperty::LiquidPhase, i))
                candidate = r->lo > 0.0 && tK < lowestLiquidTemperature(i, 1.0, P);
    if (!candidate)
        return {};
    // The liquids to judge, as mole fractions of the job's fluids (its solids apart): the whole
    // stream when it is all liquid; else the liquid of a flash at T and P, and under the
    // three-phase option each of its two liquids (free water is a liquid of its own there).
    std::vector<std::vector<double>> liquids;
    const auto add = [&](const float* amounts) {
        std::vector<double> x(std::size_t(n), 0.0);
        double total = 0.0;
        for (short i = 0; i < n; ++i)
            if (!solidComponent(i) && amounts[i] > 0.0f)
                total += (x[std::size_t(i)] = amounts[i]);
        if (total > 0.0) {
            for (double& xi : x)
                xi /= total;
            liquids.push_back(std::move(x));
        }
    };
    if (vf > 1e-6 || i3pf == 1) {
        const std::optional<TpSplit> split = tpSplitAt(flows, n, T, P);
        // A flash that finds no state at T and P, or finds it all vapour, cannot place the
        // printed liquid: judged then as the whole stream, whose share of a freezing component
        // the liquid's only exceeds where the component is the heavier, so the judgement errs
        // towards no fault. A stream of one fluid component at its boiling point is so: the
        // flash at T and P puts it all on one side of its saturation, whatever share the unit
        // printed as its liquid, which is that component.
        if (!split || !(split->liquidTotal > 0.0f))
            add(flows);
        else if (i3pf == 1 && p3f && p3f[0] > 1e-6f && p3f[0] < 1.0f - 1e-6f) {
            add(p3f + 1);
            add(p3f + 201);
        } else
            add(split->liquid.data());
    } else
        add(flows);
    // The component farthest below the temperature at which its liquid holds it. Water and
    // carbon dioxide are judged on their activity in the liquid by the job's models, the ratio
    // of their fugacity there to their pure liquid's, against their solid's (by the heat of
    // fusion: ice's 0.955 of the supercooled liquid's at -4.66 C, as the published sublimation
    // and supercooled vapour pressures give it): a liquid that would split holds water at a
    // higher activity than its share (beside a hydrocarbon liquid nearly at its pure liquid's),
    // whatever the share. The other components by their share.
    short worst = -1;
    double worstShare = 0.0, worstActivity = 0.0, worstLow = 0.0;
    for (const std::vector<double>& x : liquids) {
        const std::vector<double> a = liquidActivities(x, T, P);
        for (short i = 0; i < n; ++i) {
            const double share = x[std::size_t(i)];
            if (!(share > 0.0))
                continue;
            const double activity = solidBesideLiquid(i) ? std::min(a[std::size_t(i)], 1.0) : share;
            const double low = lowestLiquidTemperature(i, activity, P);
            if (tK < low && (worst < 0 || low > worstLow)) {
                worst = i;
                worstShare = share;
                worstActivity = activity;
                worstLow = low;
            }
        }
    }
    if (worst < 0)
        return {};
    const MeltingBand band = meltingBand(worst, pascalsOf(P));
    const double meltR = band.lo * RankinePerKelvin;
    const std::string name = componentName(worst);
    const std::string state = " at " + jobUnitText(T, 2, 6);
    // An estimated melting point is named as the least of the estimates, which the liquid lies
    // below.
    const std::string estimated =
        band.basis == MeltingBand::Estimated && band.hi > band.lo + 0.1
            ? ", the least its heat of fusion gives at " + jobUnitText(P, 4, 5)
            : std::string();
    if (worstShare > 0.9999)
        return "a liquid of " + name + state + ", below its melting point of " +
               jobUnitText(meltR, 2, 6) + estimated +
               ": it would be solid, where no property model holds";
    char share[32], activity[96] = "";
    std::snprintf(share, sizeof share, "%.4g", worstShare);
    // The activity is named where the models take it off the share (by more than 5 %).
    if (std::fabs(worstActivity / worstShare - 1.0) > 0.05)
        std::snprintf(activity, sizeof activity, "its activity %.4g by the job's models; ",
                      worstActivity);
    return std::string("a liquid of ") + share + " mole fraction " + name + state + ", below " +
           jobUnitText(worstLow * RankinePerKelvin, 2, 6) +
           ", the lowest temperature at which a liquid holds that much of it (" + activity +
           "its melting point " + jobUnitText(meltR, 2, 6) + estimated +
           "): it would be solid, where no property model holds";
}

void clearPropertyRanges()
{
    RangeTable& t = rangeTable();
    t.built = false;
    t.rows.clear();
    t.warned.clear();
    t.pending.clear();
    t.expansionNamed.clear();
    t.dissolvedNamed.clear();
    t.fadeNamed.clear();
    t.fadeJudged.clear();
    t.aqueousNamed.clear();
    t.streamWarnings.clear();
    t.meltingNamed.clear();
    t.deferring = false;
}

void deferRangeWarnings(bool on)
{
    RangeTable& t = rangeTable();
    // Each run's data check sets the deferral: no judgement outlives the run it was made in.
    t.fadeJudged.clear();
    t.deferring = on;
    if (!on)
        t.pending.clear();
}

RangeWarningsKept::RangeWarningsKept()
    : m_was(rangeTable().deferring)
{
    deferRangeWarnings(true);
}

RangeWarningsKept::~RangeWarningsKept()
{
    deferRangeWarnings(m_was);
}

bool rangeWarningsPending()
{
    return !rangeTable().pending.empty();
}

void nameRangeWarningsOfStreams()
{
    RangeTable& t = rangeTable();
    // A stream that ends not calculated has no state: what was said of the state it held on the
    // way (a failed unit's trial) is taken back, whichever path left it not calculated.
    for (short id : allStreamIds()) {
        SBUFFER s {};
        if (Get_Stream_Rec(&s, id) == 0 && streamNotCalculated(s))
            forgetStreamRangeWarnings(id);
    }
    if (t.deferring)
        for (short id : allStreamIds()) {
            SBUFFER s {};
            if (Get_Stream_Rec(&s, id) == 0 && s.total_flow > 0.0f)
                nameRangeWarnings(s.comp_flow, s.temperature, s.pressure,
                                  "stream " + std::to_string(id), !(s.vapor_fraction >= 1.0f),
                                  !(s.vapor_fraction > 0.0f));
        }
}

namespace {

/// Whether the row bounds a property of the liquid, which only a stream holding liquid has.
bool liquidRow(RangeProperty p)
{
    switch (p) {
    case RangeProperty::LiquidViscosity:
    case RangeProperty::LiquidVolume:
    case RangeProperty::LiquidConductivity:
    case RangeProperty::SurfaceTension:
    case RangeProperty::HeatOfVaporisation:
    case RangeProperty::LiquidHeatCapacity:
    case RangeProperty::LiquidDensity:
    case RangeProperty::LiquidPhase:
    case RangeProperty::LiquidVolumeExpansion:
    case RangeProperty::DissolvedGasVolume:
    case RangeProperty::LiquidPressureTermFade:
    case RangeProperty::AqueousPolarLiquid:
    case RangeProperty::CompressedLiquidViscosity:
    case RangeProperty::CompressedWaterT:
    case RangeProperty::CompressedWaterP:
        return true;
    default:
        return false;
    }
}

/// The stream's words up to its first parenthesis ("stream 2" of "stream 2 (an outlet of unit
/// 1)"), by which a stream is named once a run whichever judgement names it.
std::string streamKey(const std::string& stream)
{
    std::string key = stream.substr(0, stream.find(" ("));
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

/// The stream's words with their first letter raised, to open a sentence.
std::string sentenceStart(std::string words)
{
    if (!words.empty())
        words[0] = char(std::toupper(static_cast<unsigned char>(words[0])));
    return words;
}

/// Writes once a run for each component of the stream's liquid whose melting point at P is not
/// known well enough to judge the liquid (no published melting line: estimated from its heat of
/// fusion, or known only at one atmosphere) and which the liquid holds below the most its
/// freezing point there may be, past the margin, but not below the least (where
/// frozenLiquidFault refuses it): that it may be solid, naming the stream, component, state and
/// the span. The liquid is the stream where it is all liquid, else the liquid of a flash at T
/// and P (the whole stream where the flash finds none, whose share of a heavy component is the
/// lower).
void meltingUncertaintyWarning(
    const float* flows, double T, double P, const std::string& stream, bool allLiquid)
{
    RangeTable& t = builtRanges();
    const int n = std::clamp<int>(nc, 0, 200);
    if (nspecies > 0 || stream.empty())
        return;
    const double tK = T / RankinePerKelvin, pa = pascalsOf(P);
    // Only a component whose pure liquid may freeze at T can.
    std::vector<short> candidates;
    for (short i = 0; i < n; ++i) {
        if (!(flows[i] > 0.0f) || solidComponent(i) || t.meltingNamed.count(i))
            continue;
        const PropertyRange* r = propertyRange(RangeProperty::LiquidPhase, i);
        if (!r || !(r->lo > 0.0))
            continue;
        const MeltingBand b = meltingBand(i, pa);
        if (b.basis != MeltingBand::Line && tK < b.hi - r->margin)
            candidates.push_back(i);
    }
    if (candidates.empty())
        return;
    std::vector<float> liquid(flows, flows + n);
    if (!allLiquid)
        if (const std::optional<TpSplit> split = tpSplitAt(flows, short(n), T, P);
            split && split->liquidTotal > 0.0f)
            liquid.assign(split->liquid.begin(), split->liquid.begin() + n);
    double total = 0.0;
    for (short i = 0; i < n; ++i)
        if (!solidComponent(i) && liquid[std::size_t(i)] > 0.0f)
            total += liquid[std::size_t(i)];
    if (!(total > 0.0))
        return;
    for (short i : candidates) {
        const double share = liquid[std::size_t(i)] / total;
        const PropertyRange* r = propertyRange(RangeProperty::LiquidPhase, i);
        const MeltingBand b = meltingBand(i, pa);
        const double lo = depressedMelting(i, share, b.lo), hi = depressedMelting(i, share, b.hi);
        if (!(share > 0.0) || !(tK < hi - shareMargin(r->margin, b.hi, hi)) ||
            tK < lo - shareMargin(r->margin, b.lo, lo))
            continue;
        t.meltingNamed.insert(i);
        char amount[48] = "";
        if (share < 0.9999)
            std::snprintf(amount, sizeof amount, "%.4g mole fraction ", share);
        const std::string how =
            b.basis == MeltingBand::Estimated
                ? "by its melting line estimated from its heat of fusion (Clausius-Clapeyron), "
                  "its volume of fusion not known"
                : "its melting point known only at 1 atm, " +
                      jobUnitText(r->lo * RankinePerKelvin, 2, 6);
        const std::string text = messageText(
            UncertainMeltingMessage, sentenceStart(stream).c_str(),
            (std::string(amount) + componentName(i)).c_str(), jobUnitText(T, 2, 6).c_str(),
            jobUnitText(P, 4, 5).c_str(), jobUnitText(lo * RankinePerKelvin, 2, 6).c_str(),
            jobUnitText(hi * RankinePerKelvin, 2, 6).c_str(), how.c_str());
        host().printMessage(text);
        noteRunWarning(text);
    }
}

/// Judges an all-liquid stream's density against the row of the liquid volume's expansion
/// (liquidExpansionJudgement): beyond it, writes once a run for the stream its density, its
/// state and the factor, naming the stream.
void judgeLiquidExpansion(const float* flows, double T, double P, const std::string& stream)
{
    RangeTable& t = builtRanges();
    std::set<std::string>& named = t.expansionNamed;
    const PropertyRange* r = propertyRange(RangeProperty::LiquidVolumeExpansion);
    if (!r || stream.empty() || named.count(streamKey(stream)))
        return;
    const LiquidExpansionJudgement j = liquidExpansionJudgement(flows, T, P);
    if (beyondRange(RangeProperty::LiquidVolumeExpansion, -1, j.factor) != RangeBeyond::Warn)
        return;
    named.insert(streamKey(stream));
    char why[260];
    if (j.factor >= 999.0)
        std::snprintf(why, sizeof why,
                      "outside the liquid volume model's stated accuracy, where it hands over to "
                      "the equation of state's dense root: the liquid grows denser as it warms "
                      "(the model holds within a factor of %.3g of the equation's expansion)",
                      r->hi);
    else
        std::snprintf(why, sizeof why,
                      "outside the liquid volume model's stated accuracy, where it hands over to "
                      "the equation of state's dense root: its expansion with temperature is off "
                      "the equation's by a factor of %.3g (the model holds within %.3g)",
                      j.factor, r->hi);
    const std::string state = jobUnitText(T, 2, 6) + " and " + jobUnitText(P, 4, 6);
    const std::string text = messageText(LiquidDensityBeyondAccuracy, sentenceStart(stream).c_str(),
                                         state.c_str(), j.density, why);
    host().printMessage(text);
    noteRunWarning(text);
    t.streamWarnings.push_back({streamKey(stream), text, {-1, -1}, &named});
}

/// Judges an all-liquid stream holding a gas dissolved above its critical temperature against
/// the row of a dissolved gas's volume (dissolvedGasJudgement): beyond it, writes once a run for
/// the stream its density, its state, the gas's share and the equation of state's account of
/// the density, naming the stream.
void judgeDissolvedGas(const float* flows, double T, double P, const std::string& stream)
{
    RangeTable& t = builtRanges();
    std::set<std::string>& named = t.dissolvedNamed;
    const PropertyRange* r = propertyRange(RangeProperty::DissolvedGasVolume);
    if (!r || stream.empty() || named.count(streamKey(stream)))
        return;
    const DissolvedGasJudgement j = dissolvedGasJudgement(flows, T, P);
    if (!(j.gas > 0.0) ||
        beyondRange(RangeProperty::DissolvedGasVolume, -1, j.deviation) != RangeBeyond::Warn)
        return;
    named.insert(streamKey(stream));
    const std::string state = jobUnitText(T, 2, 6) + " and " + jobUnitText(P, 4, 6);
    char why[400];
    std::snprintf(
        why, sizeof why,
        "it holds %.3g %% of a gas dissolved above its critical temperature, whose volume "
        "in the liquid the liquid volume model does not know, and the equation of "
        "state's account of that gas gives %.5g kg/m3 (%+.2g %%; the model holds within "
        "%.3g %%)",
        100.0 * j.gas, j.estimatedDensity, 100.0 * (j.density / j.estimatedDensity - 1.0),
        100.0 * r->hi);
    const std::string text = messageText(DissolvedGasBeyondAccuracy, sentenceStart(stream).c_str(),
                                         state.c_str(), j.density, why);
    host().printMessage(text);
    noteRunWarning(text);
    t.streamWarnings.push_back({streamKey(stream), text, {-1, -1}, &named});
}

/// Judges an all-liquid stream's heat capacity against the row of its pressure term's fade
/// (pressureTermFadeJudgement): beyond it, writes once a run for the stream its heat capacity,
/// its state and the fade's part of it, naming the stream.
void judgePressureTermFade(const float* flows, double T, double P, const std::string& stream)
{
    RangeTable& t = builtRanges();
    std::set<std::string>& named = t.fadeNamed;
    const PropertyRange* r = propertyRange(RangeProperty::LiquidPressureTermFade);
    if (!r || stream.empty() || named.count(streamKey(stream)))
        return;
    // The settings the judgement reads besides the state: the models, the components, the
    // switches that take the liquid's pressure term away.
    const std::vector<short> settings = {modeh,
                                         modek,
                                         moded,
                                         short(nc),
                                         nspecies,
                                         COPPOption[13],
                                         short(tav::previousEngineRules() ? 1 : 0)};
    const std::string key = streamKey(stream);
    const auto memo = t.fadeJudged.find(key);
    PressureTermFadeJudgement j;
    if (memo != t.fadeJudged.end() && memo->second.T == T && memo->second.P == P &&
        memo->second.settings == settings && int(memo->second.flows.size()) == nc &&
        std::equal(flows, flows + nc, memo->second.flows.begin())) {
        j = memo->second.judged;
    } else {
        j = pressureTermFadeJudgement(flows, T, P);
        t.fadeJudged[key] = {std::vector<float>(flows, flows + nc), T, P, settings, j};
    }
    if (!(j.cp > 0.0) ||
        beyondRange(RangeProperty::LiquidPressureTermFade, -1, j.share) != RangeBeyond::Warn)
        return;
    named.insert(streamKey(stream));
    const std::string state = jobUnitText(T, 2, 6) + " and " + jobUnitText(P, 4, 6);
    char why[400];
    std::snprintf(why, sizeof why,
                  "its enthalpy's change with pressure passes here from the liquid volume's to "
                  "the equation of state's, and that hand-over moves its heat capacity by "
                  "%+.2g %% (the model holds within %.3g %% of the equation's)",
                  100.0 * j.share, 100.0 * r->hi);
    // Btu/lbmol-R to kJ/kmol-K.
    constexpr double KjPerKmolK = 4.1868;
    const std::string text =
        messageText(LiquidHeatCapacityBeyondAccuracy, sentenceStart(stream).c_str(), state.c_str(),
                    j.cp * KjPerKmolK, why);
    host().printMessage(text);
    noteRunWarning(text);
    t.streamWarnings.push_back({streamKey(stream), text, {-1, -1}, &named});
}

} // namespace

namespace {

/// A component (by database id) that goes largely with water, by its published solubility in
/// water at 20 to 25 C (handbook tables of aqueous solubility): `all` where its liquid and
/// water mix in all proportions; otherwise water dissolves at least some 20 g of it in 100 g
/// (or 100 mL), the number in the comment.
struct LargelyInWater
{
    short id;
    bool all;
};

constexpr LargelyInWater largelyInWater[] = {
    // Mix with water in all proportions.
    {117, true}, // methanol
    {134, true}, // ethanol
    {151, true}, // 1-propanol
    {152, true}, // isopropanol
    {157, true}, // 2-methyl-2-propanol
    {162, true}, // ethylene glycol
    {163, true}, // diethylene glycol
    {164, true}, // tetraethylene glycol
    {165, true}, // propylene glycol
    {166, true}, // glycerol
    {176, true}, // triethylene glycol
    {167, true}, // 1,4-butanediol
    {172, true}, // acetone
    {183, true}, // acetaldehyde
    {114, true}, // formaldehyde
    {188, true}, // acetic acid
    {189, true}, // propionic acid
    {190, true}, // n-butyric acid
    {191, true}, // acrylic acid
    {249, true}, // acetonitrile
    {259, true}, // dimethyl sulfoxide
    {254, true}, // N,N-dimethylformamide
    {255, true}, // N,N-dimethylacetamide
    {226, true}, // tetrahydrofuran
    {227, true}, // 1,4-dioxane
    {228, true}, // ethylene oxide
    {248, true}, // pyridine
    {258, true}, // sulfolane
    {250, true}, // monoethanolamine
    {428, true}, // diethanolamine
    {744, true}, // methyldiethanolamine
    {240, true}, // triethanolamine
    {245, true}, // methylethanolamine
    {246, true}, // dimethylethanolamine
    {234, true}, // ethylamine
    {236, true}, // diethylamine
    {243, true}, // ethylenediamine
    {244, true}, // diethylenetriamine
    {113, true}, // hydrogen cyanide
    {33, true},  // hydrogen peroxide
    {430, true}, // nitric acid
    // Dissolve in large proportions: the gases at 1 atm of their own, the liquids at saturation.
    {63, false},  // ammonia: some 31 g in 100 mL at 25 C (its liquid mixes in all proportions)
    {233, false}, // methylamine: some 108 g in 100 mL at 20 C
    {235, false}, // trimethylamine: some 89 g in 100 mL at 19 C
    {241, false}, // diisopropanolamine: some 87 g in 100 mL at 20 C
    {104, false}, // hydrogen chloride: some 72 g in 100 mL at 20 C
    {106, false}, // hydrogen iodide: some 245 g in 100 mL at 20 C
    {215, false}, // ethylene carbonate: some 78 g in 100 mL at 25 C
    {229, false}, // 1,2-propylene oxide: some 41 g in 100 mL at 20 C
    {231, false}, // methylal: some 33 g in 100 mL at 20 C
    {184, false}, // propanal: some 31 g in 100 mL at 25 C
    {198, false}, // methyl formate: some 30 g in 100 mL at 20 C
    {173, false}, // methyl ethyl ketone: some 27.5 g in 100 mL at 20 C
    {200, false}, // methyl acetate: some 25 g in 100 mL at 20 C
    {216, false}, // propylene carbonate: some 24 g in 100 mL at 20 C
};

const LargelyInWater* largelyInWaterRow(short databaseId)
{
    for (const LargelyInWater& r : largelyInWater)
        if (r.id == databaseId)
            return &r;
    return nullptr;
}

} // namespace

bool mixesWithWaterInAllProportions(short databaseId)
{
    const LargelyInWater* r = largelyInWaterRow(databaseId);
    return r && r->all;
}

bool goesLargelyWithWater(short databaseId)
{
    return largelyInWaterRow(databaseId) != nullptr;
}

namespace {
/// Whether the component at position i packs with water closer than the pure liquids add.
bool packsWithWater(short i)
{
    constexpr short Ammonia = 63;
    return i >= 0 && i < nc && (idcom[i] == Ammonia || mixesWithWaterInAllProportions(idcom[i]));
}
} // namespace

namespace {

/// Judges an all-liquid stream holding water and polar components against the row of the
/// liquid density model's liquids (aqueousPolarShare): beyond it, writes once a run for the
/// stream its density by the job's model, its state and its composition, naming the model.
void judgeAqueousPolarLiquid(const float* flows, double T, double P, const std::string& stream)
{
    RangeTable& t = builtRanges();
    std::set<std::string>& named = t.aqueousNamed;
    if (stream.empty() || named.count(streamKey(stream)))
        return;
    short polar = -1;
    const double share = aqueousPolarShare(flows, &polar);
    if (polar < 0 || beyondRange(RangeProperty::AqueousPolarLiquid, -1, share) != RangeBeyond::Warn)
        return;
    const short w = posit.p62;
    std::vector<float> x(std::size_t(std::max<short>(nc, 0)), 0.0f);
    double total = 0.0, mw = 0.0, polarShare = 0.0;
    for (short i = 0; i < nc; ++i)
        total += std::max(0.0f, flows[i]);
    for (short i = 0; i < nc; ++i) {
        x[std::size_t(i)] = float(std::max(0.0f, flows[i]) / total);
        mw += x[std::size_t(i)] * (cmp[i] ? cmp[i]->mw : 0.0f);
        if (i != w && packsWithWater(i))
            polarShare += x[std::size_t(i)];
    }
    float Z = 0.0f;
    denslz(x.data(), T, P, &Z);
    if (!(Z > 0.0f) || !std::isfinite(Z))
        return;
    named.insert(streamKey(stream));
    // lb/ft3 to kg/m3.
    const double density = mw * P / (double(Z) * 10.73 * T) * 16.018463;
    std::string model = messageText(short(1140 + std::clamp<short>(moded, 1, 4)));
    model.erase(0, model.find_first_not_of(' '));
    if (const std::size_t colon = model.find(": "); colon != std::string::npos)
        model = model.substr(colon + 2);
    const PropertyRange* r = propertyRange(RangeProperty::AqueousPolarLiquid);
    char why[600];
    std::snprintf(why, sizeof why,
                  "the liquid density model (%s) adds its components' pure-liquid volumes, as "
                  "for a liquid of like components, and this liquid holds %.3g %% water beside "
                  "%.3g %% of components that mix with it in all proportions (%s the most), which "
                  "pack closer than their pure liquids: aqueous ammonia, the alcohols and acetone "
                  "lie 2 to 7 %% denser than the sum (the model holds within about 2 %% up to "
                  "%.3g %% of the lesser side)",
                  model.c_str(), 100.0 * x[std::size_t(w)], 100.0 * polarShare,
                  componentName(polar).c_str(), 100.0 * (r ? r->hi : 0.05));
    const std::string state = jobUnitText(T, 2, 6) + " and " + jobUnitText(P, 4, 6);
    const std::string text = messageText(DissolvedGasBeyondAccuracy, sentenceStart(stream).c_str(),
                                         state.c_str(), density, why);
    host().printMessage(text);
    noteRunWarning(text);
    t.streamWarnings.push_back({streamKey(stream), text, {-1, -1}, &named});
}

} // namespace

double aqueousPolarShare(const float* flows, short* polar)
{
    if (polar)
        *polar = -1;
    const short w = posit.p62;
    if (!flows || w < 0 || w >= nc || nspecies > 0 || !(flows[w] > 0.0f))
        return 0.0;
    double total = 0.0, polarFlow = 0.0, largest = 0.0;
    short most = -1;
    for (short i = 0; i < nc; ++i) {
        const double f = std::max(0.0f, flows[i]);
        total += f;
        if (i == w || !(f > 0.0) || !packsWithWater(i))
            continue;
        polarFlow += f;
        if (f > largest) {
            largest = f;
            most = i;
        }
    }
    if (!(total > 0.0) || most < 0)
        return 0.0;
    if (polar)
        *polar = most;
    return std::min(double(flows[w]) / total, polarFlow / total);
}

void nameRangeWarnings(const float* flows,
                       double T,
                       double P,
                       const std::string& stream,
                       bool holdsLiquid,
                       bool allLiquid)
{
    RangeTable& t = builtRanges();
    if (holdsLiquid && flows && T > 0.0 && P > 0.0)
        meltingUncertaintyWarning(flows, T, P, stream, allLiquid);
    if (allLiquid && flows && T > 0.0 && P > 0.0) {
        judgeLiquidExpansion(flows, T, P, stream);
        judgeDissolvedGas(flows, T, P, stream);
        judgePressureTermFade(flows, T, P, stream);
        judgeAqueousPolarLiquid(flows, T, P, stream);
    }
    if (t.pending.empty() || !flows || !(T > 0.0) || !(P > 0.0))
        return;
    const short w = posit.p62;
    for (auto it = t.pending.begin(); it != t.pending.end();) {
        const auto p = RangeProperty(it->first);
        const short i = short(it->second);
        const bool holds =
            (i >= 0 ? i < nc && flows[i] > 0.0f : w >= 0 && w < nc && flows[w] > 0.0f) &&
            (holdsLiquid || !liquidRow(p));
        const bool pressure = std::string(rangePropertyUnit(p)) == "MPa";
        const double x = pressure ? P * 0.006894757293168361 : T / RankinePerKelvin;
        const PropertyRange* r = propertyRange(p, i);
        if (!holds || !r || beyondRange(p, i, x) != RangeBeyond::Warn) {
            ++it;
            continue;
        }
        // The row's words at the stream's state, as a run outside the deferral writes them.
        std::string text = rangeWarningText(p, i, x);
        if (!stream.empty()) {
            std::string who = stream;
            who[0] = char(std::toupper(static_cast<unsigned char>(who[0])));
            text += " " + who + " lies there.";
        }
        t.warned.insert(*it);
        if (!stream.empty())
            t.streamWarnings.push_back({streamKey(stream), text, *it, nullptr});
        it = t.pending.erase(it);
        host().printMessage(text);
        noteRunWarning(text);
    }
}

void forgetStreamRangeWarnings(short stream)
{
    // The job's models' ranges judged the same state.
    forgetStreamModelRangeWarnings(stream);
    RangeTable& t = rangeTable();
    const std::string key = "stream " + std::to_string(int(stream));
    for (auto it = t.streamWarnings.begin(); it != t.streamWarnings.end();) {
        if (it->key != key) {
            ++it;
            continue;
        }
        dropRunWarning(it->text);
        if (it->named)
            it->named->erase(key);
        // The row waits again for a stream whose state lies beyond it.
        if (it->row.first >= 0 && t.warned.erase(it->row) != 0 && t.deferring)
            t.pending.insert(it->row);
        it = t.streamWarnings.erase(it);
    }
}

} // namespace tav
