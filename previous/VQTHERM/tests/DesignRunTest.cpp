// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The design mode of the exchanger module on a previous job, as a user runs it: warm water
/// cooled by cold water, the case switched to design in the options, "Calculation" chosen from
/// the driver's menu. The designed geometry is rated again and checked by hand: the duty is
/// U A F LMTD with the log mean and the 1-2 factor worked out from the stream temperatures,
/// the pressure drops and velocities inside their allowances, the shell a standard size whose
/// tube count fits the triangular packing of its bundle; the design log holds one line per pass
/// and ends with the final state. Kettle and thermosyphon designs rated again (critical flux,
/// loop head); an X shell answered by longer tubes only. A shell held too small for the
/// tube-side pressure drop ends with its message and a failure, as does a failing first
/// rating; the quick estimate by hand; the design limits and the loop's helpers by table.
#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "previous/VQTHERM/CalculationStep.h"
#include "previous/VQTHERM/CaseFile.h"
#include "previous/VQTHERM/CaseStreams.h"
#include "previous/VQTHERM/DesignCalc.h"
#include "previous/VQTHERM/DesignLimitRules.h"
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/ModuleEntry.h"
#include "previous/VQTHERM/PhaseZoneFields.h"
#include "previous/VQTHERM/ReboilerHydraulics.h"
#include "previous/VQTHERM/SinglePhaseRating.h"
#include "previous/VQTHERM/SizingEstimate.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/tests/ExchangerJobFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;
using i32 = std::int32_t;
namespace kf = kettlefields;
namespace sf = syphonfields;
namespace zf = zonefields;
namespace rf = resultfields;

const char* const DesignWaterJob = "job JOB1\ncomponents 4 62\nmodel 3 3\n"
                                   "stream 1 T 640 P 60 flows 0 1500\n"
                                   "stream 2 T 520 P 50 flows 0 24000\n"
                                   "unit 1 HTXR in 1 2 out 3 4\n";

const char* const KettleDesignJob = "job JOB1\ncomponents 4 62\nmodel 3 3\n"
                                    "stream 1 T 700 P 50 flows 0 40\n"
                                    "stream 2 T 670 P 14.696 flows 0 200\n"
                                    "unit 1 HTXR in 1 2 out 3 4\n";

std::string designFileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The data lines of a design log (the heading lines left out).
std::vector<std::string> designLogLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream s(text);
    std::string line;
    while (std::getline(s, line))
        if (!line.empty() && line.rfind("Iter,", 0) != 0)
            lines.push_back(line);
    return lines;
}

std::string designLogFile()
{
    std::string path = GetJobPathPrefix();
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    return path + "/design.dat";
}

class DesignRun : public vq4::hx::test::ExchangerJobFixture
{
protected:
    DesignRun()
    {
        for (const char* name :
             {"gmatdata.sf", "gmatCode.sf", "gtcount2.sf", "gtcount3.sf", "gtcount4.sf"})
            EXPECT_TRUE(tav::copyFile(std::string(TAV_PROGRAM_DIR "/") + name,
                                      m_system + "/" + name, false))
                << name;
    }
    ~DesignRun() override
    {
        FreeWorkRecords();
        setStreamPicker({});
        setCatalogueMenu({});
        for (const char* d : {"EditHeatCurveParams", "EditGeneralOptions"})
            setModuleDialog(d, {});
    }

    /// 1500 lbmol/h of water from 640 R to 600 R in the shell; 24000 lbmol/h of cold water
    /// from 520 R taking the duty in the tubes.
    void prepareStreams()
    {
        writeJob(DesignWaterJob);
        start();
        std::vector<float> hot(200, 0.0f), cold(200, 0.0f);
        hot[1] = 1500.0f;
        cold[1] = 24000.0f;
        const State in = tp(hot, 640.0, 60.0), out = tp(hot, 600.0, 60.0);
        const State coldIn = tp(cold, 520.0, 50.0);
        const State coldOut = hp(cold, double(coldIn.h) + double(in.h) - double(out.h), 50.0);
        setStream(1, hot, in, 60.0);
        setStream(3, hot, out, 60.0);
        setStream(2, cold, coldIn, 50.0);
        setStream(4, cold, coldOut, 50.0);
        m_coldOut = coldOut.t;
    }

    /// The options dialog switches the case to design and runs `setUp` on the records; then
    /// "Calculation" and "leave", every question answered Yes; the saved case is loaded.
    void runDesign(std::function<void()> setUp, int tubeStream = 2)
    {
        setStreamPicker([tubeStream] { return tubeStream; });
        setModuleDialog("EditHeatCurveParams", [] { return 1; });
        setModuleDialog("EditGeneralOptions", [setUp] {
            records().General.set<i16>(general::CALCUL_MODE, 0);
            if (setUp)
                setUp();
            return 1;
        });
        runModuleAndLoadCase({3, 5, 0});
    }

    /// The kettle's streams: 40 lbmol/h of steam condensing at 50 psia (stream 1 to 3),
    /// 200 lbmol/h of saturated water at 14.696 psia boiling (stream 2 to 4); the duty.
    double reboilerStreams()
    {
        writeJob(KettleDesignJob);
        start();
        std::vector<float> steam(200, 0.0f), water(200, 0.0f);
        steam[1] = 40.0f;
        water[1] = 200.0f;
        const State in = vp(steam, 1.0, 50.0), out = vp(steam, 0.0, 50.0);
        const State waterIn = vp(water, 0.0, 14.696);
        const double duty = double(in.h) - double(out.h);
        setStream(1, steam, in, 50.0);
        setStream(3, steam, out, 50.0);
        setStream(2, water, waterIn, 14.696);
        setStream(4, water, hp(water, double(waterIn.h) + duty, 14.696), 14.696);
        std::remove(designLogFile().c_str());
        return duty;
    }

