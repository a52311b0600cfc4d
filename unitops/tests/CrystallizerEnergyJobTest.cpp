// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A crystallizer's first law, in jobs written by tavjob and run by the program without a window
/// ("VQ5 /R"), against a hand balance of potassium nitrate crystallised from water: its duty takes
/// the heat of crystallisation given for the crystal it forms, its streams keep their components'
/// enthalpies, and the invariants judge the two together, so that a duty that misses the heat
/// fails by name.
///
/// Published data: the solubility of KNO3 (101.1032 g/mol) is 31.6 g in 100 g of water at 20 C
/// and 110 g at 60 C, mass fractions of the saturated liquid 31.6 / 131.6 = 0.240122 and
/// 110 / 210 = 0.523810; its heat of solution at infinite dilution is +34.89 kJ/mol (the
/// standard heats of formation of the crystal, -494.63 kJ/mol, and of the aqueous solute,
/// -459.74 kJ/mol), so its heat of crystallisation is -34.89 kJ/mol, -34,890 / 2.326 = -15,000
/// Btu/lbmol. The database holds no potassium nitrate: the solute and the crystal are the job's
/// own components.
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "platform/Files.h"
#include "services/network/UnitInvariants.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace crystallizer_energy_job {

class CrystallizerEnergyJob : public tav::test::JobRun
{
protected:
    void TearDown() override
    {
        if (reopened_) {
            tav::compdb::environmentOverrides() = saved_;
            DeleteCOMPDB();
            LoadCOMPDB();
        }
        JobRun::TearDown();
    }
    /// Opens the job of the last run here with the component databases the run read (the job
    /// folder's own, which holds its own components), so that its components' enthalpies here
    /// are the run's.
    void reopenAsTheRun()
    {
        const std::string folder = home.path() + "/jobs/HEAT";
        if (open_)
            talk_shutdown();
        open_ = false;
        auto& env = tav::compdb::environmentOverrides();
        if (!reopened_)
            saved_ = env;
        reopened_ = true;
        env.job = env.work = folder + "/";
        env.caseCode = "HEAT";
        DeleteCOMPDB();
        LoadCOMPDB();
        talk_infile((folder + "/HEAT").c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
    }

private:
    tav::compdb::EnvironmentOverrides saved_;
    bool reopened_ = false;
};

constexpr double Mw = 101.1032;                  // KNO3, g/mol
constexpr double HeatOfCrystallisation = -34.89; // kJ/mol
constexpr double BtuPerHourPerKw = 3412.1416;

/// Water and the dissolved salt, then its crystal, a listed solid; water by the steam tables.
const std::string Components =
    "usercomponent KNO3(aq) mw 101.1032 tc 1500K pc 5MPa omega 0.5 vp 101 -20\n"
    "usercomponent KNO3(s) mw 101.1032 tc 1500K pc 5MPa omega 0.5 vp 101 -20\n"
    "components water KNO3(aq) KNO3(s)\nmodel SRK SRK\nsteamtables\nsolids KNO3(s)\n"
    "units SI\n";

/// KNO3(aq) -> KNO3(s), with the published solubilities at 20 C and 60 C.
const std::string Equation = " 11=-1 12=2 13=1 14=3 21=293.15K 22=333.15K 26=0.240122 27=0.523810";

/// A crystallizer held at 20 C and 1 atm (operation type 0, no flash), the heat of
/// crystallisation given in Btu/lbmol.
std::string at20C(const std::string& heat)
{
    return "unit 1 CRYS in 1 out 2 3 set 2=0 3=20C 6=101.325kPa 7=0 9=" + heat + Equation + "\n";
}

std::string errSum(const tav::test::TempHome& home)
{
    std::string text;
    (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", text);
    return text;
}

// Held at 20 C, a liquor fed at 20 C crystallises or dissolves with no sensible heat: the duty is
// the heat of crystallisation of the crystal formed alone. 100 kg/h of water holds 31.6 kg/h of
// the salt there:
// - fed 100 kg/h of dissolved salt (supersaturated), 68.4 kg/h crystallise, 0.676536 kmol/h,
//   which give off 0.676536 x 34.89 = 23.604 MJ/h: the duty is -6.55677 kW;
// - fed 10 kg/h dissolved and 10 kg/h of crystal, the crystal dissolves whole, 0.0989088 kmol/h,
//   and takes 0.958591 kW.
// Given no heat (parameter 9 = 0) the duty takes none: 0, as the run's warnings say. Either way
// the unit's streams keep their components' enthalpies, and the run's judgement passes it.
TEST_F(CrystallizerEnergyJob, IsothermalDutyIsTheHeatOfCrystallisationOfTheCrystalFormed)
{
    const struct
    {
        const char* name;
        const char* feed;   // kg/h of water, dissolved salt, crystal
        const char* heat;   // parameter 9, Btu/lbmol
        double crystalInKg; // fed
        double crystalKg;   // leaving, by hand
        double dutyKw;      // by hand
    } cases[] = {
        {"crystallising, the heat given", "100 100 0", "-15000", 0.0, 68.4, -6.55677},
        {"crystallising, no heat given", "100 100 0", "0", 0.0, 68.4, 0.0},
        {"dissolving, the heat given", "100 10 10", "-15000", 10.0, 0.0, 0.958591},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(Components + "stream 1 T 20C P 101.325kPa flows kg/h " + c.feed +
                                  "\n" + at20C(c.heat)),
                  0)
            << log;
        const SBUFFER liquor = stream(3);
        EXPECT_NEAR(liquor.comp_flow[2] * Mw * 0.45359237, c.crystalKg, 2e-3 * 68.4);
        const double formedKmol = (c.crystalKg - c.crystalInKg) / Mw;
        EXPECT_NEAR(param(1, 4) / BtuPerHourPerKw, c.dutyKw, 2e-3 * 6.55677 + 1e-4) << log;
        if (std::string(c.heat) != "0")
            EXPECT_NEAR(c.dutyKw, formedKmol * HeatOfCrystallisation * 1000.0 / 3600.0, 1e-5);
        if (std::string(c.heat) == "0")
            EXPECT_NE(errSum(home).find("parameter 9, the heat of crystallisation, not given"),
                      std::string::npos)
                << errSum(home);
    }
}

// Cooled from 60 C to 20 C the same liquor (100 kg/h of water and 100 kg/h of salt, unsaturated
// at 60 C, where it would hold 110) gives the same 68.4 kg/h of crystal; its duty is the liquor's
// sensible heat and the heat of crystallisation, so that the duty given the heat lies the crystal
// times -15,000 Btu/lbmol (-6.55677 kW) below the duty given none, its outlets the same. The
// sensible heat the duty given none holds is the water's, 100 kg/h x (251.2 - 84.0) kJ/kg by the
// steam tables at 1 atm, 4.645 kW, and the dissolved salt's, a job's own component whose liquid
// heat capacity the program estimates: above nothing and below the crystal's published 96.4
// J/(mol K) (0.953 kJ/(kg K)) over 40 K, 1.060 kW (a concentrated solution's salt holds less
// heat than its crystal).
TEST_F(CrystallizerEnergyJob, CoolingDutyIsTheSensibleHeatAndTheHeatOfCrystallisation)
{
    double duty[2] = {0.0, 0.0}, liquorH[2] = {0.0, 0.0};
    const char* heats[2] = {"0", "-15000"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(heats[k]);
        ASSERT_EQ(runProgramFresh(Components +
                                  "stream 1 T 60C P 101.325kPa flows kg/h 100 100 0\n" +
                                  at20C(heats[k])),
                  0)
            << log;
        EXPECT_NEAR(stream(3).comp_flow[2] * Mw * 0.45359237, 68.4, 0.1);
        duty[k] = param(1, 4) / BtuPerHourPerKw;
        liquorH[k] = stream(3).enthalpy;
    }
    EXPECT_NEAR(duty[1] - duty[0], -6.55677, 2e-3 * 6.55677);
    EXPECT_NEAR(liquorH[1], liquorH[0], 1e-6 * std::fabs(liquorH[0]) + 1.0);
    EXPECT_LT(duty[0], -4.645 * 0.999);
    EXPECT_GT(duty[0], -(4.645 + 1.060));
}

// The duty the unit prints is judged against its streams with the heat given: planted off it,
// as a unit that took the heat with the wrong sign, took none, or took a heat not given would
// print it, the judgement names the energy balance; the printed answer passes. Common salt from
// a supersaturated brine held at 20 C, the database's crystal NaCl(s) (58.4398 g/mol) from the
// job's own dissolved salt: 100 kg/h of water holds 35.9 kg/h there (35.9 / 135.9 = 0.264165 of the
// saturated liquid), so of 50 kg/h 14.1 kg/h crystallise, 0.241274 kmol/h; its heat of solution is
// +3.88 kJ/mol (-3880 / 2.326 = -1668.1 Btu/lbmol of crystallisation), the duty -0.241274 x 3880 =
// -936.1 kJ/h, -0.260041 kW.
TEST_F(CrystallizerEnergyJob, ADutyThatMissesTheHeatOfCrystallisationBreaksTheEnergyBalance)
{
    ASSERT_EQ(runProgramFresh("usercomponent NaCl(aq) mw 58.4398 tc 1500K pc 5MPa omega 0.5 vp 101 "
                              "-20\ncomponents water NaCl(aq) NaCl(s)\nmodel SRK SRK\n"
                              "solids NaCl(s)\nunits SI\n"
                              "stream 1 T 20C P 101.325kPa flows kg/h 100 50 0\n"
                              "unit 1 CRYS in 1 out 2 3 set 2=0 3=20C 6=101.325kPa 7=0 "
                              "9=-1668.1 11=-1 12=2 13=1 14=3 21=293.15K 26=0.264165\n"),
              0)
        << log;
    reopenAsTheRun();
    EBUFFER crys;
    ASSERT_EQ(Get_Unit_Rec(&crys, 1), 0);
    EBUFFER asRun = crys;
    const double heat = -0.260041 * BtuPerHourPerKw; // Btu/h, by hand
    EXPECT_NEAR(stream(3).comp_flow[2] * 58.4398 * 0.45359237, 14.1, 0.02);
    EXPECT_NEAR(asRun.params[3], heat, 3e-3 * std::fabs(heat));
    const struct
    {
        const char* name;
        float duty;  // parameter 4, Btu/h
        float given; // parameter 9, Btu/lbmol
        bool seen;
    } plants[] = {
        {"as run", asRun.params[3], asRun.params[8], false},
        {"the heat's sign reversed", float(-heat), asRun.params[8], true},
        {"no heat taken", 0.0f, asRun.params[8], true},
        {"a heat taken that is not given", asRun.params[3], 0.0f, true},
        {"twice the heat taken", float(2.0 * heat), asRun.params[8], true},
    };
    for (const auto& p : plants) {
        SCOPED_TRACE(p.name);
        crys = asRun;
        crys.params[3] = p.duty;
        crys.params[8] = p.given;
        Put_Unit_Rec(&crys, 1);
        const std::vector<std::string> broken = tav::brokenInvariants(1);
        ASSERT_EQ(broken.size(), p.seen ? 1u : 0u) << (broken.empty() ? "" : broken[0]);
        if (p.seen)
            EXPECT_NE(broken[0].find("energy balance: the outlets' enthalpy minus the inlets'"),
                      std::string::npos)
                << broken[0];
    }
    Put_Unit_Rec(&asRun, 1);
    // Nor do its streams make mass: a crystal planted 5 % above the one formed, 0.705 kg/h in
    // 150 kg/h, beyond the run's flash tolerance of 0.001 of its throughput (the dissolved salt has
    // no formula: the mass is judged, not the atoms).
    SBUFFER liquor = stream(3);
    const SBUFFER asPrinted = liquor;
    liquor.comp_flow[2] *= 1.05f;
    liquor.total_flow += 0.05f * asPrinted.comp_flow[2];
    Put_Stream_Rec(&liquor, 3);
    const std::vector<std::string> broken = tav::brokenInvariants(1);
    ASSERT_FALSE(broken.empty());
    EXPECT_EQ(broken[0].rfind("mass balance: 330.693 lb/h enters and 332.248 lb/h leaves", 0), 0u)
        << broken[0];
    SBUFFER printed = asPrinted;
    Put_Stream_Rec(&printed, 3);
}

} // namespace crystallizer_energy_job
