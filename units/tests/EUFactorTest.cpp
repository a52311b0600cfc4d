// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Every unit option of every quantity against conversion factors from NIST SP 811 (Appendix B) and
/// the exact definitions of the temperature scales, plus round trips through every unit.
#include "units/EUTable.h"
#include "units/VQ_EUTableEntry.h"
#include "units/VQ_EUUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Base quantities in SI, NIST SP 811 (2008), Appendix B.8 and B.9; exact unless noted.
constexpr double Ft = 0.3048;               // m
constexpr double Inch = 0.0254;             // m
constexpr double Lb = 0.45359237;           // kg (avoirdupois pound)
constexpr double Btu = 1055.05585262;       // J (International Table)
constexpr double Cal = 4.1868;              // J (International Table calorie)
constexpr double CalTh = 4.184;             // J (thermochemical calorie)
constexpr double Lbf = 4.4482216152605;     // N
constexpr double Psi = Lbf / (Inch * Inch); // Pa
constexpr double Atm = 101325.0;            // Pa (standard atmosphere)
constexpr double Torr = Atm / 760.0;        // Pa
constexpr double MmHg = 133.322387415;      // Pa (conventional millimetre of mercury)
constexpr double InH2O = 249.0889;          // Pa (conventional inch of water, 4 digits in B.8)
constexpr double MmH2O = 9.80665;           // Pa (conventional millimetre of water)
constexpr double KgfCm2 = 98066.5;          // Pa (kilogram-force per square centimetre)
constexpr double Gal = 231.0 * Inch * Inch * Inch; // m3 (US gallon)
constexpr double Bbl = 42.0 * Gal;                 // m3 (oil barrel)
constexpr double ImpGal = 4.54609e-3;              // m3 (UK gallon)
constexpr double Hp = 550.0 * Ft * Lbf;            // W (mechanical horsepower)
constexpr double Debye = 3.33564e-30;              // C m (B.9, 6 digits)
constexpr double Ft3 = Ft * Ft * Ft;               // m3
constexpr double Ft2 = Ft * Ft;                    // m2
constexpr double Hour = 3600.0;                    // s
constexpr double RankineToKelvin = 5.0 / 9.0;      // K per R, by definition of the scales
constexpr double FPerK = 1.8;                      // a 1 F interval is 1/1.8 K

// Derived SI values of the engine's internal units.
constexpr double BtuPerLb = Btu / Lb;               // J/kg, also J/kmol per Btu/lbmol
constexpr double HtcSI = Btu / Hour / Ft2 * FPerK;  // W/(m2 K) per Btu/(hr ft2 F)
constexpr double TcondSI = Btu / Hour / Ft * FPerK; // W/(m K) per Btu/(hr ft F)
constexpr double FluxSI = Btu / Hour / Ft2;         // W/m2 per Btu/(ft2 hr)
constexpr double CpSI = BtuPerLb * FPerK;           // J/(kg K) per Btu/(lb F)
constexpr double AtmPsi = Atm / Psi;                // psi in one atmosphere

// The molecular weight and current time unit the table is checked with: water (IUPAC 2007 atomic
// weights give 18.01528) and minutes.
constexpr double Mw = 18.01528;
constexpr int TimeOptionMinutes = 1;

/// The unit factors of the system carry at least seven significant digits; this catches any slip
/// beyond the sixth digit.
constexpr double Tol = 3e-6;
/// A few engineering units of the system carry only five significant digits.
constexpr double Tol5 = 5e-5;

/// One unit option: its display text, the number of its units in one base unit and, for scales
/// with a shifted zero, the value of the base unit's zero in it (user = base x perBase - offset).
struct UnitCase
{
    const char* display;
    double perBase;
    double offset = 0.0;
    double tol = Tol;
};

struct QuantityCase
{
    const char* name;
    int euID;
    std::vector<UnitCase> units;
};