    static std::vector<std::string> logLines(const std::string& text)
    {
        return designLogLines(text);
    }

    float m_coldOut = 0;
};

TEST_F(DesignRun, WaterWaterDesignCarriesTheDutyInsideItsAllowances)
{
    prepareStreams();
    std::remove(designLogFile().c_str());
    // A liquid shell side allowed 1.3 psi: the estimate raises it to its 1.5 psi minimum.
    runDesign([] { records().General.set<double>(general::SHL_ALLOW_DP, 1.3); });
    EXPECT_TRUE(shown("The allowed pressure drop on shell side is too small and set to its "
                      "minimum of 1.5 psia by the program!"));
    EXPECT_TRUE(shown("iterations to converge!"));
    EXPECT_FALSE(shown("iterations and failed"));
    EXPECT_TRUE(shown("is the design limit."));
    WorkRecords& r = records();
    ASSERT_EQ(r.General.i16(general::CALCUL_MODE), 0);
    EXPECT_DOUBLE_EQ(r.General.f64(general::SHL_ALLOW_DP), 1.5);

    // The designed geometry rated again here.
    ASSERT_EQ(RateCurrentGeometry(), 0);
    const Record& res = r.HtxResults;
    const double q = res.f64(results::Qtotal), u = res.f64(results::Utotal);
    const double areaRequired = res.f64(results::areaRequired);
    EXPECT_GT(res.f64(results::areaActual), areaRequired);
    // Counter-current log mean of the terminal temperatures: hot 640 -> 600 R, cold 520 R ->
    // the outlet that takes the duty.
    const double dt1 = 640.0 - double(m_coldOut), dt2 = 600.0 - 520.0;
    const double lmtd = (dt1 - dt2) / std::log(dt1 / dt2);
    // F of one shell pass and two or more tube passes: R = (T1 - T2) / (t2 - t1),
    // P = (t2 - t1) / (T1 - t1), F = sqrt(R^2 + 1) / (R - 1) ln((1 - P) / (1 - P R)) /
    // ln((2 - P (R + 1 - sqrt(R^2 + 1))) / (2 - P (R + 1 + sqrt(R^2 + 1)))).
    const int passes = r.TubeGeo.i16(tubes::TUB_PASSES);
    double f = 1.0;
    if (passes >= 2) {
        const double rr = 40.0 / (double(m_coldOut) - 520.0),
                     p = (double(m_coldOut) - 520.0) / 120.0;
        const double s = std::sqrt(rr * rr + 1.0);
        f = s / (rr - 1.0) * std::log((1.0 - p) / (1.0 - p * rr)) /
            std::log((2.0 - p * (rr + 1.0 - s)) / (2.0 - p * (rr + 1.0 + s)));
    }
    EXPECT_NEAR(res.f64(results::LMTDtotal), f * lmtd, 2e-3 * lmtd);
    EXPECT_NEAR(u * areaRequired * f * lmtd, q, 3e-3 * q);
    // U from the rating's films, wall and fouling in series (outside area).
    const double od = r.TubeGeo.f64(tubes::TUB_OUT_DIAM), id = r.TubeGeo.f64(tubes::TUB_IN_DIAM);
    EXPECT_NEAR(1.0 / u,
                od / id / res.f64(results::aTubeTotal) +
                    r.General.f64(general::TUB_FOULING_RES) * od / id +
                    1.0 / res.f64(results::aShellTotal) + res.f64(results::HX_RESIS_WALL) +
                    r.General.f64(general::SHL_FOULING_RES),
                1e-9);
    // The allowances: 0.75 of the tube side's, the shell side's whole, the velocities.
    EXPECT_LE(res.f64(results::dPTubeTotal), 0.75 * r.General.f64(general::TUB_ALLOW_DP));
    EXPECT_LT(res.f64(results::dPShellTotal), r.General.f64(general::SHL_ALLOW_DP));
    EXPECT_LT(res.f64(results::velTubeTotal), r.General.f64(general::TUB_MAX_VEL));
    EXPECT_LT(res.f64(results::velShellTotal), r.General.f64(general::SHL_MAX_VEL));
    // A standard shell and tube length.
    const double ds = r.ShellGeo.f64(shell::SHL_IN_DIAM);
    const std::vector<double> shells = {6,     8,     10,    12, 13.25, 15.25, 17.25,
                                        19.25, 21.25, 23.25, 25, 27,    29,    31,
                                        33,    35,    37,    39, 42,    45,    48};
    EXPECT_NE(std::find(shells.begin(), shells.end(), ds), shells.end()) << ds;
    const double lt = r.TubeGeo.f64(tubes::TUB_LENGTH);
    EXPECT_TRUE(lt == 8.0 || lt == 10.0 || lt == 12.0 || lt == 16.0 || lt == 20.0) << lt;
    // The tubes fit the bundle: at most the triangular packing of the bundle circle,
    // pi Dotl^2 / 4 / (0.866 p^2), and not fewer than half of it.
    const double pitch = r.TubeGeo.f64(tubes::TUB_PITCH);
    const double dotl = ds - r.Clearance.f64(clearance::CLR_BYPASS);
    const double packing = 3.14159 * dotl * dotl / 4.0 / (0.866 * pitch * pitch);
    const int tubesNow = r.TubeGeo.i16(tubes::TUB_NUMBER);
    EXPECT_LE(tubesNow, packing);
    EXPECT_GE(tubesNow, 0.5 * packing);

    // The log: one line per pass, numbered from 0, the last one the final state.
    const std::string text = designFileText(designLogFile());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.rfind("\nIter,     Sact,     Sreq,", 0), 0u);
    const std::vector<std::string> lines = logLines(text);
    ASSERT_GE(lines.size(), 2u);
    for (std::size_t n = 0; n < lines.size(); ++n)
        EXPECT_EQ(std::stoi(lines[n]), int(n));
    const std::string& last = lines.back();
    char expectTail[64];
    std::snprintf(expectTail, sizeof expectTail, "%8.1f, %8.1f, %6d, %2d", ds, lt, tubesNow,
                  passes);
    EXPECT_NE(last.find(expectTail), std::string::npos) << last << " / " << expectTail;
    // The first pass is the small start shell of 28 tubes, 8 ft long.
    EXPECT_NE(lines.front().find("     6.0,      8.0,     28"), std::string::npos) << lines[0];

    // The quick estimate of the same duty by hand: water on both sides (k 0.35 Btu/(h ft F),
    // Cp 1, 1 cP, 62.4 lb/ft3), 3/4 in tubes of 0.62 in bore on a 15/16 in pitch, 27,000 lb/h
    // in the shell. Both velocity limits floor(sqrt(1500 / 62.4)) = 4 ft/s; Pr = 2.42 / 0.35;
    // Re = 62.4 x 4 x 0.75 x 123.967; Dittus-Boelter in the tubes, 0.36 Re^0.8 Pr^0.4 outside.
    r.General.set<i16>(general::TUB_PROCESS_TYPE, 0);
    r.General.set<i16>(general::SHL_PROCESS_TYPE, 0);
    const double q0 = 1.08e6;
    const HxSizingEstimate e(q0, 27000.0, 432000.0, 0.35, 1.0, 1.0, 62.4, 0.35, 1.0, 1.0, 62.4,
                             225.0, 0.001, 0.001, 1, 0.62, 0.75, 0.9375, 0.0315, 6.0);
    EXPECT_DOUBLE_EQ(e.TubeVelocityLimit(), 4.0);
    EXPECT_DOUBLE_EQ(e.ShellVelocity(), 4.0);
    const double pr = 2.42 / 0.35, re = 62.4 * 4.0 * 0.75 * 123.967;
    EXPECT_NEAR(e.TubePrandtl(), pr, 1e-12);
    EXPECT_NEAR(e.ShellReynolds(), re, 1e-9 * re);
    const double ht = 0.023 * std::pow(re, 0.8) * std::pow(pr, 0.4) * 0.35 * 12.0 / 0.75;
    const double hs = 0.36 * std::pow(re, 0.8) * std::pow(pr, 0.4) * 0.35 * 12.0 / 0.75;
    EXPECT_NEAR(e.TubeFilmCoefficient(), ht, 1e-9 * ht);
    EXPECT_NEAR(e.ShellFilmCoefficient(), hs, 1e-9 * hs);
    const double u0 =
        1.0 / (0.75 / (0.62 * ht) + 0.75 * 0.001 / 0.62 + 0.13 / (225.0 * 12.0) + 1.0 / hs + 0.001);
    EXPECT_NEAR(e.OverallCoefficient(), u0, 1e-9 * u0);
    EXPECT_NEAR(e.RequiredArea(), q0 / (e.MeanTemperatureDifference() * u0), 1e-6);
    EXPECT_NEAR(e.MeanTemperatureDifference(), f * lmtd, 2e-3 * lmtd);
    // Ds = sqrt(27000 x 0.75 / (0.1875 x 4 x 62.4 x 18.75)) = 4.8 in: the smallest size, 8 in;
    // its tubes at 6 ft carry the area, so the shell stays. Baffles at half the shell.
    EXPECT_DOUBLE_EQ(e.ShellDiameter(), 8.0);
    EXPECT_DOUBLE_EQ(e.TubeLength(), 6.0);
    EXPECT_DOUBLE_EQ(e.CentreBaffleSpacing(), 4.0);
    EXPECT_DOUBLE_EQ(e.BaffleCut(), 35.0);
    EXPECT_DOUBLE_EQ(e.BaffleThicknessValue(), 0.125);
    EXPECT_DOUBLE_EQ(e.BaffleClearanceValue(), 0.0315);
}

