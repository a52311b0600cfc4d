// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Unit tables and the conversion accessors between the engine's internal units and the user's.
#include "engine/EngUnits.h"

#include "engine/MessageFile.h"
#include "engine/jobreset.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

ENGU Ux = [] {
    ENGU u {};
    tav::freshEngUnits(u);
    return u;
}();

namespace {

struct Unit
{
    const char* label;
    double factor; // user units per internal unit
};

template <std::size_t N>
struct Table
{
    Unit units[N];
    // A code outside the table is not a valid setting; the first unit is used so that a damaged
    // settings file cannot make a conversion read past the table.
    const Unit& at(int code) const { return units[code >= 0 && code < int(N) ? code : 0]; }
    double factor(int code) const { return at(code).factor; }
    const char* label(int code) const { return at(code).label; }
};

constexpr Table<7> TimeT {{{"h", 1.0},
                           {"min", 60.0},
                           {"day", 0.041666666666666664},
                           {"sec", 3600.0},
                           {"hr", 1.0},
                           {"s", 3600.0},
                           {"batch", 1.0}}};
constexpr Table<6> FlowT {{{"lbmol", 1.0},
                           {"kmol", 0.45359237},
                           {"gmol", 453.59237},
                           {"lb", 1.0},
                           {"kg", 0.45359237},
                           {"g", 453.59237}}};
constexpr Table<4> TempT {
    {{"R", 1.0}, {"K", 0.5555555555555556}, {"F", 1.0}, {"C", 0.5555555555555556}}};
constexpr Table<16> PresT {{{"psia", 1.0},
                            {"atm", 0.06804600454275127},
                            {"psig", 1.0},
                            {"mmHg", 51.714963452490956},
                            {"bar", tav::BarPerPsia},
                            {"kPa", tav::KPaPerPsia},
                            {"MPa", tav::MPaPerPsia},
                            {"Pa", tav::PaPerPsia},
                            {"kg/cm2", 0.07030695796391594},
                            {"bar-G", tav::BarPerPsia},
                            {"kg/cm2-G", 0.07030695796391594},
                            {"torr", 51.714963452490956},
                            {"in-water", 27.6799},
                            {"mm-water", 703.07},
                            {"mbar", tav::MbarPerPsia},
                            {"MPa-G", tav::MPaPerPsia}}};
constexpr Table<7> LiqVolT {{{"ft3", 1.0},
                             {"gal", 7.480519954},
                             {"bbl", 0.1781076224},
                             {"m3", 0.028316846592000004},
                             {"liter", 28.316846592000005},
                             {"cc", 28316.846592},
                             {"Imp-gal", 6.2288362087}}};
constexpr Table<19> LiqRateT {{{"ft3/hr", 1.0},
                               {"ft3/day", 24.0},
                               {"ft3/min", 0.016666666666666666},
                               {"gph", 7.480519954},
                               {"gpd", 179.532478896},
                               {"gpm", 0.12467533256666667},
                               {"bbl/hr", 0.1781076224},
                               {"bbl/day", 4.2745829376},
                               {"bbl/min", 0.0029684603733333335},
                               {"m3/h", 0.028316846592000004},
                               {"m3/day", 0.679604318208},
                               {"m3/min", 0.0004719474432000001},
                               {"liter/hr", 28.316846592000005},
                               {"liter/day", 679.6043182080001},
                               {"liter/min", 0.4719474432000001},
                               {"cc/sec", 7.865790720000001},
                               {"Imp-gph", 6.2288362087},
                               {"Imp-gpd", 149.4920690088},
                               {"Imp-gpm", 0.10381393681166666}}};
constexpr Table<3> CrudeT {
    {{"BPSD", 1.0}, {"m3/h", 0.0066244700372801125}, {"m3/day", 0.1589872808947227}}};
constexpr Table<3> VapVolT {{{"ft3", 1.0}, {"m3", 0.028316846592000004}, {"MMscf", 1e-06}}};
constexpr Table<10> VapRateT {{{"ft3/hr", 1.0},
                               {"MMft3/day", 2.4e-05},
                               {"ft3/min", 0.016666666666666666},
                               {"m3/h", 0.028316846592000004},
                               {"m3/day", 0.679604318208},
                               {"m3/min", 0.0004719474432000001},
                               {"liter/h", 28.316846592000005},
                               {"liter/day", 679.6043182080001},
                               {"liter/min", 0.4719474432000001},
                               {"cc/sec", 7.865790720000001}}};
constexpr Table<5> LengthT {
    {{"ft", 1.0}, {"in", 12.0}, {"m", 0.3048}, {"cm", 30.48}, {"mm", 304.8}}};
constexpr Table<5> VelocityT {
    {{"ft/sec", 1.0}, {"ft/min", 60.0}, {"m/sec", 0.3048}, {"m/min", 18.288}, {"cm/sec", 30.48}}};
constexpr Table<5> AreaT {{{"ft2", 1.0},
                           {"m2", 0.09290304},
                           {"in2", 144.0},
                           {"cm2", 929.0304},
                           {"mm2", 92903.04000000001}}};
constexpr const char* SpecVolLabels[7] = {"ft3/lbmol",  "gal/lbmol", "bbl/lbmol", "m3/kmol",
                                          "liter/kmol", "cc/gmol",   "liter/gmol"};
constexpr Table<8> LiqDenT {{{"lb/ft3", 1.0},
                             {"lb/gal", 0.1336652508843293},
                             {"lb/bbl", 5.614582837752821},
                             {"kg/m3", 16.018463373960138},
                             {"kg/liter", 0.016018463373960137},
                             {"g/cc", 0.01601846337396014},
                             {"g/liter", 16.018463373960138},
                             {"lb/Imp-gal", 0.16054363391403204}}};
constexpr Table<2> VapDenT {{{"lb/ft3", 1.0}, {"kg/m3", 16.018463373960138}}};
constexpr Table<13> HeatT {{{"Btu", 1.0},
                            {"kBtu", 0.001},
                            {"MMBtu", 1e-06},
                            {"J", 1055.06},
                            {"kJ", 1.05506},
                            {"MJ", 0.00105506},
                            {"cal", 251.996},
                            {"kcal", 0.251996},
                            {"Mcal", 0.000251996},
                            {"hp-hr", 0.000393004},
                            {"kW-h", 0.000293072},
                            {"MW-h", 2.93072e-07},
                            {"W-h", 0.293072}}};
constexpr const char* PowerLabels[4] = {"hp", "kW", "MW", "W"}; // heat codes 9..12
constexpr Table<12> EnthT {{{"Btu/lbmol", 1.0},
                            {"kJ/kmol", 2.3260091434077697},
                            {"J/kmol", 2326.009143407769},
                            {"kcal/kmol", 0.5555560822154041},
                            {"kcal/gmol", 0.0005555560822154041},
                            {"Btu/lb", 1.0},
                            {"kJ/kg", 2.3260091434077697},
                            {"J/kg", 2326.009143407769},
                            {"kcal/kg", 0.5555560822154041},
                            {"kcal/g", 0.0005555560822154041},
                            {"kJ/gmol", 0.0023260091434077696},
                            {"kJ/g", 0.0023260091434077696}}};
constexpr Table<10> CpT {{{"Btu/lbmol-F", 1.0},
                          {"kJ/kmol-K", 4.186816458133984},
                          {"J/kmol-K", 4186.816458133984},
                          {"kcal/kmol-C", 1.0000009479877272},
                          {"kcal/gmol-C", 0.0010000009479877272},
                          {"Btu/lb-F", 1.0},
                          {"kJ/kg-K", 4.186816458133984},
                          {"J/kg-K", 4186.816458133984},
                          {"kcal/kg-C", 1.0000009479877272},
                          {"kcal/g-C", 0.0010000009479877272}}};
constexpr Table<5> HtcT {{{"Btu/hr-ft2-F", 1.0},
                          {"kW/m2-K", 0.005678286},
                          {"W/m2-K", 5.678286},
                          {"cal/h-m2-C", 4882.43226486453},
                          {"kcal/h-m2-C", 4.88243226486453}}};
constexpr const char* FoulLabels[5] = {"hr-ft2-F/Btu", "h-m2-K/kJ", "m2-K/W", "h-m2-C/cal",
                                       "h-m2-C/kcal"};
constexpr Table<7> TcT {{{"Btu/hr-ft-F", 1.0},
                         {"W/m-K", 1.730740157480315},
                         {"cal/sec-cm-C", 0.004133792650918636},
                         {"lbf/sec-F", 0.21616},
                         {"lbm-ft/sec3-F", 6.9546},
                         {"kcal/h-m-C", 1.4881653543307087},
                         {"cal/h-mm-C", 1.4881653543307087}}};
constexpr Table<9> ViscT {{{"cP", 1.0},
                           {"g/cm-sec", 0.01},
                           {"kg/m-sec", 0.001},
                           {"lbm/ft-sec", 0.00067197},
                           {"lbf-sec/ft2", 2.0886e-05},
                           {"lbm/ft-hr", 2.419092},
                           {"Pa-sec", 0.001},
                           {"N-s/m2", 0.001},
                           {"mPa-sec", 1.0}}};
constexpr Table<4> SurfT {
    {{"dyne/cm", 1.0}, {"J/m2", 0.001}, {"N/m", 0.001}, {"lbf/ft", 6.85218e-05}}};
constexpr Table<2> CakeT {{{"ft/lb", 1.0}, {"m/kg", 0.6719689751395068}}};
constexpr Table<3> SolubT {
    {{"(cal/cc)**0.5", 1.0}, {"(J/m3)**0.5", 2046.17}, {"(Btu/ft3)**0.5", 10.5969}}};
constexpr Table<2> DmT {{{"debyes", 1.0}, {"C.m", 3.33564e-30}}};
constexpr Table<2> PackDpT {{{"in-water/ft", 1.0}, {"mm-water/m", 83.33333333333333}}};

template <std::size_t N>
const char* pick(const char* const (&labels)[N], int code)
{
    return labels[code >= 0 && code < int(N) ? code : 0];
}

constexpr double StdAtmPsia = 14.69594;
constexpr double GasConstantFt3AtmPerLbmolR = 0.73023;

float s_formMW = 0.0f;

char s_flowRateStr[48];
char s_massRateStr[48];
char s_moleRateStr[48];
char s_heatRateStr[48];
char s_powerStr[48];

double timeFactor()
{
    return TimeT.factor(Ux.time);
}

// Gauge pressure codes: psig, bar-G, kg/cm2-G, MPa-G.
bool isGauge(int code)
{
    return code == 2 || code == 9 || code == 10 || code == 15;
}

double atmPressure()
{
    return Ux.use_atm_pressure == 1 && Ux.atm_pressure > 0.0f ? double(Ux.atm_pressure)
                                                              : StdAtmPsia;
}

double currencyFactor()
{
    return Ux.money > 1e-15f ? double(Ux.money) : 1.0;
}

double formMW(double mw)
{
    return s_formMW > 0.0f ? double(s_formMW) : mw;
}

bool isMassEnthalpyCode(int code)
{
    return (code >= 5 && code <= 9) || code == 11;
}

// Heat-rate factor: energy per user time unit for heat codes, power units for codes 9..12.
double heatRateFactor(int code)
{
    return code < 9 ? HeatT.factor(code) / timeFactor() : HeatT.factor(code);
}

double standardTemperature()
{
    if (Ux.use_std_temp != 0 && Ux.std_temp > 0.0f)
        return Ux.std_temp;
    return (Ux.temperature == 1 || Ux.temperature == 3) ? 491.67 : 519.67;
}

float rounded(double v)
{
    return float(tav::round_near_integer(v));
}

} // namespace

