// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pipe designs and searches written by tavjob and run by "VQ5 /R", judged against values worked
/// out here: a line sized for an allowed drop per 100 ft has the size whose Darcy drop is that
/// allowance, a falling two-phase line by Baker's method regains no more head than its no-slip
/// mixture's column, a flow search whose outlet lies above its inlet on a level line without a
/// node names its backward flow (a forward one finds the Darcy flow), and the method and cases
/// printed are the ones used, a replacement named.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pipe_designs_and_searches_test {

class PipeDesignsAndSearchesJob : public tav::test::JobRun
{
protected:
    /// What the last run said: its output and the warnings of its summary file.
    std::string said() const
    {
        std::string summary;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        return log + summary;
    }
};

constexpr double Pi = 3.14159265358979;

/// Darcy's drop [psi per 100 ft] of W lb/h of a fluid of rho lb/ft3 and mu cP in a line of d in,
/// roughness 0.00015 ft, Churchill's turbulent friction factor; Re = 6.31 W / (d mu).
double darcyPer100ft(double W, double rho, double mu, double d)
{
    const double A = Pi / 4.0 * (d / 12.0) * (d / 12.0);
    const double v = W / 3600.0 / rho / A;
    const double Re = 6.31 * W / (d * mu);
    const double a = 2.0 * std::log10(std::pow(7.0 / Re, 0.9) + 0.27 * 0.00015 / (d / 12.0));
    const double f = 1.0 / (a * a);
    return f * 100.0 / (d / 12.0) * rho * v * v / (2.0 * 32.174) / 144.0;
}

