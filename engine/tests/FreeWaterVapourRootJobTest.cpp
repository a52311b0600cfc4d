// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A drum heating water and a solvent the job keeps apart from its free water (no "miscible")
/// boils the solvent off with the water its vapour holds over the free water: that vapour is a
/// vapour, its enthalpy and entropy the vapour root's, though the same composition alone (without
/// the free water under it) would condense. Jobs written by tavjob and run with "VQ5 <job> /R".
#include "engine/records.h"
#include "engine/tests/ProgramJobRun.h"

#include <cmath>
#include <string>

namespace free_water_vapour_root {

constexpr double BtuPerHourPerKw = 3412.142;
constexpr double WaterMolarMass = 18.015268; // kg/kmol

/// Saturated water at T [C] from the steam tables (IAPWS-IF97): pressure [kPa], liquid and
/// vapour enthalpy [kJ/kg].
struct Saturated
{
    double T, P, hf, hg;
};
constexpr Saturated Steam[] = {
    {25.0, 3.170, 104.83, 2546.5}, {70.0, 31.19, 293.07, 2626.1},   {80.0, 47.39, 335.02, 2643.0},
    {85.0, 57.87, 355.96, 2651.4}, {120.0, 198.67, 503.81, 2706.0},
};
Saturated steamAt(double T)
{
    for (const Saturated& s : Steam)
        if (s.T == T)
            return s;
    ADD_FAILURE() << "no steam-table row at " << T << " C";
    return {};
}

class FreeWaterVapourRootJob : public tav::test::ProgramJobRun
{
protected:
    std::string drum(const std::string& solvent, double Pbar, double T) const
    {
        return "job FWV\ncomponents water " + solvent + "\nmodel PR PR\nunits SI\n" +
               "stream 1 T 25C P " + std::to_string(Pbar) + "bar flows kmol/h 80 20\n" +
               "unit 1 FLAS in 1 out 2 3 set 2=2 3=" + std::to_string(T) +
               "C 4=" + std::to_string(Pbar) + "bar\n";
    }
    std::string report() const
    {
        std::string text;
        tav::readFile(folder + "/" + job + ".doc", text);
        return text;
    }
};

// 80 kmol/h water and 20 of the solvent at 25 C heated in a drum: all the solvent leaves as
// vapour with the water its partial pressure allows over the free water. The vapour had carried
// the equation's liquid-root enthalpy (its composition alone condenses), 276 kW below the
// vapour's for methanol, and the drum's duty printed 127.6 kW.
//
// The vapour's enthalpy a mole by the ideal gases' heats of formation at 25 C (water -241.83,
// methanol -201.0, ethanol -234.8, acetone -217.1, 2-propanol -272.6, ammonia -45.90 kJ/mol),
// water's vapour enthalpy rise from the steam tables' saturated vapour, the solvents' by their
// mean ideal-gas heat capacities (methanol 46.05, ethanol 70.07, acetone 78.68, 2-propanol 95.7,
// ammonia 37.07 J/(mol K), the midpoints of the published 298-400 K tables), and ammonia's
// residual enthalpy at 120 C and 2.96 bar from its second virial coefficient (-0.25 kJ/mol).
//
// The duty by hand: the 80 kmol/h of water heated as liquid to T (steam tables' h_f), the water
// in the vapour boiled at T (h_g - h_f), and the solvent boiled at 25 C by its published heat of
// vaporisation (methanol 37.43, ethanol 42.32, acetone 30.99, 2-propanol 45.39 kJ/mol) and heated
// as a gas. Methanol at 80 C and 2 bar: 165.7 kW for the water, 20 x (37.43 + 2.53) / 3.6 =
// 222.0 kW for the methanol, 387.7 kW; ethanol at 85 C and 1 atm 408.8 + 258.5 = 667.3 kW;
// acetone at 70 C 179.9 + 191.8 = 371.7 kW; 2-propanol at 85 C 408.8 + 284.1 = 692.9 kW.
// Ammonia at 25 C and 5 bar is a gas already (with 0.142 kmol/h of water): at 120 C the water
// takes 310.6 kW, the ammonia 19.6 kW as an ideal gas and 2.4 kW of its residual enthalpy,
// 332.5 kW. Methanol's row allows 5 %: the equation's liquid methanol at 25 C lies 2.4 kJ/mol
// below its published -239.2 kJ/mol (its heat of vaporisation 40.3 against 37.43 kJ/mol), which
// puts 16 kW on the duty; the vapour's own enthalpy stays within the 2 kJ/mol of the others.
TEST_F(FreeWaterVapourRootJob, TheVapourOverFreeWaterCarriesTheVapourEnthalpy)
{
    const struct
    {
        const char* solvent;
        double P, T;     ///< bar, C
        double hSolvent; ///< kJ/mol, the solvent's ideal gas at T by hand
        double duty;     ///< kW, by hand
        double share;    ///< the duty's tolerance, a fraction of it
    } cases[] = {
        {"methanol", 2.0, 80.0, -201.0 + 0.04605 * 55.0, 387.7, 0.05},
        {"ethanol", 1.01325, 85.0, -234.8 + 0.07007 * 60.0, 667.3, 0.03},
        {"acetone", 1.01325, 70.0, -217.1 + 0.07868 * 45.0, 371.7, 0.03},
        {"isopropanol", 1.01325, 85.0, -272.6 + 0.0957 * 60.0, 692.9, 0.03},
        {"ammonia", 5.0, 120.0, -45.90 + 0.03707 * 95.0 - 0.25, 332.5, 0.03},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.solvent);
        writeJob("FWV", drum(c.solvent, c.P, c.T));
        ASSERT_EQ(run(), 0) << log;
        const auto s = streams();
        const SBUFFER &feed = s.at(1), &vapour = s.at(2), &water = s.at(3);
        ASSERT_EQ(vapour.vapor_fraction, 1.0f);
        EXPECT_NEAR(vapour.comp_flow[1], 20.0 / 0.45359237, 1e-3) << "all the solvent boils";
        EXPECT_EQ(water.vapor_fraction, 0.0f);
        const double nw = vapour.comp_flow[0] * 0.45359237; // kmol/h
        const double n = vapour.total_flow * 0.45359237;
        // The vapour's water at the steam tables' saturation pressure.
        const Saturated sat = steamAt(c.T);
        EXPECT_NEAR(nw / n * c.P * 100.0, sat.P, 0.04 * sat.P);
        const double hWater = -241.83 + (sat.hg - steamAt(25.0).hg) * WaterMolarMass / 1000.0;
        const double hand = (nw * hWater + 20.0 * c.hSolvent) / n;
        EXPECT_NEAR(vapour.enthalpy / BtuPerHourPerKw * 3.6 / n, hand, 2.0) << "kJ/mol";
        // The drum's duty as printed, and the balance of its streams.
        const double duty =
            (double(vapour.enthalpy) + water.enthalpy - feed.enthalpy) / BtuPerHourPerKw;
        EXPECT_NEAR(tav::test::printedNumber(report(), "Heat duty  kW"), duty, 0.01 * duty);
        EXPECT_NEAR(duty, c.duty, c.share * c.duty);
    }
}

