// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A heated vessel that boils its liquid off through its relief or its vent and is heated on,
/// run as a user's batch run ("VQ5 /R"), flow-driven and equation-based: the step in which its
/// liquid runs out ends all vapour, the gas filling the vessel at the pressure its relief holds,
/// and the run goes on with the superheating gas.
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dynamic_vessel_boiled_dry_test {

std::string jobFile(const tav::test::TempHome& home, const std::string& name)
{
    std::string text;
    tav::readFile(home.path() + "/jobs/HEAT/" + name, text);
    return text;
}

// A vessel 4 ft across and 10 ft long between its 2:1 ellipsoidal heads: pi/4 4^2 10 + 2 pi 4^3
// / 24 = 125.664 + 16.755 ft3, its whole volume the gas's once the liquid is gone.
constexpr double VesselFt3 = 142.419;
// Water boils at 327.81 F at 100 psia (steam tables).
constexpr double WaterSaturatedAt100psiaR = 327.81 + 459.67;

struct Case
{
    const char* name;
    const char* components;
    const char* charge;  // the charge line's state and amount
    const char* duty;    // parameter 3 [Btu/h]
    const char* outlets; // the vapour outlet and the relief
    const char* run;     // the run's kind and its segment
    double heldP;        // the pressure the relief holds [psia], 0 where none holds it
    double saturatedR;   // a temperature the superheated end lies above [R]
};

/// The vessel's end after the run of case c: its temperature [R] and pressure [psia], all
/// vapour filling the vessel; NaN where the run failed.
struct End
{
    double T = std::nan(""), P = std::nan("");
};

class DynamicVesselBoiledDryJob : public tav::test::JobRun
{
protected:
    End runCase(const Case& c);
};

End DynamicVesselBoiledDryJob::runCase(const Case& c)
{
    const std::string water = c.components == std::string("water") ? "steamtables\n" : "";
    const std::string job = std::string("components ") + c.components + "\nmodel PR PR\n" + water +
                            "stream 1 T 100F P 150psia flows 0\n"
                            "unit 1 DVSL in 1 out 2 3 4 set 2=1 3=" +
                            c.duty + " 16=4 17=10 26=7 " + c.outlets + "\ncharge 1 level " +
                            c.charge + "\n" + c.run + "\n";
    EXPECT_EQ(runProgramFresh(job), 0) << log << jobFile(home, "ErrSum.Txt");
    const std::string errors = jobFile(home, "ErrSum.Txt");
    EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("not calculated"), std::string::npos) << errors;
    // All vapour: no liquid held, the gas filling the vessel.
    EXPECT_NEAR(param(1, 60), 0.0, 1e-9);
    EXPECT_NEAR(param(1, 48), VesselFt3, 1e-3 * VesselFt3);
    End end;
    end.T = param(1, 41);
    end.P = param(1, 42);
    if (c.heldP > 0.0)
        EXPECT_NEAR(end.P, c.heldP, 3e-3 * c.heldP);
    EXPECT_GT(end.T, c.saturatedR + 50.0);
    return end;
}

