// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Darcy friction factor of a liquid line in jobs written by tavjob and run by the program
/// without a window ("VQ5 <job> /R"), for both forms parameter 168 offers, across the laminar
/// range, the blend between Re 2000 and 2500 and the turbulent range: the factor printed is the
/// published form at the Reynolds number printed, the frictional drop printed is the Darcy drop
/// of that factor, and the report's line names the rule the factor follows in every range.
#include "engine/records.h"
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pipe_friction_job {

using PipeFrictionJob = tav::test::JobRun;

/// Churchill's explicit turbulent form (Churchill, AIChE J. 19 (1973) 375):
/// 1/sqrt(f) = -2 log10((7/Re)^0.9 + 0.27 e/D).
double churchillExplicit(double Re, double eD)
{
    const double a = 2.0 * std::log10(std::pow(7.0 / Re, 0.9) + 0.27 * eD);
    return 1.0 / (a * a);
}

/// Jain's form (Jain, J. Hydraul. Div. ASCE 102 (1976) 674): 1/sqrt(f) = 1.14 - 2 log10(e/D +
/// 21.25/Re^0.9).
double jain(double Re, double eD)
{
    const double a = 1.14 - 2.0 * std::log10(eD + 21.25 / std::pow(Re, 0.9));
    return 1.0 / (a * a);
}

/// Colebrook's implicit equation 1/sqrt(f) = -2 log10(e/(3.7 D) + 2.51/(Re sqrt(f))) by
/// fixed-point iteration: the reference both explicit forms approximate in turbulent flow.
double colebrook(double Re, double eD)
{
    double x = 8.0; // 1/sqrt(f)
    for (int i = 0; i < 60; ++i)
        x = -2.0 * std::log10(eD / 3.7 + 2.51 * x / Re);
    return 1.0 / (x * x);
}

/// The line's factor: laminar 64/Re up to Re 2000, the turbulent form from 2500, and between
/// them the straight line from 64/Re to the turbulent form's value, 64/Re + (ft - 64/Re)(Re -
/// 2000)/500.
double lineFactor(int form, double Re, double eD)
{
    if (Re <= 2000.0)
        return 64.0 / Re;
    const double ft = form == 1 ? jain(Re, eD) : churchillExplicit(Re, eD);
    return Re >= 2500.0 ? ft : 64.0 / Re + (ft - 64.0 / Re) * (Re - 2000.0) / 500.0;
}

// 100 kmol/h of n-hexane (8617.5 kg/h, about 0.30 cP) through 1000 ft of line of 0.00015 ft
// roughness: Re is near 395,000 / d (d in inches), so 300 in is laminar (Re ~1320), 176 in in
// the blend (~2250), 155 in just turbulent (~2550), 40 and 4 in turbulent (~1e4 and ~1e5).
// Each line's factor is checked at the Re the report prints; the drop against the Darcy
// gradient 0.000336 f W^2 / (d^5 rho) psi per 100 ft of that factor; from Re 5000 both forms
// lie within 1.5 % of Colebrook (below it they run up to 3 % above it, and the blend and the
// laminar range are not Colebrook's).
TEST_F(PipeFrictionJob, FactorFollowsItsFormInEveryRangeAndIsTheOneUsed)
{
    struct Case
    {
        double d;          ///< inches
        double reLo, reHi; ///< the range the line is meant to fall in
    };
    const Case cases[] = {
        {300.0, 1000.0, 2000.0}, {176.0, 2000.0, 2500.0},  {155.0, 2500.0, 3000.0},
        {40.0, 8000.0, 12000.0}, {4.0, 80000.0, 120000.0},
    };
    const char* const lines[2] = {
        "Friction: 64/Re to Re 2000, explicit Churchill from 2500, blended.",
        "Friction: 64/Re to Re 2000, Jain's form from 2500, blended."};
    for (int form = 0; form < 2; ++form)
        for (const Case& c : cases) {
            SCOPED_TRACE("form " + std::to_string(form) + ", " + std::to_string(c.d) + " in");
            const std::string job = "components n-hexane\nmodel PR PR\nunits SI\n"
                                    "stream 1 T 25C P 1000kPa flows kmol/h 100\n"
                                    "unit 1 PIPE in 1 out 2 set 2=2 3=" +
                                    std::to_string(c.d) +
                                    " 5=1000 6=0.00015 9=0 168=" + std::to_string(form) + "\n";
            ASSERT_EQ(runProgramFresh(job), 0) << log;
            const double Re = param(1, 13), f = param(1, 15);
            ASSERT_GT(Re, c.reLo);
            ASSERT_LT(Re, c.reHi);
            const double d = param(1, 48);
            EXPECT_NEAR(d, c.d, 1e-4 * c.d);
            const double eD = 0.00015 / (d / 12.0);
            const double hand = lineFactor(form, Re, eD);
            EXPECT_NEAR(f, hand, 2e-4 * hand);
            if (Re >= 5000.0) {
                const double cb = colebrook(Re, eD);
                EXPECT_NEAR(f, cb, 0.015 * cb) << "Colebrook";
            }
            // The frictional drop printed [psi] is that factor's over 1000 ft.
            const double W = param(1, 27), rho = param(1, 16);
            const double drop = 0.000336 * f * W * W / (std::pow(d, 5) * rho) * 10.0;
            EXPECT_NEAR(param(1, 19), drop, 2e-3 * drop);
            std::string report;
            (void)tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report);
            EXPECT_NE(report.find(lines[form]), std::string::npos) << report;
        }
}

// Sized to a maximum velocity of 0.001 ft/s, the same liquid runs at Re ~2576: past 2500, the
// factor is Churchill's explicit form there, 0.04689 by hand (the form of 1977 that spans every
// range gives 0.037 there and is not the one used), and the report says so.
TEST_F(PipeFrictionJob, LineSizedIntoTheStartOfTurbulentFlowNamesItsForm)
{
    ASSERT_EQ(runProgramFresh("components n-hexane\nmodel PR PR\nunits SI\n"
                              "stream 1 T 25C P 1000kPa flows kmol/h 100\n"
                              "unit 1 PIPE in 1 out 2 set 2=2 9=6 150=0.001 5=100\n"),
              0)
        << log;
    const double Re = param(1, 13), d = param(1, 48);
    ASSERT_GT(Re, 2500.0);
    ASSERT_LT(Re, 2700.0);
    // At Re 2576.1 and e/D = 0.00015 / (153.42 / 12) = 1.173e-5: (7/Re)^0.9 = 4.9055e-3,
    // 2 log10(4.9087e-3) = -4.6181, f = 1 / 21.327 = 0.04689.
    EXPECT_NEAR(churchillExplicit(2576.1, 1.173e-5), 0.04689, 5e-5);
    EXPECT_NEAR(param(1, 15), churchillExplicit(Re, 0.00015 / (d / 12.0)), 1e-5);
    std::string report;
    (void)tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report);
    EXPECT_NE(report.find("explicit Churchill from 2500"), std::string::npos) << report;
}

} // namespace pipe_friction_job
