// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Feeds on their own phase boundary, as a user's run has them: a drum's outlet written back as a
/// feed at the temperature and pressure the report prints, its flows to the report's four
/// decimals. Such a liquid is at its bubble point and such a vapour at its dew point; tavjob had
/// refused some of them ("feed stream 1 cannot be flashed"): the split the flash's check
/// converged, some 1e-7 of a second phase lowering the Gibbs energy by some 1e-14, was taken for
/// no split, and a spurious split the loop left at a stable bubble-point liquid was taken for a
/// failure. Each re-flash must run as the one phase, or with a hair of the other, its outlets
/// holding the feed.
#include "engine/tests/ProgramJobRun.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace phase_boundary_feed_run {

constexpr double Rankine = 459.67;

std::string number(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

/// The flows of a record as the report prints them: four decimals.
std::string printedFlows(const SBUFFER& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += " " + number(s.comp_flow[i]);
    return out;
}

class PhaseBoundaryFeed : public tav::test::ProgramJobRun
{
protected:
    /// The drum's outlets (2 vapour, 3 liquid) re-flashed each in a drum of its own at the
    /// temperature and pressure it is printed at: the vapour feeds drum 2 (outlets 5 and 6), the
    /// liquid drum 3 (outlets 8 and 9). Every re-flash must be written by tavjob and run.
    void reflashOutlets(const std::string& name,
                        const std::string& components,
                        const std::string& model,
                        const std::string& feed,
                        const std::string& set,
                        int n)
    {
        writeJob(name, "job " + name + "\ncomponents " + components + "\nmodel " + model + "\n" +
                           feed + "\nunit 1 FLAS in 1 out 2 3 set " + set + "\n");
        ASSERT_EQ(run(), 0) << log;
        const auto first = streams();
        vapour = first.at(2);
        liquid = first.at(3);
        std::string text =
            "job " + name + "R\ncomponents " + components + "\nmodel " + model + "\n";
        int drum = 1;
        for (const SBUFFER* s : {&vapour, &liquid}) {
            ++drum;
            if (!(s->total_flow > 1e-4f))
                continue;
            const int in = 3 * drum - 2;
            text += "stream " + std::to_string(in) + " T " + number(s->temperature - Rankine) +
                    "F P " + number(s->pressure) + "psia flows" + printedFlows(*s, n) + "\n";
            text += "unit " + std::to_string(drum) + " FLAS in " + std::to_string(in) + " out " +
                    std::to_string(in + 1) + " " + std::to_string(in + 2) + " set 2=2\n";
        }
        writeJob(name + "R", text);
        ASSERT_EQ(run(), 0) << text << "\n" << log;
        again = streams();
    }
    SBUFFER vapour {}, liquid {};
    std::map<short, SBUFFER> again;
};

/// The outlets of a re-flash hold their feed: component by component within the rounding of the
/// single-precision records.
void expectBalance(const std::map<short, SBUFFER>& s, short feed, int n)
{
    const SBUFFER &f = s.at(feed), &v = s.at(short(feed + 1)), &l = s.at(short(feed + 2));
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(v.comp_flow[i] + l.comp_flow[i], f.comp_flow[i], 1e-5 * f.total_flow + 1e-6)
            << "component " << i;
}

struct Outlets
{
    const char* name;
    const char* components;
    const char* model;
    const char* feed; ///< the first drum's feed
    const char* set;  ///< the first drum's mode
    int n;
    double hair; ///< the largest share of the other phase a re-flashed outlet may show
};

// Drums of the equations of state, the activity models and the ideal K-values, at a temperature
// and pressure or at a bubble or dew point. The re-flash of a two-phase drum's liquid lies within
// the rounding of its printed flows of its bubble point: a vapour fraction of some 1e-6 under an
// equation of state. Under an activity model the printed flows of an azeotrope-forming liquid
// (ethanol and water) move its bubble point by some 1e-4 in the vapour fraction.
const Outlets OutletCases[] = {
    {"PRC35", "propane n-pentane", "PR PR", "stream 1 T 100F P 100psia flows 50 50", "2=2", 2,
     1e-4},
    {"SRKC35", "propane n-pentane", "SRK SRK", "stream 1 T 100F P 100psia flows 50 50", "2=2", 2,
     1e-4},
    {"PRC35W", "propane n-pentane", "PR PR", "stream 1 T 60F P 40psia flows 50 50", "2=2", 2, 1e-4},
    {"PRGAS", "methane ethane propane n-butane n-pentane n-decane", "PR PR",
     "stream 1 T 60F P 800psia flows 70 8 6 4 2 10", "2=2", 6, 1e-4},
    {"SRKGAS", "methane ethane propane n-butane n-pentane", "SRK SRK",
     "stream 1 T 150F P 1200psia flows 40 10 15 15 20", "2=2", 5, 1e-4},
    {"PRHEAVY", "methane nitrogen toluene n-decane", "PR PR",
     "stream 1 T 200F P 100psia flows 60 1 15 24", "2=2", 4, 1e-4},
    // A natural gas's bubble point near its critical region (-80.7 F at 900 psia), the
    // cricondentherm's dew point (some 100.6 F at 850 psia) and a pure component's saturation.
    {"PRGASBUB", "methane ethane propane n-butane n-pentane n-hexane", "PR PR",
     "stream 1 T 100F P 900psia flows 85 7 4 2 1 1", "2=1 3=0 4=900", 6, 1e-4},
    {"PRGASDEW", "methane ethane propane n-butane n-pentane n-hexane", "PR PR",
     "stream 1 T 100F P 850psia flows 85 7 4 2 1 1", "2=1 3=1 4=850", 6, 1e-4},
    {"PRC3BUB", "propane", "PR PR", "stream 1 T 100F P 100psia flows 100", "2=1 3=0 4=100", 1,
     1e-4},
    {"NRTLEW", "ethanol water", "NRTL LATE", "stream 1 T 180F P 14.696psia flows 50 50", "2=2", 2,
     1e-3},
    {"UNIQAMW", "acetone methanol water", "UNIQ LATE",
     "stream 1 T 150F P 14.696psia flows 30 30 40", "2=2", 3, 1e-3},
    {"WILSMW", "methanol water", "WILS LATE", "stream 1 T 175F P 14.696psia flows 40 60", "2=2", 2,
     1e-3},
    {"VAPC67", "n-hexane n-heptane", "VAP LATE", "stream 1 T 100F P 14.696psia flows 50 50",
     "2=1 3=1 4=14.696", 2, 1e-3},
};

TEST_F(PhaseBoundaryFeed, ADrumsOutletsRunAgainAsFeedsAtTheirPrintedState)
{
    for (const Outlets& c : OutletCases) {
        SCOPED_TRACE(c.name);
        reflashOutlets(c.name, c.components, c.model, c.feed, c.set, c.n);
        if (HasFatalFailure())
            return;
        if (vapour.total_flow > 1e-4f) {
            EXPECT_GE(again.at(4).vapor_fraction, 1.0 - c.hair);
            expectBalance(again, 4, c.n);
        }
        if (liquid.total_flow > 1e-4f) {
            EXPECT_LE(again.at(7).vapor_fraction, c.hair);
            expectBalance(again, 7, c.n);
        }
    }
}

// The liquid of propane and n-pentane 50/50 flashed at 100 F and 100 psia (vapour fraction
// 0.0256) is at its bubble point: by Raoult's law with the published vapour pressures at 100 F,
// propane 188.6 psia and n-pentane 15.6 psia, 47.7084 and 49.7322 lbmol/h (x 0.4896 and 0.5104)
// boil at 0.4896 * 188.6 + 0.5104 * 15.6 = 100.3 psia. The drum's own liquid bubbles within 2 %
// of that at its pressure.
TEST_F(PhaseBoundaryFeed, TheReflashedLiquidOfPropaneAndPentaneIsAtItsRaoultBubblePoint)
{
    reflashOutlets("PRRAOULT", "propane n-pentane", "PR PR",
                   "stream 1 T 100F P 100psia flows 50 50", "2=2", 2);
    ASSERT_FALSE(HasFatalFailure());
    const double x = liquid.comp_flow[0] / liquid.total_flow;
    EXPECT_NEAR(x * 188.6 + (1.0 - x) * 15.6, 100.0, 2.0);
    EXPECT_NEAR(x, 0.4896, 0.002);
    EXPECT_LE(again.at(7).vapor_fraction, 1e-4);
}

struct Given
{
    const char* name;
    const char* components;
    const char* feed;
    int n;
    double least, most; ///< the range the feed's vapour fraction must lie in
};

// Feeds written at their boundary as the program's own outlets printed them: the propane and
// n-pentane liquid above, all liquid or a hair of vapour; a drum's vapour of methane, nitrogen,
// toluene and n-decane at its dew point, 532.0112 F and 564.1218 psia, all vapour or a hair of
// liquid. Just below the dew point (530 F) it runs as two phases, just above (533 F) as vapour.
const Given GivenCases[] = {
    {"F3", "propane n-pentane", "stream 1 T 100F P 100psia flows 47.7084 49.7322", 2, 0.0, 1e-4},
    {"DRUMV", "methane nitrogen toluene n-decane",
     "stream 1 T 532.0112F P 564.1218psia flows 273.1854 0.0003 67.4179 135.8473", 4, 1.0 - 1e-4,
     1.0},
    {"DRUMV530", "methane nitrogen toluene n-decane",
     "stream 1 T 530F P 564.1218psia flows 273.1854 0.0003 67.4179 135.8473", 4, 0.9, 1.0 - 1e-6},
    {"DRUMV533", "methane nitrogen toluene n-decane",
     "stream 1 T 533F P 564.1218psia flows 273.1854 0.0003 67.4179 135.8473", 4, 1.0, 1.0},
};

TEST_F(PhaseBoundaryFeed, AFeedOnItsBubbleOrDewPointIsFlashed)
{
    for (const Given& c : GivenCases) {
        SCOPED_TRACE(c.name);
        writeJob(c.name, std::string("job ") + c.name + "\ncomponents " + c.components +
                             "\nmodel PR PR\n" + c.feed + "\nunit 1 FLAS in 1 out 2 3 set 2=2\n");
        if (HasFatalFailure())
            return;
        ASSERT_EQ(run(), 0) << log;
        const auto s = streams();
        EXPECT_GE(s.at(1).vapor_fraction, c.least);
        EXPECT_LE(s.at(1).vapor_fraction, c.most);
        expectBalance(s, 1, c.n);
    }
}

} // namespace phase_boundary_feed_run