// The drum's two outlets joined again and throttled to 1 bar: the joined stream stands as the
// vapour over free water it is (it had been refused as a lighter liquid printed as vapour), and
// the valve boils more water off it. By hand at 1 bar the vapour's water partial pressure meets
// water's saturation near 68 C: from 80 C, 1.83 kmol/h more water boiled (42.1 MJ/kmol at 68 C)
// takes 77 MJ/h, which cools 71.8 kmol/h of liquid water (75.5 kJ/(kmol K)), 20 of methanol
// vapour (47.5) and 6.4 of steam (33.7), 6,590 kJ/(h K), by 11.7 K: 68.3 C.
TEST_F(FreeWaterVapourRootJob, TheJoinedOutletsThrottleAsAVapourOverFreeWater)
{
    writeJob("FWV", drum("methanol", 2.0, 80.0) +
                        "unit 2 MIXE in 2 3 out 4\nunit 3 VALV in 4 out 5 set 2=1bar\n");
    ASSERT_EQ(run(), 0) << log;
    EXPECT_EQ(log.find("printed as vapour"), std::string::npos) << log;
    EXPECT_EQ(log.find("second law"), std::string::npos) << log;
    const auto s = streams();
    const SBUFFER &joined = s.at(4), &out = s.at(5);
    EXPECT_NEAR(joined.vapor_fraction, 26.37 / 100.0, 0.002);
    EXPECT_NEAR(joined.enthalpy, double(s.at(2).enthalpy) + s.at(3).enthalpy,
                1e-4 * std::abs(joined.enthalpy));
    EXPECT_NEAR(out.enthalpy, joined.enthalpy, 1e-4 * std::abs(joined.enthalpy));
    EXPECT_NEAR((out.temperature - 491.67) / 1.8, 68.3, 1.0) << "C";
    EXPECT_GT(out.vapor_fraction, joined.vapor_fraction);
}

} // namespace free_water_vapour_root
