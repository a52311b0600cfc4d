// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's engineering-unit settings (Ux), the unit tables of every quantity, and the accessors
/// that turn internal values into the user's units and back, with their unit labels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// The job's engineering-unit settings, 204 bytes; also the layout of the job's ".EGU" file.
#pragma pack(push, 1)
struct ENGU
{
    char name[20];     ///< settings profile name, not necessarily terminated
    std::int16_t time; ///< unit codes from here to packing_dp are consecutive
    std::int16_t flow; ///< 0..2 molar units, 3..5 mass units
    std::int16_t temperature;
    std::int16_t pressure;
    std::int16_t liq_vol;
    std::int16_t liq_vol_rate;
    std::int16_t crude_rate;
    std::int16_t vap_vol;
    std::int16_t vap_vol_rate;
    std::int16_t liq_den; ///< also selects the specific-volume label
    std::int16_t vap_den;
    std::int16_t heat;
    std::int16_t work;
    std::int16_t mass_cp;
    std::int16_t mass_heat;
    std::int16_t htc; ///< also selects the fouling-factor label
    std::int16_t tc;
    std::int16_t visc;
    std::int16_t surften;
    std::int16_t thickness;
    std::int16_t diameter;
    std::int16_t length;
    std::int16_t velocity;
    std::int16_t area;
    std::int16_t solub;
    std::int16_t dm;
    std::int16_t cake_r;
    std::int16_t packing_dp;
    std::int16_t comp_flow_view;  ///< display option of stream views; only stored
    std::int16_t total_flow_view; ///< display option of stream views; only stored
    std::int16_t auto_flow_conv;  ///< automatic flow-unit conversion flag; only stored
    std::int16_t reserved82;
    float money;                   ///< user currency units per internal currency unit
    char money_str[20];            ///< currency label, not necessarily terminated
    std::int16_t selection_cmd[4]; ///< command fields of the engineering-unit form
    float std_temp;                ///< standard temperature for standard volumes [R]
    float atm_pressure;            ///< atmospheric pressure for gauge units [psia]
    std::int16_t use_std_temp;     ///< non-zero: std_temp is used when positive
    std::int16_t use_atm_pressure; ///< 1: atm_pressure is used when positive
    std::uint8_t reserved128[76];
};
#pragma pack(pop)
static_assert(sizeof(ENGU) == 204, "the engineering-unit record is 204 bytes");

/// The job's engineering-unit settings. Owner: the engineering-unit selection, which fills it when
/// a job opens and saves it with the job; read on every conversion.
extern ENGU Ux;

namespace tav {
/// kPa in one psia: one pound-force (0.45359237 kg x 9.80665 m/s2) on a square inch (0.0254 m)^2.
inline constexpr double KPaPerPsia = 6.894757293168361;
/// Pa in one psia.
inline constexpr double PaPerPsia = KPaPerPsia * 1000.0;
/// MPa in one psia.
inline constexpr double MPaPerPsia = KPaPerPsia / 1000.0;
/// bar in one psia (1 bar = 100 kPa).
inline constexpr double BarPerPsia = KPaPerPsia / 100.0;
/// mbar in one psia.
inline constexpr double MbarPerPsia = KPaPerPsia * 10.0;
/// psia in one bar.
inline constexpr double PsiaPerBar = 100.0 / KPaPerPsia;
/// psia in one MPa.
inline constexpr double PsiaPerMPa = 1000.0 / KPaPerPsia;
/// Rankine degrees in one kelvin: T[R] = 1.8 T[K], and a kelvin is 1.8 degrees R wide.
inline constexpr double RankinePerKelvin = 1.8;

/// Fills a record with the settings of a fresh job ("ENGLISH", F, MMBtu, hp, "$", 1 atm).
void freshEngUnits(ENGU& u);
/// Why a record read from an engineering-unit file cannot be the job's settings: a unit code
/// outside its table, a currency factor, standard temperature or atmospheric pressure that is not
/// a plausible number. Empty when the record is sound. `length` is the number of bytes the file
/// held (an older file ends before the standard temperature).
std::string engUnitsFault(const ENGU& u, std::size_t length);
/// Display rounding of the Get accessors: a value just below a whole number becomes that number.
double round_near_integer(double v);
} // namespace tav

// Per-quantity accessors: Get converts internal to user units, Put user to internal units; the
// Str functions return the unit label (a constant or a static buffer that the next call
// overwrites). The explicit-code pairs take the unit code of the quantity's table.

const char* Get_Time_Str();
float Get_Time(double x);
float Put_Time(double x);

