// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's unit table: the factor tables of its quantities, the temperature and
/// pressure scales, the amounts, rates and specific quantities that need a molecular weight or a
/// time unit, and the table of the 57 quantities with its generic entry points.
#include "previous/unitkit4/EUConvert4.h"

#include "basekit/SysSettings.h"
#include "previous/unitkit4/EUProfile4.h"
#include "units/EUTable.h"
#include "units/VQ_EUTableEntry.h"
#include "units/VQ_EUUnit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace vq4 {

namespace {

// The factor tables: label and the factor as written for the previous generation; where the
// current unit table holds the same unit, its factor replaces it when the library loads.
enum FactorTable : int
{
    // The values index s_factorTables, so both lists must keep the same order. A new table needs
    // its entry at the same place in both.
    TTime,
    TDynTime,
    TThickness,
    TLength,
    TVelocity,
    TArea,
    TVolume,
    TDeltaT,
    TDeltaP,
    TLiqVol,
    TLiqVolRate,
    TCrudeRate,
    TVapVol,
    TVapVolRate,
    TLiqDen,
    TVapDen,
    TRhoV2,
    THeat,
    TWork,
    TEntropy,
    THTC,
    TFoulingFactor,
    TTC,
    TViscosity,
    TST,
    TSolubility,
    TDM,
    TPackingDP,
    TCakeR,
    THeatFlux,
    TAmount,
    TSpEnthalpy,
    TSpHeat,
    TConcentration,
    FactorTableCount
};

// A factor is the number of units in one base unit, here the hour. The position of a row is the
// option number that profiles store, so rows must keep their places; "h" and "hr", or "sec" and
// "s", are separate options with equal factors. Option 6, "batch", is also named by
// BatchTimeOption.
EUFactors s_time[] = {
    {"h", 1}, {"min", 60}, {"day", 1.0 / 24}, {"sec", 3600}, {"hr", 1}, {"s", 3600}, {"batch", 1},
};
// The positions differ from s_time: option 2 is seconds here and days there, so an option of one
// must not be used with the other.
EUFactors s_dynTime[] = {
    {"hr", 1},
    {"min", 60},
    {"sec", 3600},
};
EUFactors s_thickness[] = {
    {"ft", 1}, {"in", 12}, {"m", 0.3048}, {"cm", 30.48}, {"mm", 304.8},
};
// Base foot. The diameter, whose base is the inch, and the inverse length are converted through
// this table too.
EUFactors s_length[] = {
    {"ft", 1}, {"in", 12}, {"m", 0.3048}, {"cm", 30.48}, {"mm", 304.8},
};
EUFactors s_velocity[] = {
    {"ft/sec", 1}, {"ft/min", 60}, {"m/s", 0.3048}, {"m/min", 18.288}, {"cm/sec", 30.48},
};
EUFactors s_area[] = {
    {"ft2", 1}, {"m2", 0.09290304}, {"in2", 144}, {"cm2", 929.0304}, {"mm2", 92903.04},
};
// Listed in step with s_length, because a negative option takes the length's current one: option 2
// is m there and m3 here.
EUFactors s_volume[] = {
    {"ft3", 1}, {"in3", 1728}, {"m3", 0.02831684659}, {"cc", 28316.84659}, {"mm3", 28316846.59},
};
// Differences have a size but no zero point, so R and F are both 1 and K and C are both 5/9: 18 F
// of difference is 10 C.
EUFactors s_deltaT[] = {
    {"R", 1},
    {"K", 5.0 / 9},
    {"F", 1},
    {"C", 5.0 / 9},
};
// In step with s_pressure, whose current option it borrows. Absolute and gauge units differ by an
// offset that vanishes in a difference, so options 0 and 2 are both "psi", 4 and 9 both "bar", 8
// and 10 both "kg/cm2".
EUFactors s_deltaP[] = {
    {"psi", 1},
    {"atm", 1 / 14.69594},
    {"psi", 1},
    {"mmHg", 760 / 14.69594},
    {"bar", 0.068947573},
    {"kPa", 6.8947573},
    {"MPa", 0.0068947573},
    {"Pa", 6894.7573},
    {"kg/cm2", 0.45359237 / 6.4516},
    {"bar", 0.068947573},
    {"kg/cm2", 0.45359237 / 6.4516},
    {"torr", 6894.7573 / 133.322},
    {"in-H2O", 6894.7573 / 249.089},
    {"mm-H2O", 175126.83542 / 249.089},
    {"mbar", 68.947573},
};
EUFactors s_liqVol[] = {
    {"ft3", 1},
    {"gal", 7.481376},
    {"bbl", 0.17809523},
    {"m3", 0.02831684659},
    {"litre", 28.31684659},
    {"cc", 28316.84659},
    {"Imp gal", 6.23277},
};
// Base ft3/hr, with the time unit built into each factor: gpm is 7.481376 / 60 = 0.1246896.
// GetStdLiqVolRateStr has its own labels for the same 21 positions.
EUFactors s_liqVolRate[] = {
    {"ft3/hr", 1},
    {"ft3/day", 24},
    {"ft3/min", 1.0 / 60},
    {"gph", 7.481376},
    {"gpd", 179.553024},
    {"gpm", 0.1246896},
    {"bbl/hr", 0.17809523},
    {"bbl/day", 4.27428552},
    {"bbl/min", 0.002968253833},
    {"m3/h", 0.02831684659},
    {"m3/day", 0.6796043182},
    {"m3/min", 0.0004719474432},
    {"litre/h", 28.31684659},
    {"litre/day", 679.6043182},
    {"litre/min", 0.4719474432},
    {"cc/h", 28316.84659},
    {"cc/min", 471.9474432},
    {"cc/sec", 7.86579072},
    {"Imp gph", 6.23277},
    {"Imp gpd", 149.58648},
    {"Imp gpm", 0.1038795},
};
EUFactors s_crudeRate[] = {
    {"BPSD", 1},
    {"m3/h", 0.006624930988},
    {"m3/day", 0.1589983437},
};
EUFactors s_vapVol[] = {
    {"ft3", 1},
    {"m3", 0.02831684659},
    {"MMscf", 0.000001},
};
EUFactors s_vapVolRate[] = {
    {"ft3/hr", 1},
    {"MMft3/day", 0.000024},
    {"ft3/min", 1.0 / 60},
    {"m3/h", 0.02831684659},
    {"m3/day", 0.6796043182},
    {"m3/min", 0.0004719474432},
    {"litre/h", 28.31684659},
    {"litre/day", 679.6043182},
    {"litre/min", 0.4719474432},
    {"cc/h", 28316.84659},
    {"cc/min", 471.9474432},
    {"cc/sec", 7.86579072},
};
// These eight positions are shared: GetSpecificVolumeStr lists its labels in this order, and the
// concentration factors are copied from here through densityOption.
EUFactors s_liqDen[] = {
    {"lb/ft3", 1},
    {"lb/gal", 0.1336652509},
    {"lb/bbl", 5.614973517},
    {"kg/m3", 16.01846337},
    {"kg/litre", 0.01601846337},
    {"g/cc", 0.01601846337},
    {"g/litre", 16.01846337},
    {"lb/Imp gal", 0.1604423074},
};
EUFactors s_vapDen[] = {
    {"lb/ft3", 1},
    {"kg/m3", 16.01846337},
};
EUFactors s_rhoV2[] = {
    {"lb/ft-sec2", 1},
    {"kg/m-sec2", 1.488163944},
};
// Options 9 to 12 are energies made of a power and an hour. The rate functions treat them as hp,
// kW, MW and W, so they must stay at these positions.
EUFactors s_heat[] = {
    {"Btu", 1},
    {"kBtu", 0.001},
    {"MMBtu", 0.000001},
    {"J", 1055.056},
    {"kJ", 1.055056},
    {"MJ", 0.001055056},
    {"cal", 252.1654},
    {"kcal", 0.2521654},
    {"Mcal", 0.0002521654},
    {"hp-hr", 0.000393015},
    {"kW-h", 0.000293071},
    {"MW-h", 0.000000293071},
    {"W-h", 0.293071},
};
// Must stay the same list as s_heat: the power functions take the work's option but read the heat
// table.
EUFactors s_work[] = {
    {"Btu", 1},
    {"kBtu", 0.001},
    {"MMBtu", 0.000001},
    {"J", 1055.056},
    {"kJ", 1.055056},
    {"MJ", 0.001055056},
    {"cal", 252.1654},
    {"kcal", 0.2521654},
    {"Mcal", 0.0002521654},
    {"hp-hr", 0.000393015},
    {"kW-h", 0.000293071},
    {"MW-h", 0.000000293071},
    {"W-h", 0.293071},
};
// In step with s_heat, whose option it follows when none is given. The entries per K or C include
// the 9/5 between the degrees: 1055.056 x 1.8 = 1899.1008 J/K.
EUFactors s_entropy[] = {
    {"Btu/F", 1},
    {"kBtu/K", 0.0018},
    {"MMBtu/F", 0.000001},
    {"J/K", 1899.1008},
    {"kJ/K", 1.8991008},
    {"MJ/K", 0.0018991008},
    {"cal/C", 453.89772},
    {"kcal/C", 0.45389772},
    {"Mcal/C", 0.00045389772},
    {"hp-hr/F", 0.000393015},
    {"kW-h/K", 0.0005275278},
    {"MW-h/K", 0.0000005275278},
    {"W-h/K", 0.5275278},
};
EUFactors s_hTC[] = {
    {"Btu/hr-ft2-F", 1},         {"kW/m2-K", 0.005678264134},  {"W/m2-K", 5.678264134},
    {"cal/h-m2-C", 4885.714396}, {"kcal/h-m2-C", 4.885714396},
};
// The reciprocals of the s_hTC factors, row by row: 1 / 5.678264134 = 0.1761101591.
EUFactors s_foulingFactor[] = {
    {"hr-ft2-F/Btu", 1},           {"m2-K/kW", 176.1101591},
    {"m2-K/W", 0.1761101591},      {"h-m2-C/cal", 0.0002046783579},
    {"h-m2-C/kcal", 0.2046783579},
};
EUFactors s_tC[] = {
    {"Btu/hr-ft-F", 1},          {"W/m-K", 1.730734252},    {"cal/sec-cm-C", 0.004136571522},
    {"lbf/sec-F", 0.21616},      {"lbm-ft/sec3-F", 6.9546}, {"kcal/h-m-C", 1.489165748},
    {"cal/h-mm-C", 1.489165748},
};
EUFactors s_viscosity[] = {
    {"cP", 1},
    {"g/cm-sec", 0.01},
    {"kg/m-s", 0.001},
    {"lbm/ft-sec", 0.00067197},
    {"lbf-sec/ft2", 0.000020886},
    {"lbm/ft-hr", 2.419092},
    {"Pa-sec", 0.001},
    {"N-s/m2", 0.001},
    {"mPa-sec", 1},
};
EUFactors s_sT[] = {
    {"dyne/cm", 1},
    {"J/m2", 0.001},
    {"N/m", 0.001},
    {"lbf/ft", 0.00006852177965},
};
EUFactors s_solubility[] = {
    {"<cal/cc>**0.5", 1},
    {"<J/m3>**0.5", 2045.4789},
    {"<Btu/ft3>**0.5", 10.596921},
};
EUFactors s_dM[] = {
    {"debyes", 1},
    {"C.m", 3.33564e-30},
};
// One inch per foot is 25.4 mm over 0.3048 m, that is 83.33 mm/m, written as 1000 / 12.
EUFactors s_packingDP[] = {
    {"in-H2O/ft", 1},
    {"mm-H2O/m", 1000.0 / 12},
};
EUFactors s_cakeR[] = {
    {"ft/lb", 1},
    {"m/kg", 0.6719689751},
};
EUFactors s_heatFlux[] = {
    {"Btu/ft2-hr", 1},         {"kW/m2", 0.003154591186},  {"W/m2", 3.154591186},
    {"cal/m2-h", 2714.285776}, {"kcal/m2-h", 2.714285776},
};
// Three molar units, then the three mass units in the same order of size. The index functions use
// that with % 3 and + 3. The mass factors convert pounds alone; the molecular weight is applied in
// GetFlow and PutFlow.
EUFactors s_amount[] = {
    {"lbmol", 1}, {"kmol", 0.45359237}, {"mol", 453.59237},
    {"lb", 1},    {"kg", 0.45359237},   {"g", 453.59237},
};
// Five molar units followed by the same five per mass, so % 5 and + 5 move between the halves.
// Both halves have equal factors because the molecular weight is applied separately.
EUFactors s_spEnthalpy[] = {
    {"Btu/lbmol", 1},
    {"kJ/kmol", 2.326000325},
    {"J/kmol", 2326.000325},
    {"kcal/kmol", 0.5559295453},
    {"kcal/mol", 0.0005559295453},
    {"Btu/lb", 1},
    {"kJ/kg", 2.326000325},
    {"J/kg", 2326.000325},
    {"kcal/kg", 0.5559295453},
    {"kcal/g", 0.0005559295453},
};
EUFactors s_spHeat[] = {
    {"Btu/lbmol-F", 1},           {"kJ/kmol-K", 4.186800585},     {"J/kmol-K", 4186.800585},
    {"kcal/kmol-C", 1.000673182}, {"kcal/mol-C", 0.001000673182}, {"Btu/lb-F", 1},
    {"kJ/kg-K", 4.186800585},     {"J/kg-K", 4186.800585},        {"kcal/kg-C", 1.000673182},
    {"kcal/g-C", 0.001000673182},
};
// Three blocks: amounts at 0 to 5, moles per volume at 6 to 13 and mass per volume at 14 to 21.
// bindConcentrationFactors overwrites every factor here, so a change has to be made in s_amount or
// s_liqDen to take effect.
EUFactors s_concentration[] = {
    {"lbmol", 1},
    {"kmol", 0.45359237},
    {"mol", 453.59237},
    {"lb", 1},
    {"kg", 0.45359237},
    {"g", 453.59237},
    {"lbmol/ft3", 1},
    {"lbmol/gal", 0.1336652509},
    {"lbmol/bbl", 5.614973517},
    {"lbmol/Imp gal", 0.1604423074},
    {"kmol/m3", 16.01846337},
    {"kmol/litre", 0.01601846337},
    {"mol/cc", 0.01601846337},
    {"mol/litre", 16.01846337},
    {"lb/ft3", 1},
    {"lb/gal", 0.1336652509},
    {"lb/bbl", 5.614973517},
    {"lb/Imp gal", 0.1604423074},
    {"kg/m3", 16.01846337},
    {"kg/litre", 0.01601846337},
    {"g/cc", 0.01601846337},
    {"g/litre", 16.01846337},
};

struct FactorTableInfo
{
    // Not const: the binding writes the current factors into the tables themselves.
    EUFactors* options;
    int count;
    int currentOf;   ///< the quantity whose current option a negative option means
    int currentEuId; ///< the current unit table's quantity holding the same units, -1 for none
};

// One row for each FactorTable value, in that order. Several quantities borrow another's option
// for a negative one: the volume the length's (8), temperature differences the temperature's (18),
// pressure differences the pressure's (20), the entropy the heat's (30). A borrowed option works
// by position, so the two lists must run in step.
FactorTableInfo s_factorTables[FactorTableCount] = {
    {s_time, static_cast<int>(std::size(s_time)), 5, 40},
    {s_dynTime, static_cast<int>(std::size(s_dynTime)), 54, 40},
    {s_thickness, static_cast<int>(std::size(s_thickness)), 6, 41},
    {s_length, static_cast<int>(std::size(s_length)), 8, 11},
    {s_velocity, static_cast<int>(std::size(s_velocity)), 10, 24},
    {s_area, static_cast<int>(std::size(s_area)), 11, 8},
    {s_volume, static_cast<int>(std::size(s_volume)), 8, 23},
    {s_deltaT, static_cast<int>(std::size(s_deltaT)), 18, 3},
    {s_deltaP, static_cast<int>(std::size(s_deltaP)), 20, 5},
    {s_liqVol, static_cast<int>(std::size(s_liqVol)), 22, 23},
    {s_liqVolRate, static_cast<int>(std::size(s_liqVolRate)), 23, 29},
    {s_crudeRate, static_cast<int>(std::size(s_crudeRate)), 24, 17},
    {s_vapVol, static_cast<int>(std::size(s_vapVol)), 25, 43},
    {s_vapVolRate, static_cast<int>(std::size(s_vapVolRate)), 26, 30},
    {s_liqDen, static_cast<int>(std::size(s_liqDen)), 27, 13},
    {s_vapDen, static_cast<int>(std::size(s_vapDen)), 29, 22},
    {s_rhoV2, static_cast<int>(std::size(s_rhoV2)), 29, 47},
    {s_heat, static_cast<int>(std::size(s_heat)), 30, 33},
    {s_work, static_cast<int>(std::size(s_work)), 31, 33},
    {s_entropy, static_cast<int>(std::size(s_entropy)), 30, 46},
    {s_hTC, static_cast<int>(std::size(s_hTC)), 40, 9},
    {s_foulingFactor, static_cast<int>(std::size(s_foulingFactor)), 46, 37},
    {s_tC, static_cast<int>(std::size(s_tC)), 41, 28},
    {s_viscosity, static_cast<int>(std::size(s_viscosity)), 42, 14},
    {s_sT, static_cast<int>(std::size(s_sT)), 43, 15},
    {s_solubility, static_cast<int>(std::size(s_solubility)), 44, 19},
    {s_dM, static_cast<int>(std::size(s_dM)), 45, 21},
    {s_packingDP, static_cast<int>(std::size(s_packingDP)), 47, 26},
    {s_cakeR, static_cast<int>(std::size(s_cakeR)), 48, 18},
    {s_heatFlux, static_cast<int>(std::size(s_heatFlux)), 49, 45},
    {s_amount, static_cast<int>(std::size(s_amount)), 12, 42},
    {s_spEnthalpy, static_cast<int>(std::size(s_spEnthalpy)), 34, 35},
    {s_spHeat, static_cast<int>(std::size(s_spHeat)), 37, 38},
    {s_concentration, static_cast<int>(std::size(s_concentration)), 27, -1},
};

/// Takes the factor of every option whose unit the current unit table also holds (the same label
/// in the quantity of the same units), so that both generations convert with one set of factors.
void bindCurrentFactors()
{
    for (FactorTableInfo& table : s_factorTables) {
        // A table with id -1, or one whose quantity is not found, keeps the factors written above.
        const VQ_EUTableEntry* current =
            table.currentEuId < 0 ? nullptr : FindEUTableEntry(table.currentEuId);
        if (!current)
            continue;
        for (int i = 0; i < table.count; ++i) {
            for (const auto& unit : current->options) {
                // Labels must match to the letter. An option with no namesake, perhaps because
                // just its spelling differs, keeps its written factor.
                if (unit->name != table.options[i].label)
                    continue;
                if (const auto* f = dynamic_cast<const VQ_EUFactor*>(unit.get())) {
                    // An inverse unit's number works the other way round from the multiplying
                    // factors kept here, so it is not taken over and the written factor stays.
                    if (!f->inverse)
                        table.options[i].factor = f->factor;
                } else if (const auto* m = dynamic_cast<const VQ_EUMolWeight*>(unit.get())) {
                    // Just the factor is taken; the molecular weight is applied by the functions
                    // that know it, such as GetFlow.
                    table.options[i].factor = m->factor;
                }
                // The first unit with the label decides, and later ones of the same name are not
                // looked at.
                break;
            }
        }
    }
}

/// Concentrations per volume are amounts per volume: their factors are the liquid densities' and,
/// for the amounts alone, the amounts'.
void bindConcentrationFactors()
{
    // The concentrations list Imp gal fourth, the densities list it last. So i = 3 gives lbmol/Imp
    // gal (9) and lb/Imp gal (17) the factor of density option 7, and i = 4 gives kmol/m3 (10) and
    // kg/m3 (18) that of option 3.
    static const int densityOption[] = {0, 1, 2, 7, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
        s_concentration[i].factor = s_amount[i].factor;
    for (int i = 0; i < 8; ++i) {
        s_concentration[6 + i].factor = s_liqDen[densityOption[i]].factor;
        s_concentration[14 + i].factor = s_liqDen[densityOption[i]].factor;
    }
}

const FactorTableInfo& factorTable(FactorTable t)
{
    // The binding runs once, on the first call, when the static is initialised. The order inside
    // the parentheses matters: the concentrations copy amounts and densities that must already
    // have their current factors. Code that read s_factorTables directly could see unbound
    // factors, so access goes through this function.
    static const bool bound = (bindCurrentFactors(), bindConcentrationFactors(), true);
    (void)bound;
    return s_factorTables[t];
}

/// The option to use: the current option of the table's quantity for a negative one, option 0
/// for one beyond the table.
int resolve(const FactorTableInfo& table, int option)
{
    // The current option is looked up at each call, so a change of the job's units takes effect at
    // the next conversion without any refresh here.
    if (option < 0)
        option = GetCurEUOpt(table.currentOf);
    return option < table.count ? option : 0;
}

// Units per base unit, after binding and after the option has been resolved; get multiplies by it
// and put divides by it.
double factorOf(FactorTable t, int option)
{
    const FactorTableInfo& table = factorTable(t);
    return table.options[resolve(table, option)].factor;
}

// From base to the chosen unit: 5 ft as option 1 of the length is 5 x 12 = 60 in.
double factorGet(FactorTable t, const double& value, int option)
{
    return value * factorOf(t, option);
}

// The way back, dividing by the same factor: 60 in gives 60 / 12 = 5 ft.
double factorPut(FactorTable t, const double& value, int option)
{
    return value / factorOf(t, option);
}

// Points into the static table, so the text stays valid, unlike the composed labels that the next
// call overwrites.
const char* factorLabel(FactorTable t, int option)
{
    const FactorTableInfo& table = factorTable(t);
    return table.options[resolve(table, option)].label;
}

/// A composed label kept by its function until the next call.
const char* composed(std::string& keep, std::string text)
{
    // The caller's string has to be static, since the returned pointer refers to its contents.
    // Each function has its own, so labels from two different functions can be used together, but
    // two from the same function cannot.
    keep = std::move(text);
    return keep.c_str();
}

constexpr double SnapLimit = 0.00005;

// Subtracting an offset from a converted value leaves rounding residue near zero. Values strictly
// inside the limit become exactly 0, so a gauge reading shows 0 and can be compared with 0.0.
double snapped(double x)
{
    return std::fabs(x) < SnapLimit ? 0.0 : x;
}

} // namespace

// The pattern of the functions below: Get turns a base value into the chosen unit, Put turns it
// back, and Str gives the label. Option -1 means the current unit, and an option past the end
// means option 0. Here the base is the hour, so GetTime(2, 1) is 120 min.
double GetTime(const double& value, int option)
{
    return factorGet(TTime, value, option);
}

double PutTime(const double& value, int option)
{
    return factorPut(TTime, value, option);
}

const char* GetTimeStr(int option)
{
    return factorLabel(TTime, option);
}

// Has an option of its own (quantity 54), so the interval's unit can change without touching the
// time's.
double GetDynTimeInterval(const double& value, int option)
{
    return factorGet(TDynTime, value, option);
}

double PutDynTimeInterval(const double& value, int option)
{
    return factorPut(TDynTime, value, option);
}

const char* GetDynTimeIntervalStr(int option)
{
    return factorLabel(TDynTime, option);
}

double GetThickness(const double& value, int option)
{
    return factorGet(TThickness, value, option);
}

double PutThickness(const double& value, int option)
{
    return factorPut(TThickness, value, option);
}

const char* GetThicknessStr(int option)
{
    return factorLabel(TThickness, option);
}

double GetLength(const double& value, int option)
{
    return factorGet(TLength, value, option);
}

double PutLength(const double& value, int option)
{
    return factorPut(TLength, value, option);
}

const char* GetLengthStr(int option)
{
    return factorLabel(TLength, option);
}

double GetVelocity(const double& value, int option)
{
    return factorGet(TVelocity, value, option);
}

double PutVelocity(const double& value, int option)
{
    return factorPut(TVelocity, value, option);
}

const char* GetVelocityStr(int option)
{
    return factorLabel(TVelocity, option);
}

double GetArea(const double& value, int option)
{
    return factorGet(TArea, value, option);
}

double PutArea(const double& value, int option)
{
    return factorPut(TArea, value, option);
}

const char* GetAreaStr(int option)
{
    return factorLabel(TArea, option);
}

// With option -1 the unit goes with the length's: a job that measures in m gets m3, in cm it gets
// cc.
double GetVolume(const double& value, int option)
{
    return factorGet(TVolume, value, option);
}

double PutVolume(const double& value, int option)
{
    return factorPut(TVolume, value, option);
}

const char* GetVolumeStr(int option)
{
    return factorLabel(TVolume, option);
}

// For differences of temperature, never for a temperature itself: no zero point is added. With -1
// it follows the temperature's option, so a job in C shows a base difference of 18 as 10.
double GetDeltaT(const double& value, int option)
{
    return factorGet(TDeltaT, value, option);
}

double PutDeltaT(const double& value, int option)
{
    return factorPut(TDeltaT, value, option);
}

const char* GetDeltaTStr(int option)
{
    return factorLabel(TDeltaT, option);
}

// Follows the pressure's option when given -1, but leaves out the atmospheric offset: under "psig"
// a difference of 10 psi stays 10.
double GetDeltaP(const double& value, int option)
{
    return factorGet(TDeltaP, value, option);
}

double PutDeltaP(const double& value, int option)
{
    return factorPut(TDeltaP, value, option);
}

const char* GetDeltaPStr(int option)
{
    return factorLabel(TDeltaP, option);
}

double GetLiqVol(const double& value, int option)
{
    return factorGet(TLiqVol, value, option);
}

double PutLiqVol(const double& value, int option)
{
    return factorPut(TLiqVol, value, option);
}

const char* GetLiqVolStr(int option)
{
    return factorLabel(TLiqVol, option);
}

double GetLiqVolRate(const double& value, int option)
{
    return factorGet(TLiqVolRate, value, option);
}

double PutLiqVolRate(const double& value, int option)
{
    return factorPut(TLiqVolRate, value, option);
}

const char* GetActLiqVolRateStr(int option)
{
    return factorLabel(TLiqVolRate, option);
}

// The base is BPSD, not ft3/hr as for the other liquid rates: 1000 BPSD is about 6.62 m3/h.
double GetCrudeRate(const double& value, int option)
{
    return factorGet(TCrudeRate, value, option);
}

double PutCrudeRate(const double& value, int option)
{
    return factorPut(TCrudeRate, value, option);
}

const char* GetCrudeRateStr(int option)
{
    return factorLabel(TCrudeRate, option);
}

double GetVapVol(const double& value, int option)
{
    return factorGet(TVapVol, value, option);
}

double PutVapVol(const double& value, int option)
{
    return factorPut(TVapVol, value, option);
}

const char* GetVapVolStr(int option)
{
    return factorLabel(TVapVol, option);
}

double GetVapVolRate(const double& value, int option)
{
    return factorGet(TVapVolRate, value, option);
}

double PutVapVolRate(const double& value, int option)
{
    return factorPut(TVapVolRate, value, option);
}

const char* GetActVapVolRateStr(int option)
{
    return factorLabel(TVapVolRate, option);
}

double GetLiqDen(const double& value, int option)
{
    return factorGet(TLiqDen, value, option);
}

double PutLiqDen(const double& value, int option)
{
    return factorPut(TLiqDen, value, option);
}

const char* GetLiqDenStr(int option)
{
    return factorLabel(TLiqDen, option);
}

double GetVapDen(const double& value, int option)
{
    return factorGet(TVapDen, value, option);
}

double PutVapDen(const double& value, int option)
{
    return factorPut(TVapDen, value, option);
}

const char* GetVapDenStr(int option)
{
    return factorLabel(TVapDen, option);
}

double GetRhoV2(const double& value, int option)
{
    return factorGet(TRhoV2, value, option);
}

double PutRhoV2(const double& value, int option)
{
    return factorPut(TRhoV2, value, option);
}

const char* GetRhoV2Str(int option)
{
    return factorLabel(TRhoV2, option);
}

double GetHeat(const double& value, int option)
{
    return factorGet(THeat, value, option);
}

double PutHeat(const double& value, int option)
{
    return factorPut(THeat, value, option);
}

const char* GetHeatStr(int option)
{
    return factorLabel(THeat, option);
}

double GetWork(const double& value, int option)
{
    return factorGet(TWork, value, option);
}

double PutWork(const double& value, int option)
{
    return factorPut(TWork, value, option);
}

const char* GetWorkStr(int option)
{
    return factorLabel(TWork, option);
}

// Takes the heat's option for -1, by position: kJ, option 4 there, becomes kJ/K here.
double GetEntropy(const double& value, int option)
{
    return factorGet(TEntropy, value, option);
}

double PutEntropy(const double& value, int option)
{
    return factorPut(TEntropy, value, option);
}

const char* GetEntropyStr(int option)
{
    return factorLabel(TEntropy, option);
}

double GetHTC(const double& value, int option)
{
    return factorGet(THTC, value, option);
}

double PutHTC(const double& value, int option)
{
    return factorPut(THTC, value, option);
}

const char* GetHTCStr(int option)
{
    return factorLabel(THTC, option);
}

double GetFoulingFactor(const double& value, int option)
{
    return factorGet(TFoulingFactor, value, option);
}

double PutFoulingFactor(const double& value, int option)
{
    return factorPut(TFoulingFactor, value, option);
}

const char* GetFoulingFactorStr(int option)
{
    return factorLabel(TFoulingFactor, option);
}

double GetTC(const double& value, int option)
{
    return factorGet(TTC, value, option);
}

double PutTC(const double& value, int option)
{
    return factorPut(TTC, value, option);
}

const char* GetTCStr(int option)
{
    return factorLabel(TTC, option);
}

double GetViscosity(const double& value, int option)
{
    return factorGet(TViscosity, value, option);
}

double PutViscosity(const double& value, int option)
{
    return factorPut(TViscosity, value, option);
}

const char* GetViscosityStr(int option)
{
    return factorLabel(TViscosity, option);
}

double GetST(const double& value, int option)
{
    return factorGet(TST, value, option);
}

double PutST(const double& value, int option)
{
    return factorPut(TST, value, option);
}

const char* GetSTStr(int option)
{
    return factorLabel(TST, option);
}

double GetSolubility(const double& value, int option)
{
    return factorGet(TSolubility, value, option);
}

double PutSolubility(const double& value, int option)
{
    return factorPut(TSolubility, value, option);
}

const char* GetSolubilityStr(int option)
{
    return factorLabel(TSolubility, option);
}

double GetDM(const double& value, int option)
{
    return factorGet(TDM, value, option);
}

double PutDM(const double& value, int option)
{
    return factorPut(TDM, value, option);
}

const char* GetDMStr(int option)
{
    return factorLabel(TDM, option);
}

// Base inches of water per foot of packing: 0.5 in-H2O/ft is 0.5 x 83.33 = 41.67 mm-H2O/m.
double GetPackingDP(const double& value, int option)
{
    return factorGet(TPackingDP, value, option);
}

double PutPackingDP(const double& value, int option)
{
    return factorPut(TPackingDP, value, option);
}

const char* GetPackingDPStr(int option)
{
    return factorLabel(TPackingDP, option);
}

double GetCakeR(const double& value, int option)
{
    return factorGet(TCakeR, value, option);
}

double PutCakeR(const double& value, int option)
{
    return factorPut(TCakeR, value, option);
}

const char* GetCakeRStr(int option)
{
    return factorLabel(TCakeR, option);
}

double GetHeatFlux(const double& value, int option)
{
    return factorGet(THeatFlux, value, option);
}

double PutHeatFlux(const double& value, int option)
{
    return factorPut(THeatFlux, value, option);
}

const char* GetHeatFluxStr(int option)
{
    return factorLabel(THeatFlux, option);
}
// ---- Quantities through another quantity's table ----

double GetNoUnits(const double& value, int)
{
    // The option is ignored, yet the signature matches the other converters so that the function
    // fits the table of quantities.
    return value;
}

double PutNoUnits(const double& value, int)
{
    return value;
}

const char* GetNoUnitsStr(int)
{
    return "";
}

int GetDynTimeIntervalIndex()
{
    return GetCurEUOpt(EUI_DYN_TIMEINTERVAL);
}

// Shares the length table but not the length's option: a negative option is replaced by the
// diameter's here, before factorOf could fall back to the length's. 24 in as option 2 is 24 / 12 x
// 0.3048 = 0.6096 m.
double GetDiameter(const double& value, int option)
{
    // Base inch: to feet, then the length factor.
    return value / 12.0 * factorOf(TLength, option < 0 ? GetCurEUOpt(EUI_DIAMETER) : option);
}

// Undoes GetDiameter: 0.6096 m is 0.6096 x 12 / 0.3048 = 24 in.
double PutDiameter(const double& value, int option)
{
    return value * 12.0 / factorOf(TLength, option < 0 ? GetCurEUOpt(EUI_DIAMETER) : option);
}

const char* GetDiameterStr(int option)
{
    return factorLabel(TLength, option < 0 ? GetCurEUOpt(EUI_DIAMETER) : option);
}

const char* GetInverseLengthStr(int option)
{
    // Composed on each call, since the inner label depends on the option; -1 is passed on and
    // means the length's current unit.
    static std::string keep;
    return composed(keep, std::string("per ") + GetLengthStr(option));
}

const char* GetInverseAreaStr(int option)
{
    static std::string keep;
    return composed(keep, std::string("per ") + GetAreaStr(option));
}

const char* GetInverseLiqVolStr(int option)
{
    static std::string keep;
    return composed(keep, std::string("per ") + GetLiqVolStr(option));
}

const char* GetInverseVolumeStr(int option)
{
    static std::string keep;
    return composed(keep, std::string("per ") + GetVolumeStr(option));
}

const char* GetSpecificVolumeStr(int option)
{
    // One label for each liquid-density option, as the volume is converted with the density's
    // factor turned round: kg/m3, option 3, goes with m3/kmol.
    static const char* const labels[] = {"ft3/lbmol",  "gal/lbmol", "bbl/lbmol", "m3/kmol",
                                         "litre/kmol", "cc/mol",    "litre/mol", "Imp gal/lbmol"};
    if (option < 0)
        option = GetCurEUOpt(EUI_LIQ_DEN);
    return labels[option < 8 ? option : 0];
}

const char* GetStdLiqVolRateStr(int option)
{
    // The same 21 positions as s_liqVolRate, so one option serves both labels; the barrel rates at
    // 6 to 8 read BPSH, BPSD and BPSM here.
    static const char* const labels[] = {
        "ft3/hr",    "ft3/day", "ft3/min", "gph",    "gpd",     "gpm",     "BPSH",
        "BPSD",      "BPSM",    "m3/h",    "m3/day", "m3/min",  "litre/h", "litre/day",
        "litre/min", "cc/h",    "cc/min",  "cc/sec", "Imp gph", "Imp gpd", "Imp gpm"};
    if (option < 0)
        option = GetCurEUOpt(EUI_LIQ_VOL_RATE);
    return labels[option < 21 ? option : 0];
}

const char* GetStdVapVolRateStr(int option)
{
    // The same 12 positions as s_vapVolRate, with the scf names for the first three.
    static const char* const labels[] = {"scfh",      "MMscfd", "scfm",    "m3/h",
                                         "m3/day",    "m3/min", "litre/h", "litre/day",
                                         "litre/min", "cc/h",   "cc/min",  "cc/sec"};
    if (option < 0)
        option = GetCurEUOpt(EUI_VAP_VOL_RATE);
    return labels[option < 12 ? option : 0];
}

// ---- Temperature and pressure ----

namespace {

// Fills both conversion slots of the base unit, so callers need no special case for it.
double identity(const double& t)
{
    return t;
}

// Base Rankine; each row has the conversion to the base first, then the one from it. F and C need
// an offset, which a plain factor cannot express. The offsets are asked for at each call. If
// GetKBase() gives 273.15, 25 C becomes (25 + 273.15) x 9 / 5 = 536.67 R.
const EUFunctions s_temperature[] = {
    {"R", identity, identity},
    {"K", [](const double& t) { return t * 9.0 / 5.0; },
     [](const double& t) { return t * 5.0 / 9.0; }},
    {"F", [](const double& t) { return t + GetRBase(); },
     [](const double& t) { return snapped(t - GetRBase()); }},
    {"C", [](const double& t) { return (t + GetKBase()) * 9.0 / 5.0; },
     [](const double& t) { return snapped(t * 5.0 / 9.0 - GetKBase()); }},
};

/// psia in one unit of the scaled pressure options.
constexpr double BarPerPsi = 0.068947573;
// Both constants are units per psi, so going to psia divides by them. This one turns lb into kg
// and in2 into cm2: 0.45359237 / 6.4516 = 0.0703.
constexpr double KgCm2PerPsi = 0.45359237 / 6.4516;

/// The gauge value in psi, snapped to 0.
double psig(const double& p)
{
    return snapped(p - GetPsiBase());
}

// Base psia; within a row the conversion to the base comes first. The order is shared with
// s_deltaP, so both tables have to change together.
const EUFunctions s_pressure[] = {
    {"psia", identity, identity},
    {"atm", [](const double& x) { return x * 14.69594; },
     [](const double& p) { return p / 14.69594; }},
    {"psig", [](const double& x) { return x + GetPsiBase(); }, psig},
    {"mmHg", [](const double& x) { return x * 14.69594 / 760.0; },
     [](const double& p) { return p * 760.0 / 14.69594; }},
    {"bar", [](const double& x) { return x / BarPerPsi; },
     [](const double& p) { return p * BarPerPsi; }},
    {"kPa", [](const double& x) { return x / 6.8947573; },
     [](const double& p) { return p * 6.8947573; }},
    {"MPa", [](const double& x) { return x / 0.0068947573; },
     [](const double& p) { return p * 0.0068947573; }},
    {"Pa", [](const double& x) { return x / 6894.7573; },
     [](const double& p) { return p * 6894.7573; }},
    {"kg/cm2", [](const double& x) { return x / KgCm2PerPsi; },
     [](const double& p) { return p * KgCm2PerPsi; }},
    {"bar G",
     [](const double& x) {
         // A gauge reading of about 0 is sent straight to GetPsiBase(), which psig turns back into
         // exactly 0. Going through GetBarBase() / BarPerPsi could land slightly beside it and
         // show a small residue after a round trip. The way back below tests the same zero first.
         return std::fabs(x) < SnapLimit ? GetPsiBase() : (GetBarBase() + x) / BarPerPsi;
     },
     [](const double& p) { return psig(p) == 0.0 ? 0.0 : p * BarPerPsi - GetBarBase(); }},
    {"kg/cm2 G",
     [](const double& x) {
         // The same treatment of zero as for bar G, with the kg/cm2 base: 0 goes to the psi base
         // exactly, other readings are added to the base and divided.
         return std::fabs(x) < SnapLimit ? GetPsiBase() : (GetKgCm2Base() + x) / KgCm2PerPsi;
     },
     [](const double& p) { return psig(p) == 0.0 ? 0.0 : p * KgCm2PerPsi - GetKgCm2Base(); }},
    {"torr", [](const double& x) { return x * 133.322 / 6894.7573; },
     [](const double& p) { return p * 6894.7573 / 133.322; }},
    {"in-water", [](const double& x) { return x * 249.089 / 6894.7573; },
     [](const double& p) { return p * 6894.7573 / 249.089; }},
    {"mm-water", [](const double& x) { return x * 249.089 / 175126.83542; },
     [](const double& p) { return p * 175126.83542 / 249.089; }},
    {"mbar", [](const double& x) { return x / 68.947573; },
     [](const double& p) { return p * 68.947573; }},
};

template <std::size_t N>
const EUFunctions& functionOption(const EUFunctions (&options)[N], int quantity, int option)
{
    // The quantity is passed in because these tables, unlike the factor tables, do not record
    // whose option a negative one means.
    if (option < 0)
        option = GetCurEUOpt(quantity);
    // The cast makes a number that is still negative very large, so this one test sends both ends
    // of a bad range to option 0.
    return options[static_cast<std::size_t>(option) < N ? option : 0];
}

} // namespace

// Not a plain factor: the value is an absolute temperature and gets its offset here. Differences
// go through GetDeltaT instead.
double GetTemperature(const double& value, int option)
{
    return functionOption(s_temperature, EUI_TEMPERATURE, option).fromBase(value);
}

double PutTemperature(const double& value, int option)
{
    return functionOption(s_temperature, EUI_TEMPERATURE, option).toBase(value);
}

const char* GetTemperatureStr(int option)
{
    return functionOption(s_temperature, EUI_TEMPERATURE, option).label;
}

int GetTemperatureIndex()
{
    return GetCurEUOpt(EUI_TEMPERATURE);
}

// For absolute and gauge pressures, from psia. A difference passed here would lose the atmospheric
// base under the gauge options; GetDeltaP is the one for those.
double GetPressure(const double& value, int option)
{
    return functionOption(s_pressure, EUI_PRESSURE, option).fromBase(value);
}

double PutPressure(const double& value, int option)
{
    return functionOption(s_pressure, EUI_PRESSURE, option).toBase(value);
}

const char* GetPressureStr(int option)
{
    return functionOption(s_pressure, EUI_PRESSURE, option).label;
}

int GetPressureIndex()
{
    return GetCurEUOpt(EUI_PRESSURE);
}

const std::string& GetBracketedTemperatureStr(int option)
{
    // The reference stays valid but its text changes at the next call, so a caller that needs two
    // such labels has to copy the first.
    static std::string keep;
    keep = std::string(" <") + GetTemperatureStr(option) + ">";
    return keep;
}

const std::string& GetBracketedPressureStr(int option)
{
    static std::string keep;
    keep = std::string(" <") + GetPressureStr(option) + ">";
    return keep;
}

const std::string& GetDPPerLengthStr(int option)
{
    static std::string keep;
    // The real option is needed before the test below, since -1 would itself pass "option <= 2"
    // and give the feet suffix for every job unit.
    if (option < 0)
        option = GetCurEUOpt(EUI_PRESSURE);
    // Options 0 to 2 and those from 11 on are given per 100 ft, 3 to 10 per metre: option 0 reads
    // "psi/100 ft", option 5 "kPa/m".
    const bool perHundredFeet = option <= 2 || option >= 11;
    keep = std::string(GetDeltaPStr(option)) + (perHundredFeet ? "/100 ft" : "/m");
    return keep;
}

// ---- Amounts, flows and rates ----

namespace {

// One weight and one stream pointer shared by the whole process. The functions without a weight
// argument read them, so a caller that changes them for a while has to put the old ones back. A
// weight of 0 means none.
struct FlowState
{
    double mw = 0.0;
    StreamDataArray* streams = nullptr;
};

FlowState& flowState()
{
    static FlowState s;
    return s;
}

// The position of "batch" in s_time. Its factor is 1, so a rate per batch has the number of the
// hourly rate and just the label differs.
constexpr int BatchTimeOption = 6;

double timeFactor(int timeOption)
{
    return factorOf(TTime, timeOption < 0 ? GetCurEUOpt(EUI_TIME) : timeOption);
}

// The amount options that need the molecular weight: lb, kg and g.
bool isMassAmount(int option)
{
    return option >= 3 && option <= 5;
}

/// "/" and the time label, or nothing for the batch time.
std::string streamTimeSuffix(int timeOption)
{
    // A negative option means the stream time here, not the general time that timeFactor uses.
    if (timeOption < 0)
        timeOption = GetStreamTimeIndex();
    if (timeOption == BatchTimeOption)
        return {};
    return std::string("/") + GetTimeStr(timeOption);
}

} // namespace

// Gives back the old weight so that the caller can restore it. Zero, negative and NaN all fail the
// comparison and are stored as 0, which switches the weight off in the conversions.
double SetCurMW(const double& mw)
{
    const double previous = flowState().mw;
    flowState().mw = mw > 0.0 ? mw : 0.0;
    return previous;
}

double GetCurMW()
{
    return flowState().mw;
}

// Just swaps the pointer: nothing is copied or deleted, so the caller keeps the array alive while
// it is current and restores the returned one afterwards.
StreamDataArray* SetCurStreamDataArray(StreamDataArray* streams)
{
    StreamDataArray* previous = flowState().streams;
    flowState().streams = streams;
    return previous;
}

StreamDataArray* GetCurStreamDataArray()
{
    return flowState().streams;
}

int GetFlowIndex(int option)
{
    return option < 0 ? GetCurEUOpt(EUI_FLOW) : option;
}

// Maps an amount option to the molar unit of the same size: kg (4) gives 4 % 3 = 1, kmol; kmol
// itself stays 1.
int GetMoleIndex(int option)
{
    return GetFlowIndex(option) % 3;
}

// The mass unit of the same size: kmol (1) gives 1 % 3 + 3 = 4, kg; kg itself stays 4.
int GetMassIndex(int option)
{
    return GetFlowIndex(option) % 3 + 3;
}

const char* GetFlowStr(int option)
{
    return factorLabel(TAmount, GetFlowIndex(option));
}

const char* GetMoleStr(int option)
{
    return factorLabel(TAmount, GetMoleIndex(option));
}

const char* GetMassStr(int option)
{
    return factorLabel(TAmount, GetMassIndex(option));
}

// From lbmol to the chosen amount. 2 lbmol at a weight of 18 as kg is 2 x 0.45359237 x 18 = 16.33.
// With a weight of 0 the multiplication is left out and the value stays a scaled molar number.
double GetFlow(const double& value, const double& mw, int option)
{
    // Resolved before anything else, because the mass test needs the real option: -1 would count
    // as molar even when the job uses kg.
    option = GetFlowIndex(option);
    double result = value * factorOf(TAmount, option);
    if (isMassAmount(option) && mw > 0.0)
        result *= mw;
    return result;
}

double GetFlow(const double& value, int option)
{
    return GetFlow(value, GetCurMW(), option);
}

// Undoes GetFlow with the same weight: 16.33 kg / 0.45359237 / 18 is 2 lbmol. A different weight,
// or one left at 0, would not give the value back.
double PutFlow(const double& value, const double& mw, int option)
{
    option = GetFlowIndex(option);
    double result = value / factorOf(TAmount, option);
    if (isMassAmount(option) && mw > 0.0)
        result /= mw;
    return result;
}

double PutFlow(const double& value, int option)
{
    return PutFlow(value, GetCurMW(), option);
}

// The index is always 0 to 2, so the current weight has no effect on the result.
double GetMole(const double& value, int option)
{
    return GetFlow(value, GetMoleIndex(option));
}

double PutMole(const double& value, int option)
{
    return PutFlow(value, GetMoleIndex(option));
}

// The index is always 3 to 5, so the current weight is applied if one is set.
double GetMass(const double& value, int option)
{
    return GetFlow(value, GetMassIndex(option));
}

double PutMass(const double& value, int option)
{
    return PutFlow(value, GetMassIndex(option));
}

// The time is in the denominator, so its factor divides: 120 lbmol/h per minute is 120 / 60 = 2. A
// negative time option means the general time, not the stream time.
double GetFlowRate(const double& value, const double& mw, int option, int timeOption)
{
    return GetFlow(value, mw, option) / timeFactor(timeOption);
}

// Brings the rate back to the hour first, then the amount to lbmol: 2 per minute x 60 = 120
// lbmol/h.
double PutFlowRate(const double& value, const double& mw, int option, int timeOption)
{
    return PutFlow(value * timeFactor(timeOption), mw, option);
}

double GetMoleRate(const double& value, int option, int timeOption)
{
    return GetFlowRate(value, GetCurMW(), GetMoleIndex(option), timeOption);
}

double PutMoleRate(const double& value, int option, int timeOption)
{
    return PutFlowRate(value, GetCurMW(), GetMoleIndex(option), timeOption);
}

double GetMassRate(const double& value, int option, int timeOption)
{
    return GetFlowRate(value, GetCurMW(), GetMassIndex(option), timeOption);
}

double PutMassRate(const double& value, int option, int timeOption)
{
    return PutFlowRate(value, GetCurMW(), GetMassIndex(option), timeOption);
}

// Amount and time are resolved separately, each from its own current option when negative. The
// text lasts until this function is called again.
const std::string& GetFlowRateStr(int option, int timeOption)
{
    static std::string keep;
    keep = std::string(GetFlowStr(option)) + "/" + GetTimeStr(timeOption);
    return keep;
}

const std::string& GetMoleRateStr(int option, int timeOption)
{
    static std::string keep;
    keep = std::string(GetMoleStr(option)) + "/" + GetTimeStr(timeOption);
    return keep;
}

const std::string& GetMassRateStr(int option, int timeOption)
{
    static std::string keep;
    keep = std::string(GetMassStr(option)) + "/" + GetTimeStr(timeOption);
    return keep;
}

int GetBatchTimeIndex()
{
    return BatchTimeOption;
}

int GetStreamTimeIndex()
{
    return GetCurEUOpt(EUI_STREAM_TIME);
}

namespace {

// The first six follow the order of s_amount and get a time suffix; from 6 on they are fractions,
// which have none.
const char* const s_componentFlowLabels[] = {"lbmol", "kmol",      "mol",       "lb",         "kg",
                                             "g",     "mole frac", "mass frac", "liqVol frac"};

// Six amounts, 21 standard liquid rates and 12 standard vapour rates, 39 in all. The volume labels
// already contain their time, so just the first six get the stream time.
const char* const s_totalFlowLabels[] = {
    "lbmol",        "kmol",         "mol",          "lb",        "kg",          "g",
    "StdL ft3/h",   "StdL ft3/d",   "StdL ft3/m",   "StdL gph",  "StdL gpd",    "StdL gpm",
    "StdL BPSH",    "StdL BPSD",    "StdL BPSM",    "StdL m3/h", "StdL m3/day", "StdL m3/min",
    "StdL l/h",     "StdL l/day",   "StdL l/min",   "StdL cc/h", "StdL cc/min", "StdL cc/sec",
    "StdL Imp gph", "StdL Imp gpd", "StdL Imp gpm", "StdV scfh", "StdV MMscfd", "StdV scfm",
    "StdV m3/h",    "StdV m3/day",  "StdV m3/min",  "StdV l/h",  "StdV l/day",  "StdV l/min",
    "StdV cc/h",    "StdV cc/min",  "StdV cc/sec"};

const char* const s_reportFlowLabels[] = {"lbmol",
                                          "kmol",
                                          "mol",
                                          "lb",
                                          "kg",
                                          "g",
                                          "std liquid volume",
                                          "std vapor volume",
                                          "mole frac",
                                          "mass frac",
                                          "std liquid vol frac",
                                          "std vapor vol frac",
                                          "mole %",
                                          "mass %",
                                          "std liquid vol %",
                                          "std vapor vol %",
                                          "mole ppm",
                                          "mass ppm",
                                          "std liquid vol ppm",
                                          "std vapor vol ppm"};

/// The label of an option of a flow list, followed for the amount options (below 6) by the
/// stream time suffix.
template <std::size_t N>
const std::string&
flowRateLabel(std::string& keep, const char* const (&labels)[N], int option, int timeOption)
{
    // N comes from the array itself, so each list is checked against its own length; a bad option
    // shows the first label.
    if (option < 0 || static_cast<std::size_t>(option) >= N)
        option = 0;
    keep = labels[option];
    // Option 4 with stream time 1 gives "kg/min", with the batch time just "kg".
    if (option < 6)
        keep += streamTimeSuffix(timeOption);
    return keep;
}

/// The total-flow option a negative option stands for: the component-flow option while that is an
/// amount unit, else the total-flow option.
int totalFlowOption(int option)
{
    if (option >= 0)
        return option;
    // With kg (4) as component flow the total is kg too, whatever the total-flow option says. With
    // mass frac (7), which cannot state a total, the total-flow option counts.
    const int component = GetCurEUOpt(EUI_COMPONENT_FLOW);
    return component < 6 ? component : GetCurEUOpt(EUI_TOTAL_FLOW);
}

} // namespace

const std::string& GetCompFlowRateStr(int option, int timeOption)
{
    static std::string keep;
    if (option < 0)
        option = GetCurEUOpt(EUI_COMPONENT_FLOW);
    return flowRateLabel(keep, s_componentFlowLabels, option, timeOption);
}

const std::string& GetTotalFlowRateStr(int option, int timeOption)
{
    static std::string keep;
    return flowRateLabel(keep, s_totalFlowLabels, totalFlowOption(option), timeOption);
}

const std::string& GetReportFlowRateStr(int option, int timeOption)
{
    static std::string keep;
    if (option < 0)
        option = GetCurEUOpt(EUI_REPORT_FLOW);
    return flowRateLabel(keep, s_reportFlowLabels, option, timeOption);
}

int GetCompExtensiveFlowRateOpts()
{
    return 6;
}

int GetCompIntensiveFlowRateOpts()
{
    return 3;
}

// The 6 extensive and 3 intensive options together. It has to agree with the component-flow labels
// and with the count in that quantity's row of s_euTable.
int GetCompFlowRateOpts()
{
    return 9;
}

int GetTotalMassFlowRateOpts()
{
    return 6;
}

int GetTotalLiqVolFlowRateOpts()
{
    return 21;
}

int GetTotalVapVolFlowRateOpts()
{
    return 12;
}

// The sum of the three groups above, 6 + 21 + 12, and the length of s_totalFlowLabels.
int GetTotalFlowRateOpts()
{
    return 39;
}

double GetTotalFlowRate(const double& value, int option)
{
    (void)totalFlowOption(option);
    // The stream's own data (molecular weight, standard densities) convert total flows; until a
    // stream data array is current there is nothing to convert with.
    return value;
}

double PutTotalFlowRate(const double& value, int option)
{
    (void)totalFlowOption(option);
    return value;
}

const char* GetBatchVolStr(int option)
{
    // The 13 options are the six amounts and then the seven liquid volumes, so option 6 is "ft3"
    // and 8 is "bbl". A negative option means "lbmol" here, not a current option.
    if (option >= 6)
        return GetLiqVolStr(option - 6);
    return factorLabel(TAmount, option < 0 ? 0 : option);
}

// ---- Energy rates and specific quantities ----

namespace {

// In the order of heat options 9 to 12; the index is the option less 9.
const char* const s_powerLabels[] = {"hp", "kW", "MW", "W"};

bool isPowerOption(int option)
{
    return option >= 9 && option <= 12;
}

/// Units of a heat rate option per Btu/h; timeOption already resolved.
double heatRateFactor(int option, int timeOption)
{
    // An hp-hr per hour is already a hp, so the power options are not divided by the time: 3412.14
    // Btu/h x 0.000293071 is 1 kW under any time unit. The others are: 7200 Btu/h is 7200 / 3600 =
    // 2 Btu/sec.
    const double energy = factorOf(THeat, option);
    return isPowerOption(option) ? energy : energy / factorOf(TTime, timeOption);
}

int resolvedTime(int timeOption)
{
    return timeOption < 0 ? GetCurEUOpt(EUI_TIME) : timeOption;
}

int heatOption(int option, int quantity)
{
    // Resolved and limited before the power test, which compares plain numbers: -1 would never
    // count as a power unit, even when the job uses kW-h.
    option = option < 0 ? GetCurEUOpt(quantity) : option;
    return option < 13 ? option : 0;
}

const char* heatRateLabel(std::string& keep, int option, std::string timeText)
{
    // The power label is a constant and leaves keep alone; the others are composed in the caller's
    // static string, so the result may change at the next call.
    if (isPowerOption(option))
        return s_powerLabels[option - 9];
    keep = std::string(GetHeatStr(option)) + timeText;
    return keep.c_str();
}

} // namespace

double GetHeatRate(const double& value, int option, int timeOption)
{
    option = heatOption(option, EUI_HEAT);
    return value * heatRateFactor(option, resolvedTime(timeOption));
}

double PutHeatRate(const double& value, int option, int timeOption)
{
    option = heatOption(option, EUI_HEAT);
    return value / heatRateFactor(option, resolvedTime(timeOption));
}

// Uses the work's option, yet the factor comes from the heat table. That holds because both tables
// list the same 13 units in the same order.
double GetPower(const double& value, int option, int timeOption)
{
    option = heatOption(option, EUI_WORK);
    return value * heatRateFactor(option, resolvedTime(timeOption));
}

double PutPower(const double& value, int option, int timeOption)
{
    option = heatOption(option, EUI_WORK);
    return value / heatRateFactor(option, resolvedTime(timeOption));
}

// Differs from GetHeatRate in the time: a negative option takes the stream time. For the batch
// time the factor is 1, so the number is that per hour.
double GetStreamHeatRate(const double& value, int option, int timeOption)
{
    option = heatOption(option, EUI_HEAT);
    return value * heatRateFactor(option, timeOption < 0 ? GetStreamTimeIndex() : timeOption);
}

double PutStreamHeatRate(const double& value, int option, int timeOption)
{
    option = heatOption(option, EUI_HEAT);
    return value / heatRateFactor(option, timeOption < 0 ? GetStreamTimeIndex() : timeOption);
}

const char* GetHeatRateStr(int option, int timeOption)
{
    static std::string keep;
    option = heatOption(option, EUI_HEAT);
    // The time text is built for the power options as well and then not used, as "kW" needs none.
    return heatRateLabel(keep, option, std::string("/") + GetTimeStr(resolvedTime(timeOption)));
}

const char* GetPowerStr(int option, int timeOption)
{
    static std::string keep;
    option = heatOption(option, EUI_WORK);
    return heatRateLabel(keep, option, std::string("/") + GetTimeStr(resolvedTime(timeOption)));
}

const char* GetStreamHeatRateStr(int option, int timeOption)
{
    static std::string keep;
    option = heatOption(option, EUI_HEAT);
    // The time option goes on unresolved, since the suffix picks the stream time itself and leaves
    // out the text for a batch.
    return heatRateLabel(keep, option, streamTimeSuffix(timeOption));
}

const std::string& GetBracketedStreamHeatRateStr(int option, int timeOption)
{
    static std::string keep;
    keep = std::string(" <") + GetStreamHeatRateStr(option, timeOption) + ">";
    return keep;
}

namespace {

int specificOption(int option, int quantity)
{
    // Limited to 10 before the callers compare with 4 or take % 5, so that value and label use the
    // same option.
    option = option < 0 ? GetCurEUOpt(quantity) : option;
    return option < 10 ? option : 0;
}

/// Per mole or, for the per-mass options (above 4), per mass with the weight.
double specificGet(FactorTable t, const double& value, const double& mw, int option)
{
    // The weight divides here, while it multiplies for amounts, because the mass is in the
    // denominator: 1000 Btu/lbmol at a weight of 50 is 20 Btu/lb, or 1000 x 2.326 / 50 = 46.52
    // kJ/kg.
    double result = value * factorOf(t, option);
    if (option > 4 && mw > 0.0)
        result /= mw;
    return result;
}

double specificPut(FactorTable t, const double& value, const double& mw, int option)
{
    // Undoes specificGet when given the same weight: 20 Btu/lb x 50 = 1000 Btu/lbmol.
    double result = value / factorOf(t, option);
    if (option > 4 && mw > 0.0)
        result *= mw;
    return result;
}

} // namespace

double GetSpecificEnthalpy(const double& value, const double& mw, int option)
{
    return specificGet(TSpEnthalpy, value, mw, specificOption(option, EUI_SPECIFIC_ENTHALPY));
}

// Uses the current weight. When none is set, the per-mass options give the molar number unchanged
// but for the factor.
double GetSpecificEnthalpy(const double& value, int option)
{
    return GetSpecificEnthalpy(value, GetCurMW(), option);
}

double PutSpecificEnthalpy(const double& value, const double& mw, int option)
{
    return specificPut(TSpEnthalpy, value, mw, specificOption(option, EUI_SPECIFIC_ENTHALPY));
}

double PutSpecificEnthalpy(const double& value, int option)
{
    return PutSpecificEnthalpy(value, GetCurMW(), option);
}

const char* GetSpecificEnthalpyStr(int option)
{
    return factorLabel(TSpEnthalpy, specificOption(option, EUI_SPECIFIC_ENTHALPY));
}

const char* GetMolarSpecificEnthalpyStr(int option)
{
    // Folds a per-mass option onto the molar one of the same energy unit: J/kg (7) gives 2,
    // J/kmol.
    return factorLabel(TSpEnthalpy, specificOption(option, EUI_SPECIFIC_ENTHALPY) % 5);
}

const char* GetMassSpecificEnthalpyStr(int option)
{
    // The opposite fold: J/kmol (2) gives 5 + 2 = 7, J/kg, and 7 stays 7.
    return factorLabel(TSpEnthalpy, 5 + specificOption(option, EUI_SPECIFIC_ENTHALPY) % 5);
}

// Shares the enthalpy's helpers, since both tables put the per-mass units at 5 to 9; just the
// factor table and the option's quantity differ.
double GetSpecificHeat(const double& value, const double& mw, int option)
{
    return specificGet(TSpHeat, value, mw, specificOption(option, EUI_SPECIFIC_HEAT));
}

double GetSpecificHeat(const double& value, int option)
{
    return GetSpecificHeat(value, GetCurMW(), option);
}

double PutSpecificHeat(const double& value, const double& mw, int option)
{
    return specificPut(TSpHeat, value, mw, specificOption(option, EUI_SPECIFIC_HEAT));
}

double PutSpecificHeat(const double& value, int option)
{
    return PutSpecificHeat(value, GetCurMW(), option);
}

const char* GetSpecificHeatStr(int option)
{
    return factorLabel(TSpHeat, specificOption(option, EUI_SPECIFIC_HEAT));
}

const char* GetMolarSpecificHeatStr(int option)
{
    return factorLabel(TSpHeat, specificOption(option, EUI_SPECIFIC_HEAT) % 5);
}

const char* GetMassSpecificHeatStr(int option)
{
    return factorLabel(TSpHeat, 5 + specificOption(option, EUI_SPECIFIC_HEAT) % 5);
}

int GetSpecificHeatIndex()
{
    return GetCurEUOpt(EUI_SPECIFIC_HEAT);
}

namespace {

int concentrationOption(int option)
{
    // A negative option follows the liquid-density option, by position.
    option = option < 0 ? GetCurEUOpt(EUI_LIQ_DEN) + 6 : option;
    return option < 22 ? option : 0;
}

bool isMassConcentration(int option)
{
    // The mass units sit in two places: the plain amounts lb, kg and g at 3 to 5, and the
    // densities from 14 on.
    return (option >= 3 && option <= 5) || option > 13;
}

} // namespace

double GetConcentration(const double& value, const double& mw, int option)
{
    option = concentrationOption(option);
    double result = value * factorOf(TConcentration, option);
    if (isMassConcentration(option) && mw > 0.0)
        result *= mw;
    return result;
}

double GetConcentration(const double& value, int option)
{
    return GetConcentration(value, GetCurMW(), option);
}

// Takes the weight out again for the mass options: 50 lb/ft3 / 100 = 0.5 lbmol/ft3. Without a
// weight the value is just rescaled.
double PutConcentration(const double& value, const double& mw, int option)
{
    option = concentrationOption(option);
    double result = value / factorOf(TConcentration, option);
    if (isMassConcentration(option) && mw > 0.0)
        result /= mw;
    return result;
}

double PutConcentration(const double& value, int option)
{
    return PutConcentration(value, GetCurMW(), option);
}

const char* GetConcentrationStr(int option)
{
    return factorLabel(TConcentration, concentrationOption(option));
}

// ---- The table of quantities ----

namespace {

using Convert = double (*)(const double&, int);
using Label = const char* (*)(int);

// The same number that EUChangedMessages posts for the quantity: the pressure, 20, gives 42021.
constexpr unsigned NameId(int id)
{
    return 42001u + static_cast<unsigned>(id);
}

// A row's place must equal its id, because GetEUTableEntry indexes by it. The count must match the
// label list, and the converter to the base comes before the one from it. Quantities per length,
// area or volume (9, 28, 50, 51) have Get and Put exchanged: 12 per ft in inches is PutLength(12,
// 1) = 1 per in. Null converters mean the value passes unchanged. The lambdas pick one overload
// and supply the time option or weight, which a plain function pointer cannot do.
const EUTable s_euTable[] = {
    {0, NameId(0), 1, PutNoUnits, GetNoUnits, GetNoUnitsStr, "", "EUI_NO_UNITS"},
    {1, NameId(1), 7, nullptr, nullptr,
     [](int o) { return GetTimeStr(o < 0 ? GetStreamTimeIndex() : o); }, "", "EUI_STREAM_TIME"},
    {2, NameId(2), 9, nullptr, nullptr, [](int o) { return GetCompFlowRateStr(o, -1).c_str(); }, "",
     "EUI_COMPONENT_FLOW"},
    {3, NameId(3), 39, PutTotalFlowRate, GetTotalFlowRate,
     [](int o) { return GetTotalFlowRateStr(o, -1).c_str(); }, "", "EUI_TOTAL_FLOW"},
    {4, NameId(4), 20, nullptr, nullptr, [](int o) { return GetReportFlowRateStr(o, -1).c_str(); },
     "", "EUI_REPORT_FLOW"},
    {5, NameId(5), 7, PutTime, GetTime, GetTimeStr, "TIME", "EUI_TIME"},
    {6, NameId(6), 5, PutThickness, GetThickness, GetThicknessStr, "THICK", "EUI_THICKNESS"},
    {7, NameId(7), 5, PutDiameter, GetDiameter, GetDiameterStr, "DIA", "EUI_DIAMETER"},
    {8, NameId(8), 5, PutLength, GetLength, GetLengthStr, "LEN", "EUI_LENGTH"},
    {9, NameId(9), 5, GetLength, PutLength, GetInverseLengthStr, "MRES", "EUI_INVERSE_LENGTH"},
    {10, NameId(10), 5, PutVelocity, GetVelocity, GetVelocityStr, "VEL", "EUI_VELOCITY"},
    {11, NameId(11), 5, PutArea, GetArea, GetAreaStr, "AREA", "EUI_AREA"},
    {12, NameId(12), 6, [](const double& v, int o) { return PutFlow(v, o); },
     [](const double& v, int o) { return GetFlow(v, o); }, GetFlowStr, "FLOW", "EUI_FLOW"},
    {13, NameId(13), 3, PutMole, GetMole, GetMoleStr, "WTMOLE", "EUI_MOLE"},
    {14, NameId(14), 3, PutMass, GetMass, GetMassStr, "WTMASS", "EUI_MASS"},
    {15, NameId(15), 6, [](const double& v, int o) { return PutFlowRate(v, GetCurMW(), o, -1); },
     [](const double& v, int o) { return GetFlowRate(v, GetCurMW(), o, -1); },
     [](int o) { return GetFlowRateStr(o, -1).c_str(); }, "FLOWRATE", "EUI_FLOW_RATE"},
    {16, NameId(16), 3, [](const double& v, int o) { return PutMoleRate(v, o, -1); },
     [](const double& v, int o) { return GetMoleRate(v, o, -1); },
     [](int o) { return GetMoleRateStr(o, -1).c_str(); }, "MOLE", "EUI_MOLE_RATE"},
    {17, NameId(17), 3, [](const double& v, int o) { return PutMassRate(v, o, -1); },
     [](const double& v, int o) { return GetMassRate(v, o, -1); },
     [](int o) { return GetMassRateStr(o, -1).c_str(); }, "MASS", "EUI_MASS_RATE"},
    {18, NameId(18), 4, PutTemperature, GetTemperature, GetTemperatureStr, "TEMP",
     "EUI_TEMPERATURE"},
    {19, NameId(19), 4, PutDeltaT, GetDeltaT, GetDeltaTStr, "DELTAT", "EUI_DELTA_T"},
    {20, NameId(20), 15, PutPressure, GetPressure, GetPressureStr, "PRES", "EUI_PRESSURE"},
    {21, NameId(21), 15, PutDeltaP, GetDeltaP, GetDeltaPStr, "DELTAP", "EUI_DELTA_P"},
    {22, NameId(22), 7, PutLiqVol, GetLiqVol, GetLiqVolStr, "VOL", "EUI_LIQ_VOL"},
    {23, NameId(23), 21, PutLiqVolRate, GetLiqVolRate, GetActLiqVolRateStr, "LVRATE",
     "EUI_LIQ_VOL_RATE"},
    {24, NameId(24), 3, PutCrudeRate, GetCrudeRate, GetCrudeRateStr, "CRUDE", "EUI_CRUDE_RATE"},
    {25, NameId(25), 3, PutVapVol, GetVapVol, GetVapVolStr, "VAPVOL", "EUI_VAP_VOL"},
    {26, NameId(26), 12, PutVapVolRate, GetVapVolRate, GetActVapVolRateStr, "VVRATE",
     "EUI_VAP_VOL_RATE"},
    {27, NameId(27), 8, PutLiqDen, GetLiqDen, GetLiqDenStr, "LDEN", "EUI_LIQ_DEN"},
    {28, NameId(28), 8, GetLiqDen, PutLiqDen, GetSpecificVolumeStr, "SVOL", "EUI_SPECIFIC_VOLUME"},
    {29, NameId(29), 2, PutVapDen, GetVapDen, GetVapDenStr, "VDEN", "EUI_VAP_DEN"},
    {30, NameId(30), 13, PutHeat, GetHeat, GetHeatStr, "HEAT", "EUI_HEAT"},
    {31, NameId(31), 13, PutWork, GetWork, GetWorkStr, "", "EUI_WORK"},
    {32, NameId(32), 13, [](const double& v, int o) { return PutHeatRate(v, o, -1); },
     [](const double& v, int o) { return GetHeatRate(v, o, -1); },
     [](int o) { return GetHeatRateStr(o, -1); }, "QRATE", "EUI_HEAT_RATE"},
    {33, NameId(33), 13, [](const double& v, int o) { return PutPower(v, o, -1); },
     [](const double& v, int o) { return GetPower(v, o, -1); },
     [](int o) { return GetPowerStr(o, -1); }, "WORK", "EUI_POWER"},
    {34, NameId(34), 10, [](const double& v, int o) { return PutSpecificEnthalpy(v, o); },
     [](const double& v, int o) { return GetSpecificEnthalpy(v, o); }, GetSpecificEnthalpyStr,
     "SPHT", "EUI_SPECIFIC_ENTHALPY"},
    {35, NameId(35), 5, [](const double& v, int o) { return PutSpecificEnthalpy(v, o); },
     [](const double& v, int o) { return GetSpecificEnthalpy(v, o); }, GetMolarSpecificEnthalpyStr,
     "MOLEHC", "EUI_MOLAR_SPECIFIC_ENTHALPY"},
    {36, NameId(36), 5, [](const double& v, int o) { return PutSpecificEnthalpy(v, o); },
     [](const double& v, int o) { return GetSpecificEnthalpy(v, o); }, GetMassSpecificEnthalpyStr,
     "MHEAT", "EUI_MASS_SPECIFIC_ENTHALPY"},
    {37, NameId(37), 10, [](const double& v, int o) { return PutSpecificHeat(v, o); },
     [](const double& v, int o) { return GetSpecificHeat(v, o); }, GetSpecificHeatStr, "HEATCAP",
     "EUI_SPECIFIC_HEAT"},
    {38, NameId(38), 5, [](const double& v, int o) { return PutSpecificHeat(v, o); },
     [](const double& v, int o) { return GetSpecificHeat(v, o); }, GetMolarSpecificHeatStr,
     "MOLEHEAT", "EUI_MOLAR_SPECIFIC_HEAT"},
    {39, NameId(39), 5, [](const double& v, int o) { return PutSpecificHeat(v, o); },
     [](const double& v, int o) { return GetSpecificHeat(v, o); }, GetMassSpecificHeatStr, "WHEAT",
     "EUI_MASS_SPECIFIC_HEAT"},
    {40, NameId(40), 5, PutHTC, GetHTC, GetHTCStr, "HTC", "EUI_HEAT_TRANSFER_COEFF"},
    {41, NameId(41), 7, PutTC, GetTC, GetTCStr, "TCOND", "EUI_THERMAL_CONDUCTIVITY"},
    {42, NameId(42), 9, PutViscosity, GetViscosity, GetViscosityStr, "VISC", "EUI_VISCOSITY"},
    {43, NameId(43), 4, PutST, GetST, GetSTStr, "ST", "EUI_SURFACE_TENSION"},
    {44, NameId(44), 3, PutSolubility, GetSolubility, GetSolubilityStr, "SOL", "EUI_SOLUBILITY"},
    {45, NameId(45), 2, PutDM, GetDM, GetDMStr, "DMOMENT", "EUI_DIPOLE_MOMENT"},
    {46, NameId(46), 5, PutFoulingFactor, GetFoulingFactor, GetFoulingFactorStr, "FOULF",
     "EUI_FOULING_FACTOR"},
    {47, NameId(47), 2, PutPackingDP, GetPackingDP, GetPackingDPStr, "PACKDP",
     "EUI_PACKING_DELTA_P"},
    {48, NameId(48), 2, PutCakeR, GetCakeR, GetCakeRStr, "CAKE", "EUI_CAKE_RESISTANCE"},
    {49, NameId(49), 5, PutHeatFlux, GetHeatFlux, GetHeatFluxStr, "HEATFLUX", "EUI_HEAT_FLUX"},
    {50, NameId(50), 5, GetArea, PutArea, GetInverseAreaStr, "INVA", "EUI_INVERSE_AREA"},
    {51, NameId(51), 7, GetLiqVol, PutLiqVol, GetInverseLiqVolStr, "ILV", "EUI_INVERSE_LIQ_VOL"},
    {52, NameId(52), 13, nullptr, nullptr, GetBatchVolStr, "", "EUI_BATCH_VOL"},
    {53, NameId(53), 13, PutEntropy, GetEntropy, GetEntropyStr, "", "EUI_ENTROPY"},
    {54, NameId(54), 3, PutDynTimeInterval, GetDynTimeInterval, GetDynTimeIntervalStr, "",
     "EUI_DYN_TIMEINTERVAL"},
    {55, NameId(55), 22, [](const double& v, int o) { return PutConcentration(v, o); },
     [](const double& v, int o) { return GetConcentration(v, o); }, GetConcentrationStr, "",
     "EUI_CONCENTRATION"},
    {56, NameId(56), 2, PutRhoV2, GetRhoV2, GetRhoV2Str, "", "EUI_RHO_V2"},
};
// Checks the number of rows but not their order. The table below has the same fixed length, so a
// new quantity has to be added to both.
static_assert(std::size(s_euTable) == 57);

/// The quantity under whose id a profile keeps each quantity's option.
constexpr int s_storedQuantity[57] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  8,  10, 11, 12, 12, 12,
                                      12, 12, 12, 18, 18, 20, 20, 22, 23, 24, 25, 26, 27, 27, 29,
                                      30, 31, 30, 31, 34, 34, 34, 37, 37, 37, 40, 41, 42, 43, 44,
                                      45, 46, 47, 48, 49, 11, 22, 12, 30, 54, 55, 56};

} // namespace