TEST_F(DesignRun, AShellHeldTooSmallForTheTubeSidePressureDropFails)
{
    prepareStreams();
    // The shell diameter limited to the range 6 to 10 in: 8 in is the largest the loop may
    // take, far too small for 430,000 lb/h of water in the tubes.
    runDesign([] {
        Record& d = DesignLimits();
        d.set<i32>(limits::enabled(limits::ShellDiameter), 1);
        d.set<i32>(limits::range(limits::ShellDiameter), 1);
        d.set<double>(limits::values(limits::ShellDiameter) + 8, 6.0);
        d.set<double>(limits::values(limits::ShellDiameter) + 16, 10.0);
    });
    EXPECT_TRUE(shown("Shell diameter reaches its maximum. Unable to bring tube side pressure "
                      "drop down below its allowed value!"));
    EXPECT_TRUE(shown("iterations and failed"));
    EXPECT_FALSE(shown("converge!"));
    EXPECT_FALSE(shown("is the design limit."));
    const WorkRecords& r = records();
    EXPECT_DOUBLE_EQ(r.ShellGeo.f64(shell::SHL_IN_DIAM), 8.0);
    // The results left are those of the last geometry: beyond the allowance, not met.
    EXPECT_GT(r.HtxResults.f64(results::dPTubeTotal), 0.75 * r.General.f64(general::TUB_ALLOW_DP));
    const std::vector<std::string> lines = logLines(designFileText(designLogFile()));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("     8.0,"), std::string::npos) << lines.back();
}