const char* Get_Flow_Str();
const char* Get_Mole_Str();
const char* Get_Mass_Str();
float Get_Mass(double x);
float Put_Mass(double x);
float xmshow(double x, int code);
float xtolb(double x, int code);

const char* Get_Flow_Rate_Str();
const char* Get_Mole_Rate_Str();
const char* Get_Mass_Rate_Str();
float Get_Flow_Rate(double x, double mw);
float Put_Flow_Rate(double x, double mw);
float Get_Mole_Rate(double x);
float Put_Mole_Rate(double x);
float Get_Mass_Rate(double x);
float Put_Mass_Rate(double x);
float Get_Flow(double x, double mw);
float Put_Flow(double x, double mw);
float fshow(double x, int code, double mw);
float pmol(double x, int code, double mw);

const char* Get_Temperature_Str();
float Get_Temperature(double x);
float Put_Temperature(double x);
float tshow(double x, int code);
float ttor(double x, int code);
float Get_Delta_T(double x);
float Put_Delta_T(double x);
float dtshow(double x, int code);
float dttor(double x, int code);

const char* Get_Pressure_Str();
float Get_Pressure(double x);
float Put_Pressure(double x);
float pshow(double x, int code);
float psia(double x, int code);
const char* Get_Delta_P_Str();
float Get_Delta_P(double x);
float Put_Delta_P(double x);
float dpshow(double x, int code);
float dpsia(double x, int code);

const char* Get_Liq_Vol_Str();
float Get_Liq_Vol(double x);
float Put_Liq_Vol(double x);
float Get_LiqVol(double x, int code);
float Put_LiqVol(double x, int code);

const char* Get_Act_Liq_Vol_Rate_Str();
const char* Get_Std_Liq_Vol_Rate_Str();
float Get_Liq_Vol_Rate(double x);
float Put_Liq_Vol_Rate(double x);
float vfshow(double x, int code);

const char* Get_Crude_Rate_Str();
float Get_Crude_Rate(double x);
float Put_Crude_Rate(double x);
float vshow(double x, int code);
float tobpsd(double x, int code);

const char* Get_Vap_Vol_Str();
float Get_Vap_Vol(double x);
float Put_Vap_Vol(double x);

const char* Get_Act_Vap_Vol_Rate_Str();
const char* Get_Std_Vap_Vol_Rate_Str();
float Get_Vap_Vol_Rate(double x);
float Put_Vap_Vol_Rate(double x);
float Vap_Rate_Show(double x, int code);
float Vap_Rate_To_Internal(double x, int code);

const char* Get_Thickness_Str();
float Get_Thickness(double x);
float Put_Thickness(double x);
const char* Get_Diameter_Str();
float Get_Diameter(double x); ///< x in inches
float Put_Diameter(double x); ///< result in inches
const char* Get_Length_Str();
const char* Get_Inverse_Length_Str();
float Get_Length(double x);
float Put_Length(double x);
float xlshow(double x, int code);
float xltoft(double x, int code);

const char* Get_Velocity_Str();
float Get_Velocity(double x);
float Put_Velocity(double x);

const char* Get_Area_Str();
float Get_Area(double x);
float Put_Area(double x);
float ashow(double x, int code);
float atoft2(double x, int code);

const char* Get_Liq_Den_Str();
const char* Get_Spec_Vol_Str();
float Get_Liq_Den(double x);
float Put_Liq_Den(double x);
float dshow(double x, int code);
float dlbft3(double x, int code);

const char* Get_Vap_Den_Str();
float Get_Vap_Den(double x);
float Put_Vap_Den(double x);

const char* Get_Heat_Str();
float Get_Heat(double x);
float Put_Heat(double x);
const char* Get_Heat_Rate_Str();
float Get_Heat_Rate(double x);
float Put_Heat_Rate(double x);
float hshow(double x, int code);
float htobtu(double x, int code);
const char* Get_Work_Str();
float Get_Work(double x);
float Put_Work(double x);
const char* Get_Power_Str();
float Get_Power(double x);
float Put_Power(double x);

const char* Get_Mass_Heat_Str();
float Get_Mass_Heat(double x, double mw);
float Put_Mass_Heat(double x, double mw);
float hcshow(double x, int code, double mw);
float hctobtu(double x, int code, double mw);

