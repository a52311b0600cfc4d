// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The single-phase rating of the previous exchanger module: the mean temperature difference
/// and its correction factor against hand calculations of Bowman, Mueller and Nagle's 1-2
/// formula; Kern's kerosene/crude-oil exchanger (Process Heat Transfer, 1950, Example 7.3) with
/// the book's property values as user fluid data, against the book's numbers; and the guards
/// of the shell side.
#include "previous/VQTHERM/SinglePhaseRating.h"

#include "engine/jobpaths.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/VQTHERM/MeanTempDifference.h"
#include "previous/VQTHERM/RodBaffleShell.h"
#include "previous/VQTHERM/ShellSideRating.h"
#include "previous/VQTHERM/TubeCountCheck.h"
#include "previous/VQTHERM/TubeCounting.h"
#include "previous/VQTHERM/TubeSideFilm.h"
#include "previous/VQTHERM/VapourZoneCoefs.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

constexpr double R0 = 459.67; // F to R

class Rating : public testing::Test
{
protected:
    Rating()
    {
        // The material data of the program folder (the tube wall's conductivity).
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        AllocateWorkRecords();
        tav::headlessHost().clear();
    }
    ~Rating() override { FreeWorkRecords(); }
    static bool shown(const std::string& text)
    {
        for (const auto& b : tav::headlessHost().boxes())
            if (b.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    /// Terminal temperatures (F) of both sides; the curve marks the tube side heated when its
    /// outlet is the warmer end.
    void terminals(double tIn, double tOut, double sIn, double sOut)
    {
        WorkRecords& r = records();
        r.htCrvProp.set<i16>(curves::tubeHeat, tOut > tIn ? 1 : 0);
        r.TubeSideData.set<double>(side::TUB_TEMP_IN, tIn + R0);
        r.TubeSideData.set<double>(side::TUB_TEMP_OUT, tOut + R0);
        r.ShellSideData.set<double>(side::TUB_TEMP_IN, sIn + R0);
        r.ShellSideData.set<double>(side::TUB_TEMP_OUT, sOut + R0);
        r.HeatCurveSpec.set<i16>(curvesettings::CT_CURRENT_ID, 1);
    }
    void passes(int tube, int shellPasses, int series = 1, int parallel = 1)
    {
        WorkRecords& r = records();
        r.TubeGeo.set<i16>(tubes::TUB_PASSES, i16(tube));
        r.ShellGeo.set<i16>(shell::SHL_PASS_SHELL, i16(shellPasses));
        r.ShellGeo.set<i16>(shell::SHL_HX_N_SERIES, i16(series));
        r.ShellGeo.set<i16>(shell::SHL_HX_N_PARALLELS, i16(parallel));
    }
};

/// F of the 1-2 exchanger by Bowman, Mueller and Nagle's formula, written out independently.
double bowmanF(double P, double R)
{
    const double S = std::sqrt(R * R + 1.0);
    return S / (R - 1.0) * std::log((1.0 - P) / (1.0 - P * R)) /
           std::log((2.0 - P * (R + 1.0 - S)) / (2.0 - P * (R + 1.0 + S)));
}

TEST_F(Rating, TheMeanDifferenceAndItsCorrectionFactor)
{
    // Kern's Example 7.3: kerosene 390 -> 200 F in the shell, crude 100 -> 170 F in the tubes,
    // one shell pass, four tube passes: LMTD 152.2 F, R = 2.71, S = 0.241 (the book's P), the
    // book reads F = 0.905 from its chart; the formula gives 0.892.
    terminals(100, 170, 390, 200);
    passes(4, 1);
    state().tubePType = LIQHEATING;
    state().shellPType = LIQCOOLING;
    EXPECT_NEAR(ExchangerLMTD(), 120.0 / std::log(220.0 / 100.0), 1e-9);
    EXPECT_NEAR(ExchangerLMTD(), 152.2, 0.05);
    double P1 = 0, R = 0;
    ShellPassPR(&P1, &R);
    EXPECT_NEAR(R, 190.0 / 70.0, 1e-12);
    EXPECT_NEAR(P1, 70.0 / 290.0, 1e-12);
    const double F = bowmanF(70.0 / 290.0, 190.0 / 70.0);
    EXPECT_NEAR(F, 0.892, 0.001);
    EXPECT_NEAR(F, 0.905, 0.015) << "the book's chart reading";
    EXPECT_NEAR(CorrectedExchangerMTD(), 152.19 * F, 0.02);
    EXPECT_NEAR(records().HtxResults.f64(results::HX_LMTD_FACTOTR), F, 1e-9);
    EXPECT_NEAR(FtFactor(), F, 1e-9) << "no phase limits: the terminals";

    // Two shells in series take the per-shell effectiveness: with R = 1, N = 2 and P = 0.5,
    // P1 = 0.5 / 1.5.
    terminals(100, 150, 200, 150);
    passes(2, 1, 2);
    ShellPassPR(&P1, &R);
    EXPECT_DOUBLE_EQ(R, 1.0);
    EXPECT_NEAR(P1, 1.0 / 3.0, 1e-12);

    // End differences 10 and 10.05 count as equal: the first.
    terminals(100, 190, 200, 110.05);
    EXPECT_NEAR(ExchangerLMTD(), 10.0, 1e-9);

    // One tube pass, one shell pass, counter-current: F = 1, stored.
    terminals(100, 170, 390, 200);
    passes(1, 1);
    EXPECT_DOUBLE_EQ(CorrectedExchangerMTD(), ExchangerLMTD());
    EXPECT_DOUBLE_EQ(records().HtxResults.f64(results::HX_LMTD_FACTOTR), 1.0);

    // Co-current: the log mean of the two ends' differences, F left as it was.
    records().HtxResults.set<double>(results::HX_LMTD_FACTOTR, 0.77);
    records().HeatCurveSpec.set<i16>(curvesettings::CT_CURRENT_ID, 0);
    EXPECT_NEAR(CorrectedExchangerMTD(), (290.0 - 30.0) / std::log(290.0 / 30.0), 1e-9);
    EXPECT_DOUBLE_EQ(records().HtxResults.f64(results::HX_LMTD_FACTOTR), 0.77);

    // A cross too deep for one shell (P = 0.6, R = 1.2: the 1-2 formula is undefined): the
    // corrected difference holds F at 0.3, the flux factor takes 1.
    passes(2, 1);
    terminals(100, 160, 200, 128);
    ShellPassPR(&P1, &R);
    EXPECT_NEAR(P1, 0.6, 1e-12);
    EXPECT_NEAR(R, 1.2, 1e-12);
    EXPECT_DOUBLE_EQ(FtFactor(), 1.0);
    CorrectedExchangerMTD();
    EXPECT_DOUBLE_EQ(records().HtxResults.f64(results::HX_LMTD_FACTOTR), 0.3);
    // P = 0.45, R = 1.2 on one shell: F = 0.81 by the formula, kept by both.
    terminals(100, 145, 200, 146);
    const double F2 = bowmanF(0.45, 1.2);
    EXPECT_NEAR(F2, 0.81, 0.01);
    EXPECT_NEAR(FtFactor(), F2, 1e-9);
    CorrectedExchangerMTD();
    EXPECT_NEAR(records().HtxResults.f64(results::HX_LMTD_FACTOTR), F2, 1e-9);
}

TEST_F(Rating, ZoneDifferencesAndTheirEdges)
{
    WorkRecords& r = records();
    r.HeatCurveSpec.set<i16>(curvesettings::NCUT_PTS, 3);
    const double tube[] = {100, 130, 170}, shellT[] = {200, 290, 390};
    for (int i = 0; i < 3; ++i) {
        r.htCrvProp.set<double>(curves::point(0, i) + curves::pointTemperature, tube[i] + R0);
        r.htCrvProp.set<double>(curves::point(1, i) + curves::pointTemperature, shellT[i] + R0);
    }
    r.htCrvProp.set<i16>(curves::tubeHeat, 1);
    EXPECT_NEAR(ZoneMTD(0), (160.0 - 100.0) / std::log(1.6), 1e-9);
    EXPECT_NEAR(ZoneMTD(1), (220.0 - 160.0) / std::log(220.0 / 160.0), 1e-9);
    // Equal ends: the difference itself; a closed end: 0, not a division by zero.
    r.htCrvProp.set<double>(curves::point(1, 1) + curves::pointTemperature, 230 + R0);
    EXPECT_DOUBLE_EQ(ZoneMTD(0), 100.0);
    r.htCrvProp.set<double>(curves::point(1, 0) + curves::pointTemperature, 100 + R0);
    EXPECT_DOUBLE_EQ(ZoneMTD(0), 0.0);
}

/// Kern's Example 7.3 as the module holds it: 158 tubes of 1 in OD, 13 BWG (0.81 in ID), 16 ft,
/// 1.25 in square pitch, four passes, in a 21.25 in shell with baffles 5 in apart; kerosene
/// 43,800 lb/h 390 -> 200 F in the shell, crude oil 149,000 lb/h 100 -> 170 F in the tubes,
/// 5,100,000 Btu/h. The book's properties at the caloric temperatures (kerosene at 280 F:
/// 0.40 cP, 0.59 Btu/(lb F), 0.0765 Btu/(h ft F), s = 0.73; crude at 129 F: 3.6 cP, 0.49,
/// 0.077, s = 0.83) on every heat-curve point, as user fluid data (no wall viscosity).
class KernExample : public Rating
{
protected:
    KernExample()
    {
        WorkRecords& r = records();
        state().userSuppliedPPData = 1;
        state().tubePType = LIQHEATING;
        state().shellPType = LIQCOOLING;
        terminals(100, 170, 390, 200);
        passes(4, 1);
        Record& t = r.TubeGeo;
        t.set<i16>(tubes::TUB_NUMBER, 158);
        t.set<i16>(tubes::TUB_LAYOUT, 2);
        t.set<double>(tubes::TUB_OUT_DIAM, 1.0);
        t.set<double>(tubes::TUB_IN_DIAM, 0.81);
        t.set<double>(tubes::TUB_LENGTH, 16.0);
        t.set<double>(tubes::TUB_PITCH, 1.25);
        r.ShellGeo.set<double>(shell::SHL_IN_DIAM, 21.25);
        Record& b = r.Baffles;
        for (std::size_t at :
             {baffles::BAF_INLET_SPACE, baffles::BAF_CENTER_SPACE, baffles::BAF_OUT_SPACE})
            b.set<double>(at, 5.0);
        b.set<double>(baffles::BAF_CUT, 25.0);
        b.set<double>(baffles::BAF_THICKNESS, 0.1875);
        Record& g = r.General;
        g.set<i16>(general::SHL_METHOD, 2);      // Kern
        g.set<i16>(general::TUB_TURB_METHOD, 2); // Colburn, the book's turbulent jH line
        // The book's combined dirt factor 0.003, half on each side, referred to the outside.
        g.set<double>(general::SHL_FOULING_RES, 0.0015);
        g.set<double>(general::TUB_FOULING_RES, 0.0015 * 0.81);
        r.TubeSideData.set<double>(side::TUB_FLOW_RATE, 149000.0);
        r.ShellSideData.set<double>(side::TUB_FLOW_RATE, 43800.0);
        r.TubeSideData.set<double>(side::TUB_ENTH_IN, 0.0);
        r.TubeSideData.set<double>(side::TUB_ENTH_OUT, 5.1e6);
        r.HeatCurveSpec.set<i16>(curvesettings::NCUT_PTS, 11);
        r.htCrvProp.set<i16>(curves::tubeHeat, 1);
        for (int i = 0; i < 11; ++i) {
            setPoint(0, i, 100.0 + 7.0 * i, 0.49, 3.6, 0.077, 0.83 * 62.5, 3);
            setPoint(1, i, 200.0 + 19.0 * i, 0.59, 0.40, 0.0765, 0.73 * 62.5, 2);
        }
    }
    void setPoint(int s, int i, double tF, double cp, double mu, double k, double rho, int phase)
    {
        Record& c = records().htCrvProp;
        const std::size_t at = curves::point(s, i);
        c.set<i16>(at + curves::pointPhase, i16(phase));
        c.set<double>(at + curves::pointTemperature, tF + R0);
        c.set<double>(at + curves::pointPressure, 50.0);
        c.set<double>(at + curves::cpLiq, cp);
        c.set<double>(at + curves::viscLiq, mu);
        c.set<double>(at + curves::kLiq, k);
        c.set<double>(at + curves::rhoLiq, rho);
        c.set<double>(at + curves::mwLiq, 200.0);
    }
};

TEST_F(KernExample, CoefficientsPressureDropsAndAreaAgainstTheBook)
{
    ASSERT_EQ(RunSinglePhaseRating(), 0);
    EXPECT_FALSE(shown("failed"));
    const Record& res = records().HtxResults;
    // Shell side, the book's steps 4' to 9': a_s = 0.1475 ft2, Re_s = 25,300 and
    // h_o / phi_s = 168 (jH = 93 read from the chart; the module's 0.36 Re^0.55 gives 95: 2 %).
    double h = 0, dP = 0, v = 0, a = 0;
    ASSERT_EQ(KernShellSide(&h, &dP, &v, &a, 1.25, 1.0, 21.25, 5, 5, 5, 0.1875, 16, 43800, 0.40,
                            0.40, 0.0765, 0.59, 0.73 * 62.5, 2),
              0);
    EXPECT_NEAR(a, 0.1475, 0.0005);
    EXPECT_NEAR(res.f64(results::aShellTotal), 168.0, 0.04 * 168.0);
    EXPECT_NEAR(res.f64(results::aShellTotal), h, 1e-9);
    // Tube side, steps 4 to 9: h_i = 135 (jH = 31, the Colburn line), so h_io = 109 on the
    // outside; Re_t = 8,220 (the book rounds G_t to 1,060,000).
    EXPECT_NEAR(res.f64(results::aTubeTotal), 135.0, 0.02 * 135.0);
    EXPECT_NEAR(res.f64(results::ReynoldTube), 8220.0, 0.015 * 8220.0);
    // The mean difference: 137.5 F in the book (F = 0.905 read from the chart; 0.892 by the
    // formula, 1.4 % lower).
    EXPECT_NEAR(res.f64(results::LMTDtotal), 137.5, 0.02 * 137.5);
    // Clean coefficient of the book's uncorrected film coefficients (phi = 1, as user data
    // give no wall viscosity): 109 x 168 / (109 + 168) = 66.1; the module adds the carbon-steel
    // wall, 0.00024 h ft2 F/Btu.
    const double ucBook = 109.0 * 168.0 / (109.0 + 168.0);
    EXPECT_NEAR(res.f64(results::HX_U_CLEAN), ucBook, 0.04 * ucBook);
    EXPECT_NEAR(res.f64(results::HX_RESIS_WALL), std::log(1 / 0.81) / 24.0 / 36.0, 0.00002);
    // Design coefficient with the book's 0.003 of dirt, and the service coefficient of the
    // installed surface, 158 x 16 x 0.2618 = 662 ft2: U_D = 5,100,000 / (662 x 137.5) = 56.0.
    const double U = res.f64(results::Utotal);
    EXPECT_NEAR(1.0 / U, 1.0 / res.f64(results::HX_U_CLEAN) + 0.003, 1e-9);
    EXPECT_NEAR(res.f64(results::areaTotal), 662.0, 0.5);
    const double uService = 5.1e6 / (res.f64(results::areaTotal) * res.f64(results::LMTDtotal));
    EXPECT_NEAR(uService, 56.0, 0.03 * 56.0);
    // Duty = U A F LMTD over the required area, and its excess over the installed area as the
    // book's uncorrected coefficients give it: A = Q / (U_D dt) with 1/U_D = 1/66.1 + 0.003.
    EXPECT_NEAR(res.f64(results::Qtotal), 5.1e6, 1.0);
    EXPECT_NEAR(U * res.f64(results::areaRequired) * res.f64(results::LMTDtotal), 5.1e6, 1.0);
    const double areaBook = 5.1e6 / (137.5 / (1.0 / ucBook + 0.003));
    EXPECT_NEAR(res.f64(results::areaRequired), areaBook, 0.05 * areaBook);
    // Pressure drops of the bundle (the book's 39 crossings; its return losses, 2.9 psi, are
    // the heads' and not in the bundle). Tube side: 4 x 16 ft x 2 f rho u^2 / D with Fanning
    // f = 0.079 Re^-0.25 = 0.00831: 5.6 psi; the book's 6.0 psi (with phi_t = 1.13) is 7 %
    // higher. Shell side: the module's Kern friction line gives 2.5 psi where the book reads
    // 3.5 psi from its chart (f = 0.00175 ft2/in2).
    EXPECT_NEAR(res.f64(results::tubeDPRated), 5.62, 0.05);
    EXPECT_NEAR(res.f64(results::tubeDPRated), 6.0, 0.1 * 6.0);
    const double fShell = std::pow(25282.0, -0.30457575);
    const double gSi = (43800.0 / 7936.632) / (0.25 * 5 * 21.25 / 1.25 * 0.0254 * 0.0254);
    const double dPShell = 39 * fShell * 2 * 21.25 * 0.0254 * gSi * gSi /
                           (0.73 * 62.5 * 16.0185 * 0.98945 * 0.0254) / 6894.76;
    EXPECT_NEAR(res.f64(results::shellDPRated), dPShell, 0.01 * dPShell);
    EXPECT_NEAR(res.f64(results::shellDPRated), 2.46, 0.05);
}

TEST_F(KernExample, RatingsOfShellArrangements)
{
    // Kern's exchanger as 1-2, 2-4 (two shell passes), two 1-2 shells in series and two in
    // parallel (the flow of each side shared between them): in every case the duty is U A F
    // LMTD, one flux passes all resistances in series, and F is Bowman, Mueller and Nagle's 1-2
    // factor on the effectiveness of one of the N shell passes in series,
    // P1 = (1 - B^(1/N)) / (R - B^(1/N)), B = (P R - 1) / (P - 1).
    const double P = 70.0 / 290.0, R = 190.0 / 70.0;
    auto perPass = [&](int n) {
        const double root = std::pow((P * R - 1.0) / (P - 1.0), 1.0 / n);
        return (1.0 - root) / (R - root);
    };
    struct Case
    {
        const char* name;
        int shellPasses, series, parallel;
        double flowShare;
        int passesInSeries;
    };
    const Case cases[] = {{"1-2", 1, 1, 1, 1.0, 1},
                          {"2-4", 2, 1, 1, 1.0, 2},
                          {"series", 1, 2, 1, 1.0, 2},
                          {"parallel", 1, 1, 2, 0.5, 1}};
    WorkRecords& r = records();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        passes(4, c.shellPasses, c.series, c.parallel);
        r.TubeSideData.set<double>(side::TUB_FLOW_RATE, 149000.0 * c.flowShare);
        r.ShellSideData.set<double>(side::TUB_FLOW_RATE, 43800.0 * c.flowShare);
        ASSERT_EQ(RateSinglePhaseExchanger(), 0);
        const Record& res = r.HtxResults;
        const double F = res.f64(results::HX_LMTD_FACTOTR);
        EXPECT_NEAR(F, bowmanF(perPass(c.passesInSeries), R), 1e-9);
        EXPECT_NEAR(res.f64(results::LMTDtotal), 152.19 * F, 0.02);
        const double U = res.f64(results::Utotal);
        EXPECT_NEAR(U * res.f64(results::areaRequired) * res.f64(results::LMTDtotal), 5.1e6, 1.0);
        const double ratio = 1.0 / 0.81;
        EXPECT_NEAR(1.0 / U,
                    ratio / res.f64(results::aTubeTotal) + 0.0015 * 0.81 * ratio +
                        1.0 / res.f64(results::aShellTotal) + res.f64(results::HX_RESIS_WALL) +
                        0.0015,
                    1e-12);
        // The installed surface of all shells: 662 ft2 a shell.
        EXPECT_NEAR(res.f64(results::areaTotal), 661.83 * c.series * c.parallel, 0.05);
    }
    // Two passes in series raise F from 0.892 to 0.975 for these temperatures; shells in
    // parallel keep the single shell's.
    EXPECT_NEAR(bowmanF(perPass(1), R), 0.892, 0.001);
    EXPECT_NEAR(bowmanF(perPass(2), R), 0.975, 0.001);
}

TEST_F(KernExample, AShellZoneIsRatedFromItsOwnPoint)
{
    // Point 3 of the shell curve by Kern's method: the whole-shell values per foot of tube, the
    // zone's crossflow velocity and area stored, its Reynolds number G D / mu in the zone
    // record: 43,800 lb/h over 0.1475 ft2, 1/12 ft, 0.40 cP (0.968 lb/(ft h)): 25,560 on the
    // tube diameter (the book's 25,300 is on the equivalent diameter, 0.99 in).
    double h = 0, dPdL = 0, hK = 0, dPK = 0, v = 0, a = 0;
    ASSERT_EQ(ShellSideZoneRating(3, 0, &h, &dPdL, 600.0), 0);
    ASSERT_EQ(KernShellSide(&hK, &dPK, &v, &a, 1.25, 1.0, 21.25, 5, 5, 5, 0.1875, 16, 43800, 0.40,
                            0.40, 0.0765, 0.59, 0.73 * 62.5, 2),
              0);
    EXPECT_NEAR(h, hK, 1e-9);
    EXPECT_NEAR(dPdL, dPK / 16.0, 1e-12);
    const Record& z = records().ZoneRecord;
    EXPECT_NEAR(z.f64(zones::zone(3) + zones::velShell), v, 1e-12);
    EXPECT_NEAR(z.f64(zones::zone(3) + zones::velShellLiq), v, 1e-12);
    EXPECT_EQ(z.f64(zones::zone(3) + zones::velShellGas), 0.0);
    EXPECT_NEAR(z.f64(zones::zone(3) + zones::flowArea0), 0.1475, 0.0005);
    EXPECT_NEAR(z.f64(zones::zone(3) + zones::ReShell), 25560.0, 0.005 * 25560.0);
    // The zone's crossflow Reynolds number of the flow-boiling terms at G = 1000 lb/(h ft2):
    // rho G (pi Do / 2) 12 / (mu L Db e) with e = 1 - 0.7853975 / (p / Do) for the square
    // pitch and the shell's diameter for the bundle's: 7,034.
    const double e = 1.0 - 0.7853975 / 1.25;
    const double reZone =
        45.625 * 1000.0 * (3.14159 / 2.0) * 12.0 / (0.40 * 2.41884 * 16.0 * 21.25 * e);
    EXPECT_NEAR(reZone, 7034.0, 1.0);
    EXPECT_NEAR(ShellZoneReynolds(3, 1000.0), reZone, 1e-9 * reZone);
    EXPECT_NEAR(z.f64(zones::zone(3) + zones::ReShell), reZone, 1e-9 * reZone);
    // Forced vapour: the point has no vapour properties, so no rating and no message.
    tav::headlessHost().clear();
    EXPECT_EQ(ShellSideZoneRating(3, 1, &h, &dPdL, 600.0), -1);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
    // No shell flow: the zone's own message.
    records().ShellSideData.set<double>(side::TUB_FLOW_RATE, 0.0);
    EXPECT_EQ(ShellSideZoneRating(3, 0, &h, &dPdL, 600.0), -1);
    EXPECT_TRUE(shown("No flow on shell side."));
}

TEST_F(KernExample, TheTubeCountCheckAndTheTubeVelocity)
{
    // A fixed-head square layout has no table: 0.78 x 21.25^2 / 1.25^2 = 225.4 tubes fit, so
    // Kern's 158 pass unasked; 300 are questioned, Yes goes back to change them.
    WorkRecords& r = records();
    r.General.set<i16>(general::CALCUL_MODE, 1);
    EXPECT_NEAR(CountTubes(), 0.78 * 21.25 * 21.25 / 1.5625, 1e-9);
    EXPECT_EQ(CheckMaxTubeCount(), 1);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
    r.TubeGeo.set<i16>(tubes::TUB_NUMBER, 300);
    tav::headlessHost().queueAnswer(tav::IdYes);
    EXPECT_EQ(CheckMaxTubeCount(), 0);
    EXPECT_TRUE(shown("The maximum number of tubes is estimated as 225. You have specified 300."));
    tav::headlessHost().queueAnswer(tav::IdNo);
    EXPECT_EQ(CheckMaxTubeCount(), 1);
    // A kettle with a boiling shell side, or a design, is never asked.
    tav::headlessHost().clear();
    r.General.set<i16>(general::SHL_PROCESS_TYPE, 4);
    r.General.set<i16>(general::HX_EXCH_TYPE, 2);
    r.htxrInfo.set<i16>(info::REBOILER_TYPE, 1);
    state().shellPType = BOILING;
    EXPECT_EQ(CheckMaxTubeCount(), 1);
    state().shellPType = LIQCOOLING;
    r.General.set<i16>(general::CALCUL_MODE, 0);
    EXPECT_EQ(CheckMaxTubeCount(), 1);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
    r.TubeGeo.set<i16>(tubes::TUB_NUMBER, 158);

    // The results' tube velocity: kept when set; else the mean of the zones that have one
    // (zones 0 to 9 of the 11 points); else the bulk flow, 149,000 lb/h of 51.875 lb/ft3
    // through 158 / 4 tubes of 0.81 in: 5.644 ft/s, also the General record's.
    Record& res = r.HtxResults;
    res.set<double>(results::velTubeTotal, 3.0);
    r.ZoneRecord.set<double>(zones::zone(2) + zones::velTube, 4.0);
    FillTubeVelocity();
    EXPECT_EQ(res.f64(results::velTubeTotal), 3.0);
    res.set<double>(results::velTubeTotal, 0.0);
    r.ZoneRecord.set<double>(zones::zone(5) + zones::velTube, 5.0);
    r.ZoneRecord.set<double>(zones::zone(6) + zones::velTube, -1.0);
    r.ZoneRecord.set<double>(zones::zone(10) + zones::velTube, 100.0); // no zone of 11 points
    FillTubeVelocity();
    EXPECT_DOUBLE_EQ(res.f64(results::velTubeTotal), 4.5);
    for (int z : {2, 5, 6, 10})
        r.ZoneRecord.set<double>(zones::zone(z) + zones::velTube, 0.0);
    res.set<double>(results::velTubeTotal, 0.0);
    FillTubeVelocity();
    const double bulk = 149000.0 / 51.875 / (3.14159 * 0.81 * 0.81 * 158 / 576.0 / 4) / 3600.0;
    EXPECT_NEAR(bulk, 5.644, 0.001);
    EXPECT_NEAR(res.f64(results::velTubeTotal), bulk, 1e-9);
    EXPECT_NEAR(r.General.f64(general::tubeVelocity), bulk, 1e-9);
}

TEST_F(KernExample, RodBafflesByTheirCorrelations)
{
    // Kern's bundle on rod baffles 5 in apart: 0.175 in shell-to-ring clearance, the bundle
    // (19 in) inside the rings (19.075 in).
    WorkRecords& r = records();
    r.Baffles.set<i16>(baffles::BAF_TYPE, 5);
    r.Clearance.set<double>(clearance::CLR_SHELL_BAFFLE, 0.175);
    r.Clearance.set<double>(clearance::CLR_BYPASS, 2.25);
    // The geometry by hand: a 1 in ring (shells from 18 in), the free area of the shell less
    // the tubes, the ring's and the rods' blockage, the bypass factor.
    const double pi = 3.14159, ds = 21.25, db = 21.075, dotl = 19.0, ring = db - 2.0;
    const double af = (ds * ds - 158.0) * pi / 576.0;
    const double bypass = (ds * ds - dotl * dotl - (db * db - ring * ring)) * pi / 576.0;
    const double lane = 0.85 * (ds / 1.25 / 2.0) * db / 12.0;
    const double ab = af - ((db * db - ring * ring) * pi / 4.0 + 0.25 * lane * 12.0) / 144.0;
    const double x = std::sqrt(bypass / af + 0.1);
    const double de = 4.0 * (1.5625 - pi / 4.0) / pi, dh = (ds * ds - 158.0) / (ds + 158.0);
    const double len = 12.0 * 16.0 / db - 1.0;
    const double pr = 2.42 * 0.59 * 0.40 / 0.0765;
    const int sets = int(std::floor(12.0 * 16.0 / 5.0));
    // The kerosene (45.6 lb/ft3, 0.40 cP) at a flow w: the correlations as the method states
    // them, with its Reynolds numbers rho D v 100000 / (mu 6.179) (D in in, v in ft/s).
    struct Expected
    {
        double v, reE, reH, h, dP;
    };
    auto expected = [&](double w) {
        const double rho = 0.73 * 62.5;
        const double v = w / 3600.0 / (rho * af), vb = w / 3600.0 / (rho * ab);
        const double scale = 100000.0 / (0.40 * 6.179);
        const double reE = rho * de * v * scale, reB = rho * dh * vb * scale;
        const double reH = rho * dh * v * scale;
        const bool turbulent = reE >= 2100.0;
        const double a = turbulent ? 0.042 - 0.0417 * x : 0.182 - 0.172 * x;
        const double b = turbulent ? 0.023 - 0.00117 * x + a : 0.12 - 0.0533 * x + a;
        const double c = turbulent ? (b - a) * std::exp(-0.125984 * 5.0) + a
                                   : (b - a) * std::exp(-0.15621 * 5.0) + b;
        const double fL = turbulent ? 0.2697 * std::exp(-0.01705 * len * len) + 0.96
                                    : 0.2437 * std::exp(-0.01614 * len * len) + 0.96;
        const double h = 12.0 / de * std::pow(reE, 0.6) * std::pow(pr, 0.4) * fL * c * 0.0765;
        const double K =
            (48732.0 * std::exp(-6.8815 * ab / af) / reB + 1.2053 * std::exp(-1.6229 * ab / af)) *
            (0.22 * std::exp(-0.02015 * len * len) + 1.0);
        const double f = reH >= 11000.0  ? 0.1086 / std::pow(reH, 0.22)
                         : reH >= 2100.0 ? 0.000339 / std::pow(reH, 0.42)
                                         : 3.28 / std::pow(reH, 0.696);
        const double dP = (rho * 16.0 * v * v * f * 0.9072717648076801 / (dh * 0.0254) +
                           sets * rho * vb * vb * K * 1.4883067008 / 2.0) /
                          6894.76;
        return Expected {v, reE, reH, h, dP};
    };
    // 43,800 lb/h: turbulent and the high friction law; 500 lb/h the middle law; 200 lb/h
    // laminar.
    const double flows[] = {43800.0, 500.0, 200.0};
    const Expected e0 = expected(flows[0]);
    EXPECT_GE(e0.reH, 11000.0);
    EXPECT_GE(expected(flows[1]).reH, 2100.0);
    EXPECT_LT(expected(flows[1]).reH, 11000.0);
    EXPECT_GE(expected(flows[1]).reE, 2100.0);
    EXPECT_LT(expected(flows[2]).reE, 2100.0);
    for (double w : flows) {
        r.ShellSideData.set<double>(side::SHL_FLOW_RATE, w);
        const Expected e = expected(w);
        double hs = 0, dps = 0, vs = 0;
        EXPECT_EQ(RateRodBaffleShell(&hs, &dps, &vs), 1);
        EXPECT_NEAR(hs, e.h, 1e-9 * e.h) << w;
        EXPECT_NEAR(dps, e.dP, 1e-9 * e.dP) << w;
        EXPECT_NEAR(vs, e.v, 1e-12) << w;
    }
    // The zone of a point: the drop per foot of tube, the hydraulic Reynolds number kept.
    r.ShellSideData.set<double>(side::SHL_FLOW_RATE, flows[0]);
    double hs = 0, dPdL = 0;
    ASSERT_EQ(ShellSideZoneRating(2, 0, &hs, &dPdL, 600.0), 0);
    EXPECT_NEAR(dPdL, e0.dP / 16.0, 1e-9 * e0.dP);
    EXPECT_NEAR(r.HtxResults.f64(results::ReynoldShell), e0.reH, 1e-6 * e0.reH);
    // The rating loop takes them: its shell coefficient, drop and velocity.
    ASSERT_EQ(RateSinglePhaseExchanger(), 0);
    EXPECT_NEAR(r.HtxResults.f64(results::aShellTotal), e0.h, 1e-9 * e0.h);
    EXPECT_NEAR(r.HtxResults.f64(results::shellDPRated), e0.dP, 1e-9 * e0.dP);
    EXPECT_NEAR(r.HtxResults.f64(results::velShellTotal), e0.v, 1e-12);
    // Rings that do not clear the bundle leave no bypass factor: the rating fails and says so.
    r.Clearance.set<double>(clearance::CLR_BYPASS, 0.5);
    tav::headlessHost().clear();
    EXPECT_EQ(RunSinglePhaseRating(), -1);
    EXPECT_TRUE(shown("Sensible flow calculation failed"));
}

TEST_F(KernExample, FinnedTubesTakeTheirOwnResistances)
{
    // Kern's tubes as low-fin tubes (Briggs-Young on the shell side): the wall term
    // ln(De/Di) De/24 Rwall, the tube fouling on the outside-to-inside area ratio, the tube
    // film on the fin-to-bare ratio and the fin resistance, in series; the conductivity is the
    // fins'; the required length on the outside area per foot.
    WorkRecords& r = records();
    r.TubeGeo.set<i16>(tubes::TUB_FIN_CODE, 1);
    Record& f = r.FinnedTube;
    f.set<i16>(fins::FIN_SHELL_SIDE_METHOD, 1);
    f.set<double>(fins::FIN_NUMBERS_PER_INCH, 19.0);
    f.set<double>(fins::FIN_OUT_DIAM, 1.0);
    f.set<double>(fins::FIN_ROOT_DIAM, 0.875);
    f.set<double>(fins::FIN_IN_DIAM, 0.81);
    f.set<double>(fins::FIN_THICKNESS, 0.012);
    f.set<double>(fins::FIN_EQUIVALENT_DIAM, 0.93);
    f.set<double>(fins::FIN_WALL_RESISTANCE, 1.0 / 26.0);
    f.set<double>(fins::FIN_THERMAL_CONDUCTIVITY, 26.0);
    f.set<double>(fins::FIN_RESISTANCE, 0.0002);
    f.set<double>(fins::FIN_AREA_RATIO_IO, 3.5);
    f.set<double>(fins::FIN_AREA_RATIO_FB, 2.8);
    f.set<double>(fins::FIN_OUT_AREA, 0.72);
    ASSERT_EQ(RateSinglePhaseExchanger(), 0);
    const Record& res = r.HtxResults;
    const double wall = std::log(0.93 / 0.81) * (0.93 / 24.0) / 26.0;
    const double rft = 0.0015 * 0.81, rfs = 0.0015;
    const double ht = res.f64(results::aTubeTotal), hs = res.f64(results::aShellTotal);
    const double U = res.f64(results::Utotal);
    EXPECT_NEAR(1.0 / U, wall + rft * 3.5 + 2.8 / ht + 1.0 / hs + rfs + 0.0002, 1e-12);
    EXPECT_NEAR(res.f64(results::HX_RESIS_WALL), wall, 1e-15);
    EXPECT_NEAR(1.0 / res.f64(results::HX_U_CLEAN), 1.0 / U - rft * 3.5 - rfs, 1e-12);
    EXPECT_DOUBLE_EQ(r.Material.f64(material::MAT_TUB_LAMBDA), 26.0);
    EXPECT_NEAR(res.f64(results::HX_TUB_LGT_EFF), res.f64(results::areaRequired) / (158 * 0.72),
                1e-9);
    EXPECT_NEAR(U * res.f64(results::areaRequired) * res.f64(results::LMTDtotal), 5.1e6, 1.0);
}

TEST_F(KernExample, ShellSideGuardsTellTheUserAndChangeNothing)
{
    double h = -1, dP = -1;
    // No shell flow: 33384, outputs untouched.
    records().ShellSideData.set<double>(side::TUB_FLOW_RATE, 0.0);
    EXPECT_EQ(ShellSideSinglePhaseCalc(&h, &dP, 600.0), -1);
    EXPECT_TRUE(shown("No flow on shell- side."));
    EXPECT_EQ(h, -1.0);
    // A two-phase shell side stops before the flow check.
    tav::headlessHost().clear();
    state().shellPType = CONDENSING;
    EXPECT_EQ(ShellSideSinglePhaseCalc(&h, &dP, 600.0), -1);
    EXPECT_TRUE(shown("Shell-side has 2-phase."));
    EXPECT_FALSE(shown("No flow"));
    // A missing molecular weight makes the data incomplete although no method uses it.
    tav::headlessHost().clear();
    state().shellPType = LIQCOOLING;
    records().ShellSideData.set<double>(side::TUB_FLOW_RATE, 43800.0);
    for (int i = 0; i < 11; ++i)
        records().htCrvProp.set<double>(curves::point(1, i) + curves::mwLiq, 0.0);
    EXPECT_EQ(ShellSideSinglePhaseCalc(&h, &dP, 600.0), -1);
    EXPECT_TRUE(shown("PPdata on shell side is not"));
    EXPECT_EQ(h, -1.0);
}

TEST_F(KernExample, NoFoulingValueIsNoRating)
{
    // Without a fouling resistance no overall coefficient is formed: every pass says so, and
    // the rating fails instead of ending on the unmoved start temperature.
    records().General.set<double>(general::TUB_FOULING_RES, 0.0);
    EXPECT_EQ(RunSinglePhaseRating(), -1);
    EXPECT_TRUE(shown("Error occurs during shell-tube"));
    EXPECT_TRUE(shown("Sensible flow calculation failed"));
    EXPECT_EQ(records().HtxResults.f64(results::Utotal), 0.0);
    EXPECT_EQ(records().HtxResults.f64(results::areaRequired), 0.0);
}

TEST_F(KernExample, ShellStylesSplitTheFlow)
{
    // An F shell rates half the flow over half the tubes in a shell of 1/sqrt2 the diameter and
    // doubles the drop; a J shell halves flow and length; H quarters both.
    double hE = 0, dPE = 0;
    ASSERT_EQ(ShellSideSinglePhaseCalc(&hE, &dPE, 600.0), 0);
    struct Case
    {
        int style;
        double ds, length, flow, factor;
    };
    const Case cases[] = {{1, 21.25 / std::sqrt(2.0), 16, 21900, 2},
                          {2, 21.25 / std::sqrt(2.0), 8, 21900, 2},
                          {3, 21.25 / std::sqrt(2.0), 4, 10950, 2},
                          {4, 21.25, 8, 21900, 1}};
    for (const Case& c : cases) {
        records().General.set<i16>(general::TEMAStyle, i16(c.style));
        double h = 0, dP = 0, hK = 0, dPK = 0, v = 0, a = 0;
        ASSERT_EQ(ShellSideSinglePhaseCalc(&h, &dP, 600.0), 0) << c.style;
        ASSERT_EQ(KernShellSide(&hK, &dPK, &v, &a, 1.25, 1.0, c.ds, 5, 5, 5, 0.1875, c.length,
                                c.flow, 0.40, 0.40, 0.0765, 0.59, 0.73 * 62.5, 2),
                  0);
        EXPECT_NEAR(h, hK, 1e-9) << c.style;
        EXPECT_NEAR(dP, c.factor * dPK, 1e-9) << c.style;
    }
}

/// One tube of 1 in inside diameter and 10 ft, 1 cP and 0.2 Btu/(h ft F) on both points of
/// zone 0: Re = W / (12 x 2.42 x pi/4/144) (W in lb/h), Pr = 12.1 cp, Gz = Re Pr / 120 while
/// 0.05 Re Pr exceeds the length; h = 2.4 Nu.
class TubeZone : public Rating
{
protected:
    TubeZone()
    {
        WorkRecords& r = records();
        r.TubeGeo.set<i16>(tubes::TUB_NUMBER, 1);
        r.TubeGeo.set<i16>(tubes::TUB_PASSES, 1);
        r.TubeGeo.set<double>(tubes::TUB_IN_DIAM, 1.0);
        r.TubeGeo.set<double>(tubes::TUB_LENGTH, 10.0);
        state().userSuppliedPPData = 1;
        for (int i = 0; i < 2; ++i) {
            Record& c = r.htCrvProp;
            const std::size_t at = curves::point(0, i);
            c.set<i16>(at + curves::pointPhase, 3);
            c.set<double>(at + curves::pointTemperature, 560.0 + i);
            c.set<double>(at + curves::viscLiq, 1.0);
            c.set<double>(at + curves::kLiq, 0.2);
            c.set<double>(at + curves::rhoLiq, 62.0);
        }
    }
    double h(double re, double pr)
    {
        WorkRecords& r = records();
        r.TubeSideData.set<double>(side::TUB_FLOW_RATE, re * 12.0 * 2.42 * 3.14159 / 4.0 / 144.0);
        for (int i = 0; i < 2; ++i)
            r.htCrvProp.set<double>(curves::point(0, i) + curves::cpLiq, pr / 12.1);
        double coef = 0, dPdL = 0;
        EXPECT_EQ(TubeSideZoneCoef(0, &coef, &dPdL, 600.0), 0);
        return coef;
    }
};

TEST_F(TubeZone, LaminarGraetzFormsTheFloorAndTheTransition)
{
    // Re 1000: Gz 10 gives 3.66, raised to 4.46; Gz 50 gives 1.953 Gz^(1/3); below 20 the
    // constant, just above it 1.953 Gz^(1/3); Gz 150 gives 1.302 Gz^(1/3).
    EXPECT_NEAR(h(1000, 1.2), 2.4 * 4.46, 1e-3);
    EXPECT_NEAR(h(1000, 6.0), 2.4 * 1.953 * std::cbrt(50.0), 1e-3);
    EXPECT_NEAR(h(1000, 2.388), 2.4 * 4.46, 1e-3);
    EXPECT_NEAR(h(1000, 2.46), 2.4 * 1.953 * std::cbrt(20.5), 1e-3);
    EXPECT_NEAR(h(1000, 18.0), 2.4 * 1.302 * std::cbrt(150.0), 1e-3);
    // The VDI mean Nusselt number never below 4.46; Dittus-Boelter from Re 4000; at Re 3000 the
    // mean of the laminar and turbulent values; at Re 2000 the laminar one.
    records().General.set<i16>(general::TUB_LAM_METHOD, 1);
    records().General.set<i16>(general::TUB_TURB_METHOD, 3);
    auto vdi = [](double re, double pr) {
        const double t = 1.953 * std::cbrt(re * pr / 12.0 / 10.0) - 0.6;
        return std::max(4.46, std::cbrt(std::pow(4.364, 3) + std::pow(0.6, 3) + t * t * t));
    };
    auto db = [](double re, double pr) { return 0.023 * std::pow(re, 0.8) * std::pow(pr, 0.4); };
    EXPECT_NEAR(h(100, 0.7), 2.4 * 4.46, 1e-3);
    EXPECT_NEAR(h(2000, 5.0), 2.4 * vdi(2000, 5.0), 1e-3);
    EXPECT_NEAR(h(3000, 5.0), 2.4 * (vdi(3000, 5.0) + db(3000, 5.0)) / 2.0, 1e-3);
    EXPECT_NEAR(h(4000, 5.0), 2.4 * db(4000, 5.0), 1e-3);
    // The zone's Reynolds number, velocity and gradients in its record; no static head in
    // horizontal tubes.
    const Record& z = records().ZoneRecord;
    EXPECT_NEAR(z.f64(zones::ReTube), 4000.0, 0.05);
    EXPECT_NEAR(z.f64(zones::velTubeLiq), z.f64(zones::velTube), 1e-12);
    EXPECT_EQ(z.f64(zones::velTubeGas), 0.0);
    EXPECT_EQ(z.f64(zones::dPTubeGr), 0.0);
    EXPECT_GT(z.f64(zones::dPTubeFr), 0.0);
}

/// The vapour of zone 0 in one 1 in tube of 10 ft: 0.02 cP, 0.02 Btu/(h ft F), 0.5 lb/ft3 on
/// both points (k/D = 0.24); Re by the flow, Pr = 0.0484 cp / 0.02 set by cp.
class VapourZone : public Rating
{
protected:
    VapourZone()
    {
        WorkRecords& r = records();
        r.TubeGeo.set<i16>(tubes::TUB_NUMBER, 1);
        r.TubeGeo.set<i16>(tubes::TUB_PASSES, 1);
        r.TubeGeo.set<double>(tubes::TUB_IN_DIAM, 1.0);
        r.TubeGeo.set<double>(tubes::TUB_LENGTH, 10.0);
        state().userSuppliedPPData = 1;
        for (int i = 0; i < 2; ++i) {
            Record& c = r.htCrvProp;
            const std::size_t at = curves::point(0, i);
            c.set<double>(at + curves::pointTemperature, 700.0 + 20.0 * i);
            c.set<double>(at + curves::viscGas, 0.02);
            c.set<double>(at + curves::kGas, 0.02);
            c.set<double>(at + curves::rhoGas, 0.5);
            c.set<double>(at + curves::mwGas, 30.0);
            c.set<double>(at + curves::pointVapour, 100.0 + 10.0 * i);
            c.set<double>(curves::duty(i), 50000.0 * i);
        }
    }
    double h(double re, double pr)
    {
        WorkRecords& r = records();
        r.TubeSideData.set<double>(side::TUB_FLOW_RATE, re * 2.42 * 0.02 * 3.14159 / 4.0 / 12.0);
        for (int i = 0; i < 2; ++i)
            r.htCrvProp.set<double>(curves::point(0, i) + curves::cpGas, pr * 0.02 / 0.0484);
        double coef = 0;
        EXPECT_EQ(TubeSideVapourZoneCoef(0, &coef, 650.0), 0);
        return coef;
    }
};

TEST_F(VapourZone, GraetzFormsTheFloorAndTurbulentFlow)
{
    // Re 1000: Gz = Re Pr / 120. 20.5 takes 1.953 Gz^(1/3); 10 the constant 3.66, floored at
    // 4.46; 301 Eubank-Proctor, 1.8 (k/D) (Gz + 12.6 (2 Gr Pr D / L)^0.4)^(1/3) with the
    // Grashof number of the zone's density change (none here: Gr = 0).
    EXPECT_NEAR(h(1000, 2.46), 0.24 * 1.953 * std::cbrt(20.5), 1e-6);
    EXPECT_NEAR(h(1000, 1.2), 0.24 * 4.46, 1e-6);
    EXPECT_NEAR(h(1000, 36.12), 1.8 * 0.24 * std::cbrt(301.0), 1e-6);
    // Re 2000 on: the mean of Dittus-Boelter and 0.0225 Re^0.795 Pr^0.495 exp(-0.0255 ln^2 Pr).
    const double re = 2000, pr = 0.7;
    const double nu = (0.023 * std::pow(re, 0.8) * std::pow(pr, 0.4) +
                       0.0225 * std::pow(re, 0.795) * std::pow(pr, 0.495) *
                           std::exp(-0.0255 * std::log(pr) * std::log(pr))) /
                      2.0;
    EXPECT_NEAR(h(re, pr), 0.24 * nu, 1e-6);
    // The zone's ratio: 20 F x the mean vapour mass flow (30 x 105 lb/h) x cp over 50,000 Btu/h.
    double coef = 0, z = 0;
    TubeVapourZoneTerms(0, &coef, 650.0, &z);
    const double cp = pr * 0.02 / 0.0484;
    EXPECT_NEAR(z, 20.0 * 30.0 * 105.0 * cp / 50000.0, 1e-12);
    EXPECT_NEAR(coef, 0.24 * nu, 1e-6);
    // No duty over the zone: no ratio, on either side.
    records().htCrvProp.set<double>(curves::duty(1), 0.0);
    TubeVapourZoneTerms(0, &coef, 650.0, &z);
    EXPECT_EQ(z, 0.0);
    z = -1.0;
    ShellVapourZoneTerms(0, &coef, &z, 650.0);
    EXPECT_EQ(z, 0.0);
}

TEST(TubeSideFilm, FrictionEntryLengthAndStaticHead)
{
    // Fanning factors of smooth pipe at the band edges.
    EXPECT_DOUBLE_EQ(SmoothPipeFrictionFactor(2000.0), 16.0 / 2000.0);
    EXPECT_DOUBLE_EQ(SmoothPipeFrictionFactor(2300.0), 0.079 * std::pow(2300.0, -0.25));
    EXPECT_DOUBLE_EQ(SmoothPipeFrictionFactor(19999.0), 0.079 * std::pow(19999.0, -0.25));
    EXPECT_DOUBLE_EQ(SmoothPipeFrictionFactor(20000.0), 0.046 * std::pow(20000.0, -0.2));
    EXPECT_DOUBLE_EQ(ThermalEntryLength(1000.0, 5.0, 16.0), 16.0);
    EXPECT_DOUBLE_EQ(ThermalEntryLength(100.0, 0.5, 16.0), 5.0) << "0.05 Re above 0.05 Re Pr";
    // Water-like 62.4 lb/ft3: 0.433 psi/ft of head, against upward flow in vertical tubes.
    EXPECT_NEAR(TubeStaticHeadGradient(1, 1, 0, 0, 62.4, 1), -0.4333, 1e-4);
    EXPECT_NEAR(TubeStaticHeadGradient(1, 0, 0, 0, 62.4, 1), 0.4333, 1e-4);
    EXPECT_EQ(TubeStaticHeadGradient(0, 1, 0, 0, 62.4, 1), 0.0);
    // 2 f rho u^2 / D: f 0.005, 1000 kg/m3, 2 m/s, 25.4 mm: 1574.8 Pa/m = 0.06962 psi/ft.
    EXPECT_NEAR(TubeFrictionGradient(0, 1, 0.005, 2.0 * 3.281 * 3600.0, 1000.0 / 16.0185, 1.0),
                0.06962, 1e-4);
}

} // namespace
