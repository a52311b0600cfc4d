// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Engineering-unit accessors checked against conversion factors of NIST Special Publication 811
/// (2008), Appendix B, typed in here independently of the unit tables.
#include "engine/EngUnits.h"

#include "engine/MessageFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Base units from NIST SP 811 Appendix B.8/B.9 (SI value of one unit).
constexpr double Lb = 0.45359237;             // kg, exact
constexpr double Ft = 0.3048;                 // m, exact
constexpr double In = 0.0254;                 // m, exact
constexpr double Ft3 = Ft * Ft * Ft;          // m3
constexpr double UsGal = 3.785411784e-3;      // m3, exact
constexpr double Bbl = 1.58987294928e-1;      // m3 (42 US gal)
constexpr double ImpGal = 4.54609e-3;         // m3, exact
constexpr double Psi = 6.894757e3;            // Pa
constexpr double Atm = 1.01325e5;             // Pa, exact
constexpr double MmHg = 1.333224e2;           // Pa (conventional mercury)
constexpr double KgfPerCm2 = 9.80665e4;       // Pa, exact
constexpr double InWater = 2.49082e2;         // Pa (39.2 F)
constexpr double MmWater = 9.80665;           // Pa (conventional)
constexpr double Btu = 1.05505585262e3;       // J (International Table)
constexpr double CalIT = 4.1868;              // J, exact
constexpr double Hp = 7.456999e2;             // W (550 ft lbf/s)
constexpr double Hour = 3600.0;               // s
constexpr double RankineToKelvin = 5.0 / 9.0; // K per R
constexpr double LbfPerFt = 1.459390e1;       // N/m
constexpr double Debye = 3.33564e-30;         // C m
constexpr double CP = 1e-3;                   // Pa s
constexpr double LbmPerFtS = 1.488164;        // Pa s
constexpr double LbfSPerFt2 = 4.788026e1;     // Pa s
constexpr double BtuPerHFt2F = 5.678263;      // W/(m2 K)
constexpr double BtuPerHFtF = 1.730735;       // W/(m K)
constexpr double LbPerFt3 = Lb / Ft3;         // kg/m3

void setFresh()
{
    tav::freshEngUnits(Ux);
    Set_Rate_Str();
    Set_Form_MW(0.0f);
}

class EngUnits : public testing::Test
{
protected:
    void SetUp() override { setFresh(); }
    void TearDown() override { setFresh(); }
};

// One quantity in one user unit: the user value of one internal unit is internalSI / userSI.
struct FactorCase
{
    const char* name;
    int engCode;               // engineering-unit type code of the generic layer
    std::int16_t ENGU::*field; // the setting that selects the unit
    int unitCode;
    double internalSI;
    double userSI;
    double relTol; // the unit tables round some factors (IT Btu to 1055.06 J)
};

class FactorTable : public testing::TestWithParam<FactorCase>
{
protected:
    void SetUp() override { setFresh(); }
    void TearDown() override { setFresh(); }
};

TEST_P(FactorTable, GetAndPutMatchNist)
{
    const FactorCase& c = GetParam();
    Ux.*(c.field) = std::int16_t(c.unitCode);
    Set_Rate_Str();
    const double x = 3.7;
    const double expected = x * c.internalSI / c.userSI;
    // The accessors return floats: no check is finer than single precision.
    const double tol = std::max(c.relTol, 2e-7);
    const double shown = Get_Eng_Field(x, c.engCode);
    EXPECT_NEAR(shown, expected, tol * std::fabs(expected)) << Get_Eng_Str(c.engCode);
    // Taking the user's value back gives the internal value (within float precision).
    EXPECT_NEAR(Put_Eng_Field(expected, c.engCode), x, tol * x);
    EXPECT_NEAR(Put_Eng_Field(shown, c.engCode), x, 2e-6 * x);
}