TEST_F(DesignRun, KettleDesignBoilsBelowTheCriticalFluxAndBalancesItsLoop)
{
    // The steam condensing in the tubes, the water boiling in the kettle's pool.
    reboilerStreams();
    runDesign(
        [] {
            WorkRecords& r = records();
            r.General.set<i16>(general::SHL_PROCESS_TYPE, 4);
            r.General.set<i16>(general::HX_EXCH_TYPE, 2);
            Record& k = r.KettleReboiler;
            k.set<double>(kf::kettleDiam, 1.6 * r.ShellGeo.f64(shell::SHL_IN_DIAM));
            k.set<double>(kf::weirHeight, r.ShellGeo.f64(shell::SHL_IN_DIAM));
            k.set<double>(kf::KR_IN_PIP_LENGTH, 10.0);
            k.set<double>(kf::KR_IN_PIP_DIAM, 4.0);
            k.set<double>(kf::KR_IN_PIP_THK, 0.25);
            k.set<double>(kf::KR_OUT_PIP_LENGTH, 10.0);
            k.set<double>(kf::KR_OUT_PIP_DIAM, 8.0);
            k.set<double>(kf::KR_OUT_PIP_THK, 0.25);
            k.set<double>(kf::KR_SAFTY_FACTOR, 1.0);
        },
        1);
    EXPECT_TRUE(shown("iterations to converge!"));
    EXPECT_FALSE(shown("iterations and failed"));
    WorkRecords& r = records();
    ASSERT_EQ(r.htxrInfo.i16(info::REBOILER_TYPE), 1);
    // The kettle's bundle length and weir height from the designed geometry.
    const Record& k = r.KettleReboiler;
    EXPECT_DOUBLE_EQ(k.f64(kf::KR_TUB_BUND_LENGTH), r.TubeGeo.f64(tubes::TUB_LENGTH));
    EXPECT_DOUBLE_EQ(k.f64(kf::weirHeight), r.Clearance.f64(clearance::CLR_BUNDLE_BOTTOM_SPACE) +
                                                r.TubeGeo.f64(tubes::TUB_OUT_DIAM) +
                                                k.f64(kf::KR_TUB_BUND_DIAM));
    // The designed kettle rated again: enough surface, every boiling zone below its critical
    // flux, the loop's required head the loop's drop over the liquid's weight.
    host().clear();
    ASSERT_EQ(CalculateExchanger(), 0);
    EXPECT_GT(r.HtxResults.f64(results::areaActual), r.HtxResults.f64(results::areaRequired));
    const int n = r.HeatCurveSpec.i16(curvesettings::NCUT_PTS);
    int boiling = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const std::size_t at = zones::zone(i);
        if (r.ZoneRecord.f64(at + zf::ShellCHF) <= 0.0)
            continue;
        ++boiling;
        EXPECT_LT(r.ZoneRecord.f64(at + zf::ShellHF), r.ZoneRecord.f64(at + zf::ShellCHF)) << i;
    }
    EXPECT_GT(boiling, 0);
    const double rhoL = r.htCrvProp.f64(curves::point(1, 0) + curves::rhoLiq);
    EXPECT_NEAR(k.f64(kf::KR_MIN_HEAD), k.f64(kf::KR_DP_REB) * 144.0 / rhoL, 1e-9);
}

TEST_F(DesignRun, VerticalThermosyphonDesignCarriesTheDutyWithItsLoopHead)
{
    const double duty = reboilerStreams();
    runDesign(
        [] {
            WorkRecords& r = records();
            // Boiling in vertical tubes, the circulation solved from the inlet's head.
            r.General.set<i16>(general::TUB_PROCESS_TYPE, 6);
            Record& t = r.ThermosyphonReboiler;
            t.set<i32>(sf::TS_VERTICAL, 1);
            t.set<i32>(sf::circulationCalc, 1);
            t.set<i32>(sf::TS_N_IN_ELBOWS, 2);
            t.set<i32>(sf::TS_N_OUT_ELBOWS, 1);
            t.set<double>(sf::TS_IN_SHEAD, 12.0);
            t.set<double>(sf::TS_IN_PIP_LENGTH, 20.0);
            t.set<double>(sf::TS_IN_PIP_DIAM, 4.0);
            t.set<double>(sf::TS_IN_PIP_THK, 0.237);
            t.set<double>(sf::TS_OUT_PIP_LENGTH, 15.0);
            t.set<double>(sf::TS_OUT_PIP_DIAM, 6.0);
            t.set<double>(sf::TS_OUT_PIP_THK, 0.28);
            t.set<double>(sf::TS_OUT_SHEAD, 3.0);
            t.set<double>(sf::TS_SAFTY_FACTOR, 1.2);
        },
        2);
    EXPECT_TRUE(shown("iterations to converge!"));
    EXPECT_FALSE(shown("iterations and failed"));
    WorkRecords& r = records();
    ASSERT_EQ(r.htxrInfo.i16(info::REBOILER_TYPE), 3);
    host().clear();
    ASSERT_EQ(CalculateExchanger(), 0);
    const Record& res = r.HtxResults;
    EXPECT_GT(res.f64(results::areaActual), res.f64(results::areaRequired));
    EXPECT_NEAR(res.f64(results::Qtotal), duty, 1e-3 * duty);
    // The loop's required head is its overall drop over the liquid's weight times the safety
    // factor 1.2.
    const Record& t = r.ThermosyphonReboiler;
    const double rhoL = r.htCrvProp.f64(curves::point(0, 0) + curves::rhoLiq);
    ASSERT_GT(t.f64(sf::TS_OVERALL_DP), 0.0);
    EXPECT_NEAR(t.f64(sf::TS_MIN_SHEAD), t.f64(sf::TS_OVERALL_DP) * 144.0 / rhoL * 1.2, 1e-9);
}