namespace tav {

void freshEngUnits(ENGU& u)
{
    std::memset(&u, 0, sizeof u);
    std::memcpy(u.name, "ENGLISH", 7);
    u.temperature = 2;
    u.heat = 2;
    u.work = 9;
    u.auto_flow_conv = 1;
    u.money = 1.0f;
    u.money_str[0] = '$';
    u.atm_pressure = 14.69594f;
}

std::string engUnitsFault(const ENGU& u, std::size_t length)
{
    const auto shown = [](float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", double(v));
        return std::string(text);
    };
    struct Code
    {
        const char* quantity;
        std::int16_t code;
        int count;
    };
    const Code codes[] = {
        {"time", u.time, 7},
        {"flow", u.flow, 6},
        {"temperature", u.temperature, 4},
        {"pressure", u.pressure, 16},
        {"liquid volume", u.liq_vol, 7},
        {"liquid volume rate", u.liq_vol_rate, 19},
        {"crude rate", u.crude_rate, 3},
        {"vapour volume", u.vap_vol, 3},
        {"vapour volume rate", u.vap_vol_rate, 10},
        {"liquid density", u.liq_den, 8},
        {"vapour density", u.vap_den, 2},
        {"heat", u.heat, 13},
        {"work", u.work, 13},
        {"heat capacity", u.mass_cp, 10},
        {"enthalpy", u.mass_heat, 12},
        {"heat transfer coefficient", u.htc, 5},
        {"thermal conductivity", u.tc, 7},
        {"viscosity", u.visc, 9},
        {"surface tension", u.surften, 4},
        {"thickness", u.thickness, 5},
        {"diameter", u.diameter, 5},
        {"length", u.length, 5},
        {"velocity", u.velocity, 5},
        {"area", u.area, 5},
        {"solubility", u.solub, 3},
        {"dipole moment", u.dm, 2},
        {"cake resistance", u.cake_r, 2},
        {"packing pressure drop", u.packing_dp, 2},
    };
    for (const Code& c : codes)
        if (c.code < 0 || c.code >= c.count)
            return "the " + std::string(c.quantity) + " unit code " + std::to_string(c.code) +
                   " is not one of 0 to " + std::to_string(c.count - 1);
    if (!std::isfinite(u.money) || u.money < 0.0f || u.money > 1e15f)
        return "the currency factor " + shown(u.money) + " is not a plausible number";
    if (length >= offsetof(ENGU, std_temp) + sizeof u.std_temp &&
        (!std::isfinite(u.std_temp) || u.std_temp < 0.0f || u.std_temp > 2000.0f))
        return "the standard temperature " + shown(u.std_temp) +
               " R is not a plausible temperature";
    if (length >= offsetof(ENGU, atm_pressure) + sizeof u.atm_pressure &&
        (!std::isfinite(u.atm_pressure) || u.atm_pressure < 0.0f || u.atm_pressure > 1000.0f))
        return "the atmospheric pressure " + shown(u.atm_pressure) +
               " psia is not a plausible pressure";
    return "";
}

double round_near_integer(double v)
{
    const double magnitude = std::fabs(v);
    if (magnitude > 1.0 && magnitude < 1000000.0) {
        const double a = std::trunc(v);
        const double b = std::trunc(1.000001 * v);
        if (a != b)
            return b;
    }
    return v;
}

} // namespace tav