using E = ENGU;
const FactorCase Factors[] = {
    // 1 molar flow, internal lbmol/h
    {"kmol_per_h", 1, &E::flow, 1, Lb / Hour, 1.0 / Hour, 1e-7},
    {"gmol_per_h", 1, &E::flow, 2, Lb / Hour, 1e-3 / Hour, 1e-7},
    // 3 temperature difference, internal R
    {"dK", 3, &E::temperature, 1, RankineToKelvin, 1.0, 1e-7},
    // 5 pressure difference, internal psi
    {"dP_bar", 5, &E::pressure, 4, Psi, 1e5, 1e-6},
    {"dP_kPa", 5, &E::pressure, 5, Psi, 1e3, 1e-6},
    {"dP_atm", 5, &E::pressure, 1, Psi, Atm, 1e-6},
    {"dP_mmHg", 5, &E::pressure, 3, Psi, MmHg, 1e-6},
    {"dP_torr", 5, &E::pressure, 11, Psi, MmHg, 1e-6},
    {"dP_kgcm2", 5, &E::pressure, 8, Psi, KgfPerCm2, 1e-6},
    {"dP_inwater", 5, &E::pressure, 12, Psi, InWater, 5e-5},
    {"dP_mmwater", 5, &E::pressure, 13, Psi, MmWater, 1e-6},
    {"dP_mbar", 5, &E::pressure, 14, Psi, 1e2, 1e-6},
    // 6 heat rate, internal Btu/h
    {"heat_kJ_per_h", 6, &E::heat, 4, Btu, 1e3, 1e-5},
    {"heat_kcal_per_h", 6, &E::heat, 7, Btu, 1e3 * CalIT, 1e-5},
    {"heat_kW", 6, &E::heat, 10, Btu / Hour, 1e3, 1e-5},
    {"heat_MMBtu_per_h", 6, &E::heat, 2, 1.0, 1e6, 1e-9},
    // 7 power
    {"power_hp", 7, &E::work, 9, Btu / Hour, Hp, 5e-5},
    {"power_W", 7, &E::work, 12, Btu / Hour, 1.0, 1e-5},
    // 8 area, internal ft2
    {"area_m2", 8, &E::area, 1, Ft* Ft, 1.0, 1e-9},
    {"area_in2", 8, &E::area, 2, Ft* Ft, In* In, 1e-9},
    {"area_mm2", 8, &E::area, 4, Ft* Ft, 1e-6, 1e-9},
    // 9 heat-transfer coefficient
    {"htc_W", 9, &E::htc, 2, BtuPerHFt2F, 1.0, 1e-5},
    {"htc_kcal", 9, &E::htc, 4, BtuPerHFt2F, 1e3 * CalIT / Hour, 1e-5},
    // 10 molar enthalpy, internal Btu/lbmol
    {"enth_kJ_per_kmol", 10, &E::mass_heat, 1, Btu / Lb, 1e3, 1e-5},
    {"enth_kcal_per_kmol", 10, &E::mass_heat, 3, Btu / Lb, 1e3 * CalIT, 1e-5},
    // 11 length, internal ft
    {"length_m", 11, &E::length, 2, Ft, 1.0, 1e-9},
    {"length_mm", 11, &E::length, 4, Ft, 1e-3, 1e-9},
    // 12 diameter, internal inches
    {"diameter_cm", 12, &E::diameter, 3, In, 1e-2, 1e-9},
    {"diameter_ft", 12, &E::diameter, 0, In, Ft, 1e-9},
    // 13 liquid density, internal lb/ft3
    {"den_kg_m3", 13, &E::liq_den, 3, LbPerFt3, 1.0, 1e-7},
    {"den_g_cc", 13, &E::liq_den, 5, LbPerFt3, 1e3, 1e-7},
    {"den_lb_bbl", 13, &E::liq_den, 2, LbPerFt3, Lb / Bbl, 1e-7},
    {"den_lb_gal", 13, &E::liq_den, 1, LbPerFt3, Lb / UsGal, 2e-4},
    {"den_lb_impgal", 13, &E::liq_den, 7, LbPerFt3, Lb / ImpGal, 1e-7},
    // 14 viscosity, internal cP
    {"visc_Pas", 14, &E::visc, 6, CP, 1.0, 1e-9},
    {"visc_lbm_ft_s", 14, &E::visc, 3, CP, LbmPerFtS, 1e-5},
    {"visc_lbf_s_ft2", 14, &E::visc, 4, CP, LbfSPerFt2, 5e-5},
    {"visc_lbm_ft_h", 14, &E::visc, 5, CP, LbmPerFtS / Hour, 1e-5},
    // 15 surface tension, internal dyne/cm
    {"st_N_m", 15, &E::surften, 2, 1e-3, 1.0, 1e-9},
    {"st_lbf_ft", 15, &E::surften, 3, 1e-3, LbfPerFt, 1e-5},
    // 16 mass flow
    {"mass_kg_per_h", 16, &E::flow, 4, Lb / Hour, 1.0 / Hour, 1e-7},
    // 17 crude rate, internal barrels per day
    {"crude_m3_h", 17, &E::crude_rate, 1, Bbl / 24.0, 1.0, 1e-7},
    {"crude_m3_day", 17, &E::crude_rate, 2, Bbl, 1.0, 1e-7},
    // 18 cake resistance, internal ft/lb
    {"cake_m_kg", 18, &E::cake_r, 1, Ft / Lb, 1.0, 1e-7},
    // 19 solubility parameter, internal (cal/cc)^0.5
    {"solub_J_m3", 19, &E::solub, 1, std::sqrt(CalIT * 1e6), 1.0, 1e-5},
    {"solub_Btu_ft3", 19, &E::solub, 2, std::sqrt(CalIT * 1e6), std::sqrt(Btu / Ft3), 5e-4},
    // 20 specific volume, internal ft3/lbmol
    {"specvol_m3_kmol", 20, &E::liq_den, 3, Ft3 / Lb, 1.0, 1e-7},
    {"specvol_cc_gmol", 20, &E::liq_den, 5, Ft3 / Lb, 1e-3, 1e-7},
    // 21 dipole moment
    {"dm_Cm", 21, &E::dm, 1, Debye, 1.0, 1e-6},
    // 22 vapour density
    {"vden_kg_m3", 22, &E::vap_den, 1, LbPerFt3, 1.0, 1e-7},
    // 23 liquid volume, internal ft3
    {"lv_m3", 23, &E::liq_vol, 3, Ft3, 1.0, 1e-9},
    {"lv_gal", 23, &E::liq_vol, 1, Ft3, UsGal, 1e-8},
    {"lv_bbl", 23, &E::liq_vol, 2, Ft3, Bbl, 1e-8},
    {"lv_impgal", 23, &E::liq_vol, 6, Ft3, ImpGal, 1e-8},
    {"lv_liter", 23, &E::liq_vol, 4, Ft3, 1e-3, 1e-9},
    // 24 velocity, internal ft/s
    {"vel_m_s", 24, &E::velocity, 2, Ft, 1.0, 1e-9},
    {"vel_ft_min", 24, &E::velocity, 1, Ft, Ft / 60.0, 1e-9},
    // 25 inverse length, internal 1/ft
    {"invlen_per_m", 25, &E::length, 2, 1.0 / Ft, 1.0, 1e-7},
    // 26 packing pressure drop, internal inch of water per ft
    {"packdp_mm_m", 26, &E::packing_dp, 1, In / Ft, 1e-3, 1e-9},
    // 27 mass heat capacity, internal Btu/lb-F
    {"cp_kJ_kgK", 27, &E::mass_cp, 1, Btu / Lb / RankineToKelvin, 1e3, 1e-5},
    {"cp_kcal_kgC", 27, &E::mass_cp, 8, Btu / Lb / RankineToKelvin, 1e3 * CalIT, 1e-5},
    // 28 thermal conductivity
    {"tc_W_mK", 28, &E::tc, 1, BtuPerHFtF, 1.0, 1e-5},
    {"tc_kcal_hmC", 28, &E::tc, 5, BtuPerHFtF, 1e3 * CalIT / Hour, 1e-5},
    // 29 actual liquid volume rate, internal ft3/h
    {"lvr_m3_h", 29, &E::liq_vol_rate, 9, Ft3, 1.0, 1e-9},
    {"lvr_gpm", 29, &E::liq_vol_rate, 5, Ft3, UsGal * 60.0, 1e-8},
    {"lvr_bbl_day", 29, &E::liq_vol_rate, 7, Ft3 / Hour, Bbl / 86400.0, 1e-8},
    {"lvr_cc_s", 29, &E::liq_vol_rate, 15, Ft3 / Hour, 1e-6, 1e-9},
    // 30 actual vapour volume rate
    {"vvr_m3_min", 30, &E::vap_vol_rate, 5, Ft3 / Hour, 1.0 / 60.0, 1e-9},
    {"vvr_MMft3_day", 30, &E::vap_vol_rate, 1, Ft3 / Hour, 1e6 * Ft3 / 86400.0, 1e-9},
    // 31/32 amounts
    {"moles_kmol", 31, &E::flow, 1, Lb, 1.0, 1e-9},
    {"mass_g", 32, &E::flow, 5, Lb, 1e-3, 1e-9},
    // 33 heat, internal Btu
    {"heat_MJ", 33, &E::heat, 5, Btu, 1e6, 1e-5},
    {"heat_kWh", 33, &E::heat, 10, Btu, 3.6e6, 1e-5},
    {"heat_hphr", 33, &E::heat, 9, Btu, Hp* Hour, 5e-5},
    // 35/36 enthalpy
    {"enth_J_kg", 36, &E::mass_heat, 7, Btu / Lb, 1.0, 1e-5},
    // 37 fouling factor, internal h ft2 F/Btu
    {"foul_m2K_W", 37, &E::htc, 2, 1.0 / BtuPerHFt2F, 1.0, 1e-5},
    // 38 heat capacity as set
    {"cp_J_kmolK", 38, &E::mass_cp, 2, Btu / Lb / RankineToKelvin, 1.0, 1e-5},
    // 39 per liquid volume, internal 1/ft3
    {"per_m3", 39, &E::liq_vol, 3, 1.0 / Ft3, 1.0, 1e-9},
    // 40 time, internal h
    {"time_s", 40, &E::time, 3, Hour, 1.0, 1e-12},
    {"time_day", 40, &E::time, 2, Hour, 86400.0, 1e-12},
};

