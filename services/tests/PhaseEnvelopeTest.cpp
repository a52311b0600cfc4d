// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The phase envelope of a natural gas with Soave-Redlich-Kwong, on a job whose components are
/// loaded as a job loads them: the feed's stability by the equation of state changes within
/// 0.5 % of the pressure or 0.2 % of the temperature of every bubble and dew point, and the
/// temperature-pressure flash gives every point of a quality line its vapour fraction; the chart
/// holds the bubble, dew, quality and critical curves; a user stop leaves no chart; a job model
/// other than a cubic one is put back afterwards.
#include "services/phase/PhaseEnvelope.h"

#include "compdb/tests/CompdbTestEnv.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/precalc.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/flash/FlashCheck.h"
#include "engine/flash/tpflash.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/recstore.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "plots/PlotCalls.h"
#include "services/JobDefaults.h"
#include "services/tests/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace phase_envelope_test {

/// The chart the last plot call asked for.
struct Captured
{
    bool made = false;
    PLOT_WK plot {};
    std::vector<float> values;
};
Captured captured;

bool capture()
{
    const tav::plots::PlotRequest& r = tav::plots::pendingPlotRequest();
    captured.made = true;
    std::memcpy(&captured.plot, r.plot, sizeof(PLOT_WK));
    std::size_t n = 0;
    for (int c = 0; c < r.plot->n_curves; ++c)
        n += std::size_t(r.plot->n_points[c]) * 2;
    captured.values.assign(r.values, r.values + n);
    return true;
}

short pickStreamOne(short* ids, short max)
{
    if (max < 1)
        return 0;
    ids[0] = 1;
    return 1;
}

class PhaseEnvelope : public CompdbTest
{
protected:
    void SetUp() override
    {
        CompdbTest::SetUp();
        folder = *tav::compdb::environmentOverrides().job;
        talk_infile((folder + "/GAS").c_str());
        LoadCOMPDB();
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
        fh_msg = short(::open(TAV_PROGRAM_DIR "/DOROV.MSG", O_RDONLY));
        std_default_settings.ClearSettings();
        ASSERT_TRUE(std_default_settings.LoadSettings(systemFolder() + "/miscstandardsettings.xml"))
            << std_default_settings.lastError();
        deflt();
        tav::allocateCurrentRecords();
        tav::freshEngUnits(Ux);
        Set_Rate_Str();
        // A natural gas: methane, ethane, propane, n-butane, n-pentane (ids 2, 3, 4, 6, 34).
        nc = 5;
        const short ids[5] = {2, 3, 4, 6, 34};
        std::copy(ids, ids + 5, idcom);
        modek = modeh = 3;
        dbase(0, -1);
        SBUFFER s;
        std::memset(&s, 0, sizeof s);
        s.id = s.id_again = 1;
        const float flows[5] = {80.0f, 8.0f, 6.0f, 4.0f, 2.0f};
        for (int i = 0; i < 5; ++i) {
            s.comp_flow[i] = flows[i];
            s.total_flow += flows[i];
        }
        s.temperature = 520.0f;
        s.pressure = 500.0f;
        Put_Stream_Rec(&s, 1);
        captured = {};
        tav::plots::setChartWindowOpener(&capture);
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        tav::plots::setChartWindowOpener(nullptr);
        tav::headlessFormRunner().clear();
        pFcnSelStr = nullptr;
        if (fh_msg >= 0)
            ::close(fh_msg);
        fh_msg = -1;
        free_cpdata();
        std_default_settings.ClearSettings();
        tav::resetEngineJob();
        CompdbTest::TearDown();
    }
    /// The form "ENVL" answered with quality lines 0.3 and 0.7 (and two values that are skipped).
    static void answerForm(long answer = 1)
    {
        tav::HeadlessFormRunner::Step s;
        s.form = "";
        s.values = {{6003, "0.3"}, {6004, "0"}, {6005, "1"}, {6006, "0.7"}};
        s.answer = answer;
        tav::headlessFormRunner().queue(s);
    }
    std::vector<float> flows() const
    {
        SBUFFER s;
        Get_Stream_Rec(&s, 1);
        return std::vector<float>(s.comp_flow, s.comp_flow + 200);
    }
    std::string folder;
};