int GetEUTableSize()
{
    return static_cast<int>(std::size(s_euTable));
}

const EUTable* GetEUTableEntry(int id)
{
    // Gives null for an id outside the table, so callers have to test the result; the functions
    // below do and fall back to neutral answers.
    return id >= 0 && id < GetEUTableSize() ? &s_euTable[id] : nullptr;
}

// Quantities that share a unit share a stored option: the pressure difference (21) is kept under
// the pressure (20), the heat rate (32) under the heat (30), the power (33) under the work (31).
// An id outside the table comes back as it is.
int GetStoredQuantity(int id)
{
    return id >= 0 && id < GetEUTableSize() ? s_storedQuantity[id] : id;
}

const char* GetEUString(int id, int option)
{
    const EUTable* row = GetEUTableEntry(id);
    return row ? row->labelOf(option) : "";
}

// Base to user through the row's converter. An unknown id, or a row without one, returns the value
// as it came, so a caller cannot tell that case from a factor of 1.
double GetUserValue(const double& value, int id, int option)
{
    const EUTable* row = GetEUTableEntry(id);
    return row && row->fromBase ? row->fromBase(value, option) : value;
}

// The opposite direction, with the same fallback. To undo GetUserValue it needs the same option,
// and the same current weight for the quantities that use one.
double GetBaseValue(const double& value, int id, int option)
{
    const EUTable* row = GetEUTableEntry(id);
    return row && row->toBase ? row->toBase(value, option) : value;
}