INSTANTIATE_TEST_SUITE_P(Nist811, FactorTable, testing::ValuesIn(Factors), [](const auto& i) {
    return std::string(i.param.name);
});

struct OffsetCase
{
    const char* name;
    int code;
    double userValue;
    double internalValue;
};

class TemperatureTable : public testing::TestWithParam<OffsetCase>
{
protected:
    void TearDown() override { setFresh(); }
};

TEST_P(TemperatureTable, AbsoluteScales)
{
    const auto& c = GetParam();
    Ux.temperature = std::int16_t(c.code);
    EXPECT_NEAR(Put_Temperature(c.userValue), c.internalValue, 1e-4);
    EXPECT_NEAR(Get_Temperature(c.internalValue), c.userValue, 1e-4);
}

// Rankine = Kelvin x 9/5 (NIST SP 811 B.8); 0 C = 273.15 K = 491.67 R; 0 F = 459.67 R.
INSTANTIATE_TEST_SUITE_P(Scales,
                         TemperatureTable,
                         testing::Values(OffsetCase {"F_freezing", 2, 32.0, 491.67},
                                         OffsetCase {"C_boiling", 3, 100.0, 671.67},
                                         OffsetCase {"K_room", 1, 298.15, 536.67},
                                         OffsetCase {"R", 0, 600.0, 600.0},
                                         OffsetCase {"C_below_zero", 3, -40.0, 419.67}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(EngUnits, ZeroTemperatureAndPressureMeanNotGiven)
{
    for (int code = 0; code < 4; ++code) {
        Ux.temperature = std::int16_t(code);
        EXPECT_EQ(Put_Temperature(0.0), 0.0f);
        EXPECT_EQ(Get_Temperature(0.0), 0.0f);
    }
    Ux.pressure = 2; // psig
    EXPECT_EQ(Put_Pressure(0.0), 0.0f);
}

TEST_F(EngUnits, GaugePressureAddsAtmosphere)
{
    Ux.pressure = 2; // psig
    EXPECT_NEAR(Put_Pressure(10.0), 24.69594, 1e-5);
    Ux.use_atm_pressure = 1;
    Ux.atm_pressure = 12.0f;
    EXPECT_NEAR(Put_Pressure(10.0), 22.0, 1e-5);
    // bar-G over 1 atm: 1 bar gauge = (1e5 + 101325) Pa absolute (NIST SP 811 B.8).
    Ux.use_atm_pressure = 0;
    Ux.pressure = 9;
    EXPECT_NEAR(Put_Pressure(1.0), (1e5 + Atm) / Psi, 2e-4);
    EXPECT_NEAR(Get_Pressure((1e5 + Atm) / Psi), 1.0, 2e-4);
    EXPECT_STREQ(Get_Delta_P_Str(), "bar");
}

TEST_F(EngUnits, FlowRatesFollowTimeAndMassUnits)
{
    Ux.time = 1; // min
    Ux.flow = 1; // kmol
    Set_Rate_Str();
    EXPECT_NEAR(Get_Flow_Rate(60.0, 0.0), 0.45359237, 1e-7);
    EXPECT_STREQ(Get_Mole_Rate_Str(), "kmol/min");
    EXPECT_STREQ(Get_Mass_Rate_Str(), "kg/min");
    Ux.time = 0;
    Ux.flow = 4; // kg
    Set_Rate_Str();
    // 1 lbmol/h of water (18 kg/kmol) is 18 lb/h = 8.16466266 kg/h.
    EXPECT_NEAR(Get_Flow_Rate(1.0, 18.0), 18.0 * Lb, 1e-6);
    EXPECT_NEAR(Get_Flow_Rate(1.0, 0.0), Lb, 1e-7);
    EXPECT_NEAR(Put_Flow_Rate(18.0 * Lb, 18.0), 1.0, 1e-6);
    EXPECT_STREQ(Get_Flow_Rate_Str(), "kg/h");
}

TEST_F(EngUnits, HeatRateAndPowerLabels)
{
    Ux.heat = 10; // kW
    Set_Rate_Str();
    EXPECT_NEAR(Get_Heat_Rate(1000.0), 1000.0 * Btu / Hour / 1e3, 1e-5);
    EXPECT_STREQ(Get_Heat_Rate_Str(), "kW");
    Ux.heat = 3; // J
    Ux.time = 1; // min
    Set_Rate_Str();
    EXPECT_NEAR(Get_Heat_Rate(1.0), 1055.06 / 60.0, 1e-4);
    EXPECT_STREQ(Get_Heat_Rate_Str(), "J/min");
    EXPECT_STREQ(Get_Power_Str(), "hp");
}

TEST_F(EngUnits, DisplayRoundingOfNearWholeNumbers)
{
    EXPECT_EQ(tav::round_near_integer(99.99995), 100.0);
    EXPECT_EQ(tav::round_near_integer(-2.9999999), -3.0);
    EXPECT_EQ(tav::round_near_integer(0.9999999), 0.9999999);
    EXPECT_EQ(tav::round_near_integer(2000000.5), 2000000.5);
    EXPECT_EQ(tav::round_near_integer(99.9), 99.9);
}

TEST_F(EngUnits, LabelsOfTheGenericLayer)
{
    Ux.liq_vol = 3;
    EXPECT_STREQ(Get_Eng_Str(39), "/m3");
    EXPECT_STREQ(Get_Eng_Str(0), "");
    EXPECT_STREQ(Get_Eng_Str(44), "");
    EXPECT_EQ(Get_Eng_Field(5.5, 44), 5.5);
    EXPECT_EQ(Put_Eng_Field(5.5, 0), 5.5);
    Ux.mass_heat = 6; // kJ/kg
    EXPECT_STREQ(Get_Eng_Str(10), "kJ/kmol");
    EXPECT_STREQ(Get_Eng_Str(36), "kJ/kg");
    Ux.mass_cp = 1; // kJ/kmol-K
    EXPECT_STREQ(Get_Eng_Str(27), "kJ/kg-K");
    Ux.length = 4;
    EXPECT_STREQ(Get_Eng_Str(25), "mm-1");
}

// A pressure drop per 100 length units (a pipe's allowed drop), internal psi/100 ft, in the
// job's pressure-difference and length units: 2 psi/100 ft = 2 x 6894.757 Pa / 30.48 m, that is
// 45.2412 kPa/100 m or 0.452412 bar/100 m (NIST SP 811 factors).
TEST_F(EngUnits, PressureDropPer100LengthUnitsFollowsPressureAndLength)
{
    const struct
    {
        std::int16_t pressure, length;
        const char* label;
        double shown;
    } cases[] = {{0, 0, "psi/100 ft", 2.0},
                 {5, 2, "kPa/100 m", 2.0 * Psi / 1e3 / Ft},
                 {4, 2, "bar/100 m", 2.0 * Psi / 1e5 / Ft}};
    EXPECT_NEAR(cases[1].shown, 45.2412, 5e-5);
    for (const auto& c : cases) {
        setFresh();
        Ux.pressure = c.pressure;
        Ux.length = c.length;
        EXPECT_STREQ(Get_Eng_Str(43), c.label);
        EXPECT_NEAR(Get_Eng_Field(2.0, 43), c.shown, 2e-6 * c.shown) << c.label;
        EXPECT_NEAR(Put_Eng_Field(c.shown, 43), 2.0, 4e-6) << c.label;
    }
}

TEST_F(EngUnits, StandardVapourVolume)
{
    // Ideal gas: R = 0.73023 ft3 atm/(lbmol R); 60 F = 519.67 R, 0 C = 491.67 R.
    EXPECT_NEAR(Get_StdV(1.0), 379.4786, 1e-3);
    Ux.temperature = 3;
    EXPECT_NEAR(Get_StdV(1.0), 359.0322, 1e-3);
    Ux.use_std_temp = 1;
    Ux.std_temp = 527.67f;
    EXPECT_NEAR(Put_StdV(0.73023 * 527.67), 1.0, 1e-6);
}

TEST_F(EngUnits, MoneyAndFormMolecularWeight)
{
    Ux.money = 0.0f; // not set: the internal currency
    EXPECT_NEAR(Get_Money(7.0), 7.0, 1e-6);
    Ux.money = 2.0f;
    std::memcpy(Ux.money_str, "EUR", 4);
    Ux.liq_vol = 3; // m3
    EXPECT_STREQ(Get_MoneyPerVol_Str(), "EUR/m3");
    // 1 $/ft3 = 2 EUR per 0.0283 m3.
    EXPECT_NEAR(Get_MoneyPerVol(1.0), 2.0 / Ft3, 1e-2);
    Ux.mass_heat = 6; // kJ/kg
    Set_Form_MW(18.0f);
    EXPECT_NEAR(Get_Mass_Heat(18.0, 0.0), Btu / Lb / 1e3, 1e-4);
}

TEST_F(EngUnits, UpdateUnitArrayStopsAtTheUnitCodes)
{
    // A list longer than the unit codes must not run into the flags and the currency behind them.
    int codes[40];
    for (int& c : codes)
        c = 3;
    Update_Unit_Array(codes, 40);
    EXPECT_EQ(Ux.packing_dp, 3);
    EXPECT_EQ(Ux.total_flow_view, 0);
    EXPECT_EQ(Ux.auto_flow_conv, 1);
    EXPECT_EQ(Ux.money, 1.0f);
    EXPECT_STREQ(Get_Flow_Rate_Str(), "lb/sec");
}

} // namespace