TEST_F(DesignRun, ADesignedVerticalThermosyphonRatedAgainSolvesItsCirculation)
{
    // The designed exchanger (a 6 in shell of 28 tubes, 8 ft long) is short: its loop needs
    // more than 111 times the outlet vapour to use up the 12 ft head, past the first bracket
    // of the solve. Rated again in design mode, in rating mode and with twice the tubes, the
    // circulation is solved and the loop closes as the rating of a case never designed does:
    // rho_L 12 ft = dP_loop 144, the required head that times the safety factor 1.2.
    reboilerStreams();
    runDesign(
        [] {
            WorkRecords& r = records();
            r.General.set<i16>(general::TUB_PROCESS_TYPE, 6);
            Record& t = r.ThermosyphonReboiler;
            t.set<i32>(sf::TS_VERTICAL, 1);
            t.set<i32>(sf::circulationCalc, 1);
            t.set<i32>(sf::TS_N_IN_ELBOWS, 2);
            t.set<i32>(sf::TS_N_OUT_ELBOWS, 1);
            t.set<double>(sf::TS_IN_SHEAD, 12.0);
            t.set<double>(sf::TS_IN_PIP_LENGTH, 20.0);
            t.set<double>(sf::TS_IN_PIP_DIAM, 4.0);
            t.set<double>(sf::TS_IN_PIP_THK, 0.237);
            t.set<double>(sf::TS_OUT_PIP_LENGTH, 15.0);
            t.set<double>(sf::TS_OUT_PIP_DIAM, 6.0);
            t.set<double>(sf::TS_OUT_PIP_THK, 0.28);
            t.set<double>(sf::TS_OUT_SHEAD, 3.0);
            t.set<double>(sf::TS_SAFTY_FACTOR, 1.2);
        },
        2);
    ASSERT_TRUE(shown("iterations to converge!"));
    WorkRecords& r = records();
    ASSERT_EQ(r.htxrInfo.i16(info::REBOILER_TYPE), 3);
    const int n = r.HeatCurveSpec.i16(curvesettings::NCUT_PTS);
    const auto point = [&](int k, std::size_t f) {
        return r.htCrvProp.f64(curves::point(0, k) + f);
    };
    const double vapour = point(n - 1, curves::pointVapour) * point(n - 1, curves::mwGas);
    const double rhoL = point(0, curves::rhoLiq);
    const Record& t = r.ThermosyphonReboiler;
    const Record& res = r.HtxResults;
    const struct
    {
        const char* name;
        i16 mode;
        int tubeFactor;
    } cases[] = {{"design mode", 0, 1}, {"rating mode", 1, 1}, {"twice the tubes", 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r.General.set<i16>(general::CALCUL_MODE, c.mode);
        r.TubeGeo.set<i16>(tubes::TUB_NUMBER, i16(r.TubeGeo.i16(tubes::TUB_NUMBER) * c.tubeFactor));
        host().clear();
        ASSERT_EQ(CalculateExchanger(), 0);
        EXPECT_FALSE(shown("could not be solved"));
        const double circulation = res.f64(rf::rebTotalFlow);
        EXPECT_GT(circulation, 111.1 * vapour);
        EXPECT_NEAR(rhoL * 12.0, t.f64(sf::TS_OVERALL_DP) * 144.0, 0.01 * rhoL * 12.0);
        const double loop =
            res.f64(results::nozzleTubedP) + res.f64(results::nozzleTubedPout) +
            t.f64(sf::TS_OUT_ELBOW_DPF) + res.f64(rf::dPTubeZones) + t.f64(sf::TS_IN_ELBOW_DPF) +
            t.f64(sf::TS_IN_PIP_DPF) + r.KettleWork.f64(reboilerfields::exitDP) +
            r.KettleWork.f64(reboilerfields::entryDP) + t.f64(sf::TS_OUT_PIP_DPF_DPE);
        EXPECT_NEAR(t.f64(sf::TS_OVERALL_DP), loop, 1e-12);
        EXPECT_NEAR(t.f64(sf::TS_MIN_SHEAD), 12.0 * 1.2, 0.01 * 12.0 * 1.2);
        // The exit vapour fraction follows the solved flow: the outlet's vapour over it.
        EXPECT_NEAR(t.f64(sf::outVaporFrac), vapour / circulation, 0.01 * vapour / circulation);
        EXPECT_NEAR(res.f64(rf::rebVapFlow) + res.f64(rf::rebLiqFlow), circulation,
                    1e-9 * circulation);
        // The heating curve as the streams gave it: 200 lbmol/h of water at the inlet.
        EXPECT_NEAR(point(0, curves::pointLiquid) + point(0, curves::pointVapour), 200.0, 0.01);
    }
    // A loop with no root: 0.1 ft of inlet head (6 lbf/ft2) is outweighed by the loop's losses
    // even at the least circulation. The rating fails with its message, no circulation left.
    r.ThermosyphonReboiler.set<double>(sf::TS_IN_SHEAD, 0.1);
    host().clear();
    EXPECT_EQ(CalculateExchanger(), -1);
    EXPECT_TRUE(shown("Vertical thermosyphon circulation rate could not be solved"));
    EXPECT_DOUBLE_EQ(res.f64(rf::rebTotalFlow), 0.0);
    EXPECT_NEAR(point(0, curves::pointLiquid) + point(0, curves::pointVapour), 200.0, 0.01);
}

TEST_F(DesignRun, AnXShellAnswersItsShellSideDropOnlyByLongerTubes)
{
    // Flow boiling on the shell of a horizontal thermosyphon (X shell, the circulation not
    // solved): the shell-side drop (about 0.2 psi, most of it the static head of the bundle
    // and its inlet nozzle) is over its allowance of 0.1 psi from the start, so each pass
    // restarts with the next standard tube length, the baffles and the shell untouched,
    // until the length passes 20 ft and the run fails with its message.
    reboilerStreams();
    runDesign(
        [] {
            WorkRecords& r = records();
            r.General.set<i16>(general::SHL_PROCESS_TYPE, 5);
            r.htxrInfo.set<i16>(info::REBOILER_TYPE, 2);
            r.General.set<double>(general::SHL_ALLOW_DP, 0.1);
            HorizThermosyphonDefaults();
        },
        1);
    ASSERT_EQ(records().General.i16(general::TEMAStyle), 6);
    EXPECT_TRUE(shown("Tube length reaches its maximum. Unable to bring shell side pressure "
                      "drop down below its allowed value!"));
    EXPECT_TRUE(shown("Design took 5 iterations and failed"));
    EXPECT_FALSE(shown("converge!"));
    const std::vector<std::string> lines = logLines(designFileText(designLogFile()));
    ASSERT_EQ(lines.size(), 6u);
    const char* const lengths[] = {"8.0", "10.0", "12.0", "16.0", "20.0", "20.5"};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        char tail[64];
        std::snprintf(tail, sizeof tail, "      2.0,     15.0,");
        EXPECT_NE(lines[n].find(tail), std::string::npos) << lines[n];
        std::snprintf(tail, sizeof tail, "     6.0, %8s,     28,", lengths[n]);
        EXPECT_NE(lines[n].find(tail), std::string::npos) << lines[n];
    }
    EXPECT_GE(records().HtxResults.f64(results::dPShellTotal),
              records().General.f64(general::SHL_ALLOW_DP));
}