double GetBaseValue(const std::string& text, int id)
{
    // An empty text is 0 in the base unit. Sent through the converter it would become the zero of
    // the user's unit, which for F or psig is not 0 in the base.
    if (text.empty())
        return 0.0;
    // atof stops at the first character that does not fit and gives 0 for text without a number;
    // that 0 is then converted like a typed one.
    return GetBaseValue(std::atof(text.c_str()), id, -1);
}

namespace {

// A format with a field width pads on the left, so "%8.2f" would put blanks in front of the
// number. A text of blanks alone becomes empty.
std::string withoutLeadingBlanks(const char* text)
{
    std::string s(text);
    const auto first = s.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first);
}

} // namespace

void BuildUserString(std::string& out, const double& value, int id, const char* format)
{
    out.clear();
    // The test is on the base value, before conversion, and 0 stands for "not given". A pressure
    // equal to the psi base is therefore not empty: it prints as "0" in psig.
    if (value == 0.0 || std::isnan(value))
        return;
    char buffer[512];
    // The format must take exactly one double, and output beyond the buffer is cut off. Option -1
    // prints in the job's current unit.
    std::snprintf(buffer, sizeof buffer, format ? format : "%g", GetUserValue(value, id, -1));
    out = withoutLeadingBlanks(buffer);
}