// Time.
const char* Get_Time_Str()
{
    return TimeT.label(Ux.time);
}
float Get_Time(double x)
{
    return float(x * timeFactor());
}
float Put_Time(double x)
{
    return float(x / timeFactor());
}

// Mole and mass amounts.
const char* Get_Flow_Str()
{
    return FlowT.label(Ux.flow);
}
const char* Get_Mole_Str()
{
    return FlowT.label(Ux.flow % 3);
}
const char* Get_Mass_Str()
{
    return FlowT.label(3 + Ux.flow % 3);
}
float Get_Mass(double x)
{
    return rounded(x * FlowT.factor(Ux.flow));
}
float Put_Mass(double x)
{
    return float(x / FlowT.factor(Ux.flow));
}
float xmshow(double x, int code)
{
    return float(x * FlowT.factor(code) / timeFactor());
}
float xtolb(double x, int code)
{
    return float(x / (FlowT.factor(code) / timeFactor()));
}

// Flows.
float fshow(double x, int code, double mw)
{
    double v = x * (FlowT.factor(code) / timeFactor());
    if (code > 2 && mw > 0.0)
        v *= mw;
    return float(v);
}
float pmol(double x, int code, double mw)
{
    double v = x / (FlowT.factor(code) / timeFactor());
    if (code > 2 && mw > 0.0)
        v /= mw;
    return float(v);
}
const char* Get_Flow_Rate_Str()
{
    return s_flowRateStr;
}
const char* Get_Mole_Rate_Str()
{
    return s_moleRateStr;
}
const char* Get_Mass_Rate_Str()
{
    return s_massRateStr;
}
float Get_Flow_Rate(double x, double mw)
{
    return rounded(fshow(x, Ux.flow, mw));
}
float Put_Flow_Rate(double x, double mw)
{
    return pmol(x, Ux.flow, mw);
}
float Get_Mole_Rate(double x)
{
    return rounded(fshow(x, Ux.flow, 0.0));
}
float Put_Mole_Rate(double x)
{
    return pmol(x, Ux.flow, 0.0);
}
float Get_Mass_Rate(double x)
{
    return rounded(fshow(x, Ux.flow, 0.0));
}
float Put_Mass_Rate(double x)
{
    return pmol(x, Ux.flow, 0.0);
}
float Get_Flow(double x, double mw)
{
    return rounded(double(fshow(x, Ux.flow, mw)) * timeFactor());
}
float Put_Flow(double x, double mw)
{
    return float(double(pmol(x, Ux.flow, mw)) / timeFactor());
}