TEST_F(DesignRun, SteamCondenserDesignCarriesItsLatentDuty)
{
    // 50 lbmol/h of saturated steam condensed at 14.696 psia in the shell by 3000 lbmol/h of
    // cooling water from 520 R in the tubes: the phase-change class.
    writeJob("job JOB1\ncomponents 4 62\nmodel 3 3\n"
             "stream 1 T 672 P 14.696 flows 0 50\n"
             "stream 2 T 520 P 50 flows 0 3000\n"
             "unit 1 HTXR in 1 2 out 3 4\n");
    start();
    std::vector<float> steam(200, 0.0f), cold(200, 0.0f);
    steam[1] = 50.0f;
    cold[1] = 3000.0f;
    const State dew = vp(steam, 1.0, 14.696), bubble = vp(steam, 0.0, 14.696);
    const State coldIn = tp(cold, 520.0, 50.0);
    const double duty = double(dew.h) - double(bubble.h);
    setStream(1, steam, dew, 14.696);
    setStream(3, steam, bubble, 14.696);
    setStream(2, cold, coldIn, 50.0);
    setStream(4, cold, hp(cold, double(coldIn.h) + duty, 50.0), 50.0);
    // The steam tables' latent heat at 14.696 psia, 970.1 Btu/lb, within 1.5 %.
    EXPECT_NEAR(duty, 50.0 * 18.015 * 970.1, 0.015 * 50.0 * 18.015 * 970.1);
    std::remove(designLogFile().c_str());
    runDesign({});
    EXPECT_TRUE(shown("iterations to converge!"));
    EXPECT_FALSE(shown("iterations and failed"));
    WorkRecords& r = records();
    EXPECT_EQ(state().shellPType, CONDENSING);
    host().clear();
    ASSERT_EQ(CalculateExchanger(), 0);
    const Record& res = r.HtxResults;
    EXPECT_NEAR(res.f64(results::Qtotal), duty, 1e-3 * duty);
    EXPECT_GT(res.f64(results::areaActual), res.f64(results::areaRequired));
    EXPECT_LE(res.f64(results::dPTubeTotal), 0.75 * r.General.f64(general::TUB_ALLOW_DP));
    EXPECT_LT(res.f64(results::dPShellTotal), r.General.f64(general::SHL_ALLOW_DP));
    // Zone by zone the duty passes U A dT, and the zones' areas make up the required area.
    const int n = r.HeatCurveSpec.i16(curvesettings::NCUT_PTS);
    double area = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        const std::size_t at = zones::zone(i);
        const double dQ =
            std::fabs(r.htCrvProp.f64(curves::duty(i + 1)) - r.htCrvProp.f64(curves::duty(i)));
        EXPECT_NEAR(r.ZoneRecord.f64(at + zf::Uall) * r.ZoneRecord.f64(at + zf::area) *
                        r.ZoneRecord.f64(at + zf::LMTD),
                    dQ, 1e-9 * duty)
            << i;
        area += r.ZoneRecord.f64(at + zf::area);
    }
    EXPECT_NEAR(res.f64(results::areaRequired), area, 1e-9 * area);
    const std::vector<std::string> lines = logLines(designFileText(designLogFile()));
    ASSERT_FALSE(lines.empty());
    char tail[64];
    std::snprintf(tail, sizeof tail, "%8.1f, %8.1f, %6d,", r.ShellGeo.f64(shell::SHL_IN_DIAM),
                  r.TubeGeo.f64(tubes::TUB_LENGTH), int(r.TubeGeo.i16(tubes::TUB_NUMBER)));
    EXPECT_NE(lines.back().find(tail), std::string::npos) << lines.back();
}