std::vector<UnitCase> lengths()
{
    return {{"ft", 1}, {"in", Ft / Inch}, {"m", Ft}, {"cm", 100 * Ft}, {"mm", 1000 * Ft}};
}

std::vector<UnitCase> inverseLengths()
{
    return {{"1/ft", 1},
            {"1/in", Inch / Ft},
            {"1/m", 1 / Ft},
            {"1/cm", 0.01 / Ft},
            {"1/mm", 0.001 / Ft}};
}

std::vector<UnitCase> molarEnthalpies()
{
    return {{"Btu/lbmol", 1},
            {"kJ/kmol", BtuPerLb / 1e3},
            {"J/kmol", BtuPerLb},
            {"kcal/kmol", BtuPerLb / Cal / 1e3},
            {"kcal/mol", BtuPerLb / Cal / 1e6}};
}

std::vector<UnitCase> heatAmounts()
{
    return {{"Btu", 1},
            {"kBtu", 1e-3},
            {"MMBtu", 1e-6},
            {"J", Btu},
            {"kJ", Btu / 1e3},
            {"MJ", Btu / 1e6},
            {"cal", Btu / Cal},
            {"kcal", Btu / Cal / 1e3},
            {"Mcal", Btu / Cal / 1e6},
            {"hp-hr", Btu / (Hp * Hour)},
            {"kW-h", Btu / 3.6e6},
            {"MW-h", Btu / 3.6e9},
            {"W-h", Btu / Hour}};
}

/// Heat per minute, then power, per Btu/hr.
std::vector<UnitCase> heatRates()
{
    std::vector<UnitCase> units;
    const char* names[] = {"Btu/min", "kBtu/min", "MMBtu/min", "J/min",   "kJ/min",
                           "MJ/min",  "cal/min",  "kcal/min",  "Mcal/min"};
    const auto amounts = heatAmounts();
    for (int c = 0; c < 9; ++c)
        units.push_back({names[c], amounts[static_cast<std::size_t>(c)].perBase / 60});
    units.push_back({"hp", Btu / Hour / Hp});
    units.push_back({"kW", Btu / Hour / 1e3});
    units.push_back({"MW", Btu / Hour / 1e6});
    units.push_back({"W", Btu / Hour});
    return units;
}

/// Moles and masses per minute, per lbmol/hr.
std::vector<UnitCase> flowRates()
{
    return {{"lbmol/min", 1.0 / 60}, {"kmol/min", Lb / 60},    {"mol/min", 1e3 * Lb / 60},
            {"lb/min", Mw / 60},     {"kg/min", Lb * Mw / 60}, {"g/min", 1e3 * Lb * Mw / 60}};
}

std::vector<UnitCase> liquidVolumes()
{
    return {{"ft3", 1},           {"gal", Ft3 / Gal}, {"bbl", Ft3 / Bbl},       {"m3", Ft3},
            {"litre", 1e3 * Ft3}, {"cc", 1e6 * Ft3},  {"Imp gal", Ft3 / ImpGal}};
}

/// The metric rates that liquid and vapour volume rates share, per ft3/hr.
std::vector<UnitCase> metricVolumeRates()
{
    return {{"m3/h", Ft3},          {"m3/day", 24 * Ft3},       {"m3/min", Ft3 / 60},
            {"litre/h", 1e3 * Ft3}, {"litre/day", 24e3 * Ft3},  {"litre/min", 1e3 * Ft3 / 60},
            {"cc/h", 1e6 * Ft3},    {"cc/min", 1e6 * Ft3 / 60}, {"cc/sec", 1e6 * Ft3 / Hour}};
}