// Temperature; an exact 0 means "not given" and stays 0.
float tshow(double x, int code)
{
    if (x == 0.0)
        return 0.0f;
    const double offset = code == 2 ? 459.67 : code == 3 ? 273.15 : 0.0;
    return float(x * TempT.factor(code) - offset);
}
float ttor(double x, int code)
{
    if (x == 0.0)
        return 0.0f;
    const double offset = code == 2 ? 459.67 : code == 3 ? 273.15 : 0.0;
    return float((x + offset) / TempT.factor(code));
}
const char* Get_Temperature_Str()
{
    return TempT.label(Ux.temperature);
}
float Get_Temperature(double x)
{
    return rounded(tshow(x, Ux.temperature));
}
float Put_Temperature(double x)
{
    return ttor(x, Ux.temperature);
}
float dtshow(double x, int code)
{
    return float(x * TempT.factor(code));
}
float dttor(double x, int code)
{
    return float(x / TempT.factor(code));
}
float Get_Delta_T(double x)
{
    return dtshow(x, Ux.temperature);
}
float Put_Delta_T(double x)
{
    return dttor(x, Ux.temperature);
}

// Pressure; an exact 0 means "not given" and stays 0.
float pshow(double x, int code)
{
    if (x == 0.0)
        return 0.0f;
    const double f = PresT.factor(code);
    const double offset = isGauge(code) ? atmPressure() * f : 0.0;
    return float(x * f - offset);
}
float psia(double x, int code)
{
    if (x == 0.0)
        return 0.0f;
    const double f = PresT.factor(code);
    const double offset = isGauge(code) ? atmPressure() * f : 0.0;
    return float((x + offset) / f);
}
const char* Get_Pressure_Str()
{
    return PresT.label(Ux.pressure);
}
float Get_Pressure(double x)
{
    return rounded(pshow(x, Ux.pressure));
}
float Put_Pressure(double x)
{
    return psia(x, Ux.pressure);
}
const char* Get_Delta_P_Str()
{
    switch (Ux.pressure) {
    case 0:
    case 2:
        return "psi";
    case 9:
        return "bar";
    case 10:
        return "kg/cm2";
    case 15:
        return "MPa";
    default:
        return PresT.label(Ux.pressure);
    }
}
float dpshow(double x, int code)
{
    return float(x * PresT.factor(code));
}
float dpsia(double x, int code)
{
    return float(x / PresT.factor(code));
}
float Get_Delta_P(double x)
{
    return dpshow(x, Ux.pressure);
}
float Put_Delta_P(double x)
{
    return dpsia(x, Ux.pressure);
}

// Liquid volume and volume rate.
const char* Get_Liq_Vol_Str()
{
    return LiqVolT.label(Ux.liq_vol);
}
float Get_LiqVol(double x, int code)
{
    return float(x * LiqVolT.factor(code));
}
float Put_LiqVol(double x, int code)
{
    return float(x / LiqVolT.factor(code));
}
float Get_Liq_Vol(double x)
{
    return Get_LiqVol(x, Ux.liq_vol);
}
float Put_Liq_Vol(double x)
{
    return Put_LiqVol(x, Ux.liq_vol);
}
const char* Get_Act_Liq_Vol_Rate_Str()
{
    return LiqRateT.label(Ux.liq_vol_rate);
}
const char* Get_Std_Liq_Vol_Rate_Str()
{
    switch (Ux.liq_vol_rate) {
    case 6:
        return "BPSH";
    case 7:
        return "BPSD";
    case 8:
        return "BPSM";
    default:
        return LiqRateT.label(Ux.liq_vol_rate);
    }
}
float vfshow(double x, int code)
{
    return float(x * LiqRateT.factor(code));
}
float Get_Liq_Vol_Rate(double x)
{
    return vfshow(x, Ux.liq_vol_rate);
}
float Put_Liq_Vol_Rate(double x)
{
    return float(x / LiqRateT.factor(Ux.liq_vol_rate));
}

// Crude rate.
const char* Get_Crude_Rate_Str()
{
    return CrudeT.label(Ux.crude_rate);
}
float vshow(double x, int code)
{
    return float(x * CrudeT.factor(code));
}
float tobpsd(double x, int code)
{
    return float(x / CrudeT.factor(code));
}
float Get_Crude_Rate(double x)
{
    return vshow(x, Ux.crude_rate);
}
float Put_Crude_Rate(double x)
{
    return tobpsd(x, Ux.crude_rate);
}

// Vapour volume and volume rate.
const char* Get_Vap_Vol_Str()
{
    return VapVolT.label(Ux.vap_vol);
}
float Get_Vap_Vol(double x)
{
    return float(x * VapVolT.factor(Ux.vap_vol));
}
float Put_Vap_Vol(double x)
{
    return float(x / VapVolT.factor(Ux.vap_vol));
}
const char* Get_Act_Vap_Vol_Rate_Str()
{
    return VapRateT.label(Ux.vap_vol_rate);
}
const char* Get_Std_Vap_Vol_Rate_Str()
{
    switch (Ux.vap_vol_rate) {
    case 0:
        return "scfh";
    case 1:
        return "MMscfd";
    case 2:
        return "scfm";
    default:
        return VapRateT.label(Ux.vap_vol_rate);
    }
}
float Vap_Rate_Show(double x, int code)
{
    return float(x * VapRateT.factor(code));
}
float Vap_Rate_To_Internal(double x, int code)
{
    return float(x / VapRateT.factor(code));
}
float Get_Vap_Vol_Rate(double x)
{
    return Vap_Rate_Show(x, Ux.vap_vol_rate);
}
float Put_Vap_Vol_Rate(double x)
{
    return Vap_Rate_To_Internal(x, Ux.vap_vol_rate);
}