/// The diameter [in] whose Darcy drop is `allowed` psi per 100 ft, by bisection.
double darcyDiameter(double W, double rho, double mu, double allowed)
{
    double lo = 0.5, hi = 24.0;
    for (int k = 0; k < 80; ++k) {
        const double mid = 0.5 * (lo + hi);
        (darcyPer100ft(W, rho, mu, mid) > allowed ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// Sizing option 2 designs the line of no schedule whose friction drop per 100 ft is the one
// allowed. Water at 80 F (steam tables: 62.22 lb/ft3, 0.858 cP) and nitrogen at 100 F and about
// 975 psia, the line's mean (ideal-gas density 4.55 lb/ft3 at Z 1.005; 0.0195 cP), each against
// the own Darcy size; the steps of a quarter inch had missed 8 psi/100 ft by 22 %.
TEST_F(PipeDesignsAndSearchesJob, AnAllowedDropIsTheDesignedLinesDrop)
{
    struct Case
    {
        const char* fluid;
        double allowed, massFlow, rho, mu;
    };
    const std::string water = "components water\nmodel PR PR\n"
                              "stream 1 T 80F P 200psia flows lb/h 100000\n";
    const std::string nitrogen = "components nitrogen\nmodel PR PR\n"
                                 "stream 1 T 100F P 1000psia flows lbmol/h 1500\n";
    const double nitrogenMass = 1500.0 * 28.0134;
    const double nitrogenDensity = 975.0 * 28.0134 / (1.005 * 10.7316 * 559.67);
    for (const Case& c :
         {Case {"water", 3.0, 100000.0, 62.22, 0.858}, Case {"water", 5.0, 100000.0, 62.22, 0.858},
          Case {"water", 8.0, 100000.0, 62.22, 0.858},
          Case {"nitrogen", 5.0, nitrogenMass, nitrogenDensity, 0.0195}}) {
        SCOPED_TRACE(testing::Message() << c.fluid << " at " << c.allowed << " psi/100 ft");
        const bool gas = std::string(c.fluid) == "nitrogen";
        ASSERT_EQ(runProgramFresh((gas ? nitrogen : water) +
                                  "unit 1 PIPE in 1 out 2 set 2=2 3=3 5=1000 6=0.00015 9=2 10=" +
                                  std::to_string(c.allowed) + "\n"),
                  0)
            << said();
        const double own = darcyDiameter(c.massFlow, c.rho, c.mu, c.allowed);
        EXPECT_NEAR(param(1, 48), own, 0.005 * own); // inches
        // The level line's drop over its 1000 ft is the allowance's, within 1 % (under it).
        EXPECT_NEAR(param(1, 11) / 10.0, c.allowed, 0.01 * c.allowed);
        EXPECT_LE(param(1, 11) / 10.0, c.allowed * (1.0 + 1e-4));
    }
}

// Methane and n-decane, 500 and 100 lbmol/h at 100 F and 800 psia, falling 1000 ft over 5000 ft
// of 4.026 in by Baker's method. The liquid runs ahead of the gas in a fall, so the head regained
// is at most the no-slip mixture's column: its density at the inlet is 6.26 lb/ft3 (a separate
// Peng-Robinson flash), lighter further down, so the head is within 43.8 psi, and at least
// 95 % of that column. (A liquid's holdup formed for rising lines had taken 67.7 psi, leaving the
// outlet 5 psi above the inlet.)
TEST_F(PipeDesignsAndSearchesJob, AFallingTwoPhaseLineRegainsAtMostItsNoSlipColumn)
{
    ASSERT_EQ(runProgramFresh("components methane n-decane\nmodel PR PR\n"
                              "stream 1 T 100F P 800psia flows lbmol/h 500 100\n"
                              "unit 1 PIPE in 1 out 2 set 2=3 3=4.026 5=5000 7=-1000 6=0.00015\n"),
              0)
        << said();
    const double noSlipColumn = 6.30 * 1000.0 / 144.0;
    const double head = param(1, 20), friction = param(1, 19);
    EXPECT_GE(head, -noSlipColumn);
    EXPECT_LE(head, -0.95 * 6.26 * 1000.0 / 144.0);
    EXPECT_NEAR(param(1, 11), friction + head, 0.01);
    EXPECT_LT(stream(2).pressure, 800.0 - (friction - noSlipColumn) + 0.01);
}

// The flow search (option 5) of a level water line of 1000 ft of 3.068 in from 200 psia: to
// 150 psia the Darcy flow for a drop of 50 psi, about 115 100 lb/h (own Churchill drop at the
// steam tables' 62.22 lb/ft3 and 0.858 cP); to 250 psia, above the 200 psia the line holds
// without flow, no forward flow exists: the flow would run backwards, entering at the outlet,
// whose pressure no node sets here (as a reverse flow given in parameter 165 is refused): the
// line fails by name, its outlet not calculated, and the feed keeps its flow and pressure.
TEST_F(PipeDesignsAndSearchesJob, AFlowSearchRunsForwardOrRefusesItsBackwardFlowByName)
{
    const std::string line = "components water\nmodel PR PR\n"
                             "stream 1 T 80F P 200psia flows lb/h 100000\n"
                             "unit 1 PIPE in 1 out 2 set 2=2 3=3.068 5=1000 6=0.00015 9=5\n";
    double lo = 50000.0, hi = 200000.0;
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        (darcyPer100ft(mid, 62.22, 0.858, 3.068) * 10.0 > 50.0 ? hi : lo) = mid;
    }
    ASSERT_EQ(runProgramFresh(line + "stream 2 T 80F P 150psia flows lb/h 100000\n"), 0) << said();
    EXPECT_NEAR(param(1, 165), lo, 0.005 * lo);
    EXPECT_NEAR(stream(2).pressure, 150.0, 0.01);

    ASSERT_EQ(runProgramFresh(line + "stream 2 T 80F P 250psia flows lb/h 100000\n"), 1) << said();
    const std::string text = said();
    EXPECT_NE(text.find("Error: pipe 1: no forward flow runs from its inlet's 200 psia to its "
                        "outlet's 250 psia"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("a reverse flow needs a node at its outlet; not calculated."),
              std::string::npos)
        << text;
    EXPECT_LT(unit(1).run_error, 0);
    EXPECT_NEAR(stream(1).total_flow * 18.01528, 100000.0, 1.0) << "the feed keeps its flow";
    EXPECT_NEAR(stream(1).pressure, 200.0, 1e-4) << "and its pressure";
    EXPECT_EQ(stream(1).reverse_flow, 0);
    EXPECT_EQ(stream(2).total_flow, 0.0f) << "the outlet is not calculated";
}

// The method printed is the one used, and the run names a replacement: the water line of
// 3.068 in and 1000 ft (100 000 lb/h at 80 F from 200 psia, own Churchill drop 37.92 psi at the
// steam tables' 62.22 lb/ft3 and 0.858 cP) by method 0 or 3 is Baker's method on one phase, the
// Darcy equation, which the run says; the methane and n-decane feed in two phases by method 0
// takes Baker's (3). Diameters of second and
// third cases, not computed, are named as not used.
TEST_F(PipeDesignsAndSearchesJob, ThePrintedMethodAndCasesAreTheOnesUsed)
{
    struct Case
    {
        const char* description;
        int printed;
        const char* named;
    };
    const std::string water = "components water\nmodel PR PR\n"
                              "stream 1 T 80F P 200psia flows lb/h 100000\n"
                              "unit 1 PIPE in 1 out 2 set 3=3.068 5=1000 6=0.00015 ";
    const double ownDrop = darcyPer100ft(100000.0, 62.22, 0.858, 3.068) * 10.0;
    for (const Case& c :
         {Case {"2=0", 3, "Pipe 1: parameter 2, the method, not given; Baker's method (3) used."},
          Case {"2=3", 3, "for which Baker's method (3) is the single-phase Darcy equation"},
          Case {"2=2 34=4.026 35=2.067", 2,
                "the second and third case diameters (parameters 34 and 35) are not used"},
          Case {"2=2 35=2.067", 2, "the third case diameter (parameter 35) is not used"}}) {
        SCOPED_TRACE(c.description);
        ASSERT_EQ(runProgramFresh(water + c.description + "\n"), 0) << said();
        EXPECT_EQ(param(1, 2), c.printed);
        EXPECT_NEAR(param(1, 11), ownDrop, 0.005 * ownDrop);
        EXPECT_NE(said().find(c.named), std::string::npos) << said();
    }
    ASSERT_EQ(runProgramFresh("components methane n-decane\nmodel PR PR\n"
                              "stream 1 T 100F P 800psia flows lbmol/h 500 100\n"
                              "unit 1 PIPE in 1 out 2 set 2=0 3=4.026 5=5000 6=0.00015\n"),
              0)
        << said();
    EXPECT_EQ(param(1, 2), 3);
    EXPECT_NE(said().find("Pipe 1: parameter 2, the method, not given; Baker's method (3) used."),
              std::string::npos)
        << said();
}

// Typical sizing (option 1) designs a single-phase line from each phase's flow alone: the same
// two-phase feed (79 % vapour by moles at 800 psia) is refused by name, not sized at a size whose
// own drop then takes the whole inlet pressure.
TEST_F(PipeDesignsAndSearchesJob, TypicalSizingOfATwoPhaseFeedIsRefusedByName)
{
    EXPECT_NE(runProgramFresh("components methane n-decane\nmodel PR PR\n"
                              "stream 1 T 100F P 800psia flows lbmol/h 500 100\n"
                              "unit 1 PIPE in 1 out 2 set 2=2 3=4 5=5000 6=0.00015 9=1\n"),
              0);
    EXPECT_NE(said().find("Error: pipe 1: sizing option 1 (parameter 9) designs a single-phase "
                          "line, and its feed flows in two phases"),
              std::string::npos)
        << said();
}

// An inlet-pressure search (option 4) that finds none prints no outlet pressure it did not
// reach: methane, 1500 lbmol/h at 60 F, through 30 000 ft of 2.067 in chokes (isothermal sonic
// pressure G sqrt(RT/M) = 1400.7 kg/(m2 s) x 386.8 m/s, 78.6 psia) above the 20 psia asked.
TEST_F(PipeDesignsAndSearchesJob, AFailedInletSearchPrintsNoOutletPressure)
{
    EXPECT_NE(runProgramFresh("components methane\nmodel PR PR\n"
                              "stream 1 T 60F P 1000psia flows lbmol/h 1500\n"
                              "stream 2 T 60F P 20psia flows lbmol/h 1500\n"
                              "unit 1 PIPE in 1 out 2 set 2=1 3=2.067 5=30000 9=4\n"),
              0);
    EXPECT_NE(said().find("no inlet pressure gives the outlet pressure asked"), std::string::npos)
        << said();
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
    for (std::size_t at = report.find("Outlet pressure"); at != std::string::npos;
         at = report.find("Outlet pressure", at + 1)) {
        const std::string line = report.substr(at, report.find('\n', at) - at);
        EXPECT_EQ(line.find("0.0000"), std::string::npos) << line;
    }
}

} // namespace pipe_designs_and_searches_test
