// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A recycle loop's verdict against the balance its report prints, as a user's run has it:
/// written by tavjob and run with "VQ5 <job> /R", its stream records read back.
#include "engine/tests/ProgramJobRun.h"

#include <string>

namespace {

class RecycleBalanceJobRun : public tav::test::ProgramJobRun
{
};

// A chiller and drum whose liquid goes 98 % back to the mixer: a slow loop (each pass closes its
// balance by a percent or two), which Wegstein's steps pass below the flow tolerance long before
// the loop's units keep their material. It had ended "converged" with 99.991 of the 100 lbmol/h
// fed leaving (n-butane 19.997 of 20) and a report saying the balance was not closed. What
// leaves (the drum's vapour, stream 4, and the purge, stream 7) is what was fed, stream 1's
// 40/20/20/20 lbmol/h, for every component to the flow tolerance of its own flow (1e-5; the
// test allows 3e-5 of it, a tenth of the old miss), and the report does not contradict it.
TEST_F(RecycleBalanceJobRun, ALoopEndsConvergedOnlyWithItsBalanceClosed)
{
    writeJob("SLOWLOOP", "job SLOWLOOP\ncomponents methane ethane propane n-butane\nmodel PR PR\n"
                         "stream 1 T 60 F P 400 psia flows 40 20 20 20\n"
                         "stream 5 T 0 F P 400 psia flows 1 1 5 10\n"
                         "unit 1 MIXE in 1 5 out 2\nunit 2 HTXR in 2 out 3 set 4=460\n"
                         "unit 3 FLAS in 3 out 4 6 set 2=2 3=460 4=400\n"
                         "unit 4 DIVI in 6 out 5 7 set 2=0 3=0.98 4=0.02\n"
                         "cut 5\nconvergence method wegstein tolerance 1e-5 passes 400\n");
    ASSERT_EQ(run(), 0) << log;
    const auto s = streams();
    ASSERT_TRUE(s.count(4) && s.count(7));
    const double fed[] = {40.0, 20.0, 20.0, 20.0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("component " + std::to_string(i + 1));
        EXPECT_NEAR(double(s.at(4).comp_flow[i]) + s.at(7).comp_flow[i], fed[i], 3e-5 * fed[i]);
    }
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/SLOWLOOP.doc", report)) << log;
    EXPECT_EQ(report.find("Overall mass balance is not closed"), std::string::npos) << report;
    EXPECT_EQ(log.find("not converged"), std::string::npos) << log;
}

// The same slow loop carrying 500 lbmol/h of nitrogen through it, with a reactor that turns 5 %
// of the n-butane it takes into isobutane: the components no longer close by themselves, and
// the mass is mostly nitrogen, which ended the loop "converged" with 4e-5 of the carbon fed
// (and of the hydrogen) still missing from its outlets, four times the flow tolerance of 1e-5.
// Each element's atoms leaving by the drum's vapour (stream 4) and the purge (stream 7) are
// what stream 1 feeds, by hand: C 40 + 2 x 20 + 3 x 20 + 4 x 20 = 220, H 4 x 40 + 6 x 20 + 8 x
// 20 + 10 x 20 = 640, N 2 x 500 = 1000 lbmol/h of atoms, each within 2e-5 of its own atoms (the
// tolerance and what the single-precision flows leave of it), and the report names no element.
TEST_F(RecycleBalanceJobRun, ALoopWithAReactorEndsConvergedOnlyWithEachElementClosed)
{
    writeJob("REACTLOOP",
             "job REACTLOOP\ncomponents nitrogen methane ethane propane n-butane isobutane\n"
             "model PR PR\n"
             "stream 1 T 60 F P 400 psia flows 500 40 20 20 20 0\n"
             "stream 5 T 0 F P 400 psia flows 0 1 1 5 10 0\n"
             "unit 1 MIXE in 1 5 out 2\nunit 5 REAC in 2 out 8 set 2=1 5=5 6=0.05 54=-1 55=1\n"
             "unit 2 HTXR in 8 out 3 set 4=400\n"
             "unit 3 FLAS in 3 out 4 6 set 2=2 3=400 4=400\n"
             "unit 4 DIVI in 6 out 5 7 set 2=0 3=0.98 4=0.02\n"
             "cut 5\nconvergence method wegstein tolerance 1e-5 passes 400\n");
    ASSERT_EQ(run(), 0) << log;
    const auto s = streams();
    ASSERT_TRUE(s.count(4) && s.count(7));
    struct Element
    {
        const char* name;
        double atoms[6]; ///< per molecule of each component
        double fed;
    };
    const Element elements[] = {{"C", {0, 1, 2, 3, 4, 4}, 220.0},
                                {"H", {0, 4, 6, 8, 10, 10}, 640.0},
                                {"N", {2, 0, 0, 0, 0, 0}, 1000.0}};
    for (const Element& e : elements) {
        SCOPED_TRACE(e.name);
        double out = 0.0;
        for (int i = 0; i < 6; ++i)
            out += e.atoms[i] * (double(s.at(4).comp_flow[i]) + s.at(7).comp_flow[i]);
        EXPECT_NEAR(out, e.fed, 2e-5 * e.fed);
    }
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/REACTLOOP.doc", report)) << log;
    EXPECT_EQ(report.find("In and out of the atoms of"), std::string::npos) << report;
    EXPECT_EQ(log.find("not converged"), std::string::npos) << log;
}

} // namespace