// Lengths.
float xlshow(double x, int code)
{
    return float(x * LengthT.factor(code));
}
float xltoft(double x, int code)
{
    return float(x / LengthT.factor(code));
}
const char* Get_Thickness_Str()
{
    return LengthT.label(Ux.thickness);
}
float Get_Thickness(double x)
{
    return rounded(x * LengthT.factor(Ux.thickness));
}
float Put_Thickness(double x)
{
    return float(x / LengthT.factor(Ux.thickness));
}
const char* Get_Diameter_Str()
{
    return LengthT.label(Ux.diameter);
}
float Get_Diameter(double x)
{
    return rounded(x / 12.0 * LengthT.factor(Ux.diameter));
}
float Put_Diameter(double x)
{
    return float(x / LengthT.factor(Ux.diameter) * 12.0);
}
const char* Get_Length_Str()
{
    return LengthT.label(Ux.length);
}
const char* Get_Inverse_Length_Str()
{
    static char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s-1", LengthT.label(Ux.length));
    return buffer;
}
float Get_Length(double x)
{
    return rounded(x * LengthT.factor(Ux.length));
}
float Put_Length(double x)
{
    return float(x / LengthT.factor(Ux.length));
}

// Velocity and area.
const char* Get_Velocity_Str()
{
    return VelocityT.label(Ux.velocity);
}
float Get_Velocity(double x)
{
    return float(x * VelocityT.factor(Ux.velocity));
}
float Put_Velocity(double x)
{
    return float(x / VelocityT.factor(Ux.velocity));
}
const char* Get_Area_Str()
{
    return AreaT.label(Ux.area);
}
float ashow(double x, int code)
{
    return float(x * AreaT.factor(code));
}
float atoft2(double x, int code)
{
    return float(x / AreaT.factor(code));
}
float Get_Area(double x)
{
    return rounded(x * AreaT.factor(Ux.area));
}
float Put_Area(double x)
{
    return atoft2(x, Ux.area);
}

// Densities.
const char* Get_Liq_Den_Str()
{
    return LiqDenT.label(Ux.liq_den);
}
const char* Get_Spec_Vol_Str()
{
    return pick(SpecVolLabels, Ux.liq_den);
}
float dshow(double x, int code)
{
    return float(x * LiqDenT.factor(code));
}
float dlbft3(double x, int code)
{
    return float(x / LiqDenT.factor(code));
}
float Get_Liq_Den(double x)
{
    return dshow(x, Ux.liq_den);
}
float Put_Liq_Den(double x)
{
    return dlbft3(x, Ux.liq_den);
}
const char* Get_Vap_Den_Str()
{
    return VapDenT.label(Ux.vap_den);
}
float Get_Vap_Den(double x)
{
    return float(x * VapDenT.factor(Ux.vap_den));
}
float Put_Vap_Den(double x)
{
    return float(x / VapDenT.factor(Ux.vap_den));
}

// Heat, heat rate, work and power.
const char* Get_Heat_Str()
{
    return HeatT.label(Ux.heat);
}
float Get_Heat(double x)
{
    return rounded(x * HeatT.factor(Ux.heat));
}
float Put_Heat(double x)
{
    return float(x / HeatT.factor(Ux.heat));
}
float hshow(double x, int code)
{
    return float(x * heatRateFactor(code));
}
float htobtu(double x, int code)
{
    return float(x / heatRateFactor(code));
}
const char* Get_Heat_Rate_Str()
{
    return s_heatRateStr;
}
float Get_Heat_Rate(double x)
{
    return rounded(x * heatRateFactor(Ux.heat));
}
float Put_Heat_Rate(double x)
{
    return htobtu(x, Ux.heat);
}
const char* Get_Work_Str()
{
    return HeatT.label(Ux.work);
}
float Get_Work(double x)
{
    return rounded(x * HeatT.factor(Ux.work));
}
float Put_Work(double x)
{
    return float(x / HeatT.factor(Ux.work));
}
const char* Get_Power_Str()
{
    return s_powerStr;
}
float Get_Power(double x)
{
    return rounded(x * heatRateFactor(Ux.work));
}
float Put_Power(double x)
{
    return htobtu(x, Ux.work);
}

// Enthalpy and heat capacity; the mass units divide by the molecular weight.
float hcshow(double x, int code, double mw)
{
    double v = x * EnthT.factor(code);
    if (isMassEnthalpyCode(code) && mw > 0.0)
        v /= mw;
    return float(v);
}
float hctobtu(double x, int code, double mw)
{
    double v = x / EnthT.factor(code);
    if (isMassEnthalpyCode(code) && mw > 0.0)
        v *= mw;
    return float(v);
}
const char* Get_Mass_Heat_Str()
{
    return EnthT.label(Ux.mass_heat);
}
float Get_Mass_Heat(double x, double mw)
{
    return hcshow(x, Ux.mass_heat, formMW(mw));
}
float Put_Mass_Heat(double x, double mw)
{
    return hctobtu(x, Ux.mass_heat, formMW(mw));
}
float cpshow(double x, int code, double mw)
{
    double v = x * CpT.factor(code);
    if (code >= 5 && mw > 0.0)
        v /= mw;
    return float(v);
}
float cptobtu(double x, int code, double mw)
{
    double v = x / CpT.factor(code);
    if (code >= 5 && mw > 0.0)
        v *= mw;
    return float(v);
}
const char* Get_Mass_Cp_Str()
{
    return CpT.label(Ux.mass_cp);
}
namespace {
int molarCpCode()
{
    return Ux.mass_cp >= 5 ? Ux.mass_cp - 5 : Ux.mass_cp;
}
} // namespace
const char* Get_Molar_Cp_Str()
{
    return CpT.label(molarCpCode());
}
float Get_Molar_Cp(double x)
{
    return cpshow(x, molarCpCode(), 0.0);
}
float Get_Mass_Cp(double x, double mw)
{
    return cpshow(x, Ux.mass_cp, formMW(mw));
}
float Put_Mass_Cp(double x, double mw)
{
    return cptobtu(x, Ux.mass_cp, formMW(mw));
}

