// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A flow-driven dynamic run ("VQ5 /R") of a nitrogen vessel (3 ft x 10 ft, 500 psia, 80 F)
/// blown through a linear control valve (Cv 0.2, fully open) into a receiver of the same size
/// that holds 100 lbmol of water under a nitrogen pad at 50 psia and lets its gas out itself:
/// through its own valve (Cv 0.1 to 14.7 psia) or by a set volume flow (40 ft3/h). The first
/// vessel's valve is rated against the receiver's pressure as that moves over the step (its
/// liquid taking up the heat of the gas it is filled with), not against the pressure the
/// receiver started the step with:
/// - its flow at 14 min is the gas equation's at the two vessels' pressures, by hand;
/// - one step of 30 min ends both vessels where steps of 0.1 min end them (rated against the
///   start's pressure, the long step took the receiver to 320 to 350 psia, where short steps
///   leave it at 245 to 255 psia).
#include "services/batch/DvslRecords.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace valve_into_draining_receiver_job_test {

using ValveIntoReceiver = tav::test::JobRun;

/// The job: the receiver (unit 3) letting its gas out as `out` says, over `schedule`.
std::string job(const std::string& out, const std::string& schedule)
{
    return "components nitrogen water\nmodel PR PR\n"
           "stream 1 T 80F P 500psia flows 0 0\n"
           "stream 5 T 80F P 50psia flows 0 0\n"
           "unit 1 DVSL in 1 out 2 3 set 16=3 17=10 32=3 26=7 2=1 3=0\n"
           "unit 2 CVAL in 2 out 4 set 2=0.2 4=1 11=100 20=1 37=4\n"
           "unit 3 DVSL in 4 5 out 6 7 set 16=3 17=10 26=7 2=1 3=0 " +
           out +
           "charge 1 T 80F P 500psia flows 1 0\n"
           "charge 3 level T 80F P 50psia flows 0.2 100\n"
           "dynamic\n" +
           schedule;
}

const std::string throughValve = "32=3\nunit 4 CVAL in 6 out 8 set 2=0.1 4=1 6=14.7 11=100 "
                                 "20=1 37=4\n";
const std::string byVolume = "32=2 33=40\n";

struct End
{
    double P1 = 0.0, T1 = 0.0, P3 = 0.0, valveFlow = 0.0;
};

TEST_F(ValveIntoReceiver, TheValveFollowsTheReceiversPressure)
{
    const auto run = [&](const std::string& out, const std::string& schedule) {
        End end;
        EXPECT_EQ(runProgramFresh(job(out, schedule)), 0) << log;
        DVESL_INPUT a {}, b {};
        EXPECT_TRUE(readDvslRecord(1, a));
        EXPECT_TRUE(readDvslRecord(3, b));
        EBUFFER valve {};
        EXPECT_EQ(Get_Unit_Rec(&valve, 2), 0);
        end.P1 = a.P;
        end.T1 = a.T;
        end.P3 = b.P;
        end.valveFlow = valve.params[7];
        return end;
    };
    {
        SCOPED_TRACE("the gas equation at 14 min");
        const End e = run(throughValve, "segment 14 step 0.05\n");
        // Not choked (the receiver above 1 - 0.98^2 / 2 of the inlet's pressure): by hand,
        // W = 3.22 Cv sqrt(dP (P1 + P2) (M / 28.97) (520 / T) / Z), nitrogen's Z = 1 + B P / (R T)
        // with its second virial coefficient B = -17 cm3/mol near 265 K.
        ASSERT_GT(e.P3, 0.52 * e.P1);
        const double Bv = -17e-6 * 453.59237 * 35.3147; // ft3/lbmol: -0.2723
        const double Z = 1.0 + Bv * e.P1 / (10.7316 * e.T1);
        const double W =
            3.22 * 0.2 *
            std::sqrt((e.P1 - e.P3) * (e.P1 + e.P3) * (28.0134 / 28.97) * (520.0 / e.T1) / Z);
        EXPECT_NEAR(e.valveFlow, W, 0.005 * W) << e.P1 << " " << e.P3 << " " << e.T1;
        // The receiver rose from 50 psia and the vessel fell from 500 psia.
        EXPECT_GT(e.P3, 150.0);
        EXPECT_LT(e.P1, 400.0);
    }
    for (const std::string* out : {&throughValve, &byVolume}) {
        SCOPED_TRACE(*out);
        const End shortSteps = run(*out, "segment 30 step 0.1\n");
        for (const char* schedule :
             {"segment 30 step 30\n", "segment 0.25 step 0.25\nsegment 29.75 step 29.75\n"}) {
            SCOPED_TRACE(schedule);
            const End longStep = run(*out, schedule);
            EXPECT_NEAR(longStep.P1, shortSteps.P1, 0.015 * shortSteps.P1);
            EXPECT_NEAR(longStep.P3, shortSteps.P3, 0.015 * shortSteps.P3);
        }
    }
}

} // namespace valve_into_draining_receiver_job_test