std::vector<UnitCase> concat(std::vector<UnitCase> a, const std::vector<UnitCase>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<QuantityCase> quantityCases()
{
    const double density = Lb / Ft3; // kg/m3 per lb/ft3
    return {
        {"NoUnits", 0, {{"", 1}}},
        {"MOLE", 1, flowRates()},
        {"TEMP",
         2,
         {{"R", 1}, {"K", RankineToKelvin}, {"F", 1, 459.67}, {"C", RankineToKelvin, 273.15}}},
        {"DELTAT", 3, {{"R", 1}, {"K", RankineToKelvin}, {"F", 1}, {"C", RankineToKelvin}}},
        {"PRES",
         4,
         {{"psia", 1},
          {"atm", Psi / Atm},
          {"psig", 1, AtmPsi},
          {"mmHg", Psi / MmHg},
          {"bar", Psi / 1e5},
          {"kPa", Psi / 1e3},
          {"MPa", Psi / 1e6},
          {"Pa", Psi},
          {"kg/cm2", Psi / KgfCm2},
          {"bar G", Psi / 1e5, Atm / 1e5},
          {"kg/cm2 G", Psi / KgfCm2, Atm / KgfCm2},
          {"torr", Psi / Torr},
          {"in-H2O", Psi / InH2O},
          {"mm-H2O", Psi / MmH2O},
          {"mbar", Psi / 100},
          {"MPa G", Psi / 1e6, Atm / 1e6}}},
        {"DELTAP",
         5,
         {{"psi", 1},
          {"atm", Psi / Atm},
          {"psi", 1},
          {"mmHg", Psi / MmHg},
          {"bar", Psi / 1e5},
          {"kPa", Psi / 1e3},
          {"MPa", Psi / 1e6},
          {"Pa", Psi},
          {"kg/cm2", Psi / KgfCm2},
          {"bar", Psi / 1e5},
          {"kg/cm2", Psi / KgfCm2},
          {"torr", Psi / Torr},
          {"in-H2O", Psi / InH2O},
          {"mm-H2O", Psi / MmH2O},
          {"mbar", Psi / 100}}},
        {"QRATE", 6, heatRates()},
        {"WORK", 7, heatRates()},
        {"AREA",
         8,
         {{"ft2", 1},
          {"m2", Ft2},
          {"in2", Ft2 / (Inch * Inch)},
          {"cm2", 1e4 * Ft2},
          {"mm2", 1e6 * Ft2}}},
        {"HTC",
         9,
         {{"Btu/hr-ft2-F", 1},
          {"kW/m2-K", HtcSI / 1e3},
          {"W/m2-K", HtcSI},
          {"cal/h-m2-C", HtcSI * Hour / Cal},
          {"kcal/h-m2-C", HtcSI * Hour / Cal / 1e3}}},
        {"HREAC", 10, concat(molarEnthalpies(), {{"kJ/mol", BtuPerLb / 1e6}})},
        {"LEN", 11, lengths()},
        {"DIA", 12, lengths()},
        {"LDEN",
         13,
         {{"lb/ft3", 1},
          {"lb/gal", Gal / Ft3},
          {"lb/bbl", Bbl / Ft3},
          {"kg/m3", density},
          {"kg/litre", density / 1e3},
          {"g/cc", density / 1e3},
          {"g/litre", density},
          {"lb/Imp gal", ImpGal / Ft3}}},
        {"VISC",
         14,
         {{"cP", 1},
          {"g/cm-sec", 0.01},
          {"kg/m-s", 1e-3},
          {"lbm/ft-sec", 1e-3 / (Lb / Ft)},
          {"lbf-sec/ft2", 1e-3 / (Lbf / Ft2), 0, Tol5},
          {"lbm/ft-hr", 1e-3 * Hour / (Lb / Ft)},
          {"Pa-sec", 1e-3},
          {"N-s/m2", 1e-3},
          {"mPa-sec", 1}}},
        {"ST", 15, {{"dyne/cm", 1}, {"J/m2", 1e-3}, {"N/m", 1e-3}, {"lbf/ft", 1e-3 / (Lbf / Ft)}}},
        {"MASS", 16, flowRates()},
        {"CRUDE", 17, {{"BPSD", 1}, {"m3/h", Bbl / 24}, {"m3/day", Bbl}}},
        {"CAKE", 18, {{"ft/lb", 1}, {"m/kg", Ft / Lb}}},
        // Solubility parameters in the thermochemical calorie, the unit of the tabulated data.
        {"SOL",
         19,
         {{"<cal/cc>**0.5", 1},
          {"<J/m3>**0.5", std::sqrt(CalTh * 1e6)},
          {"<Btu/ft3>**0.5", std::sqrt(CalTh * 1e6 / (Btu / Ft3))}}},
        {"SVOL",
         20,
         {{"ft3/lb", 1},
          {"gal/lb", Ft3 / Gal},
          {"bbl/lb", Ft3 / Bbl},
          {"m3/kg", 1 / density},
          {"litre/kg", 1e3 / density},
          {"cc/g", 1e3 / density},
          {"litre/g", 1 / density},
          {"Imp gal/lb", Ft3 / ImpGal}}},
        {"DMOMENT", 21, {{"debyes", 1}, {"C.m", Debye}}},
        {"VDEN", 22, {{"lb/ft3", 1}, {"kg/m3", density}}},
        {"VOL", 23, liquidVolumes()},
        {"VEL",
         24,
         {{"ft/sec", 1}, {"ft/min", 60}, {"m/s", Ft}, {"m/min", 60 * Ft}, {"cm/sec", 100 * Ft}}},
        {"MRES", 25, inverseLengths()},
        {"PACKDP", 26, {{"in-H2O/ft", 1}, {"mm-H2O/m", Inch / Ft * 1e3}}},
        {"WHEAT",
         27,
         {{"Btu/lb-F", 1},
          {"kJ/kg-K", CpSI / 1e3},
          {"J/kg-K", CpSI},
          {"kcal/kg-C", CpSI / Cal / 1e3},
          {"kcal/g-C", CpSI / Cal / 1e6}}},
        {"TCOND",
         28,
         {{"Btu/hr-ft-F", 1},
          {"W/m-K", TcondSI},
          {"cal/sec-cm-C", TcondSI / (Cal * 100)},
          {"lbf/sec-F", TcondSI / (Lbf * FPerK), 0, Tol5},
          {"lbm-ft/sec3-F", TcondSI / (Lb * Ft * FPerK), 0, Tol5},
          {"kcal/h-m-C", TcondSI * Hour / (Cal * 1e3)},
          {"cal/h-mm-C", TcondSI * Hour / (Cal * 1e3)}}},
        {"LVRATE", 29,
         concat(concat({{"ft3/hr", 1},
                        {"ft3/day", 24},
                        {"ft3/min", 1.0 / 60},
                        {"gph", Ft3 / Gal},
                        {"gpd", 24 * Ft3 / Gal},
                        {"gpm", Ft3 / Gal / 60},
                        {"bbl/hr", Ft3 / Bbl},
                        {"bbl/day", 24 * Ft3 / Bbl},
                        {"bbl/min", Ft3 / Bbl / 60}},
                       metricVolumeRates()),
                {{"Imp gph", Ft3 / ImpGal},
                 {"Imp gpd", 24 * Ft3 / ImpGal},
                 {"Imp gpm", Ft3 / ImpGal / 60}})},
        {"VVRATE", 30,
         concat({{"ft3/hr", 1}, {"MMft3/day", 24e-6}, {"ft3/min", 1.0 / 60}}, metricVolumeRates())},
        {"WTMOLE", 31, {{"lbmol", 1}, {"kmol", Lb}, {"mol", 1e3 * Lb}}},
        {"WTMASS", 32, {{"lb", 1}, {"kg", Lb}, {"g", 1e3 * Lb}}},
        {"HEAT", 33, heatAmounts()},
        {"MOLEHC", 34, concat(molarEnthalpies(), {{"kJ/mol", BtuPerLb / 1e6}})},
        {"SPHC", 35,
         concat(molarEnthalpies(), {{"Btu/lb", 1 / Mw},
                                    {"kJ/kg", BtuPerLb / 1e3 / Mw},
                                    {"J/kg", BtuPerLb / Mw},
                                    {"kcal/kg", BtuPerLb / Cal / 1e3 / Mw},
                                    {"kcal/g", BtuPerLb / Cal / 1e6 / Mw},
                                    {"kJ/mol", BtuPerLb / 1e6},
                                    {"kJ/g", BtuPerLb / 1e6 / Mw}})},
        {"MHEAT",
         36,
         {{"Btu/lb", 1},
          {"kJ/kg", BtuPerLb / 1e3},
          {"J/kg", BtuPerLb},
          {"kcal/kg", BtuPerLb / Cal / 1e3},
          {"kcal/g", BtuPerLb / Cal / 1e6}}},
        {"FOULF",
         37,
         {{"hr-ft2-F/Btu", 1},
          {"m2-K/kW", 1e3 / HtcSI},
          {"m2-K/W", 1 / HtcSI},
          {"h-m2-C/cal", Cal / (HtcSI * Hour)},
          {"h-m2-C/kcal", Cal * 1e3 / (HtcSI * Hour)}}},
        {"HEATCAP",
         38,
         {{"Btu/lbmol-F", 1},
          {"kJ/kmol-K", CpSI / 1e3},
          {"J/kmol-K", CpSI},
          {"kcal/kmol-C", CpSI / Cal / 1e3},
          {"kcal/mol-C", CpSI / Cal / 1e6},
          {"Btu/lb-F", 1 / Mw},
          {"kJ/kg-K", CpSI / 1e3 / Mw},
          {"J/kg-K", CpSI / Mw},
          {"kcal/kg-C", CpSI / Cal / 1e3 / Mw},
          {"kcal/g-C", CpSI / Cal / 1e6 / Mw}}},
        {"ILV",
         39,
         {{"1/ft3", 1},
          {"1/gal", Gal / Ft3},
          {"1/bbl", Bbl / Ft3},
          {"1/m3", 1 / Ft3},
          {"1/litre", 1e-3 / Ft3},
          {"1/cc", 1e-6 / Ft3},
          {"1/Imp gal", ImpGal / Ft3}}},
        {"TIME",
         40,
         {{"h", 1},
          {"min", 60},
          {"day", 1.0 / 24},
          {"sec", Hour},
          {"hr", 1},
          {"s", Hour},
          {"batch", 1}}},
        {"THICK", 41, lengths()},
        {"FLOW",
         42,
         {{"lbmol", 1},
          {"kmol", Lb},
          {"mol", 1e3 * Lb},
          {"lb", Mw},
          {"kg", Lb * Mw},
          {"g", 1e3 * Lb * Mw}}},
        {"VAPVOL", 43, {{"ft3", 1}, {"m3", Ft3}, {"MMscf", 1e-6}}},
        {"Work", 44, heatAmounts()},
        {"HEATFLUX",
         45,
         {{"Btu/ft2-hr", 1},
          {"kW/m2", FluxSI / 1e3},
          {"W/m2", FluxSI},
          {"cal/m2-h", FluxSI * Hour / Cal},
          {"kcal/m2-h", FluxSI * Hour / Cal / 1e3}}},
        {"Entropy",
         46,
         {{"Btu/F", 1},
          {"kBtu/K", FPerK / 1e3},
          {"MMBtu/F", 1e-6},
          {"J/K", Btu * FPerK},
          {"kJ/K", Btu * FPerK / 1e3},
          {"MJ/K", Btu * FPerK / 1e6},
          {"cal/C", Btu * FPerK / Cal},
          {"kcal/C", Btu * FPerK / Cal / 1e3},
          {"Mcal/C", Btu * FPerK / Cal / 1e6},
          {"hp-hr/F", Btu / (Hp * Hour)},
          {"kW-h/K", Btu * FPerK / 3.6e6},
          {"MW-h/K", Btu * FPerK / 3.6e9},
          {"W-h/K", Btu * FPerK / Hour}}},
        {"RhoV2", 47, {{"lb/ft-sec2", 1}, {"kg/m-sec2", Lb / Ft}}},
    };
}

/// The table as the library builds it, checked with water's molecular weight and minutes as the
/// current time unit; both are put back afterwards.
class UnitFactors : public testing::TestWithParam<QuantityCase>
{
protected:
    void SetUp() override
    {
        InitEUTable();
        m_savedMw = GetEUMolWeight();
        ASSERT_EQ(SetEUMolWeight(Mw), 1);
        ASSERT_EQ(SetCurrentEUOption(40, TimeOptionMinutes), 1);
    }
    void TearDown() override
    {
        SetEUMolWeight(m_savedMw);
        InitEUTable();
    }

private:
    double m_savedMw = 1.0;
};

TEST_P(UnitFactors, EveryOptionMatchesIndependentFactor)
{
    const QuantityCase& q = GetParam();
    const VQ_EUTableEntry* entry = FindEUTableEntry(q.euID);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetOptionCount(), static_cast<int>(q.units.size()));
    for (int i = 0; i < entry->GetOptionCount(); ++i) {
        const UnitCase& u = q.units[static_cast<std::size_t>(i)];
        SCOPED_TRACE(std::string(q.name) + " option " + std::to_string(i) + " " + u.display);
        EXPECT_EQ(std::string(entry->GetOptionName(i)), u.display);
        // Two base values, so that both the scale and the zero of shifted scales are checked.
        for (const double base : {2.5, 700.0}) {
            // Shifted scales are compared on the larger of the value and the shift, which the
            // system carries to seven digits (14.69594 psi in an atmosphere).
            const double expected = base * u.perBase - u.offset;
            const double scale = std::max(std::fabs(base * u.perBase), std::fabs(u.offset));
            EXPECT_NEAR(entry->OptionToUser(base, i), expected, u.tol * scale) << "base " << base;
            EXPECT_NEAR(entry->OptionToBase(expected, i), base, u.tol * scale / u.perBase)
                << "base " << base;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllQuantities,
                         UnitFactors,
                         testing::ValuesIn(quantityCases()),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(UnitFactorTable, CoversEveryQuantityOfTheTable)
{
    InitEUTable();
    std::set<int> checked;
    for (const QuantityCase& q : quantityCases())
        checked.insert(q.euID);
    std::set<int> inTable;
    for (int p = 0; p < GetEUTableCount(); ++p)
        inTable.insert(GetEUTableEntryAt(p)->euID);
    EXPECT_EQ(checked, inTable);
    EXPECT_EQ(inTable.size(), 48u);
}

/// Every option of every quantity: a base value to the unit and back, and a value in the unit to
/// the base and back, unchanged within 1e-12 relative. Run with a molecular weight other than 1 and
/// a time unit other than hours so that the compound and molecular-weight options really scale.
TEST(UnitRoundTrip, EveryUnitOfEveryQuantityReturnsTheValue)
{
    InitEUTable();
    const double savedMw = GetEUMolWeight();
    ASSERT_EQ(SetEUMolWeight(44.0095), 1);
    ASSERT_EQ(SetCurrentEUOption(40, 2), 1); // day
    int checked = 0;
    for (int p = 0; p < GetEUTableCount(); ++p) {
        const VQ_EUTableEntry* entry = GetEUTableEntryAt(p);
        for (int i = 0; i < entry->GetOptionCount(); ++i) {
            SCOPED_TRACE("euID " + std::to_string(entry->euID) + " option " + std::to_string(i));
            for (const double value : {987.654321, 31.5, 3.5e7}) {
                const double there = entry->OptionToUser(value, i);
                EXPECT_NEAR(entry->OptionToBase(there, i), value, 1e-12 * value);
                const double back = entry->OptionToBase(value, i);
                EXPECT_NEAR(entry->OptionToUser(back, i), value, 1e-12 * value);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
    SetEUMolWeight(savedMw);
    InitEUTable();
}

} // namespace