// Heat transfer: coefficient, fouling factor (its reciprocal) and conductivity.
const char* Get_HTC_Str()
{
    return HtcT.label(Ux.htc);
}
float htcshow(double x, int code)
{
    return float(x * HtcT.factor(code));
}
float htcbtu(double x, int code)
{
    return float(x / HtcT.factor(code));
}
float Get_HTC(double x)
{
    return htcshow(x, Ux.htc);
}
float Put_HTC(double x)
{
    return htcbtu(x, Ux.htc);
}
const char* Get_FoulF_Str()
{
    return pick(FoulLabels, Ux.htc);
}
float Get_FoulF(double x)
{
    return float(x / HtcT.factor(Ux.htc));
}
float Put_FoulF(double x)
{
    return float(x * HtcT.factor(Ux.htc));
}
const char* Get_TC_Str()
{
    return TcT.label(Ux.tc);
}
float tcshow(double x, int code)
{
    return float(x * TcT.factor(code));
}
float tctobtu(double x, int code)
{
    return float(x / TcT.factor(code));
}
float Get_TC(double x)
{
    return tcshow(x, Ux.tc);
}
float Put_TC(double x)
{
    return tctobtu(x, Ux.tc);
}

// Transport and miscellaneous properties.
const char* Get_Visc_Str()
{
    return ViscT.label(Ux.visc);
}
float visshow(double x, int code)
{
    return float(x * ViscT.factor(code));
}
float tocp(double x, int code)
{
    return float(x / ViscT.factor(code));
}
float Get_Visc(double x)
{
    return visshow(x, Ux.visc);
}
float Put_Visc(double x)
{
    return tocp(x, Ux.visc);
}
const char* Get_SurfTen_Str()
{
    return SurfT.label(Ux.surften);
}
float stshow(double x, int code)
{
    return float(x * SurfT.factor(code));
}
float sttodynes(double x, int code)
{
    return float(x / SurfT.factor(code));
}
float Get_SurfTen(double x)
{
    return stshow(x, Ux.surften);
}
float Put_SurfTen(double x)
{
    return sttodynes(x, Ux.surften);
}
const char* Get_Cake_R_Str()
{
    return CakeT.label(Ux.cake_r);
}
float Get_Cake_R(double x)
{
    return float(x * CakeT.factor(Ux.cake_r));
}
float Put_Cake_R(double x)
{
    return float(x / CakeT.factor(Ux.cake_r));
}
const char* Get_Solub_Str()
{
    return SolubT.label(Ux.solub);
}
float solshow(double x, int code)
{
    return float(x * SolubT.factor(code));
}
float soltocalcc(double x, int code)
{
    return float(x / SolubT.factor(code));
}
float Get_Solub(double x)
{
    return solshow(x, Ux.solub);
}
float Put_Solub(double x)
{
    return soltocalcc(x, Ux.solub);
}
const char* Get_DM_Str()
{
    return DmT.label(Ux.dm);
}
float dmshow(double x, int code)
{
    return float(x * DmT.factor(code));
}
float dmtodebyes(double x, int code)
{
    return float(x / DmT.factor(code));
}
float Get_DM(double x)
{
    return dmshow(x, Ux.dm);
}
float Put_DM(double x)
{
    return dmtodebyes(x, Ux.dm);
}
const char* Get_Packing_DP_Str()
{
    return PackDpT.label(Ux.packing_dp);
}
float packdpshow(double x, int code)
{
    return float(x * PackDpT.factor(code));
}
float packdptoinft(double x, int code)
{
    return float(x / PackDpT.factor(code));
}
float Get_Packing_DP(double x)
{
    return packdpshow(x, Ux.packing_dp);
}
float Put_Packing_DP(double x)
{
    return packdptoinft(x, Ux.packing_dp);
}

// Money.
const char* Get_Money_Str()
{
    static char buffer[21];
    std::memcpy(buffer, Ux.money_str, 20);
    buffer[20] = '\0';
    return buffer;
}
float Get_Money(double x)
{
    return float(x * currencyFactor());
}
float Put_Money(double x)
{
    return float(x / currencyFactor());
}
const char* Get_MoneyPerVol_Str()
{
    static char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s/%s", Get_Money_Str(), Get_Liq_Vol_Str());
    return buffer;
}
float Get_MoneyPerVol(double x)
{
    return float(x * currencyFactor() / double(Get_Liq_Vol(1.0)));
}
float Put_MoneyPerVol(double x)
{
    return float(x / currencyFactor() * double(Get_Liq_Vol(1.0)));
}

// Standard vapour volume at one atmosphere and the standard temperature.
void Get_StdVStr(char* buffer)
{
    short message = 1876;
    if (Ux.use_std_temp != 0 && Ux.std_temp > 0.0f)
        message = 3711;
    else if (Ux.temperature == 1 || Ux.temperature == 3)
        message = 1377;
    Get_Stri(message, buffer);
}
float Get_StdV(double x)
{
    return float(x * GasConstantFt3AtmPerLbmolR * standardTemperature());
}
float Put_StdV(double x)
{
    return float(x / (GasConstantFt3AtmPerLbmolR * standardTemperature()));
}

// Settings.
void Set_Rate_Str()
{
    const char* timeLabel = Get_Time_Str();
    const int flow = Ux.flow;
    std::snprintf(s_flowRateStr, sizeof s_flowRateStr, "%s/%s", FlowT.label(flow), timeLabel);
    std::snprintf(s_massRateStr, sizeof s_massRateStr, "%s/%s", FlowT.label(3 + flow % 3),
                  timeLabel);
    std::snprintf(s_moleRateStr, sizeof s_moleRateStr, "%s/%s", FlowT.label(flow % 3), timeLabel);
    auto rateLabel = [&](char* out, std::size_t size, int code) {
        if (code < 9)
            std::snprintf(out, size, "%s/%s", HeatT.label(code), timeLabel);
        else
            std::snprintf(out, size, "%s", pick(PowerLabels, code - 9));
    };
    rateLabel(s_heatRateStr, sizeof s_heatRateStr, Ux.heat);
    rateLabel(s_powerStr, sizeof s_powerStr, Ux.work);
}