// The same function with the last two arguments exchanged, for callers that put the format before
// the quantity.
void BuildUserString(std::string& out, const double& value, const char* format, int id)
{
    BuildUserString(out, value, id, format);
}

// For plain counts, with no unit conversion. The format must take an int, and 0 gives an empty
// text as in the version for doubles.
void BuildUserString(std::string& out, int value, const char* format)
{
    out.clear();
    if (value == 0)
        return;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format ? format : "%d", value);
    out = withoutLeadingBlanks(buffer);
}

// Null and unknown keywords both give 0, the quantity without units, so the result can always be
// used as an id. The comparison is exact, capitals included: "PRES" gives 20, "pres" gives 0.
int GetUnitsIDFromName(const char* keyword)
{
    if (!keyword)
        return 0;
    for (const EUTable& row : s_euTable)
        if (row.keyword[0] != '\0' && std::string(row.keyword) == keyword)
            return row.id;
    return 0;
}

// Searches by the EUI name rather than the keyword and returns the label of the current option. An
// unknown name gives null, not an empty text, so the caller has to test it; a composed label lasts
// just until its function runs again.
const char* GetUserUnitkitString(const std::string& name)
{
    for (const EUTable& row : s_euTable)
        if (name == row.name)
            return row.labelOf(-1);
    return nullptr;
}

} // namespace vq4
