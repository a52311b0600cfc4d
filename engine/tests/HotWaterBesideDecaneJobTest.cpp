// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Hot water beside n-decane under the cubic equations, as a user's run has it: jobs written by
/// tavjob and run with "VQ5 <job> /R", a drum of three outlets (vapour, hydrocarbon liquid, free
/// water) at its feed's state. Water and n-decane hardly mix: n-decane dissolves some 5 to 15 %
/// water between 400 and 470 F, water some 1e-4 of n-decane, so that the pair is the sum of two
/// liquids, each at its own vapour pressure (Raoult for immiscible liquids). The drums once set
/// free water apart at 440 F and 300 psia, where pure water boils (the phase judge failed them),
/// their entropy failed the second law by the single-precision rounding of their phases' flows
/// at 380 and 400 F and 300 psia, and the Soave equation, which holds no interaction parameter
/// for the pair, printed one liquid of 50 % water at 470 F and 560 psia with no warning.
#include "engine/records.h"
#include "engine/tests/ProgramJobRun.h"
#include "platform/Files.h"

#include <cmath>
#include <sstream>
#include <string>

namespace hot_water_beside_decane {

/// Water's vapour pressure [psia] at the steam tables (IAPWS-IF97 region 4) at the temperatures
/// of the cases [F].
double waterVapourPressure(double F)
{
    struct Row
    {
        double F, psia;
    };
    constexpr Row Rows[] = {{380, 195.71}, {400, 247.22}, {420, 308.71}, {440, 381.44}};
    for (const Row& r : Rows)
        if (r.F == F)
            return r.psia;
    return NAN;
}

/// n-decane's vapour pressure [psia] at F by the Lee-Kesler correlation (Reid, Prausnitz and
/// Poling, eq. 7-2.6 and 7-2.7) with Tc 617.7 K, Pc 21.1 bar and the acentric factor 0.4923
/// (Poling, Prausnitz and O'Connell, Appendix A): 30.1 psia at 400 F, 47.7 at 440 F.
double decaneVapourPressure(double F)
{
    const double tr = ((F - 32.0) / 1.8 + 273.15) / 617.7;
    const double f0 =
        5.92714 - 6.09648 / tr - 1.28862 * std::log(tr) + 0.169347 * std::pow(tr, 6.0);
    const double f1 = 15.2518 - 15.6875 / tr - 13.4721 * std::log(tr) + 0.43577 * std::pow(tr, 6.0);
    return 21.1 / 0.06894757 * std::exp(f0 + 0.4923 * f1);
}

class HotWaterBesideDecaneRun : public tav::test::ProgramJobRun
{
protected:
    /// Writes and runs a drum of n-decane and water 50/50 (100 lbmol/h) at F and psia under the
    /// model and option; true where the run ended normally.
    bool drum(const std::string& name,
              const std::string& model,
              double F,
              double psia,
              const std::string& option)
    {
        std::ostringstream job;
        job << "job " << name << "\ncomponents n-decane water\nmodel " << model << " " << model
            << "\n"
            << option << "\nstream 1 T " << F << "F P " << psia
            << "psia flows lbmol/h 50 50\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=" << F
            << "F 4=" << psia << "psia\n";
        writeJob(name, job.str());
        const int status = run();
        errors.clear();
        tav::readFile(folder + "/ErrSum.Txt", errors);
        return status == 0;
    }
    std::string errors;
};

/// Where pure water boils at the drum's state (300 psia below its vapour pressure of 308.7 psia
/// at 420 F and 381.4 psia at 440 F) no free water stands: the water is in the vapour and the
/// decane liquid. By Raoult for the decane liquid holding x_d of decane, y_d = x_d Pd / P, and
/// the decane balance 0.5 = V y_d + (1 - V) x_d gives V = (x_d - 0.5) / (x_d - y_d): at 440 F
/// (Pd 47.7 psia) 0.595 with a dry liquid and 0.490 with one of 15 % water; the vapour fraction
/// found lies within a tenth of that span. Peng-Robinson takes the pair's k_ij from its bank; the
/// Soave equation holds none for it and warns so, its liquid's water resting on k_ij 0.
TEST_F(HotWaterBesideDecaneRun, NoFreeWaterWherePureWaterBoils)
{
    struct Case
    {
        const char* model;
        double F;
        bool pairWarned;
    };
    const Case cases[] = {
        {"PR", 440, false}, {"PR", 420, false}, {"SRK", 440, true}, {"SRK", 420, true}};
    int k = 0;
    for (const Case& c : cases) {
        const std::string where = std::string(c.model) + " at " + std::to_string(c.F) + " F";
        const double P = 300.0;
        ASSERT_LT(P, waterVapourPressure(c.F)) << where;
        ASSERT_TRUE(drum("HWBOIL" + std::to_string(k++), c.model, c.F, P, "")) << where << "\n"
                                                                               << errors << log;
        const auto records = streams();
        const SBUFFER &vapour = records.at(2), &oil = records.at(3), &water = records.at(4);
        EXPECT_EQ(water.total_flow, 0.0f) << where;
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(vapour.comp_flow[i] + oil.comp_flow[i], 50.0, 1e-3) << where << " " << i;
        const double V = vapour.total_flow / 100.0;
        if (c.pairWarned) {
            // The Soave equation at k_ij 0: said, naming the pair.
            EXPECT_NE(errors.find("its pair of water and N-decane"), std::string::npos)
                << where << "\n"
                << errors;
            EXPECT_NE(errors.find("which the job gives no k_ij"), std::string::npos) << errors;
            continue;
        }
        EXPECT_EQ(errors, "Normal termination.\n") << where;
        const double ratio = decaneVapourPressure(c.F) / P;
        const auto lever = [&](double xd) { return (xd - 0.5) / (xd - xd * ratio); };
        const double wet = lever(0.85), dry = lever(1.0), span = dry - wet;
        EXPECT_GT(V, wet - 0.1 * span) << where;
        EXPECT_LT(V, dry + 0.1 * span) << where;
        // The liquid's water: below the 15 % n-decane dissolves beside liquid water there.
        EXPECT_LT(oil.comp_flow[1] / oil.total_flow, 0.15f) << where;
        EXPECT_GT(vapour.comp_flow[1] / vapour.total_flow, 0.75f) << where;
    }
}

/// Below where their vapour pressures add up to the pressure (at 400 F water's 247.2 psia and
/// n-decane's 30.1, 277 psia; at 380 F 195.7 and 22) the two liquids stand at 300 psia with no
/// vapour: free water of nearly all the water and the decane liquid holding what it dissolves
/// (some 5 to 12 %). Under the three-phase option with free water too, whose entropy the second
/// law judges by each phase the flash finds (it failed by 0.28 Btu/(h R) of 12260 at 400 F).
TEST_F(HotWaterBesideDecaneRun, TwoLiquidsStandBelowTheirSummedVapourPressures)
{
    struct Case
    {
        const char* model;
        double F;
        const char* option;
    };
    const Case cases[] = {{"PR", 400, "threephase freewater"},
                          {"PR", 380, "threephase freewater"},
                          {"PR", 400, ""},
                          {"SRK", 400, ""},
                          {"SRK", 380, ""}};
    int k = 0;
    for (const Case& c : cases) {
        const std::string where =
            std::string(c.model) + " at " + std::to_string(c.F) + " F [" + c.option + "]";
        const double P = 300.0;
        ASSERT_LT(waterVapourPressure(c.F) + decaneVapourPressure(c.F), P) << where;
        ASSERT_TRUE(drum("HWLIQ" + std::to_string(k++), c.model, c.F, P, c.option))
            << where << "\n"
            << errors << log;
        EXPECT_EQ(errors.find("second law"), std::string::npos) << where << "\n" << errors;
        const auto records = streams();
        const SBUFFER &vapour = records.at(2), &oil = records.at(3), &water = records.at(4);
        EXPECT_LT(vapour.total_flow, 1e-3f) << where;
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(vapour.comp_flow[i] + oil.comp_flow[i] + water.comp_flow[i], 50.0, 1e-3)
                << where << " " << i;
        const double xw = oil.comp_flow[1] / oil.total_flow;
        EXPECT_GT(xw, 0.03) << where;
        EXPECT_LT(xw, 0.12) << where;
        // The free water: nearly pure, hydrocarbon in it of order 1e-4 or less.
        EXPECT_GT(water.total_flow, 42.0f) << where;
        EXPECT_LT(water.comp_flow[0] / water.total_flow, 1e-3f) << where;
    }
}

/// At 470 F and 560 psia water's vapour pressure, 514.5 psia, and n-decane's, 65.5 (Lee-Kesler),
/// add up beyond the pressure even with the decane liquid holding a fifth of water: a vapour
/// forms over the wet decane liquid, V = (x_d - 0.5) / (x_d - x_d Pd / P) between 0.44 (x_d 0.82)
/// and 0.50 (x_d 0.90). Peng-Robinson, with the pair's k_ij, finds it; the Soave equation,
/// without one, finds one liquid of 50 % water, which the run says rests on no measured value,
/// naming the pair, with free water set aside or not.
TEST_F(HotWaterBesideDecaneRun, OneLiquidOfHalfWaterIsSaidToRestOnNoPairParameter)
{
    ASSERT_TRUE(drum("HWPR", "PR", 470, 560, "")) << errors << log;
    const auto records = streams();
    const double V = records.at(2).total_flow / 100.0;
    EXPECT_GT(V, 0.40);
    EXPECT_LT(V, 0.55);
    EXPECT_EQ(records.at(4).total_flow, 0.0f);
    int k = 0;
    for (const char* option : {"", "threephase freewater"}) {
        ASSERT_TRUE(drum("HWSRK" + std::to_string(k++), "SRK", 470, 560, option)) << errors << log;
        EXPECT_NE(errors.find("its pair of water and N-decane"), std::string::npos)
            << option << "\n"
            << errors;
        EXPECT_NE(errors.find("rests on no measured value"), std::string::npos) << errors;
    }
}

/// Let down adiabatically from 600 psia, two liquids boil at their three-phase temperature, where
/// water's vapour pressure (IAPWS-IF97) and n-decane's (Lee-Kesler) times its share of the decane
/// liquid (0.9 to 1) add up to the pressure: 433.3 to 434.3 F at 400 psia (from 440 F), 406.9 to
/// 407.9 F at 300 psia (from 420 F), the free water boiling off at one temperature until the
/// heat of the liquids' cooling is spent. The free-water flash found no such state and failed
/// the drum. Within 6 F (the equations' decane in steam is more volatile than Raoult's), with
/// vapour, free water and the decane liquid all standing.
TEST_F(HotWaterBesideDecaneRun, LiquidsLetDownBoilAtTheirThreePhaseTemperature)
{
    struct Case
    {
        const char* model;
        double F, P, T3;
    };
    const Case cases[] = {{"PR", 440, 400, 433.8}, {"PR", 420, 300, 407.4}};
    int k = 0;
    for (const Case& c : cases) {
        const std::string where = std::string(c.model) + " from " + std::to_string(c.F) + " F to " +
                                  std::to_string(c.P) + " psia";
        std::ostringstream job;
        job << "job HWDOWN" << k << "\ncomponents n-decane water\nmodel " << c.model << " "
            << c.model << "\nstream 1 T " << c.F
            << "F P 600psia flows lbmol/h 50 50\nunit 1 FLAS in 1 out 2 3 4 set 2=5 3=" << c.P
            << "psia 4=0\n";
        writeJob("HWDOWN" + std::to_string(k++), job.str());
        ASSERT_EQ(run(), 0) << where << "\n" << log;
        const auto records = streams();
        const SBUFFER &vapour = records.at(2), &oil = records.at(3), &water = records.at(4);
        EXPECT_NEAR(oil.temperature - 459.67, c.T3, 6.0) << where;
        EXPECT_GT(vapour.total_flow, 0.5f) << where;
        EXPECT_LT(vapour.total_flow, 15.0f) << where;
        EXPECT_GT(water.total_flow, 30.0f) << where;
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(vapour.comp_flow[i] + oil.comp_flow[i] + water.comp_flow[i], 50.0, 1e-3)
                << where << " " << i;
    }
}

/// Soave's equation without the decane-water pair makes decane some 2.4 times as volatile in steam
/// as Raoult's law with its vapour pressure does: let down from 440 F and 600 psia to 400 psia, the
/// three-phase point its own liquids give lies some 14 F below the 433.8 F the steam tables and
/// decane's vapour pressure put it at. The run refuses the let-down by name (its outlets not
/// calculated) rather than print either.
TEST_F(HotWaterBesideDecaneRun, SoaveLetDownWithoutThePairIsRefusedByName)
{
    writeJob("HWDOWNS", "job HWDOWNS\ncomponents n-decane water\nmodel SRK SRK\nstream 1 T 440F P "
                        "600psia flows lbmol/h 50 50\nunit 1 FLAS in 1 out 2 3 4 set 2=5 3=400psia "
                        "4=0\n");
    EXPECT_NE(run(), 0) << log;
    errors.clear();
    tav::readFile(folder + "/ErrSum.Txt", errors);
    EXPECT_NE(errors.find("unit 1 (FLAS)"), std::string::npos) << errors;
    EXPECT_NE(errors.find("not calculated"), std::string::npos) << errors;
}

} // namespace hot_water_beside_decane