namespace {
// Build the rate labels of the fresh settings before any job sets its own; a job shut-down
// returns to the fresh settings.
const bool s_rateLabelsBuilt = [] {
    Set_Rate_Str();
    tav::registerJobReset([] {
        tav::freshEngUnits(Ux);
        s_formMW = 0.0f;
        Set_Rate_Str();
    });
    return true;
}();
} // namespace

void Update_Unit_Array(int* codes, int n)
{
    // The unit codes run from `time` on as consecutive shorts; a longer list would write past the
    // codes into the display options and the currency, so it is cut at the stored fields.
    constexpr int MaxCodes = (offsetof(ENGU, comp_flow_view) - offsetof(ENGU, time)) / 2 + 1;
    if (codes != nullptr) {
        auto* field = &Ux.time;
        for (int i = 0; i < n && i < MaxCodes; ++i)
            field[i] = std::int16_t(codes[i]);
    }
    Set_Rate_Str();
}

void Set_Form_MW(float mw)
{
    s_formMW = mw;
}

float Get_Time_Factor()
{
    return float(timeFactor());
}

int Get_Global_Comp_Flow()
{
    return Ux.comp_flow_view;
}

int Get_Global_Total_Flow()
{
    return Ux.total_flow_view;
}

int Get_Global_Mass_Flow()
{
    return Ux.flow;
}

int IsAutoFlowConv()
{
    return Ux.auto_flow_conv;
}

// Generic layer by engineering-unit type code.
const char* Get_Eng_Str(int code)
{
    switch (code) {
    case 1:
        return Get_Mole_Rate_Str();
    case 2:
    case 3:
        return Get_Temperature_Str();
    case 4:
        return Get_Pressure_Str();
    case 5:
        return Get_Delta_P_Str();
    case 6:
        return Get_Heat_Rate_Str();
    case 7:
        return Get_Power_Str();
    case 8:
        return Get_Area_Str();
    case 9:
        return Get_HTC_Str();
    case 10:
    case 34: {
        const int c = Ux.mass_heat;
        return EnthT.label(c >= 5 && c <= 9 ? c - 5 : c == 11 ? 10 : c);
    }
    case 11:
        return Get_Length_Str();
    case 12:
        return Get_Diameter_Str();
    case 13:
        return Get_Liq_Den_Str();
    case 14:
        return Get_Visc_Str();
    case 15:
        return Get_SurfTen_Str();
    case 16:
        return Get_Mass_Rate_Str();
    case 17:
        return Get_Crude_Rate_Str();
    case 18:
        return Get_Cake_R_Str();
    case 19:
        return Get_Solub_Str();
    case 20:
        return Get_Spec_Vol_Str();
    case 21:
        return Get_DM_Str();
    case 22:
        return Get_Vap_Den_Str();
    case 23:
        return Get_Liq_Vol_Str();
    case 24:
        return Get_Velocity_Str();
    case 25:
        return Get_Inverse_Length_Str();
    case 26:
        return Get_Packing_DP_Str();
    case 27: {
        const int c = Ux.mass_cp;
        return CpT.label(c < 5 ? c + 5 : c);
    }
    case 28:
        return Get_TC_Str();
    case 29:
        return Get_Act_Liq_Vol_Rate_Str();
    case 30:
        return Get_Act_Vap_Vol_Rate_Str();
    case 31:
        return Get_Mole_Str();
    case 32:
        return Get_Mass_Str();
    case 33:
        return Get_Heat_Str();
    case 35:
        return Get_Mass_Heat_Str();
    case 36: {
        const int c = Ux.mass_heat;
        return EnthT.label(c < 5 ? c + 5 : c == 10 ? 11 : c);
    }
    case 37:
        return Get_FoulF_Str();
    case 38:
        return Get_Mass_Cp_Str();
    case 39: {
        static char buffer[24];
        std::snprintf(buffer, sizeof buffer, "/%s", Get_Liq_Vol_Str());
        return buffer;
    }
    case 40:
        return Get_Time_Str();
    case 41:
        return Get_Money_Str();
    case 42:
        return Get_MoneyPerVol_Str();
    case 43: {
        // A pressure drop per 100 length units (psi/100 ft, kPa/100 m, bar/100 m).
        static char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%s/100 %s", Get_Delta_P_Str(), Get_Length_Str());
        return buffer;
    }
    default:
        return "";
    }
}

namespace {
int massCpCode()
{
    return Ux.mass_cp < 5 ? Ux.mass_cp + 5 : Ux.mass_cp;
}
} // namespace

double Get_Eng_Field_Shown(double x, int code)
{
    const double shown = Get_Eng_Field(x, code);
    if (!std::isfinite(x) || x == 0.0 || shown == 0.0)
        return shown;
    const float stored = float(x);
    const double step = double(std::nextafter(stored, 2.0f * stored)) - double(stored);
    const double noise = std::fabs(Get_Eng_Field(x + step, code) - shown);
    return std::fabs(shown) <= noise ? 0.0 : shown;
}