class DesignLimitTables : public vq4::test::PreviousRunFixture
{
protected:
    DesignLimitTables()
    {
        writeJob("job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 600 P 50 flows 10\n"
                 "unit 1 HTXR in 1 out 2\n");
        start();
        AllocateWorkRecords();
        host().clear();
    }
    ~DesignLimitTables() override { FreeWorkRecords(); }
    static void fixReal(int k, double v)
    {
        Record& d = DesignLimits();
        d.set<i32>(limits::enabled(k), 1);
        d.set<i32>(limits::fixed(k), 1);
        d.set<double>(limits::values(k), v);
    }
    static void rangeReal(int k, double lo, double up)
    {
        Record& d = DesignLimits();
        d.set<i32>(limits::enabled(k), 1);
        d.set<i32>(limits::range(k), 1);
        d.set<double>(limits::values(k) + 8, lo);
        d.set<double>(limits::values(k) + 16, up);
    }
    static bool flagsSet(int k)
    {
        const Record& d = DesignLimits();
        return d.get<i32>(limits::enabled(k)) || d.get<i32>(limits::fixed(k)) ||
               d.get<i32>(limits::range(k));
    }
};

TEST_F(DesignLimitTables, FixedValuesAndRangesAcceptedOrCleared)
{
    struct Case
    {
        int variable;
        bool fixed;
        double a, b;
        bool kept;
    };
    const Case cases[] = {
        {limits::BaffleSpacing, true, 500.0, 0, true},
        {limits::ShellDiameter, true, 500.0, 0, false},
        {limits::ShellPressureDrop, true, 0.01, 0, false},
        {limits::TubePressureDrop, true, 0.01, 0, true},
        {limits::TubeLength, false, 12.0, 12.0, false},
        {limits::ShellVelocity, false, 1.0, 5.0, false},
        {limits::ShellVelocity, false, 2.0, 5.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        DesignLimits().clear();
        if (c.fixed)
            fixReal(c.variable, c.a);
        else
            rangeReal(c.variable, c.a, c.b);
        EXPECT_EQ(NoDesignLimitEnabled(), 0);
        EXPECT_EQ(ApplyDesignLimits(), 1);
        EXPECT_EQ(flagsSet(c.variable), c.kept);
    }
    // A kept fixed baffle spacing is written to the baffles.
    DesignLimits().clear();
    fixReal(limits::BaffleSpacing, 500.0);
    ApplyDesignLimits();
    EXPECT_DOUBLE_EQ(records().Baffles.f64(baffles::BAF_CENTER_SPACE), 500.0);
    DesignLimits().clear();
    EXPECT_EQ(NoDesignLimitEnabled(), 1);
}

TEST_F(DesignLimitTables, ACurrentValueOutsideItsRangeIsClampedAndRecorded)
{
    WorkRecords& r = records();
    r.TubeGeo.set<i16>(tubes::TUB_NUMBER, 40);
    Record& d = DesignLimits();
    const std::size_t at = limits::values(limits::TubeNumber);
    d.set<i32>(limits::enabled(limits::TubeNumber), 1);
    d.set<i32>(limits::range(limits::TubeNumber), 1);
    d.set<i32>(at + 4, 300); // the upper bound first
    d.set<i32>(at + 8, 100);
    r.ShellGeo.set<double>(shell::SHL_IN_DIAM, 40.0);
    rangeReal(limits::ShellDiameter, 8.0, 30.0);
    ApplyDesignLimits();
    EXPECT_EQ(r.TubeGeo.i16(tubes::TUB_NUMBER), 100);
    EXPECT_EQ(d.get<i32>(at), 100);
    EXPECT_DOUBLE_EQ(r.ShellGeo.f64(shell::SHL_IN_DIAM), 30.0);
    EXPECT_DOUBLE_EQ(d.f64(limits::values(limits::ShellDiameter)), 30.0);
    // The defaults' film coefficients run 0 to 0: ranged, they are cleared again.
    SetDesignLimitDefaults();
    EXPECT_DOUBLE_EQ(d.f64(limits::tolerance), 0.05);
    EXPECT_DOUBLE_EQ(d.f64(limits::values(limits::TubeLength) + 16), 20.0);
    d.set<i32>(limits::enabled(limits::TubeFilm), 1);
    d.set<i32>(limits::range(limits::TubeFilm), 1);
    ApplyDesignLimits();
    EXPECT_FALSE(flagsSet(limits::TubeFilm));
}

int designRatingFails()
{
    return -1;
}

TEST_F(DesignLimitTables, AFailingFirstRatingLeavesOneLogLine)
{
    std::remove(designLogFile().c_str());
    records().TubeGeo.set<i16>(tubes::TUB_PASSES, 2);
    OnePhaseDesignCalc calc;
    EXPECT_EQ(calc.RunDesignIteration(designRatingFails), -1);
    EXPECT_TRUE(shown("Design took 0 iterations and failed"));
    EXPECT_FALSE(shown("is the design limit."));
    const std::string text = designFileText(designLogFile());
    const std::string line = "\n   0,      0.0,      0.0,      0.0,      0.0,      0.0,      0.0,"
                             "      0.0,      2.0,     15.0,      0.0,      0.0,      6.0,      "
                             "8.0,     28,  2";
    const std::string heading =
        "\nIter,     Sact,     Sreq,     Uall,       aS,       aT,      dPS,      dPT,       "
        "Lb,      Cut,     velS,     velT,    diamS,       Lt,     nT, nTP";
    EXPECT_EQ(text, heading + line + heading);
    EXPECT_EQ(records().General.i16(general::DESIGN_CASE), 0);
}

/// A rating that leaves the results as they are: an exchanger already inside every allowance.
int designRatingKeepsResults()
{
    return 0;
}

TEST_F(DesignLimitTables, AnExchangerInsideItsAllowancesConvergesAtOnceOnMetricLengths)
{
    std::remove(designLogFile().c_str());
    WorkRecords& r = records();
    r.General.set<i16>(general::TEMAClass, 4);
    r.General.set<double>(general::TUB_ALLOW_DP, 5.0);
    r.General.set<double>(general::SHL_ALLOW_DP, 5.0);
    r.General.set<double>(general::TUB_MAX_VEL, 8.0);
    r.General.set<double>(general::SHL_MAX_VEL, 5.0);
    r.HtxResults.set<double>(results::areaActual, 10.0);
    r.HtxResults.set<double>(results::areaRequired, 5.0);
    r.TubeGeo.set<i16>(tubes::TUB_PASSES, 1);
    OnePhaseDesignCalc calc;
    EXPECT_EQ(calc.RunDesignIteration(designRatingKeepsResults), 0);
    EXPECT_TRUE(shown("Design took 0 iterations to converge!"));
    EXPECT_FALSE(shown("is the design limit."));
    EXPECT_EQ(calc.LimitingQuantity(), 0);
    // The metric start length, 0.5 m.
    EXPECT_DOUBLE_EQ(r.TubeGeo.f64(tubes::TUB_LENGTH), 1.64042);
    const std::vector<std::string> lines = designLogLines(designFileText(designLogFile()));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("     6.0,      1.6,     28,  1"), std::string::npos) << lines[0];
    // Past 20 ft no longer tube: the X-shell step then answers 2, below it 4.
    r.General.set<i16>(general::TEMAClass, 0);
    r.HtxResults.set<double>(results::dPShellTotal, 6.0);
    r.TubeGeo.set<double>(tubes::TUB_LENGTH, 20.5);
    EXPECT_EQ(calc.FixShellPressureDropByLength(), 2);
    r.TubeGeo.set<double>(tubes::TUB_LENGTH, 16.0);
    EXPECT_EQ(calc.FixShellPressureDropByLength(), 4);
    r.HtxResults.set<double>(results::dPShellTotal, 4.0);
    EXPECT_EQ(calc.FixShellPressureDropByLength(), 0);
}

