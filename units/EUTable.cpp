// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit table: the 48 quantities shown in engineering units with their unit options, and the
/// current option (the user's unit) of each quantity.
#include "units/EUTable.h"

#include "engine/EngUnits.h"
#include "units/VQ_EUTableEntry.h"
#include "units/VQ_EUUnit.h"

#include <algorithm>
#include <vector>

namespace {

// Quantity identifiers used by the builder and the synchronisation with the engine.
enum EuId : int
{
    EuNone = 0,
    EuMole = 1,
    EuTemp = 2,
    EuDeltaT = 3,
    EuPres = 4,
    EuDeltaP = 5,
    EuQRate = 6,
    EuWork = 7,
    EuArea = 8,
    EuHtc = 9,
    EuHReac = 10,
    EuLen = 11,
    EuDia = 12,
    EuLDen = 13,
    EuVisc = 14,
    EuSt = 15,
    EuMass = 16,
    EuCrude = 17,
    EuCake = 18,
    EuSol = 19,
    EuSVol = 20,
    EuDMoment = 21,
    EuVDen = 22,
    EuVol = 23,
    EuVel = 24,
    EuMRes = 25,
    EuPackDp = 26,
    EuWHeat = 27,
    EuTCond = 28,
    EuLVRate = 29,
    EuVVRate = 30,
    EuWtMole = 31,
    EuWtMass = 32,
    EuHeat = 33,
    EuMoleHc = 34,
    EuSpHc = 35,
    EuMHeat = 36,
    EuFoulF = 37,
    EuHeatCap = 38,
    EuIlv = 39,
    EuTime = 40,
    EuThick = 41,
    EuFlow = 42,
    EuVapVol = 43,
    EuPower = 44,
    EuHeatFlux = 45,
    EuEntropy = 46,
    EuRhoV2 = 47,
};

/// The quantities in table order: identifier, string id of the display name and key.
struct TableRow
{
    int euID;
    int nameID;
    const char* key;
};

constexpr TableRow TableRows[] = {
    {EuNone, 42001, ""},           {EuTime, 42006, "TIME"},       {EuFlow, 42013, "FLOW"},
    {EuTemp, 42019, "TEMP"},       {EuDeltaT, 42020, "DELTAT"},   {EuPres, 42021, "PRES"},
    {EuDeltaP, 42022, "DELTAP"},   {EuVol, 42023, "VOL"},         {EuLVRate, 42024, "LVRATE"},
    {EuCrude, 42025, "CRUDE"},     {EuVapVol, 42026, "VAPVOL"},   {EuVVRate, 42027, "VVRATE"},
    {EuLDen, 42028, "LDEN"},       {EuVDen, 42030, "VDEN"},       {EuHeat, 42031, "HEAT"},
    {EuPower, 42032, ""},          {EuHeatCap, 42038, "HEATCAP"}, {EuHtc, 42041, "HTC"},
    {EuTCond, 42042, "TCOND"},     {EuVisc, 42043, "VISC"},       {EuSt, 42044, "ST"},
    {EuThick, 42007, "THICK"},     {EuDia, 42008, "DIA"},         {EuLen, 42009, "LEN"},
    {EuVel, 42011, "VEL"},         {EuArea, 42012, "AREA"},       {EuSol, 42045, "SOL"},
    {EuDMoment, 42046, "DMOMENT"}, {EuFoulF, 42047, "FOULF"},     {EuCake, 42049, "CAKE"},
    {EuPackDp, 42048, "PACKDP"},   {EuRhoV2, 42057, ""},          {EuHeatFlux, 42050, "HEATFLUX"},
    {EuEntropy, 42054, ""},        {EuIlv, 42052, "ILV"},         {EuSVol, 42029, "SVOL"},
    {EuWtMole, 42014, "WTMOLE"},   {EuWtMass, 42015, "WTMASS"},   {EuMoleHc, 42036, "MOLEHC"},
    {EuMHeat, 42037, "MHEAT"},     {EuSpHc, 42035, "SPHC"},       {EuWHeat, 42040, "WHEAT"},
    {EuQRate, 42033, "QRATE"},     {EuWork, 42034, "WORK"},       {EuMole, 42017, "MOLE"},
    {EuHReac, 42058, "HREAC"},     {EuMRes, 42010, "MRES"},       {EuMass, 42018, "MASS"},
};

/// The table and the current option of each entry, by table position. Built when the library is
/// loaded, freed when it is unloaded; user-interface thread only.
std::vector<std::unique_ptr<VQ_EUTableEntry>> s_table;
std::vector<int> s_currentOptions;

/// Appends the options of one quantity to an entry, in option-index order.
class OptionBuilder
{
public:
    explicit OptionBuilder(VQ_EUTableEntry& entry)
        : m_entry(entry)
    {}