// 3 lbmol of water charged at 300 F in the vessel heated at 1e5 Btu/h: it warms to 100 psia,
// where the relief (0.05 ft2, to 14.7 psia) lifts and passes the boil-off, and its liquid runs
// out after about 17 min; from then on the steam superheats, its relief passing what the heat
// expands out of the vessel. The flow-driven run follows that in internal steps; the
// equation-based run closes each step on its end (backward Euler), which lags the heating: at
// 1 min steps within 1 % of the flow-driven run's temperature, at 5 and 10 min steps below it
// but above the end of boiling. Before, the step in which the liquid ran out found no end of the
// holdup where the heat was large (the reported case below) and failed by name on a gas that
// exists.
TEST_F(DynamicVesselBoiledDryJob, WaterBoiledDryUnderItsReliefSuperheats)
{
    const char* relief = "32=0 33=0 36=0.05 39=100 40=14.7";
    const char* charge = "T 300F P 100psia flows 3";
    const Case flowDriven {"flow-driven", "water",
                           charge,        "1e5",
                           relief,        "dynamic\nsegment 20 step 1",
                           100.0,         WaterSaturatedAt100psiaR};
    const End exact = runCase(flowDriven);
    const Case cases[] = {
        {"equation 1 min", "water", charge, "1e5", relief, "dynamic equation\nsegment 20 step 1",
         100.0, WaterSaturatedAt100psiaR},
        {"equation 5 min", "water", charge, "1e5", relief, "dynamic equation\nsegment 20 step 5",
         100.0, WaterSaturatedAt100psiaR},
        {"equation 10 min", "water", charge, "1e5", relief, "dynamic equation\nsegment 20 step 10",
         100.0, WaterSaturatedAt100psiaR},
        {"flow-driven 10 min", "water", charge, "1e5", relief, "dynamic\nsegment 20 step 10", 100.0,
         WaterSaturatedAt100psiaR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const End end = runCase(c);
        if (std::string(c.name).rfind("flow", 0) == 0) {
            EXPECT_NEAR(end.T, exact.T, 1e-3 * exact.T);
        } else if (std::string(c.name) == "equation 1 min") {
            EXPECT_NEAR(end.T, exact.T, 1e-2 * exact.T);
        } else {
            EXPECT_LT(end.T, exact.T);
        }
    }
}

// The reported case: 100 lbmol of water heated at 5e6 Btu/h boils off through its relief at
// 100 psia and runs dry within the step from 19 to 20 min, 5.09 lbmol held at its start (1.77 of
// them vapour). The step's balance on its end: with the relief's draw at the mean of the
// saturated steam's and the end's molar enthalpy, the steam left superheats far (the whole 83333
// Btu of the step into 5 lbmol, 53000 of it to boil the liquid), still within the steam tables
// at 100 psia. It failed by name on "no pressure" for the holdup, although the gas fills the
// vessel at the relief's pressure.
TEST_F(DynamicVesselBoiledDryJob, WaterBoiledDryWithinAStepUnderALargeDuty)
{
    const Case c {"5e6 Btu/h",
                  "water",
                  "T 300F P 100psia flows 100",
                  "5e6",
                  "32=0 33=0 36=0.05 39=100 40=14.7",
                  "dynamic equation\nsegment 20 step 1",
                  100.0,
                  WaterSaturatedAt100psiaR};
    runCase(c);
}

// Water vented through its vapour outlet at 3000 ft3/h instead: the vessel's pressure falls as
// the liquid runs out and the gas superheats; both runs end all vapour, within 15 % of each
// other's temperature (the equation-based step's first-order lag on a gas heated far above its
// start), above water's 212 F at 14.7 psia, which the vented vessel stays above. n-hexane under
// a relief set at 200 psia boils dry after about 22 min and superheats as water does.
TEST_F(DynamicVesselBoiledDryJob, VentedWaterAndRelievedHexaneBoiledDry)
{
    const char* vent = "32=2 33=3000";
    const char* hexaneRelief = "32=0 33=0 36=0.05 39=200 40=14.7";
    struct Pair
    {
        Case flow, equation;
        double tolerance;
    };
    const Pair pairs[] = {
        {{"water vent flow-driven", "water", "T 300F P 100psia flows 3", "1e5", vent,
          "dynamic\nsegment 20 step 1", 0.0, 671.67},
         {"water vent equation", "water", "T 300F P 100psia flows 3", "1e5", vent,
          "dynamic equation\nsegment 20 step 1", 0.0, 671.67},
         0.15},
        {{"hexane relief flow-driven", "n-hexane", "T 300F P 150psia flows 6", "1e5", hexaneRelief,
          "dynamic\nsegment 40 step 1", 200.0, 759.67},
         {"hexane relief equation", "n-hexane", "T 300F P 150psia flows 6", "1e5", hexaneRelief,
          "dynamic equation\nsegment 40 step 1", 200.0, 759.67},
         0.01},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.flow.name);
        const End flow = runCase(p.flow);
        const End equation = runCase(p.equation);
        EXPECT_NEAR(equation.T, flow.T, p.tolerance * flow.T);
    }
}

} // namespace dynamic_vessel_boiled_dry_test