TEST_F(DesignLimitTables, AnEstimateWithoutPropertiesLeavesTheGeometry)
{
    // No heating curves: no densities, no velocity limits; nothing is written.
    WorkRecords& r = records();
    r.TubeGeo.set<i16>(tubes::TUB_NUMBER, 77);
    r.ShellGeo.set<double>(shell::SHL_IN_DIAM, 20.0);
    r.TubeSideData.set<double>(side::TUB_ENTH_OUT, 1.0e6);
    EXPECT_EQ(InitialDesignEstimate(), 0);
    EXPECT_EQ(r.TubeGeo.i16(tubes::TUB_NUMBER), 77);
    EXPECT_DOUBLE_EQ(r.ShellGeo.f64(shell::SHL_IN_DIAM), 20.0);
    EXPECT_DOUBLE_EQ(r.HtxResults.f64(results::Utotal), 0.0);
}

TEST_F(DesignLimitTables, LimitAccessorsStandardShellsAndTheNozzleLoss)
{
    WorkRecords& r = records();
    r.General.set<double>(general::TUB_ALLOW_DP, 4.0);
    r.General.set<double>(general::SHL_ALLOW_DP, 6.0);
    r.General.set<i16>(general::CALCUL_MODE, 0);
    OnePhaseDesignCalc calc;
    EXPECT_DOUBLE_EQ(calc.MaxTubeLength(), 20.0);
    EXPECT_DOUBLE_EQ(calc.MaxShellDiameter(), 90.0);
    EXPECT_DOUBLE_EQ(calc.AllowedTubePressureDrop(), 3.0);
    EXPECT_DOUBLE_EQ(calc.AllowedShellPressureDrop(), 6.0);
    // Enabled without its range flag the tube length keeps 20 ft; with it, its upper bound.
    Record& d = DesignLimits();
    d.set<i32>(limits::enabled(limits::TubeLength), 1);
    d.set<double>(limits::values(limits::TubeLength) + 16, 16.0);
    EXPECT_DOUBLE_EQ(calc.MaxTubeLength(), 20.0);
    d.set<i32>(limits::range(limits::TubeLength), 1);
    EXPECT_DOUBLE_EQ(calc.MaxTubeLength(), 16.0);
    r.General.set<i16>(general::CALCUL_MODE, 1);
    EXPECT_DOUBLE_EQ(calc.MaxTubeLength(), 20.0);
    // The baffle cut: below 15 % it jumps to 17 %, at 45 % it stays.
    r.Baffles.set<double>(baffles::BAF_CUT, 10.0);
    EXPECT_EQ(calc.RaiseBaffleCut(), 1);
    EXPECT_DOUBLE_EQ(r.Baffles.f64(baffles::BAF_CUT), 17.0);
    r.Baffles.set<double>(baffles::BAF_CUT, 45.0);
    EXPECT_EQ(calc.RaiseBaffleCut(), 2);
    // Standard shells: 8 in moves up to 10, 7 in becomes 8, past 108 in none.
    struct Shell
    {
        double in, out;
        int result;
    };
    for (const Shell& s : {Shell {8.0, 10.0, 1}, Shell {7.0, 8.0, 1}, Shell {13.25, 15.25, 1},
                           Shell {108.0, 120.0, 1}, Shell {110.0, 110.0, 0}}) {
        double v = s.in;
        EXPECT_EQ(NextShellDiameter(v), s.result) << s.in;
        EXPECT_DOUBLE_EQ(v, s.out) << s.in;
    }
    // Equal areas: 1.3 rho v^2 / 2 (1000 kg/m3 at 2 m/s: 2600 Pa).
    EXPECT_NEAR(NozzleLoss(0.01, 0.01, 2.0, 1000.0).DeltaP(), 2600.0, 1e-9);
    // The five operations a class does not replace say so and fail.
    host().clear();
    EXPECT_EQ(calc.DesignTwoPhase(), -1);
    EXPECT_TRUE(shown("Design for Two (2) Phase Exchanger is not ready yet!"));
}

} // namespace