    void unit() { m_entry.options.push_back(std::make_unique<VQ_EUUnit>()); }
    void factor(const char* name, double f, int inverse = 0)
    {
        m_entry.options.push_back(std::make_unique<VQ_EUFactor>(name, f, inverse));
    }
    void offset(const char* name, double f, double o)
    {
        m_entry.options.push_back(std::make_unique<VQ_EUOffset>(name, f, o));
    }
    void molWeight(const char* name, double f, int perMass)
    {
        m_entry.options.push_back(std::make_unique<VQ_EUMolWeight>(name, f, perMass));
    }
    void compound(int first, int second, int firstOption)
    {
        m_entry.options.push_back(std::make_unique<VQ_EU_2>(first, second, firstOption));
    }

private:
    VQ_EUTableEntry& m_entry;
};

// Shared option lists. Each quantity that shares one gets its own objects of equal content.

/// lbmol, kmol, mol, lb, kg, g per the current time unit.
void flowPerTime(OptionBuilder& b)
{
    for (int c = 0; c < 6; ++c)
        b.compound(EuFlow, -EuTime, c);
}

/// Btu ... Mcal per the current time unit, then the power units.
void heatPerTime(OptionBuilder& b)
{
    for (int c = 0; c < 9; ++c)
        b.compound(EuHeat, -EuTime, c);
    b.factor("hp", 0.000393015);
    b.factor("kW", 0.000293071);
    b.factor("MW", 2.93071e-07);
    b.factor("W", 0.293071);
}

void heatAmounts(OptionBuilder& b)
{
    b.factor("Btu", 1);
    b.factor("kBtu", 0.001);
    b.factor("MMBtu", 1e-06);
    b.factor("J", 1055.056);
    b.factor("kJ", 1.055056);
    b.factor("MJ", 0.001055056);
    b.factor("cal", 251.996);
    b.factor("kcal", 0.251996);
    b.factor("Mcal", 0.000251996);
    b.factor("hp-hr", 0.000393015);
    b.factor("kW-h", 0.000293071);
    b.factor("MW-h", 2.93071e-07);
    b.factor("W-h", 0.293071);
}

/// kJ/mol in one Btu/lbmol (a thousandth of kJ/kmol).
constexpr double KJPerMolPerBtuPerLbmol = 0.002326000324917282;

void molarEnthalpy(OptionBuilder& b)
{
    b.factor("Btu/lbmol", 1);
    b.factor("kJ/kmol", 2.326000324917282);
    b.factor("J/kmol", 2326.000324917282);
    b.factor("kcal/kmol", 0.5555560822154041);
    b.factor("kcal/mol", 0.0005555560822154041);
}

void lengths(OptionBuilder& b, int inverse)
{
    b.factor("ft", 1, inverse);
    b.factor("in", 12, inverse);
    b.factor("m", 0.3048, inverse);
    b.factor("cm", 30.48, inverse);
    b.factor("mm", 304.8, inverse);
}

void liquidDensities(OptionBuilder& b, int inverse)
{
    b.factor("lb/ft3", 1, inverse);
    b.factor("lb/gal", 0.13368054709422675, inverse);
    b.factor("lb/bbl", 5.614582837752821, inverse);
    b.factor("kg/m3", 16.018463373960138, inverse);
    b.factor("kg/litre", 0.016018463373960137, inverse);
    b.factor("g/cc", 0.01601846337396014, inverse);
    b.factor("g/litre", 16.018463373960138, inverse);
    b.factor("lb/Imp gal", 0.16054363391403204, inverse);
}

void liquidVolumes(OptionBuilder& b, int inverse)
{
    b.factor("ft3", 1, inverse);
    b.factor("gal", 7.480519954, inverse);
    b.factor("bbl", 0.1781076224, inverse);
    b.factor("m3", 0.028316846592000004, inverse);
    b.factor("litre", 28.316846592000005, inverse);
    b.factor("cc", 28316.846592, inverse);
    b.factor("Imp gal", 6.2288362087, inverse);
}

/// The metric volume rates shared by liquid and vapour volume rates.
void metricVolumeRates(OptionBuilder& b)
{
    b.factor("m3/h", 0.028316846592000004);
    b.factor("m3/day", 0.679604318208);
    b.factor("m3/min", 0.0004719474432000001);
    b.factor("litre/h", 28.316846592000005);
    b.factor("litre/day", 679.6043182080001);
    b.factor("litre/min", 0.4719474432000001);
    b.factor("cc/h", 28316.846592);
    b.factor("cc/min", 471.9474432);
    b.factor("cc/sec", 7.865790720000001);
}

/// Molar heat capacities, then the same factors per mass through the molecular weight.
void heatCapacities(OptionBuilder& b)
{
    b.factor("Btu/lbmol-F", 1);
    b.factor("kJ/kmol-K", 4.186800584851107);
    b.factor("J/kmol-K", 4186.800584851107);
    b.factor("kcal/kmol-C", 1.0000009479877272);
    b.factor("kcal/mol-C", 0.0010000009479877272);
    b.molWeight("Btu/lb-F", 1, 1);
    b.molWeight("kJ/kg-K", 4.186800584851107, 1);
    b.molWeight("J/kg-K", 4186.800584851107, 1);
    b.molWeight("kcal/kg-C", 1.0000009479877272, 1);
    b.molWeight("kcal/g-C", 0.0010000009479877272, 1);
}

void pressures(OptionBuilder& b)
{
    const double atm = 1 / 14.69594;
    const double mmHg = 760 / 14.69594;
    b.factor("psia", 1);
    b.factor("atm", atm);
    b.offset("psig", 1, 14.69594);
    b.factor("mmHg", mmHg);
    b.factor("bar", tav::BarPerPsia);
    b.factor("kPa", tav::KPaPerPsia);
    b.factor("MPa", tav::MPaPerPsia);
    b.factor("Pa", tav::PaPerPsia);
    b.factor("kg/cm2", 0.07030695796391594);
    b.offset("bar G", tav::BarPerPsia, 1.01325);
    b.offset("kg/cm2 G", 0.07030695796391594, 1.033227);
    b.factor("torr", 51.71507553142017);
    b.factor("in-H2O", 27.679894736419513);
    b.factor("mm-H2O", 703.0693263050556);
    b.factor("mbar", tav::MbarPerPsia);
    b.offset("MPa G", tav::MPaPerPsia, 0.101325);
}

/// Pressure differences: each gauge pressure option has its absolute twin at the same index.
void pressureDifferences(OptionBuilder& b)
{
    const double atm = 1 / 14.69594;
    const double mmHg = 760 / 14.69594;
    b.factor("psi", 1);
    b.factor("atm", atm);
    b.factor("psi", 1);
    b.factor("mmHg", mmHg);
    b.factor("bar", tav::BarPerPsia);
    b.factor("kPa", tav::KPaPerPsia);
    b.factor("MPa", tav::MPaPerPsia);
    b.factor("Pa", tav::PaPerPsia);
    b.factor("kg/cm2", 0.07030695796391594);
    b.factor("bar", tav::BarPerPsia);
    b.factor("kg/cm2", 0.07030695796391594);
    b.factor("torr", 51.71507553142017);
    b.factor("in-H2O", 27.679894736419513);
    b.factor("mm-H2O", 703.0693263050556);
    b.factor("mbar", tav::MbarPerPsia);
}

void appendOptions(OptionBuilder& b, int euID)
{
    switch (euID) {
    case EuNone:
        b.unit();
        break;
    case EuMole:
    case EuMass:
        flowPerTime(b);
        break;
    case EuTemp:
        b.factor("R", 1);
        b.factor("K", 0.5555555555555556);
        b.offset("F", 1, 459.67);
        b.offset("C", 0.5555555555555556, 273.15);
        break;
    case EuDeltaT:
        b.factor("R", 1);
        b.factor("K", 0.5555555555555556);
        b.factor("F", 1);
        b.factor("C", 0.5555555555555556);
        break;
    case EuPres:
        pressures(b);
        break;
    case EuDeltaP:
        pressureDifferences(b);
        break;
    case EuQRate:
    case EuWork:
        heatPerTime(b);
        break;
    case EuArea:
        b.factor("ft2", 1);
        b.factor("m2", 0.09290304);
        b.factor("in2", 144);
        b.factor("cm2", 929.0304);
        b.factor("mm2", 92903.04000000001);
        break;
    case EuHtc:
        b.factor("Btu/hr-ft2-F", 1);
        b.factor("kW/m2-K", 0.005678264134306047);
        b.factor("W/m2-K", 5.678264134306048);
        b.factor("cal/h-m2-C", 4882.43226486453);
        b.factor("kcal/h-m2-C", 4.88243226486453);
        break;
    case EuHReac:
    case EuMoleHc:
        molarEnthalpy(b);
        b.factor("kJ/mol", KJPerMolPerBtuPerLbmol);
        break;
    case EuLen:
    case EuDia:
    case EuThick:
        lengths(b, 0);
        break;
    case EuLDen:
        liquidDensities(b, 0);
        break;
    case EuVisc:
        b.factor("cP", 1);
        b.factor("g/cm-sec", 0.01);
        b.factor("kg/m-s", 0.001);
        b.factor("lbm/ft-sec", 0.00067197);
        b.factor("lbf-sec/ft2", 2.0886e-05);
        b.factor("lbm/ft-hr", 2.419092);
        b.factor("Pa-sec", 0.001);
        b.factor("N-s/m2", 0.001);
        b.factor("mPa-sec", 1);
        break;
    case EuSt:
        b.factor("dyne/cm", 1);
        b.factor("J/m2", 0.001);
        b.factor("N/m", 0.001);
        b.factor("lbf/ft", 6.852177964766101e-05);
        break;
    case EuCrude:
        b.factor("BPSD", 1);
        b.factor("m3/h", 0.0066244700372801125);
        b.factor("m3/day", 0.1589872808947227);
        break;
    case EuCake:
        b.factor("ft/lb", 1);
        b.factor("m/kg", 0.6719689751395068);
        break;
    case EuSol:
        b.factor("<cal/cc>**0.5", 1);
        b.factor("<J/m3>**0.5", 2045.4789);
        b.factor("<Btu/ft3>**0.5", 10.596921);
        break;
    case EuSVol:
        liquidDensities(b, 1);
        break;
    case EuDMoment:
        b.factor("debyes", 1);
        b.factor("C.m", 3.33564e-30);
        break;
    case EuVDen:
        b.factor("lb/ft3", 1);
        b.factor("kg/m3", 16.018463373960138);
        break;
    case EuVol:
        liquidVolumes(b, 0);
        break;
    case EuVel:
        b.factor("ft/sec", 1);
        b.factor("ft/min", 60);
        b.factor("m/s", 0.3048);
        b.factor("m/min", 18.288);
        b.factor("cm/sec", 30.48);
        break;
    case EuMRes:
        lengths(b, 1);
        break;
    case EuPackDp:
        b.factor("in-H2O/ft", 1);
        b.factor("mm-H2O/m", 83.33333333333333);
        break;
    case EuWHeat:
        b.factor("Btu/lb-F", 1);
        b.factor("kJ/kg-K", 4.186800584851107);
        b.factor("J/kg-K", 4186.800584851107);
        b.factor("kcal/kg-C", 1.0000009479877272);
        b.factor("kcal/g-C", 0.0010000009479877272);
        break;
    case EuTCond:
        b.factor("Btu/hr-ft-F", 1);
        b.factor("W/m-K", 1.730734251968504);
        b.factor("cal/sec-cm-C", 0.004133792650918636);
        b.factor("lbf/sec-F", 0.21616);
        b.factor("lbm-ft/sec3-F", 6.9546);
        b.factor("kcal/h-m-C", 1.4881653543307087);
        b.factor("cal/h-mm-C", 1.4881653543307087);
        break;
    case EuLVRate:
        b.factor("ft3/hr", 1);
        b.factor("ft3/day", 24);
        b.factor("ft3/min", 0.016666666666666666);
        b.factor("gph", 7.480519954);
        b.factor("gpd", 179.532478896);
        b.factor("gpm", 0.12467533256666667);
        b.factor("bbl/hr", 0.1781076224);
        b.factor("bbl/day", 4.2745829376);
        b.factor("bbl/min", 0.0029684603733333335);
        metricVolumeRates(b);
        b.factor("Imp gph", 6.2288362087);
        b.factor("Imp gpd", 149.4920690088);
        b.factor("Imp gpm", 0.10381393681166666);
        break;
    case EuVVRate:
        b.factor("ft3/hr", 1);
        b.factor("MMft3/day", 2.4e-05);
        b.factor("ft3/min", 0.016666666666666666);
        metricVolumeRates(b);
        break;
    case EuWtMole:
        b.factor("lbmol", 1);
        b.factor("kmol", 0.45359237);
        b.factor("mol", 453.59237);
        break;
    case EuWtMass:
        b.factor("lb", 1);
        b.factor("kg", 0.45359237);
        b.factor("g", 453.59237);
        break;
    case EuHeat:
    case EuPower:
        heatAmounts(b);
        break;
    case EuSpHc:
        molarEnthalpy(b);
        b.molWeight("Btu/lb", 1, 1);
        b.molWeight("kJ/kg", 2.326000324917282, 1);
        b.molWeight("J/kg", 2326.000324917282, 1);
        b.molWeight("kcal/kg", 0.5555560822154041, 1);
        b.molWeight("kcal/g", 0.0005555560822154041, 1);
        // The job's enthalpy units kJ/gmol and kJ/g, at the engine's codes 10 and 11.
        b.factor("kJ/mol", KJPerMolPerBtuPerLbmol);
        b.molWeight("kJ/g", KJPerMolPerBtuPerLbmol, 1);
        break;
    case EuMHeat:
        b.factor("Btu/lb", 1);
        b.factor("kJ/kg", 2.326000324917282);
        b.factor("J/kg", 2326.000324917282);
        b.factor("kcal/kg", 0.5555560822154041);
        b.factor("kcal/g", 0.0005555560822154041);
        break;
    case EuFoulF:
        b.factor("hr-ft2-F/Btu", 1);
        b.factor("m2-K/kW", 176.11015908160323);
        b.factor("m2-K/W", 0.1761101590816032);
        b.factor("h-m2-C/cal", 0.00020481594945951522);
        b.factor("h-m2-C/kcal", 0.20481594945951523);
        break;
    case EuHeatCap:
        heatCapacities(b);
        break;
    case EuIlv:
        liquidVolumes(b, 1);
        break;
    case EuTime:
        b.factor("h", 1);
        b.factor("min", 60);
        b.factor("day", 0.041666666666666664);
        b.factor("sec", 3600);
        b.factor("hr", 1);
        b.factor("s", 3600);
        b.factor("batch", 1);
        break;
    case EuFlow:
        b.factor("lbmol", 1);
        b.factor("kmol", 0.45359237);
        b.factor("mol", 453.59237);
        b.molWeight("lb", 1, 0);
        b.molWeight("kg", 0.45359237, 0);
        b.molWeight("g", 453.59237, 0);
        break;
    case EuVapVol:
        b.factor("ft3", 1);
        b.factor("m3", 0.028316846592000004);
        b.factor("MMscf", 1e-06);
        break;
    case EuHeatFlux:
        b.factor("Btu/ft2-hr", 1);
        b.factor("kW/m2", 0.003154591185725581);
        b.factor("W/m2", 3.1545911857255815);
        b.factor("cal/m2-h", 2712.4623693691833);
        b.factor("kcal/m2-h", 2.712462369369183);
        break;
    case EuEntropy:
        b.factor("Btu/F", 1);
        b.factor("kBtu/K", 0.0018);
        b.factor("MMBtu/F", 1e-06);
        b.factor("J/K", 1899.1008);
        b.factor("kJ/K", 1.8991007999999998);
        b.factor("MJ/K", 0.0018991007999999998);
        b.factor("cal/C", 453.5928);
        b.factor("kcal/C", 0.45359279999999996);
        b.factor("Mcal/C", 0.00045359279999999995);
        b.factor("hp-hr/F", 0.000393015);
        b.factor("kW-h/K", 0.0005275278);
        b.factor("MW-h/K", 5.275278e-07);
        b.factor("W-h/K", 0.5275278);
        break;
    case EuRhoV2:
        b.factor("lb/ft-sec2", 1);
        b.factor("kg/m-sec2", 1.4881639435695537);
        break;
    default:
        break; // unknown quantity: no options
    }
}

/// Table position of the first entry with that `euID`, or -1.
int positionOf(int euID)
{
    for (std::size_t p = 0; p < s_table.size(); ++p) {
        if (s_table[p]->euID == euID)
            return static_cast<int>(p);
    }
    return -1;
}

bool isValidOption(std::size_t position, int option)
{
    return option >= 0 && option < s_table[position]->GetOptionCount();
}

/// Unloads the table when the library is unloaded. Declared after the table so that it is destroyed
/// before it.
struct TableLifetime
{
    TableLifetime() { InitEUTable(); }
    ~TableLifetime() { FreeEUTable(); }
    TableLifetime(const TableLifetime&) = delete;
    TableLifetime& operator=(const TableLifetime&) = delete;
};

const TableLifetime s_lifetime;

} // namespace

