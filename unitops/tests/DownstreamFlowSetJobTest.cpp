// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Outlets whose flow is set downstream (a dynamic vessel's flow type 3, a batch reactor's draw of
/// basis 4) run only where a flow scaler downstream sets that flow, reached through the units the
/// network passes a flow through: a control valve as a flow scaler, directly or after an
/// exchanger, is taken, and the ethane vessel (3 ft x 8 ft, charged at 300 psia and 150 F)
/// vents to the valve's 50 psia back pressure within 20 min; a let-down valve, a valve that finds
/// its opening for a given flow, a mixer or no unit at all sets no flow, and the data check
/// refuses the job by name (the vessel, the outlet and its stream, the unit it feeds and the one
/// the search ended at) in a dynamic run as in a steady one, rather than print a vessel that
/// never vents. A vessel held at its pressure vents what does not fit and asks no flow of its
/// vapour outlet's valve; a valve named by the outlet's value sets the flow itself.
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace downstream_flow_set_job_test {

using DownstreamFlowSet = tav::test::JobRun;

const std::string Vessel = "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=3 17=8 19=3 26=7 32=3\n";
const std::string Scaler = "set 2=5 20=1 11=100 4=1 6=50psia\n";
const std::string Dynamic = "dynamic\nsegment 20 step 1\n";

std::string jobFile(const tav::test::TempHome& home, const std::string& name)
{
    std::string text;
    tav::readFile(home.path() + "/jobs/HEAT/" + name, text);
    return text;
}

std::string job(const std::string& units, const std::string& mode)
{
    return "components ethane\nmodel PR PR\nstream 1 T 150F P 400psia flows 0\n" + units +
           "charge 1 T 150F P 300psia vf 1 flows 1\n" + mode;
}

TEST_F(DownstreamFlowSet, OutletTakenOrRefusedByTheUnitDownstream)
{
    struct Case
    {
        const char* name;
        std::string units;
        std::string mode;
        std::vector<std::string> refusal; ///< the texts the refusal holds; empty: the job runs
        double Pend;                      ///< psia the vessel ends at when it runs
    };
    const std::string vapour = "dynamic vessel 1: its vapour outlet (stream 2), flow type 3: "
                               "nothing downstream sets its flow: ";
    const Case cases[] = {
        {"a let-down valve",
         Vessel + "unit 2 VALV in 2 out 4 set 2=50psia\n",
         Dynamic,
         {vapour + "the unit 2 (VALV) it feeds sets none"},
         0.0},
        {"a let-down valve, steady run",
         Vessel + "unit 2 VALV in 2 out 4 set 2=50psia\n",
         "",
         {vapour + "the unit 2 (VALV) it feeds sets none"},
         0.0},
        {"a let-down valve, equation-based run",
         Vessel + "unit 2 VALV in 2 out 4 set 2=50psia\n",
         "dynamic equation\nsegment 20 step 1\n",
         {vapour + "the unit 2 (VALV) it feeds sets none"},
         0.0},
        {"a control valve finding its opening",
         Vessel + "unit 2 CVAL in 2 out 4 set 2=5 20=0 11=100 4=1 6=50psia\n",
         Dynamic,
         {vapour + "the unit 2 (CVAL) it feeds sets none", "parameter 20 = 1"},
         0.0},
        {"a mixer before the control valve",
         Vessel + "unit 2 MIXE in 2 out 4\nunit 3 CVAL in 4 out 5 " + Scaler,
         Dynamic,
         {vapour + "the unit 2 (MIXE) it feeds sets none"},
         0.0},
        {"an exchanger before a let-down valve",
         Vessel + "unit 2 HTXR in 2 out 4 set 4=150F\nunit 3 VALV in 4 out 5 set 2=50psia\n",
         Dynamic,
         {vapour + "it feeds unit 2 (HTXR), and unit 3 (VALV) after it sets none"},
         0.0},
        {"no unit downstream", Vessel, Dynamic, {vapour + "it feeds no unit"}, 0.0},
        {"a liquid outlet into a let-down valve",
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=3 17=8 19=3 26=3 32=0 33=0\n"
         "unit 2 VALV in 3 out 4 set 2=50psia\n",
         Dynamic,
         {"dynamic vessel 1: its liquid outlet 1 (stream 3), flow type 3: nothing downstream "
          "sets its flow: the unit 2 (VALV) it feeds sets none"},
         0.0},
        // Taken: the network sets the flow, and the vessel vents down to the valve's back
        // pressure, where its drop and flow are gone.
        {"a control valve as a flow scaler",
         Vessel + "unit 2 CVAL in 2 out 4 " + Scaler,
         Dynamic,
         {},
         50.0},
        {"a control valve as a flow scaler, equation-based run",
         Vessel + "unit 2 CVAL in 2 out 4 " + Scaler,
         "dynamic equation\nsegment 20 step 1\n",
         {},
         50.0},
        {"an exchanger before the control valve",
         Vessel + "unit 2 HTXR in 2 out 4 set 4=150F\nunit 3 CVAL in 4 out 5 " + Scaler,
         Dynamic,
         {},
         50.0},
        // Held at its 300 psia (thermal mode 0), the vessel asks its vapour outlet no flow.
        {"a vessel held at its pressure",
         "unit 1 DVSL in 1 out 2 3 set 2=0 6=300psia 16=3 17=8 19=3 26=7 32=3\n"
         "unit 2 VALV in 2 out 4 set 2=50psia\n",
         Dynamic,
         {},
         300.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const int status = runProgram(job(c.units, c.mode));
        const std::string errors = jobFile(home, "ErrSum.Txt");
        if (c.refusal.empty()) {
            ASSERT_EQ(status, 0) << log << errors;
            EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
            EXPECT_NEAR(param(1, 42), c.Pend, 1e-3 * c.Pend) << log;
            continue;
        }
        EXPECT_EQ(status, 4) << log;
        for (const std::string& text : c.refusal)
            EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
        EXPECT_NE(log.find("a control valve as a flow scaler"), std::string::npos) << log;
    }
}

} // namespace downstream_flow_set_job_test