double Get_Eng_Field(double x, int code)
{
    switch (code) {
    case 1:
        return Get_Flow_Rate(x, 0.0);
    case 2:
        return Get_Temperature(x);
    case 3:
        return Get_Delta_T(x);
    case 4:
        return Get_Pressure(x);
    case 5:
        return Get_Delta_P(x);
    case 6:
        return Get_Heat_Rate(x);
    case 7:
        return Get_Power(x);
    case 8:
        return Get_Area(x);
    case 9:
        return Get_HTC(x);
    case 10:
    case 34:
    case 35:
    case 36:
        return Get_Mass_Heat(x, 0.0);
    case 11:
        return Get_Length(x);
    case 12:
        return Get_Diameter(x);
    case 13:
        return Get_Liq_Den(x);
    case 14:
        return Get_Visc(x);
    case 15:
        return Get_SurfTen(x);
    case 16:
        return Get_Mass_Rate(x);
    case 17:
        return Get_Crude_Rate(x);
    case 18:
        return Get_Cake_R(x);
    case 19:
        return Get_Solub(x);
    case 20:
        return Put_Liq_Den(x); // a specific volume is the reciprocal of a density
    case 21:
        return Get_DM(x);
    case 22:
        return Get_Vap_Den(x);
    case 23:
        return Get_Liq_Vol(x);
    case 24:
        return Get_Velocity(x);
    case 25:
        return Put_Length(x); // per length
    case 26:
        return Get_Packing_DP(x);
    case 27:
        return cpshow(x, massCpCode(), 0.0);
    case 28:
        return Get_TC(x);
    case 29:
        return Get_Liq_Vol_Rate(x);
    case 30:
        return Get_Vap_Vol_Rate(x);
    case 31:
    case 32:
        return Get_Mass(x);
    case 33:
        return Get_Heat(x);
    case 37:
        return Get_FoulF(x);
    case 38:
        return Get_Mass_Cp(x, 0.0);
    case 39:
        return Put_Liq_Vol(x); // per liquid volume
    case 40:
        return Get_Time(x);
    case 41:
        return Get_Money(x);
    case 42:
        return Get_MoneyPerVol(x);
    case 43:
        return Get_Delta_P(x) / (Get_Length(100.0) / 100.0); // from psi per 100 ft
    default:
        return x;
    }
}

double Put_Eng_Zero(int code)
{
    // Read from the conversion itself, linear with an offset, at 1, 2 and 3.
    const double a = Put_Eng_Field(1.0, code), b = Put_Eng_Field(2.0, code),
                 c = Put_Eng_Field(3.0, code);
    const double slope = b - a;
    const double offset = a - slope;
    const bool linear = std::fabs((c - b) - slope) <= 1e-4 * std::max(std::fabs(slope), 1e-30);
    return linear && std::isfinite(offset) && std::fabs(offset) > 1e-4 * std::fabs(slope) ? offset
                                                                                          : 0.0;
}

double Put_Eng_Field(double x, int code)
{
    switch (code) {
    case 1:
        return Put_Flow_Rate(x, 0.0);
    case 2:
        return Put_Temperature(x);
    case 3:
        return Put_Delta_T(x);
    case 4:
        return Put_Pressure(x);
    case 5:
        return Put_Delta_P(x);
    case 6:
        return Put_Heat_Rate(x);
    case 7:
        return Put_Power(x);
    case 8:
        return Put_Area(x);
    case 9:
        return Put_HTC(x);
    case 10:
    case 34:
    case 35:
    case 36:
        return Put_Mass_Heat(x, 0.0);
    case 11:
        return Put_Length(x);
    case 12:
        return Put_Diameter(x);
    case 13:
        return Put_Liq_Den(x);
    case 14:
        return Put_Visc(x);
    case 15:
        return Put_SurfTen(x);
    case 16:
        return Put_Mass_Rate(x);
    case 17:
        return Put_Crude_Rate(x);
    case 18:
        return Put_Cake_R(x);
    case 19:
        return Put_Solub(x);
    case 20:
        return Get_Liq_Den(x);
    case 21:
        return Put_DM(x);
    case 22:
        return Put_Vap_Den(x);
    case 23:
        return Put_Liq_Vol(x);
    case 24:
        return Put_Velocity(x);
    case 25:
        return Get_Length(x);
    case 26:
        return Put_Packing_DP(x);
    case 27:
        return cptobtu(x, massCpCode(), 0.0);
    case 28:
        return Put_TC(x);
    case 29:
        return Put_Liq_Vol_Rate(x);
    case 30:
        return Put_Vap_Vol_Rate(x);
    case 31:
    case 32:
        return Put_Mass(x);
    case 33:
        return Put_Heat(x);
    case 37:
        return Put_FoulF(x);
    case 38:
        return Put_Mass_Cp(x, 0.0);
    case 39:
        return Get_Liq_Vol(x);
    case 40:
        return Put_Time(x);
    case 41:
        return Put_Money(x);
    case 42:
        return Put_MoneyPerVol(x);
    case 43:
        return Put_Delta_P(x) * (Get_Length(100.0) / 100.0); // into psi per 100 ft
    default:
        return x;
    }
}

std::string tav::jobUnitText(double x, int code, int digits)
{
    const char* internal = code == 1                  ? "lbmol/h"
                           : code == 2 || code == 3   ? "R"
                           : code == 4                ? "psia"
                           : code == 5                ? "psi"
                           : code == 8                ? "ft2"
                           : code == 9                ? "Btu/hr-ft2-F"
                           : code == 11               ? "ft"
                           : code == 16               ? "lb/h"
                           : code == 22               ? "lb/ft3"
                           : code == 23               ? "ft3"
                           : code == 24               ? "ft/s"
                           : code == 6 || code == 7   ? "Btu/h"
                           : code == 12               ? "in"
                           : code == 13               ? "lb/ft3"
                           : code == 14               ? "cP"
                           : code == 17               ? "bbl/day"
                           : code == 29 || code == 30 ? "ft3/h"
                           : code == 33               ? "Btu"
                           : code == 40               ? "h"
                                                      : "";
    // A quantity whose internal unit is not listed here prints its value alone: never the
    // unit of another quantity.
    char text[96];
    if (*internal)
        std::snprintf(text, sizeof text, "%.*g %s", digits, x, internal);
    else
        std::snprintf(text, sizeof text, "%.*g", digits, x);
    const char* label = Get_Eng_Str(code);
    if (std::strncmp(Ux.name, "ENGLISH", 7) == 0 || !label || !*label ||
        std::strcmp(label, internal) == 0)
        return text;
    // A molar flow stays molar whatever the job's flow basis.
    const double shown = code == 1 ? double(Get_Mole_Rate(x)) : Get_Eng_Field(x, code);
    char both[128];
    std::snprintf(both, sizeof both, "%.*g %s (%s)", digits, shown, label, text);
    return both;
}