std::unique_ptr<VQ_EUTableEntry> CreateEUTableEntry(int euID, int nameID, const char* key)
{
    auto entry = std::make_unique<VQ_EUTableEntry>();
    entry->euID = euID;
    entry->nameID = nameID;
    entry->key = key ? key : "";
    entry->options.reserve(100);
    OptionBuilder builder(*entry);
    appendOptions(builder, euID);
    entry->options.shrink_to_fit();
    return entry;
}

void InitEUTable()
{
    FreeEUTable();
    s_table.reserve(100);
    for (const TableRow& row : TableRows)
        s_table.push_back(CreateEUTableEntry(row.euID, row.nameID, row.key));
    s_table.shrink_to_fit();
    s_currentOptions.assign(s_table.size(), 0);
    SetCurrentEUOption(EuFlow, 3); // lb
    SetCurrentEUOption(EuTime, 3); // sec
}

void FreeEUTable()
{
    s_table.clear();
    s_table.shrink_to_fit();
    s_currentOptions.clear();
    s_currentOptions.shrink_to_fit();
}

VQ_EUTableEntry* FindEUTableEntry(int euID)
{
    const int p = positionOf(euID);
    return p < 0 ? nullptr : s_table[static_cast<std::size_t>(p)].get();
}

VQ_EUTableEntry* GetEUTableEntryAt(int position)
{
    if (position < 0 || position >= GetEUTableCount())
        return nullptr;
    return s_table[static_cast<std::size_t>(position)].get();
}