const char* Get_Mass_Cp_Str();
float Get_Mass_Cp(double x, double mw);
float Put_Mass_Cp(double x, double mw);
float cpshow(double x, int code, double mw);
/// The molar form of the job's heat-capacity unit (kJ/kmol-K where the job shows kJ/kg-K) and a
/// molar heat capacity [Btu/lbmol-F] in it.
const char* Get_Molar_Cp_Str();
float Get_Molar_Cp(double x);
float cptobtu(double x, int code, double mw);

const char* Get_HTC_Str();
float Get_HTC(double x);
float Put_HTC(double x);
float htcshow(double x, int code);
float htcbtu(double x, int code);
const char* Get_FoulF_Str();
float Get_FoulF(double x);
float Put_FoulF(double x);

const char* Get_TC_Str();
float Get_TC(double x);
float Put_TC(double x);
float tcshow(double x, int code);
float tctobtu(double x, int code);

const char* Get_Visc_Str();
float Get_Visc(double x);
float Put_Visc(double x);
float visshow(double x, int code);
float tocp(double x, int code);

const char* Get_SurfTen_Str();
float Get_SurfTen(double x);
float Put_SurfTen(double x);
float stshow(double x, int code);
float sttodynes(double x, int code);

const char* Get_Cake_R_Str();
float Get_Cake_R(double x);
float Put_Cake_R(double x);

const char* Get_Solub_Str();
float Get_Solub(double x);
float Put_Solub(double x);
float solshow(double x, int code);
float soltocalcc(double x, int code);

const char* Get_DM_Str();
float Get_DM(double x);
float Put_DM(double x);
float dmshow(double x, int code);
float dmtodebyes(double x, int code);

const char* Get_Packing_DP_Str();
float Get_Packing_DP(double x);
float Put_Packing_DP(double x);
float packdpshow(double x, int code);
float packdptoinft(double x, int code);

const char* Get_Money_Str();
float Get_Money(double x);
float Put_Money(double x);
const char* Get_MoneyPerVol_Str();
float Get_MoneyPerVol(double x);
float Put_MoneyPerVol(double x);

/// Writes the standard-condition label (engine message 3711, 1377 or 1876) into buffer.
void Get_StdVStr(char* buffer);
float Get_StdV(double x); ///< lbmol to standard ft3
float Put_StdV(double x); ///< standard ft3 to lbmol

// Settings.

/// Rebuilds the five rate labels (flow, mass, mole, heat rate, power) from the current settings.
void Set_Rate_Str();
/// Copies n unit codes into Ux from `time` on, in field order, then rebuilds the rate labels.
void Update_Unit_Array(int* codes, int n);
/// Sets the form molecular weight that replaces the enthalpy and heat-capacity argument (0 clears).
void Set_Form_MW(float mw);
float Get_Time_Factor();
int Get_Global_Comp_Flow();
int Get_Global_Total_Flow();
int Get_Global_Mass_Flow();
int IsAutoFlowConv();

// Generic layer by engineering-unit type code 1..43 (43: a pressure drop per 100 length units);
// other codes give "" and leave x unchanged.
const char* Get_Eng_Str(int code);
double Get_Eng_Field(double x, int code);
double Put_Eng_Field(double x, int code);
/// Get_Eng_Field of a value a record holds as a float, as the forms and printouts show it: a
/// value within the record's precision (one float step of x) of the unit's zero is that zero (0 F
/// typed on a form is 459.67 R in the record, whose float reads 1.3e-5 F back).
double Get_Eng_Field_Shown(double x, int code);
/// The internal value of a 0 typed in the user's unit of quantity `code` where that 0 is a value
/// (0 F is 459.67 R, 0 C is 491.67 R): Put_Eng_Field keeps an exact 0 as "not given". 0 for a
/// quantity whose 0 is 0.
double Put_Eng_Zero(int code);

namespace tav {
/// A value of an internal unit as a message prints it (code 1 a molar flow, 2 a temperature, 3 a
/// temperature difference, 4 a pressure, 5 a pressure drop, 6 a heat rate, 7 a power, 8 an area,
/// 9 a heat transfer coefficient, 11 a length, 12 a diameter (in), 13 a liquid density, 14 a
/// viscosity, 16 a mass flow, 17 a crude rate, 22 a vapour density, 23 a volume, 24 a velocity,
/// 29 and 30 volume flows, 33 a heat, 40 a time, the codes of Get_Eng_Field; a value of another
/// code prints without a unit of its own): "-4.5 psia" in a job of the
/// default set, else in the job's unit with the internal value beside ("-31.026 kPa (-4.5
/// psia)"), so that a job of other units reads its own units and the record's value alike;
/// `digits` significant digits.
std::string jobUnitText(double x, int code, int digits = 5);
} // namespace tav
