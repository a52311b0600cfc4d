// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A flow-driven dynamic run ("VQ5 /R") of a helium vessel (5 ft x 10 ft, 196.349 ft3, held at
/// 100 F, charged at 300 psia) vented through a fixed-opening control valve (Cv 0.5, linear,
/// fully open) to 14.696 psia. The valve's flow falls to nothing as the vessel comes down to
/// the pressure it vents to, so the vessel approaches that pressure from above and never
/// crosses it: whatever the step, the run ends without a failing valve, the vessel at 14.696 psia
/// holding what fills its volume there (by hand below), and nothing passing. (Rated on its
/// step's start, the draw took the vessel below the vent's pressure near 55 min, and the valve
/// then failed as passing flow uphill.)
#include "services/batch/DvslRecords.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vent_to_back_pressure_job_test {

using VentToBackPressure = tav::test::JobRun;

std::string job(const std::string& schedule, const std::string& mode = "dynamic\n")
{
    return "components Helium-4\nmodel GS PR\n"
           "stream 1 T 100F P 3000psia flows 0\n"
           "unit 1 DVSL in 1 out 2 3 set 2=3 23=559.67 16=5 17=10 19=3 26=7 32=3\n"
           "unit 2 CVAL in 2 out 4 set 2=0.5 4=1 6=14.696 11=100 20=1 25=2\n"
           "charge 1 T 100F P 300psia flows 1\n" +
           mode + schedule;
}

TEST_F(VentToBackPressure, TheVesselComesDownToTheVentsPressureAndStaysThere)
{
    // Helium by the Peng-Robinson equation at 14.696 psia and 559.67 R (Tc 9.34 R, Pc 32.92
    // psia): b = 0.07780 R Tc / Pc = 0.2370 ft3/lbmol, a / (R T) = 0.45724 (R Tc)^2 / Pc / (R T)
    // = 0.0232 ft3/lbmol, so Z = 1 + (b - a / (R T)) P / (R T) = 1.00053, and the vessel holds
    // n = P V / (Z R T) = 14.696 * 196.349 / (1.00053 * 10.7316 * 559.67) = 0.48018 lbmol
    // (Z within a few parts in ten thousand of 1 by any equation of state there).
    const double Pvent = 14.696;
    const double nEnd = Pvent * 196.349 / (1.00053 * 10.7316 * 559.67);
    struct Case
    {
        const char* name;
        const char* schedule;
        bool lastStepThere; // the whole last step at the vent's pressure
    } cases[] = {
        {"2-min steps", "segment 60 step 2\n", true},
        {"0.5-min steps", "segment 60 step 0.5\n", true},
        {"10-min steps", "segment 60 step 10\n", false},
        {"one 60-min step", "segment 60 step 60\n", false},
        {"2-min steps, then on to 120 min", "segment 120 step 2\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(job(c.schedule)), 0) << log;
        EXPECT_EQ(log.find("breaks the invariant"), std::string::npos) << log;
        DVESL_INPUT r {};
        ASSERT_TRUE(readDvslRecord(1, r));
        // Never below the vent's pressure, and stopped within a few parts in ten thousand of it.
        EXPECT_GE(double(r.P), Pvent) << log;
        EXPECT_LE(double(r.P), Pvent * 1.0003) << log;
        EXPECT_NEAR(double(r.total[0]), nEnd, 0.002 * nEnd);
        // Nothing to speak of passes the valve once there (36 lbmol/h at the start); a longer
        // step's outlet prints its mean over the step.
        if (c.lastStepThere)
            EXPECT_LT(stream(2).total_flow, 1e-3f);
        EXPECT_GE(stream(2).pressure, float(Pvent));
    }
}

TEST_F(VentToBackPressure, OnTheWayDownTheVesselIsStillAbove)
{
    // At 54 min in 0.5-min steps the vessel is still venting, a few hundredths of a psi above
    // the vent's pressure, and its outlet carries what it passes.
    ASSERT_EQ(runProgramFresh(job("segment 54 step 0.5\n")), 0) << log;
    DVESL_INPUT r {};
    ASSERT_TRUE(readDvslRecord(1, r));
    EXPECT_GT(double(r.P), 14.696 * 1.0003);
    EXPECT_LT(double(r.P), 15.0);
    EXPECT_GT(stream(2).total_flow, 0.0f);
    EXPECT_LT(stream(2).total_flow, 2.0f);
}

// The valve's own equation, choked (the vent below 1 - FL^2 / 2 of the vessel's pressure, FL 0.98):
// W = 3.22 Cv sqrt(dP (P + P2) (M / 28.97) (520 / T) / Z), dP = FL^2 P / 2, P2 = P - dP, so
// W = 1.61 P sqrt(0.4802 * 1.5198 * (4.0026 / 28.97) * (520 / 559.67) / Z) = 0.4928 P / sqrt(Z)
// lb/h: 147 lb/h at 300 psia (Z near 1.01), a time constant of 16 min for the 39 lb held.
double chokedFlow(double P, double Z)
{
    return 3.22 * 0.5 *
           std::sqrt(0.5 * 0.98 * 0.98 * P * (P + (1.0 - 0.5 * 0.98 * 0.98) * P) *
                     (4.0026 / 28.97) * (520.0 / 559.67) / Z);
}

TEST_F(VentToBackPressure, TheEquationBasedStepRatesTheValveByItsOwnEquation)
{
    // A network step starts the valve at what its opening passes, not at a default many times
    // that: the first 2-min step (an eighth of the time constant) leaves the vessel between the
    // exact exponential 300 exp(-2 / 15.9) = 264.5 psia and the first-order step's
    // 300 / (1 + 2 / 15.9) = 266.5 psia, the valve passing its own flow at that pressure.
    {
        SCOPED_TRACE("one 2-min step");
        ASSERT_EQ(runProgramFresh(job("segment 2 step 2\n", "dynamic equation\n")), 0) << log;
        DVESL_INPUT r {};
        ASSERT_TRUE(readDvslRecord(1, r));
        EXPECT_GT(double(r.P), 263.5);
        EXPECT_LT(double(r.P), 267.5);
        const double Z = double(r.P) * 196.349 / (double(r.total[0]) * 10.7316 * 559.67);
        EXPECT_NEAR(Z, 1.01, 0.01);
        const double W = chokedFlow(double(r.P), Z);
        EXPECT_NEAR(param(2, 8), W, 0.01 * W) << log;
    }
    {
        SCOPED_TRACE("60 min in 2-min steps");
        ASSERT_EQ(runProgramFresh(job("segment 60 step 2\n", "dynamic equation\n")), 0) << log;
        DVESL_INPUT r {};
        ASSERT_TRUE(readDvslRecord(1, r));
        EXPECT_GE(double(r.P), 14.696);
        EXPECT_LT(double(r.P), 14.8);
    }
}

} // namespace vent_to_back_pressure_job_test