int GetEUTableCount()
{
    return static_cast<int>(s_table.size());
}

int GetCurrentEUOption(int euID)
{
    const int p = positionOf(euID);
    return p < 0 ? -1 : s_currentOptions[static_cast<std::size_t>(p)];
}

int SetCurrentEUOption(int euID, int option)
{
    const int p = positionOf(euID);
    if (p < 0 || !isValidOption(static_cast<std::size_t>(p), option))
        return 0;
    s_currentOptions[static_cast<std::size_t>(p)] = option;
    return 1;
}

int SetCurrentEUOptions(const int* options, int count)
{
    const int n = options ? std::min(count, GetEUTableCount()) : 0;
    for (int p = 0; p < n; ++p) {
        const auto position = static_cast<std::size_t>(p);
        if (isValidOption(position, options[p]))
            s_currentOptions[position] = options[p];
    }
    return count >= GetEUTableCount() ? 1 : 0;
}

int SyncEUOptionsFromEngine()
{
    const std::int16_t codes[tav::EngineUnitCodeCount] = {
        Ux.time,       Ux.flow,      Ux.temperature,  Ux.pressure,   Ux.liq_vol,  Ux.liq_vol_rate,
        Ux.crude_rate, Ux.vap_vol,   Ux.vap_vol_rate, Ux.liq_den,    Ux.vap_den,  Ux.heat,
        Ux.work,       Ux.mass_cp,   Ux.mass_heat,    Ux.htc,        Ux.tc,       Ux.visc,
        Ux.surften,    Ux.thickness, Ux.diameter,     Ux.length,     Ux.velocity, Ux.area,
        Ux.solub,      Ux.dm,        Ux.cake_r,       Ux.packing_dp,
    };
    tav::applyEngineUnitCodes(codes);
    return 1;
}