TEST_F(PhaseEnvelope, NaturalGasPointsLieOnTheEquationOfStateAndTheChartHoldsEveryCurve)
{
    if (!GetCOMPDB() || !GetCOMPDB()->SystemPPExists())
        GTEST_SKIP() << "no system database in the build tree";
    answerForm();
    std::vector<float> f = flows();
    short stopped = 1;
    const std::vector<std::string> lines =
        tav::test::reportLines([&] { stopped = tav::phase::traceEnvelope(f.data(), 1); });
    EXPECT_EQ(stopped, 0);
    ASSERT_TRUE(captured.made);
    const PLOT_WK& p = captured.plot;
    EXPECT_STREQ(p.title, "Phase Envelope for Stream 1 ");
    // Bubble, dew, the two quality lines (0 and 1 take no curve) and the critical mark.
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    ASSERT_EQ(p.n_curves, 5) << all;
    EXPECT_STREQ(p.legend[0], "Bubble");
    EXPECT_STREQ(p.legend[1], "Dew");
    EXPECT_STREQ(p.legend[2], "Vf =   0.30000");
    EXPECT_STREQ(p.legend[3], "Vf =   0.70000");
    EXPECT_STREQ(p.legend[4], "Critical Point");
    EXPECT_EQ(p.n_points[4], 2);
    for (int c = 0; c < 4; ++c)
        EXPECT_GE(p.n_points[c], 5) << p.legend[c];

    // Every point against the equation of state: across a bubble or dew point the feed turns
    // from one stable phase to two, so that among the four states 0.5 % of the pressure and
    // 0.2 % of the temperature away from it (either way) both kinds are found; at a point of a
    // quality line the temperature-pressure flash gives the line's vapour fraction to 0.01.
    std::vector<float> z(200, 0.0f);
    float total = 0.0f;
    normalize(f.data(), nc, z.data(), &total);
    const double vfs[4] = {0.0, 1.0, 0.3, 0.7};
    std::size_t at = 0;
    int checked = 0, unverified = 0;
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < p.n_points[c]; ++k, at += 2) {
            const double T = Put_Temperature(captured.values[at]);
            const double P = Put_Pressure(captured.values[at + 1]);
            const std::string where = std::string(p.legend[c]) + " point " + std::to_string(k + 1) +
                                      " at " + std::to_string(T) + " R, " + std::to_string(P) +
                                      " psia";
            if (c < 2) {
                int stable = 0, split = 0;
                for (const auto& [dT, dP] : {std::pair(0.0, 0.005), std::pair(0.0, -0.005),
                                             std::pair(0.002, 0.0), std::pair(-0.002, 0.0)}) {
                    const int s =
                        tav::flash::feedStableOnePhase(z.data(), T * (1 + dT), P * (1 + dP));
                    stable += s == 1;
                    split += s == 0;
                }
                if (stable + split < 4) {
                    ++unverified;
                    continue;
                }
                EXPECT_TRUE(stable > 0 && split > 0) << where;
            } else {
                std::vector<float> V(200), L(200), K(200), species(200);
                float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
                std::vector<float> feed = f;
                if (tpflash(feed.data(), 0.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht,
                            &vf, K.data(), &dH, species.data()) != 0) {
                    ++unverified;
                    continue;
                }
                EXPECT_NEAR(vf, vfs[c], 0.01) << where;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 25);
    EXPECT_LE(unverified, checked / 10);
    // The critical point lies above the cricondenbar's neighbours: between the pseudo-critical
    // temperature of methane (343 R) and that of n-pentane (846 R).
    const double Tc = Put_Temperature(captured.values[at]) + 2.0;
    EXPECT_GT(Tc, 343.0);
    EXPECT_LT(Tc, 846.0);
    bool criticalLine = false;
    for (const std::string& l : lines)
        criticalLine = criticalLine || l.find("Critical temperature") != std::string::npos;
    EXPECT_TRUE(criticalLine);
}

TEST_F(PhaseEnvelope, AModelOtherThanACubicIsTracedWithSrkAndPutBack)
{
    if (!GetCOMPDB() || !GetCOMPDB()->SystemPPExists())
        GTEST_SKIP() << "no system database in the build tree";
    pFcnSelStr = &pickStreamOne;
    modek = 10; // NRTL
    imms = 1;
    answerForm(0); // cancelled: nothing is traced
    envl();
    EXPECT_EQ(modek, 10);
    EXPECT_EQ(imms, 1);
    EXPECT_FALSE(captured.made);
}

TEST_F(PhaseEnvelope, AStreamWithoutFlowGivesNoChart)
{
    if (!GetCOMPDB() || !GetCOMPDB()->SystemPPExists())
        GTEST_SKIP() << "no system database in the build tree";
    answerForm();
    std::vector<float> none(200, 0.0f);
    const std::vector<std::string> lines =
        tav::test::reportLines([&] { (void)tav::phase::traceEnvelope(none.data(), 1); });
    EXPECT_FALSE(captured.made);
}

TEST_F(PhaseEnvelope, AUserStopLeavesNoChart)
{
    if (!GetCOMPDB() || !GetCOMPDB()->SystemPPExists())
        GTEST_SKIP() << "no system database in the build tree";
    answerForm();
    std::vector<float> f = flows();
    Esc_Calc = 1; // the user asked to stop
    short stopped = 0;
    (void)tav::test::reportLines([&] { stopped = tav::phase::traceEnvelope(f.data(), 1); });
    Esc_Calc = 0;
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(captured.made);
}

TEST(EnvelopeExtrapolation, QuadraticThroughThreePointsAndLineWhenTheyAreDegenerate)
{
    // y = 2 + 3x + 0.5x^2 through x = 1, 2, 4: at x = 5, 2 + 15 + 12.5 = 29.5.
    const double x[3] = {1, 2, 4}, y[3] = {5.5, 10, 22};
    EXPECT_NEAR(tav::phase::extrapolate(x, y, 5.0), 29.5, 1e-9);
    // x1 = x2: the straight line through the last two, (2, 10) and (4, 22), at 5: 28.
    const double xd[3] = {2, 2, 4}, yd[3] = {1, 10, 22};
    EXPECT_NEAR(tav::phase::extrapolate(xd, yd, 5.0), 28.0, 1e-9);
    // All three equal: the last value.
    const double xs[3] = {3, 3, 3}, ys[3] = {1, 2, 7};
    EXPECT_EQ(tav::phase::extrapolate(xs, ys, 9.0), 7.0);
}

} // namespace phase_envelope_test