namespace {

// The engine's unit codes index the engine's own unit lists, which for a few quantities differ
// from the option lists of this table: the codes are mapped by unit. Every other quantity lists
// the same units in the same order in both. A code that names no option of the quantity gives -1,
// which leaves the quantity's current option as it was.

/// Liquid volume rate: the table lists cc/h and cc/min before cc/sec.
int liquidVolumeRateOption(int code)
{
    if (code >= 0 && code <= 14) // ft3/hr .. liter/min
        return code;
    if (code == 15) // cc/sec
        return 17;
    if (code >= 16 && code <= 18) // Imp gph, Imp gpd, Imp gpm
        return code + 2;
    return -1;
}

/// Vapour volume rate: the table lists cc/h and cc/min before cc/sec.
int vapourVolumeRateOption(int code)
{
    if (code >= 0 && code <= 8) // ft3/hr .. liter/min
        return code;
    return code == 9 ? 11 : -1; // cc/sec
}

/// Pressure difference: a gauge pressure unit is its absolute unit as a difference; MPa G has
/// no twin at its own index.
int pressureDifferenceOption(int code)
{
    return code == 15 ? 6 : code;
}

/// Molar enthalpies (molar heat of reaction): the molar units of the engine's specific-enthalpy
/// codes; a mass unit is no molar unit and leaves the option alone.
int molarEnthalpyOption(int code)
{
    if (code >= 0 && code <= 4) // Btu/lbmol .. kcal/gmol
        return code;
    return code == 10 ? 5 : -1; // kJ/gmol
}

} // namespace

namespace tav {

void applyEngineUnitCodes(const std::int16_t (&codes)[EngineUnitCodeCount])
{
    const int time = codes[0];
    const int flow = codes[1];
    const int temperature = codes[2];
    const int pressure = codes[3];
    const int liqVol = codes[4];
    const int liqVolRate = codes[5];
    const int crudeRate = codes[6];
    const int vapVol = codes[7];
    const int vapVolRate = codes[8];
    const int liqDen = codes[9];
    const int vapDen = codes[10];
    const int heat = codes[11];
    const int work = codes[12];
    const int heatCapacity = codes[13];
    const int specificEnthalpy = codes[14];
    const int htc = codes[15];
    const int thermalConductivity = codes[16];
    const int viscosity = codes[17];
    const int surfaceTension = codes[18];
    const int thickness = codes[19];
    const int diameter = codes[20];
    const int length = codes[21];
    const int velocity = codes[22];
    const int area = codes[23];
    const int solubility = codes[24];
    const int dipoleMoment = codes[25];
    const int cake = codes[26];
    const int packingDp = codes[27];

    SetCurrentEUOption(EuNone, 0);
    SetCurrentEUOption(EuTime, time);
    SetCurrentEUOption(EuFlow, flow);
    // MOLE always shows a molar rate and MASS the mass rate of the same family. A flow code outside
    // the six units is no setting at all and leaves both alone.
    if (flow >= 0 && flow <= 2) {
        SetCurrentEUOption(EuMole, flow);
        SetCurrentEUOption(EuMass, flow + 3);
    } else if (flow >= 3 && flow <= 5) {
        SetCurrentEUOption(EuMole, flow - 3);
        SetCurrentEUOption(EuMass, flow);
    }
    SetCurrentEUOption(EuTemp, temperature);
    SetCurrentEUOption(EuDeltaT, temperature);
    SetCurrentEUOption(EuPres, pressure);
    SetCurrentEUOption(EuDeltaP, pressureDifferenceOption(pressure));
    SetCurrentEUOption(EuVol, liqVol);
    SetCurrentEUOption(EuIlv, liqVol);
    SetCurrentEUOption(EuLVRate, liquidVolumeRateOption(liqVolRate));
    SetCurrentEUOption(EuCrude, crudeRate);
    SetCurrentEUOption(EuVapVol, vapVol);
    SetCurrentEUOption(EuVVRate, vapourVolumeRateOption(vapVolRate));
    SetCurrentEUOption(EuLDen, liqDen);
    SetCurrentEUOption(EuSVol, liqDen);
    SetCurrentEUOption(EuVDen, vapDen);
    SetCurrentEUOption(EuHeat, heat);
    SetCurrentEUOption(EuQRate, heat);
    SetCurrentEUOption(EuWork, work);
    SetCurrentEUOption(EuEntropy, heat);
    SetCurrentEUOption(EuPower, work);
    SetCurrentEUOption(EuHeatCap, heatCapacity);
    SetCurrentEUOption(EuSpHc, specificEnthalpy);
    SetCurrentEUOption(EuMoleHc, molarEnthalpyOption(specificEnthalpy));
    SetCurrentEUOption(EuHReac, molarEnthalpyOption(specificEnthalpy));
    SetCurrentEUOption(EuHtc, htc);
    SetCurrentEUOption(EuFoulF, htc);
    SetCurrentEUOption(EuTCond, thermalConductivity);
    SetCurrentEUOption(EuVisc, viscosity);
    SetCurrentEUOption(EuSt, surfaceTension);
    SetCurrentEUOption(EuThick, thickness);
    SetCurrentEUOption(EuDia, diameter);
    SetCurrentEUOption(EuLen, length);
    SetCurrentEUOption(EuMRes, length);
    SetCurrentEUOption(EuVel, velocity);
    SetCurrentEUOption(EuArea, area);
    SetCurrentEUOption(EuSol, solubility);
    SetCurrentEUOption(EuDMoment, dipoleMoment);
    SetCurrentEUOption(EuCake, cake);
    SetCurrentEUOption(EuPackDp, packingDp);
    SetCurrentEUOption(EuRhoV2, 0);
    SetCurrentEUOption(EuHeatFlux, 0);
    SetCurrentEUOption(EuMHeat, 0);
    SetCurrentEUOption(EuWHeat, 0);
}

} // namespace tav
