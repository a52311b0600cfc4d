// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The heat exchanger through the run control: heaters, coolers and two-stream exchangers in
/// every outlet condition against hand calculations (duty from the enthalpies of direct
/// flashes, the log-mean difference and the 1-2 shell correction factor by Bowman's R-P
/// formula), the rating for a given area and coefficient, and the zone analysis of a condensing
/// stream; the correction factor itself against hand-worked values.
#include "engine/casefiles.h"
#include "engine/jobstate.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "testing/job/JobRun.h"
#include "testing/job/UnitJob.h"
#include "unitops/heatex.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

using tav::test::JobRun;

namespace {

// Methane, propane and n-butane (system database ids 2, 4, 6).
const std::vector<short> Ids = {2, 4, 6};
// Heater feed: propane 60 and n-butane 40 lbmol/h, liquid at 520 R and 100 psia.
const std::vector<float> HeaterFeed = {0.0f, 60.0f, 40.0f};
constexpr double HeaterT = 520.0, HeaterP = 100.0;
// Exchanger stream 1: propane 50 lbmol/h, vapour at 580 R and 200 psia (it condenses near 564 R);
// stream 2: methane 200 lbmol/h at 460 R and 300 psia.
const std::vector<float> HotFeed = {0.0f, 50.0f, 0.0f};
constexpr double HotT = 580.0, HotP = 200.0;
const std::vector<float> ColdFeed = {200.0f, 0.0f, 0.0f};
constexpr double ColdT = 460.0, ColdP = 300.0;

// Exchanger parameter positions.
enum : int
{
    Dp1 = 2,
    T1Out = 4,
    T2Out = 5,
    Vf1Out = 6,
    ApproachDt = 8,
    Duty = 9,
    Subcool1 = 10,
    Superheat1 = 11,
    HotOutColdIn = 12,
    HotInColdOut = 13,
    UOverall = 15,
    Area = 16,
    TubePasses = 19,
    NZones = 20,
    DutyResult = 21,
    Lmtd = 22,
    Ft = 23,
    UtilityOption = 24,
    UResult = 28,
    AreaResult = 29,
    OutletDt = 43,
    ZoneMtd = 44,
    ZoneArea = 45,
    Dt1Change = 46,
    Arrangement = 64,
    P1Out = 65,
};

/// Countercurrent log-mean difference from the terminal temperatures, stream 1 the hot one:
/// LMTD = (dB - dA) / ln(dB / dA), dA = T1in - T2out, dB = T1out - T2in.
double handLmtd(double t1in, double t1out, double t2in, double t2out)
{
    const double dA = t1in - t2out, dB = t1out - t2in;
    return std::abs(dA - dB) < 1e-9 ? dA : (dB - dA) / std::log(dB / dA);
}

/// Correction factor of one 1-2 shell, Bowman's R-P formula (the F-chart of shell-and-tube
/// exchangers): with R = (T1 - T2)/(t2 - t1), P = (t2 - t1)/(T1 - t1), S = sqrt(R^2 + 1),
///   F = [S/(R - 1)] ln[(1 - P)/(1 - P R)] / ln[(2 - P(R + 1 - S)) / (2 - P(R + 1 + S))].
double bowman(double R, double P)
{
    const double S = std::sqrt(R * R + 1.0);
    return S / (R - 1.0) * std::log((1.0 - P) / (1.0 - P * R)) /
           std::log((2.0 - P * (R + 1.0 - S)) / (2.0 - P * (R + 1.0 + S)));
}

/// The zone table "Z" of unit 1: one row per point (T1, T2, VF1, VF2, Q, A, LMTD) and the totals
/// of duty and area; no rows when the file is missing or short.
struct ZoneTable
{
    std::vector<std::array<double, 7>> row;
    double totalQ = 0.0, totalA = 0.0;
};

ZoneTable readZoneTable()
{
    ZoneTable t;
    std::FILE* z = KVDIRfopen(1, "Z", "r");
    if (!z)
        return t;
    int points = 0;
    bool ok = std::fscanf(z, "%d", &points) == 1 && points > 0 && points <= 21;
    std::vector<std::array<double, 7>> rows(ok ? std::size_t(points) : 0u);
    for (auto& r : rows)
        ok = ok && std::fscanf(z, "%lf %lf %lf %lf %lf %lf %lf", &r[0], &r[1], &r[2], &r[3], &r[4],
                               &r[5], &r[6]) == 7;
    ok = ok && std::fscanf(z, "%lf %lf", &t.totalQ, &t.totalA) == 2;
    std::fclose(z);
    if (ok)
        t.row = rows;
    return t;
}

// ---------------------------------------------------------------------------------------------
// The correction factor and log-mean difference by themselves.

TEST(Ftcorr, MatchesHandWorkedValues)
{
    HTXR_type = 0;
    float F = 0, L = 0;
    // Hot 300 -> 200, cold 100 -> 150: R = 100/50 = 2, P = 50/200 = 0.25, S = sqrt(5).
    // F = 2.23607 ln(0.75/0.5) / ln[(2 - 0.25 x 0.76393)/(2 - 0.25 x 5.23607)]
    //   = 0.906653 / ln(1.809017/0.690983) = 0.906653 / 0.962424 = 0.94205.
    // LMTD: dA = 300 - 150 = 150, dB = 200 - 100 = 100: -50 / ln(100/150) = 123.315.
    ftcorr(1, 1, 2, 300, 200, 100, 150, &F, &L);
    EXPECT_NEAR(F, 0.94205, 5e-5);
    EXPECT_NEAR(L, 123.315, 1e-3);
    // The same temperatures with one tube pass: no correction.
    ftcorr(1, 1, 1, 300, 200, 100, 150, &F, &L);
    EXPECT_FLOAT_EQ(F, 1.0f);
    // Stream 2 the hot one: the same exchanger seen from the other side.
    ftcorr(1, 1, 2, 100, 150, 300, 200, &F, &L);
    EXPECT_NEAR(F, 0.94205, 5e-5);
    EXPECT_NEAR(L, 123.315, 1e-3);

    // R = 2, P = 0.4 is beyond one 1-2 shell (the denominator's argument is negative): F = 0.5.
    // Two shells in series: W = (P R - 1)/(P - 1) = 1/3, X = W^(1/2) = 0.57735, per-shell
    // P1 = (1 - X)/(R - X) = 0.297086; F = Bowman(R, P1) = 2.23607 ln(0.702914/0.405828) /
    // ln(1.773047/0.444438) = 1.228285 / 1.383644 = 0.88772.
    // Hot 500 -> 340, cold 300 -> 380: R = 160/80 = 2, P = 80/200 = 0.4.
    ftcorr(1, 1, 2, 500, 340, 300, 380, &F, &L);
    EXPECT_FLOAT_EQ(F, 0.5f);
    ftcorr(2, 1, 2, 500, 340, 300, 380, &F, &L);
    EXPECT_NEAR(F, 0.88772, 5e-5);
    ftcorr(1, 2, 2, 500, 340, 300, 380, &F, &L); // the shell factor multiplies the shells
    EXPECT_NEAR(F, 0.88772, 5e-5);

    // R = 1, P = 0.5: F = S P/(1 - P) / ln[(2 - P(2 - S))/(2 - P(2 + S))] with S = sqrt(2)
    // = 1.41421 / ln(1.707107/0.292893) = 1.41421 / 1.76275 = 0.80228 (the code's rounded root
    // of two moves it in the fourth place).
    ftcorr(1, 1, 2, 400, 300, 200, 300, &F, &L);
    EXPECT_NEAR(F, 0.80228, 2e-4);

    // Equal terminal differences: the hot-end difference without a logarithm.
    ftcorr(1, 1, 1, 300, 200, 100, 200, &F, &L);
    EXPECT_FLOAT_EQ(L, 100.0f);
}

TEST(Ftcorr, ArrangementsAndFailures)
{
    float F = 0, L = 0;
    uspec[0] = 0.0f;
    // Co-current: inlet difference 200, outlet difference 50: (50 - 200)/ln(50/200) = 108.202.
    HTXR_type = 2;
    ftcorr(1, 1, 2, 300, 200, 100, 150, &F, &L);
    EXPECT_FLOAT_EQ(F, 1.0f);
    EXPECT_NEAR(L, 108.202, 1e-3);
    // Co-current outlets crossed: no difference, -667.
    ftcorr(1, 1, 1, 300, 150, 100, 200, &F, &L);
    EXPECT_FLOAT_EQ(L, 0.001f);
    EXPECT_FLOAT_EQ(uspec[0], -667.0f);
    uspec[0] = 0.0f;
    // Outlet-difference arrangement: |T1out - T2out|; equal outlets give -667.
    HTXR_type = 1;
    ftcorr(1, 1, 1, 300, 200, 100, 150, &F, &L);
    EXPECT_FLOAT_EQ(L, 50.0f);
    ftcorr(1, 1, 1, 300, 180, 100, 180, &F, &L);
    EXPECT_FLOAT_EQ(uspec[0], -667.0f);
    uspec[0] = 0.0f;
    // Countercurrent with a crossed end: 0.001 and no status.
    HTXR_type = 0;
    ftcorr(1, 1, 1, 300, 90, 100, 150, &F, &L);
    EXPECT_FLOAT_EQ(L, 0.001f);
    EXPECT_FLOAT_EQ(uspec[0], 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Heaters, coolers and exchangers through the run control.

class Exchanger : public tav::test::UnitJob
{
protected:
    Exchanger()
        : UnitJob(Ids)
    {}
};

struct Outcome
{
    SBUFFER in1, in2, out1, out2;
    EBUFFER unit;
    float p(int k) const { return unit.params[k - 1]; }
};

struct SpecCase
{
    const char* name;
    bool two;
    std::vector<std::pair<int, double>> params;
    /// The given condition's own check; the balances and the LMTD are checked for every case.
    std::function<void(const Outcome&, Exchanger&)> check;
};

/// Dew (vf 1) or bubble (vf 0) temperature of the amounts at P.
double saturationT(const std::vector<float>& f, double vf, double P, double guess)
{
    auto a = std::array<float, 200> {};
    std::copy(f.begin(), f.end(), a.begin());
    tav::test::FlashResult r;
    (void)MDL_vpflash(a.data(), vf, P, 1.0, guess, 0, r.V.data(), r.L.data(), &r.Vt, &r.Lt, &r.T,
                      &r.Hv, &r.Hl, &r.Ht, r.K.data(), &r.dH, r.species.data());
    return r.T;
}

double enthalpyAt(const std::vector<float>& f, double T, double P)
{
    auto a = std::array<float, 200> {};
    std::copy(f.begin(), f.end(), a.begin());
    tav::test::FlashResult r;
    (void)MDL_tpflash(a.data(), 1.0, T, P, r.V.data(), r.L.data(), &r.Vt, &r.Lt, &r.Hv, &r.Hl,
                      &r.Ht, &r.vf, r.K.data(), &r.dH, r.species.data());
    return r.Ht;
}

std::vector<SpecCase> specCases()
{
    const double tol = 0.02; // R
    return {
        {"HeaterOutletT",
         false,
         {{T1Out, 640.0}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out1.temperature, 640.0, tol);
             // Duty = H(640 R, 100 psia) - H(inlet).
             EXPECT_NEAR(o.p(DutyResult), enthalpyAt(HeaterFeed, 640.0, HeaterP) - o.in1.enthalpy,
                         1e-4 * std::abs(o.in1.enthalpy) + 1.0);
         }},
        {"CoolerDuty",
         false,
         {{Duty, -50000.0}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.p(DutyResult), -50000.0, 1.0);
             EXPECT_LT(+o.out1.temperature, HeaterT);
         }},
        {"HeaterVapourFraction",
         false,
         {{Vf1Out, 0.5}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out1.vapor_fraction, 0.5, 1e-3);
             const double Tb = saturationT(HeaterFeed, 0.0, HeaterP, HeaterT);
             const double Td = saturationT(HeaterFeed, 1.0, HeaterP, HeaterT);
             EXPECT_GT(+o.out1.temperature, Tb);
             EXPECT_LT(+o.out1.temperature, Td);
         }},
        {"HeaterSubcooled",
         false,
         {{Subcool1, 5.0}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out1.temperature, saturationT(HeaterFeed, 0.0, HeaterP, HeaterT) - 5.0,
                         tol);
         }},
        {"HeaterSuperheated",
         false,
         {{Superheat1, 10.0}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out1.temperature, saturationT(HeaterFeed, 1.0, HeaterP, HeaterT) + 10.0,
                         tol);
             EXPECT_FLOAT_EQ(o.out1.vapor_fraction, 1.0f);
         }},
        {"HeaterTemperatureChange",
         false,
         {{Dt1Change, 30.0}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out1.temperature, HeaterT + 30.0, tol);
         }},
        {"HeaterOutletPressure",
         false,
         {{T1Out, 600.0}, {P1Out, 90.0}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out1.pressure, 90.0, 1e-4);
             EXPECT_NEAR(o.p(Dp1), 10.0, 1e-4);
         }},
        {"HeaterTwoConditions",
         false,
         {{T1Out, 600.0}, {Duty, 1000.0}},
         [=](const Outcome& o, Exchanger&) { EXPECT_EQ(o.unit.run_error, 1917); }},
        {"HeaterWithoutCondition",
         false,
         {},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out1.temperature, HeaterT, tol);
             EXPECT_NEAR(o.p(DutyResult), 0.0, 1.0);
         }},
        {"HotOutletT",
         true,
         {{T1Out, 575.0}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out1.temperature, 575.0, tol);
             // Duty = H1(inlet) - H1(575 R, 200 psia).
             EXPECT_NEAR(o.p(DutyResult), o.in1.enthalpy - enthalpyAt(HotFeed, 575.0, HotP),
                         1e-4 * std::abs(o.in1.enthalpy) + 1.0);
         }},
        {"ColdOutletT",
         true,
         {{T2Out, 500.0}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out2.temperature, 500.0, tol);
             EXPECT_NEAR(o.p(DutyResult), enthalpyAt(ColdFeed, 500.0, ColdP) - o.in2.enthalpy,
                         1e-4 * std::abs(o.in2.enthalpy) + 1.0);
         }},
        {"HotOutletVapourFraction",
         true,
         {{Vf1Out, 0.7}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out1.vapor_fraction, 0.7, 1e-3);
             EXPECT_NEAR(o.out1.temperature, saturationT(HotFeed, 1.0, HotP, HotT), 0.05);
         }},
        {"Approach",
         true,
         {{ApproachDt, 20.0}},
         [=](const Outcome& o, Exchanger&) {
             // The end with the smaller duty keeps the approach.
             const double hotEnd = HotT - o.out2.temperature;
             const double coldEnd = o.out1.temperature - ColdT;
             EXPECT_NEAR(std::min(hotEnd, coldEnd), 20.0, tol);
         }},
        {"Duty",
         true,
         {{Duty, 40000.0}},
         [=](const Outcome& o, Exchanger&) {
             // A positive duty still cools the hotter stream 1.
             EXPECT_NEAR(o.out1.enthalpy - o.in1.enthalpy, -40000.0, 1.0);
         }},
        {"HotOutletOverColdInlet",
         true,
         {{HotOutColdIn, 110.0}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out1.temperature, ColdT + 110.0, tol);
         }},
        {"HotInletOverColdOutlet",
         true,
         {{HotInColdOut, 40.0}},
         [=](const Outcome& o, Exchanger&) { EXPECT_NEAR(o.out2.temperature, HotT - 40.0, tol); }},
        {"OutletDifference",
         true,
         {{OutletDt, 40.0}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out1.temperature - o.out2.temperature, 40.0, 0.1);
         }},
        {"HotSuperheated",
         true,
         {{Superheat1, 5.0}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out1.temperature, saturationT(HotFeed, 1.0, HotP, HotT) + 5.0, tol);
         }},
        {"NoConditionIsApproachTen",
         true,
         {},
         [=](const Outcome& o, Exchanger&) {
             const double hotEnd = HotT - o.out2.temperature;
             const double coldEnd = o.out1.temperature - ColdT;
             EXPECT_NEAR(std::min(hotEnd, coldEnd), 10.0, tol);
         }},
        {"TwoTubePassesWithU",
         true,
         {{T2Out, 500.0}, {TubePasses, 2.0}, {UOverall, 50.0}},
         [=](const Outcome& o, Exchanger&) {
             const double R = (HotT - o.out1.temperature) / (o.out2.temperature - ColdT);
             const double P = (o.out2.temperature - ColdT) / (HotT - ColdT);
             EXPECT_NEAR(o.p(Ft), bowman(R, P), 1e-4);
             // Area per shell = Q / (U F LMTD).
             EXPECT_NEAR(o.p(AreaResult), o.p(DutyResult) / (50.0 * o.p(Ft) * o.p(Lmtd)),
                         1e-4 * o.p(AreaResult));
             EXPECT_FLOAT_EQ(o.p(UResult), 50.0f);
         }},
        {"UtilityFlowCalculated",
         true,
         {{T1Out, 570.0}, {T2Out, 540.0}, {UtilityOption, 1.0}},
         [=](const Outcome& o, Exchanger&) {
             EXPECT_NEAR(o.out1.temperature, 570.0, tol);
             EXPECT_NEAR(o.out2.temperature, 540.0, tol);
             // Stream 2's flow is scaled so that it takes stream 1's duty:
             // flow2 = 200 x (H1in - H1(570)) / (H2(540) at 200 lbmol/h - H2in at 200 lbmol/h).
             const double q1 = o.in1.enthalpy - enthalpyAt(HotFeed, 570.0, HotP);
             const double q2 =
                 enthalpyAt(ColdFeed, 540.0, ColdP) - enthalpyAt(ColdFeed, ColdT, ColdP);
             EXPECT_NEAR(o.out2.total_flow, 200.0 * q1 / q2, 1e-3 * o.out2.total_flow);
         }},
        {"AreaAndCoefficient",
         true,
         {{UOverall, 40.0}, {Area, 60.0}},
         [=](const Outcome& o, Exchanger&) {
             // The propane condenses in part, so the duty search is made over zones: Q = U A
             // times the zones' mean difference, below what the ends' LMTD would give.
             const double lm = handLmtd(HotT, o.out1.temperature, ColdT, o.out2.temperature);
             EXPECT_NEAR(o.p(DutyResult), 40.0 * 60.0 * o.p(ZoneMtd), 2e-3 * o.p(DutyResult));
             EXPECT_LT(o.p(DutyResult), 40.0 * 60.0 * lm);
             EXPECT_FLOAT_EQ(o.p(AreaResult), 60.0f);
         }},
        {"AreaAndCoefficientTwoTubePasses",
         true,
         {{UOverall, 40.0}, {Area, 50.0}, {TubePasses, 2.0}},
         [=](const Outcome& o, Exchanger&) {
             // The propane condenses in part: over zones (each with the 1-2 shell's correction
             // factor), below what the ends' F LMTD would give, F by Bowman's formula.
             const double t1 = o.out1.temperature, t2 = o.out2.temperature;
             const double F = bowman((HotT - t1) / (t2 - ColdT), (t2 - ColdT) / (HotT - ColdT));
             const double lm = handLmtd(HotT, t1, ColdT, t2);
             EXPECT_LT(o.p(DutyResult), 40.0 * 50.0 * F * lm);
         }},
        {"Cocurrent",
         true,
         {{T2Out, 500.0}, {Arrangement, 2.0}},
         [=](const Outcome& o, Exchanger&) {
             // (g - h)/ln(g/h), h = T1in - T2in, g = T1out - T2out.
             const double h = HotT - ColdT, g = o.out1.temperature - o.out2.temperature;
             EXPECT_NEAR(o.p(Lmtd), (g - h) / std::log(g / h), 1e-3);
         }},
    };
}

class ExchangerSpecs : public Exchanger, public testing::WithParamInterface<SpecCase>
{
};

TEST_P(ExchangerSpecs, OutletsBalancesAndTemperatureDifference)
{
    const SpecCase& c = GetParam();
    if (c.two) {
        writeStream(1, HotFeed, HotT, HotP);
        writeStream(2, ColdFeed, ColdT, ColdP);
        runUnit(7, {1, 2, -3, -4}, c.params);
    } else {
        writeStream(1, HeaterFeed, HeaterT, HeaterP);
        runUnit(7, {1, -2}, c.params);
    }
    Outcome o;
    o.unit = unit(1);
    o.in1 = stream(1);
    if (c.two) {
        o.in2 = stream(2);
        o.out1 = stream(3);
        o.out2 = stream(4);
    } else
        o.out1 = stream(2);
    if (std::string(c.name) == "HeaterTwoConditions") {
        // Two outlet conditions cannot both be met: the heater fails, its outlet not calculated.
        EXPECT_EQ(o.unit.run_error, 1917);
        EXPECT_TRUE(streamNotCalculated(o.out1)) << o.out1.temperature;
        return;
    }
    EXPECT_GE(o.unit.run_error, 0) << "status " << o.unit.run_error;

    // Energy balance: the duty is the enthalpy change of stream 1 (one stream) or of each
    // stream with opposite signs (two streams).
    const double dH1 = o.out1.enthalpy - o.in1.enthalpy;
    const double scale = 1e-4 * std::abs(o.in1.enthalpy) + 1.0;
    // The outlet's temperature and vapour fraction are those of its enthalpy and pressure
    // (a pure condensing stream has one temperature for many enthalpies).
    const std::vector<float> f1 = c.two ? HotFeed : HeaterFeed;
    const auto ph = atPH(f1, o.out1.pressure, o.out1.enthalpy, o.out1.temperature);
    EXPECT_NEAR(ph.T, o.out1.temperature, 0.02);
    EXPECT_NEAR(ph.vf, o.out1.vapor_fraction, 1e-3);
    if (!c.two) {
        EXPECT_NEAR(o.p(DutyResult), dH1, scale);
        EXPECT_FLOAT_EQ(o.out1.total_flow, o.in1.total_flow);
    } else {
        const double dH2 = o.out2.enthalpy - o.in2.enthalpy;
        EXPECT_NEAR(dH1, -dH2, scale);
        EXPECT_NEAR(o.p(DutyResult), std::abs(dH1), scale);
        EXPECT_LT(dH1, 0.0) << "the hotter stream 1 is cooled";
        // The log-mean difference of the terminal temperatures.
        if (o.unit.params[Arrangement - 1] == 0.0f) {
            EXPECT_NEAR(o.p(Lmtd), handLmtd(HotT, o.out1.temperature, ColdT, o.out2.temperature),
                        1e-3);
        }
    }
    c.check(o, *this);
}

INSTANTIATE_TEST_SUITE_P(EveryOutletCondition,
                         ExchangerSpecs,
                         testing::ValuesIn(specCases()),
                         [](const testing::TestParamInfo<SpecCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(Exchanger, HeaterRatedAgainstAnIsothermalUtility)
{
    // Heater of area 100 ft2 and U 30 against a utility at 700 R: Q = U A LMTD with
    // LMTD = ((700 - Tin) - (700 - Tout)) / ln((700 - Tin)/(700 - Tout)). With a second
    // outlet for its liquid the heater rates the same, also when run again (the liquid
    // outlet's temperature is no utility temperature).
    for (const bool split : {false, true}) {
        writeStream(1, HeaterFeed, HeaterT, HeaterP);
        if (split)
            runUnit(7, {1, -2, -3}, {{UOverall, 30.0}, {Area, 100.0}, {30, 700.0}});
        else
            runUnit(7, {1, -2}, {{UOverall, 30.0}, {Area, 100.0}, {30, 700.0}});
        for (int run = 0; run < (split ? 2 : 1); ++run) {
            if (run > 0) {
                short none[1] = {0};
                Run_Simulation(none, 0, 0);
            }
            const SBUFFER out = stream(2), in = stream(1);
            const double a = 700.0 - HeaterT, b = 700.0 - out.temperature;
            const double lm = (a - b) / std::log(a / b);
            EXPECT_GT(+out.temperature, HeaterT);
            EXPECT_LT(+out.temperature, 700.0);
            EXPECT_NEAR(param(DutyResult), 30.0 * 100.0 * lm, 1e-3 * 30.0 * 100.0 * lm) << run;
            EXPECT_NEAR(out.enthalpy + (split ? stream(3).enthalpy : 0.0f) - in.enthalpy,
                        param(DutyResult), 1e-4 * std::abs(in.enthalpy) + 1.0);
            EXPECT_GE(unit(1).run_error, 0);
        }
        Delete_UOP(1);
    }
}

TEST_F(Exchanger, HeaterRatedWithoutAUtilityTemperatureIsNotCalculated)
{
    // Without parameter 30 the utility would stand at 0 R: the heater fails, its outlet not
    // calculated.
    writeStream(1, HeaterFeed, HeaterT, HeaterP);
    runUnit(7, {1, -2}, {{UOverall, 30.0}, {Area, 100.0}});
    EXPECT_EQ(unit(1).run_error, -4927);
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    EXPECT_FLOAT_EQ(param(DutyResult), 0.0f);
}

TEST_F(Exchanger, AutomaticModeTakesTheOutletTemperatureAsCondition)
{
    // In the automatic network mode an outlet whose temperature the user gave becomes the
    // heater's outlet condition; the pressure is carried across with the drop.
    writeStream(1, HeaterFeed, HeaterT, HeaterP);
    SBUFFER out = stream(2);
    out.temperature = 600.0f;
    out.temp_given = 1;
    Put_Stream_Rec(&out, 2);
    iauto = 1;
    runUnit(7, {1, -2}, {{Dp1, 5.0}});
    iauto = 0;
    out = stream(2);
    EXPECT_FLOAT_EQ(param(T1Out), 600.0f);
    EXPECT_NEAR(out.temperature, 600.0, 0.02);
    EXPECT_NEAR(out.pressure, HeaterP - 5.0, 1e-3);
    EXPECT_NEAR(param(DutyResult),
                enthalpyAt(HeaterFeed, 600.0, HeaterP - 5.0) - stream(1).enthalpy,
                1e-4 * std::abs(stream(1).enthalpy) + 1.0);
}

TEST_F(Exchanger, SteamValveUtilityFindsThePressureOfTheGivenArea)
{
    // Methane heated by propane condensing after a valve: supply 30 lbmol/h at 250 psia, 200
    // psia after the valve. The valve's law fixes C = 30 / sqrt(250^2 - 200^2) = 30/150 = 0.2;
    // the exchanger finds the pressure p after the valve at which its 100 ft2 (U 50) are just
    // needed, with the utility flow 0.2 sqrt(250^2 - p^2) and the utility condensed.
    const std::vector<float> utility = {0.0f, 30.0f, 0.0f};
    const double Tdew = saturationT(utility, 1.0, 200.0, 560.0);
    writeStream(10, utility, Tdew + 20.0, 250.0);
    writeStream(2, utility, Tdew + 0.5, 200.0);
    writeStream(1, ColdFeed, ColdT, ColdP);
    // The valve is a unit of the flowsheet and runs before the exchanger: its own outlet
    // pressure of 200 psia lets the supply down into stream 2, from which the exchanger starts.
    std::vector<short> valveConns = {10, -2};
    valveConns.resize(14, 0);
    ASSERT_EQ(Install_UOP(2, 6, valveConns.data()), 0);
    EBUFFER valve = unit(2);
    valve.params[1] = 200.0f;
    Put_Unit_Rec(&valve, 2);
    runUnit(7, {1, 2, -3, -4}, {{UOverall, 50.0}, {Area, 100.0}, {UtilityOption, 2.0}, {31, 2.0}});
    const SBUFFER s2 = stream(2), out2 = stream(4);
    EXPECT_GE(unit(1).run_error, 0);
    EXPECT_NEAR(param(AreaResult), 100.0, 0.01);
    EXPECT_FLOAT_EQ(param(Area), 100.0f);
    EXPECT_FLOAT_EQ(param(UtilityOption), 2.0f);
    EXPECT_LT(+s2.pressure, 250.0f);
    EXPECT_NEAR(s2.total_flow, 0.2 * std::sqrt(250.0 * 250.0 - double(s2.pressure) * s2.pressure),
                1e-3 * s2.total_flow);
    EXPECT_NEAR(out2.vapor_fraction, 0.0, 1e-6);
    // The supply follows the utility flow; the valve carries its mass flow (propane 44.097).
    EXPECT_NEAR(stream(10).total_flow, s2.total_flow, 1e-3 * s2.total_flow);
    EXPECT_NEAR(unit(2).params[7], 44.097 * s2.total_flow, 1e-3 * 44.097 * s2.total_flow);
}

TEST_F(Exchanger, DutySearchCountsEveryShell)
{
    // Methane cooled from 700 R against methane at 460 R in two shells of 100 ft2 (U 40, one
    // tube pass): Q = U A N LMTD = 40 x 100 x 2 x LMTD of the terminal temperatures. The zone
    // analysis of the two nearly straight gas curves must find the same duty within 1 %.
    const std::vector<float> hotGas = {200.0f, 0.0f, 0.0f};
    for (const double zones : {0.0, 4.0}) {
        writeStream(1, hotGas, 700.0, ColdP);
        writeStream(2, ColdFeed, ColdT, ColdP);
        runUnit(7, {1, 2, -3, -4}, {{UOverall, 40.0}, {Area, 100.0}, {17, 2.0}, {NZones, zones}});
        EXPECT_GE(unit(1).run_error, 0) << zones;
        const double lm = handLmtd(700.0, stream(3).temperature, ColdT, stream(4).temperature);
        EXPECT_NEAR(param(DutyResult), 40.0 * 100.0 * 2.0 * lm,
                    (zones > 0 ? 1e-2 : 2e-3) * param(DutyResult))
            << zones;
        Delete_UOP(1);
    }
}

TEST_F(Exchanger, ThirdOutletTakesTheCondensate)
{
    writeStream(1, HotFeed, HotT, HotP);
    writeStream(2, ColdFeed, ColdT, ColdP);
    runUnit(7, {1, 2, -3, -4, -5}, {{Vf1Out, 0.6}});
    ASSERT_GE(unit(1).run_error, 0);
    const SBUFFER v = stream(3), l = stream(5);
    EXPECT_FLOAT_EQ(v.vapor_fraction, 1.0f);
    EXPECT_FLOAT_EQ(l.vapor_fraction, 0.0f);
    EXPECT_FLOAT_EQ(v.temperature, l.temperature);
    EXPECT_FLOAT_EQ(v.pressure, l.pressure);
    // 60 % of the 50 lbmol/h leave as vapour, the rest as liquid.
    EXPECT_NEAR(v.total_flow, 30.0, 0.05);
    EXPECT_NEAR(l.total_flow, 20.0, 0.05);
    // Together they carry stream 1's outlet enthalpy: H1in - duty.
    EXPECT_NEAR(v.enthalpy + l.enthalpy, stream(1).enthalpy - param(DutyResult),
                1e-4 * std::abs(stream(1).enthalpy));
}

TEST_F(Exchanger, AreaBeyondTheMaximumDutyStopsAtIt)
{
    // 5000 ft2 at U 100 carry more than the streams can exchange: the search ends at the
    // maximum duty of its ends and flags the cross. With one shell of two tube passes, the
    // propane condensing, the rating is made over zones, which reach as far as the outlets'
    // meeting: more area takes its cold outlet past its hot one, so the duty at the meeting is
    // not the area's and the unit fails by name (5612), its outlets not calculated. In one pass
    // the ends
    // approach to 0.002, but then the propane condensing near 563 R lies beside methane already
    // hotter than that (by the job's models some 5 R, a fifth of the duty from the hot end): the
    // answer moves heat from cold to hot inside, so the unit fails by name (5433 over 662) and
    // its outlets are not calculated.
    for (const double passes : {1.0, 2.0}) {
        writeStream(1, HotFeed, HotT, HotP);
        writeStream(2, ColdFeed, ColdT, ColdP);
        runUnit(7, {1, 2, -3, -4}, {{UOverall, 100.0}, {Area, 5000.0}, {TubePasses, passes}});
        const SBUFFER o1 = stream(3), o2 = stream(4);
        if (passes == 1.0) {
            EXPECT_FLOAT_EQ(param(33), 1.0f);
            EXPECT_EQ(unit(1).run_error, 5433);
            EXPECT_TRUE(tav::test::hostLogHas("heat direction: along the curves"));
            EXPECT_TRUE(streamNotCalculated(o1));
            EXPECT_TRUE(streamNotCalculated(o2));
        } else {
            // A unit that failed by its own message gives back its inputs: no cross flag.
            EXPECT_EQ(unit(1).run_error, 5612);
            EXPECT_TRUE(tav::test::hostLogHas("past which the shell's outlets meet"));
            EXPECT_TRUE(streamNotCalculated(o1));
            EXPECT_TRUE(streamNotCalculated(o2));
        }
        Delete_UOP(1);
    }
}

TEST_F(Exchanger, HeaterWithTwoOutletsSplitsVapourAndLiquid)
{
    // Half vaporised: the vapour leaves by the first outlet, the liquid by the second, at the
    // temperature of a direct flash of the feed to vapour fraction 0.5 at 100 psia.
    writeStream(1, HeaterFeed, HeaterT, HeaterP);
    runUnit(7, {1, -2, -3}, {{Vf1Out, 0.5}});
    ASSERT_GE(unit(1).run_error, 0);
    const auto direct = atVfP(HeaterFeed, 0.5, HeaterP, HeaterT);
    const SBUFFER v = stream(2), l = stream(3);
    EXPECT_NEAR(v.total_flow, 50.0, 0.01);
    EXPECT_NEAR(l.total_flow, 50.0, 0.01);
    EXPECT_FLOAT_EQ(v.vapor_fraction, 1.0f);
    EXPECT_FLOAT_EQ(l.vapor_fraction, 0.0f);
    EXPECT_NEAR(v.temperature, direct.T, 0.02);
    EXPECT_NEAR(l.temperature, direct.T, 0.02);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(v.comp_flow[i], direct.V[std::size_t(i)], 0.01) << i;
        EXPECT_NEAR(l.comp_flow[i], direct.L[std::size_t(i)], 0.01) << i;
    }
    EXPECT_NEAR(v.enthalpy + l.enthalpy, stream(1).enthalpy + param(DutyResult),
                1e-4 * std::abs(stream(1).enthalpy));
}

TEST_F(Exchanger, NegligibleStreamIsNotCalculated)
{
    // 1e-6 lbmol/h against 50: below 1e-7 of the other flow. Its outlet would keep its inlet
    // state against the unit's conditions (and the hot stream would miss its 570 R): the unit
    // fails by name with zero duty, its outlets not calculated.
    writeStream(1, HotFeed, HotT, HotP);
    writeStream(2, {1e-6f, 0.0f, 0.0f}, ColdT, ColdP);
    runUnit(7, {1, 2, -3, -4}, {{T1Out, 570.0}, {Dp1, 2.0}});
    EXPECT_EQ(unit(1).run_error, -661);
    EXPECT_FLOAT_EQ(param(DutyResult), 0.0f);
    EXPECT_TRUE(streamNotCalculated(stream(4)));
}

TEST_F(Exchanger, TemperatureCrossIsFlagged)
{
    writeStream(1, HotFeed, HotT, HotP);
    writeStream(2, ColdFeed, ColdT, ColdP);
    // The cold stream leaving hotter than the hot inlet: flagged, and no answer (the unit fails
    // by name, 5433 over its warning 662, its outlets not calculated).
    runUnit(7, {1, 2, -3, -4}, {{T2Out, 600.0}});
    EXPECT_EQ(unit(1).run_error, 5433);
    EXPECT_FLOAT_EQ(param(33), 1.0f);
    EXPECT_TRUE(streamNotCalculated(stream(3)));
    EXPECT_TRUE(streamNotCalculated(stream(4)));
}

TEST_F(Exchanger, DutyOfEitherSignCoolsTheHotterStream)
{
    // Stream 1 the colder one with a duty of -40000: it is heated by 40000 Btu/h and the
    // hotter stream 2 cooled by as much.
    writeStream(1, ColdFeed, ColdT, ColdP);
    writeStream(2, HotFeed, HotT, HotP);
    runUnit(7, {1, 2, -3, -4}, {{Duty, -40000.0}});
    EXPECT_GE(unit(1).run_error, 0);
    EXPECT_NEAR(stream(3).enthalpy - stream(1).enthalpy, 40000.0, 1.0);
    EXPECT_NEAR(stream(4).enthalpy - stream(2).enthalpy, -40000.0, 1.0);
}

TEST_F(Exchanger, ARatingPastTheDewPointIsMadeOverZones)
{
    // 150 ft2 at 40 Btu/(h ft2 R): by the ends' log-mean difference alone the propane would
    // leave partly condensed at 563.2 R and the methane near 574 R, yet where the propane
    // reaches its dew point, some 18,000 Btu/h into the duty, the methane beside it in
    // counter-current would be 0.7 R hotter: heat from cold to hot. The propane condenses, so
    // the rating is made over zones, which follow its curve: the answer says so and keeps heat
    // going from hot to cold (the run's own judgement of the curves passes it).
    writeStream(1, HotFeed, HotT, HotP);
    writeStream(2, ColdFeed, ColdT, ColdP);
    runUnit(7, {1, 2, -3, -4}, {{UOverall, 40.0}, {Area, 150.0}});
    EXPECT_GE(unit(1).run_error, 0);
    EXPECT_TRUE(tav::test::hostLogHas("side 1 condenses or boils inside"));
    EXPECT_FALSE(streamNotCalculated(stream(3)));
    EXPECT_NEAR(std::fabs(param(DutyResult)), 40.0 * 150.0 * param(ZoneMtd),
                2e-3 * std::fabs(param(DutyResult)));
}

TEST_F(Exchanger, EndsPastWhatTheShellsReachFailTheUnit)
{
    // Methane heated to 575 R by propane condensing near 564 R: with two tube passes P =
    // 115/120 = 0.958 and R = 16/115 = 0.139 lie beyond one 1-2 shell (the denominator of
    // the F formula's logarithm, 2/P - 1 - R - S, is negative): no correction factor, no area
    // gives these outlets, and the unit fails by name (3541) rather than warn of the formula's
    // stand-in factor 0.5 as if it were low (3540). The factor of its trial is not left in the
    // unit's parameters (it was not given: 0), nor are its outlets.
    writeStream(1, HotFeed, HotT, HotP);
    writeStream(2, ColdFeed, ColdT, ColdP);
    runUnit(7, {1, 2, -3, -4}, {{T2Out, 575.0}, {TubePasses, 2.0}});
    EXPECT_EQ(unit(1).run_error, -3541);
    EXPECT_FALSE(tav::test::hostLogHas("3540"));
    EXPECT_FLOAT_EQ(param(Ft), 0.0f);
    EXPECT_TRUE(streamNotCalculated(stream(3)));
    EXPECT_TRUE(streamNotCalculated(stream(4)));
}

TEST_F(Exchanger, BothStreamsHeatedIsAFailureWhateverTheCorrectionFactor)
{
    // Each side from its own outlet temperature with stream 2's flow calculated: both are
    // heated, which no exchanger does. With two tube passes the cold outlet at the hot inlet
    // temperature gives P = (580 - 460)/(580 - 460) = 1, for which the correction has no value
    // (F 0.5, below 0.6); the failure stays a failure, and the factor of its last trial is not
    // left in the unit's parameters (it was not given: 0).
    writeStream(1, HotFeed, HotT, HotP);
    writeStream(2, ColdFeed, ColdT, ColdP);
    runUnit(7, {1, 2, -3, -4},
            {{T1Out, 590.0}, {T2Out, 580.0}, {UtilityOption, 1.0}, {TubePasses, 2.0}});
    EXPECT_EQ(unit(1).run_error, -3553);
    EXPECT_FLOAT_EQ(param(Ft), 0.0f);
    EXPECT_TRUE(streamNotCalculated(stream(3)));
    EXPECT_TRUE(streamNotCalculated(stream(4)));
}

TEST_F(Exchanger, RigorousModesFailWithoutTheModulesRating)
{
    // The double-pipe module has no two-phase model; the shell-and-tube module rates sensible
    // exchangers only, so the rating iteration (mode 1) over this condensing propane fails at the
    // module's first rating; the plate module rates only for fouling, so its rating iteration (mode
    // 3) is not run, failing by name: each of these ends as a failed unit, never with the solver's
    // duty passed off as a rated one.
    // The single runs of the shell-and-tube (mode 2) and the plate module (mode 4), their
    // maximum-fouling calculations on the new unit's default geometry, succeed with a
    // coefficient, an area and fouling factors.
    const struct
    {
        float mode;
        short status;
    } cases[] = {{1, -3435}, {2, 0}, {3, -5887}, {4, 0}, {5, -3435}, {6, -3435}};
    for (const auto& c : cases) {
        writeStream(1, HotFeed, HotT, HotP);
        writeStream(2, ColdFeed, ColdT, ColdP);
        runUnit(7, {1, 2, -3, -4}, {{T1Out, 575.0}, {68, c.mode}});
        EXPECT_EQ(unit(1).run_error, c.status) << "mode " << c.mode;
        if (c.mode == 2 || c.mode == 4) {
            EXPECT_GT(param(UResult), 0.0f);
            EXPECT_GT(param(AreaResult), 0.0f);
        }
    }
}

TEST_F(Exchanger, UserBreakLeavesTheRatingIterationUnrated)
{
    // After a user break the module rates nothing more (its record stays empty, with no excess
    // area): the iteration must not take that for a converged rating. The unit ends -665.
    // The user stops the run as the exchanger starts.
    writeStream(1, HotFeed, HotT, HotP);
    writeStream(2, ColdFeed, ColdT, ColdP);
    bool asked = false;
    tav::headlessHost().clear();
    tav::headlessHost().setEcho([&](const std::string& line) {
        if (!asked && line.find("Calc. unit    1 HTXR") != std::string::npos) {
            asked = true;
            tav::headlessHost().requestStop();
        }
    });
    runUnit(7, {1, 2, -3, -4}, {{T1Out, 575.0}, {68, 1.0f}});
    tav::headlessHost().setEcho({});
    ASSERT_TRUE(asked);
    EXPECT_EQ(unit(1).run_error, -665);
    Esc_Calc = 0;
}

/// Runs the flowsheet as one time step of one minute of a scheduling run, which the run
/// control calculates unit by unit and the exchanger treats as a dynamic run.
class DynamicExchanger : public Exchanger
{
protected:
    void SetUp() override
    {
        Exchanger::SetUp();
        Dynamics = 2;
        system_time_step = 1.0;
    }
    void TearDown() override
    {
        Dynamics = 0;
        system_time_step = 0.0;
        Exchanger::TearDown();
    }
};

TEST_F(DynamicExchanger, StepRatesTheExchangerForItsAreaDirectly)
{
    // Propane vapour against the propane/n-butane liquid (not both pure): the step is rated
    // directly, Q = U A LMTD of the terminal temperatures. A larger exchanger than the streams
    // can use leaves at the maximum duty, an approach of 0.005 R, without a cross: status 0.
    for (const double area : {150.0, 5000.0}) {
        writeStream(1, HotFeed, HotT, HotP);
        writeStream(2, HeaterFeed, ColdT, HeaterP);
        runUnit(7, {1, 2, -3, -4}, {{UOverall, 40.0}, {Area, area}});
        const SBUFFER o1 = stream(3), o2 = stream(4);
        EXPECT_EQ(unit(1).run_error, 0) << area;
        EXPECT_FLOAT_EQ(param(42), 0.0f) << "no fixed-duty fallback";
        const double lm = handLmtd(HotT, o1.temperature, ColdT, o2.temperature);
        EXPECT_NEAR(param(Lmtd), lm, 2e-3 * lm + 1e-3) << area;
        EXPECT_NEAR(o1.enthalpy - stream(1).enthalpy, -(o2.enthalpy - stream(2).enthalpy),
                    1e-4 * std::abs(stream(1).enthalpy) + 1.0);
        if (area == 150.0) {
            EXPECT_NEAR(param(DutyResult), 40.0 * 150.0 * lm, 2e-3 * param(DutyResult));
        } else {
            EXPECT_NEAR(std::min(HotT - o2.temperature, o1.temperature - ColdT), 0.005, 0.002);
            EXPECT_LT(param(DutyResult), 40.0 * area * lm);
        }
        Delete_UOP(1);
    }
}

TEST_F(DynamicExchanger, ZoneHoldupsLagTheStepChange)
{
    // Two zones with 40 ft3 held on each side at a duty of 20000 Btu/h. The first step starts
    // the hold-ups from its own steady profile, so the outlets are the steady ones. Then the
    // hot inlet rises from 580 to 600 R at the same duty: the steady hot outlet would rise by
    // about as much, but the propane held in the zones (mixed with the entering gas, about half
    // the contents per point in a minute) keeps the outlet between the two steady values, while
    // the cold side, whose zone duties do not change, stays where it was.
    auto steadyOutlet = [&](double T1in) {
        const double H = atTP(HotFeed, T1in, HotP).Ht - 20000.0;
        return atPH(HotFeed, HotP, H, T1in).T;
    };
    const std::vector<std::pair<int, double>> params = {
        {Duty, 20000.0}, {NZones, 2.0}, {78, 1.0}, {79, 40.0}, {80, 40.0}};
    writeStream(1, HotFeed, HotT, HotP);
    writeStream(2, ColdFeed, ColdT, ColdP);
    runUnit(7, {1, 2, -3, -4}, params);
    ASSERT_GE(unit(1).run_error, 0);
    const SBUFFER first1 = stream(3), first2 = stream(4);
    EXPECT_NEAR(first1.temperature, steadyOutlet(HotT), 0.05);
    EXPECT_NEAR(first1.total_flow, 50.0, 1e-3);
    EXPECT_NEAR(first2.total_flow, 200.0, 1e-3);
    EXPECT_NEAR(first1.enthalpy - stream(1).enthalpy, -20000.0, 20.0);
    EXPECT_NEAR(first2.enthalpy - stream(2).enthalpy, 20000.0, 20.0);

    writeStream(1, HotFeed, 600.0, HotP);
    short none[1] = {0};
    Run_Simulation(none, 0, 0);
    ASSERT_GE(unit(1).run_error, 0);
    const SBUFFER next1 = stream(3), next2 = stream(4);
    const double lo = steadyOutlet(HotT), hi = steadyOutlet(600.0);
    EXPECT_GT(+next1.temperature, lo + 0.1 * (hi - lo));
    EXPECT_LT(+next1.temperature, hi - 0.1 * (hi - lo));
    EXPECT_NEAR(next2.temperature, first2.temperature, 0.05);

    // The zone table carries the integrated points: three of them, the last the hot outlet.
    const ZoneTable t = readZoneTable();
    ASSERT_EQ(t.row.size(), 3u);
    EXPECT_NEAR(t.row.back()[0], next1.temperature, 1e-3);
}

TEST_F(DynamicExchanger, CocurrentZoneHoldupsRunFromTheColdInlet)
{
    // Co-current, the cold stream enters at the first point with the hot one: its chain of
    // hold-ups starts there and leaves at the last point, steady in the first step.
    writeStream(1, HotFeed, HotT, HotP);
    writeStream(2, ColdFeed, ColdT, ColdP);
    runUnit(
        7, {1, 2, -3, -4},
        {{Duty, 20000.0}, {NZones, 2.0}, {Arrangement, 2.0}, {78, 1.0}, {79, 40.0}, {80, 40.0}});
    ASSERT_GE(unit(1).run_error, 0);
    const SBUFFER in2 = stream(2), out2 = stream(4);
    EXPECT_NEAR(out2.enthalpy - in2.enthalpy, 20000.0, 20.0);
    EXPECT_NEAR(out2.temperature, atPH(ColdFeed, ColdP, in2.enthalpy + 20000.0, ColdT).T, 0.05);
    EXPECT_NEAR(out2.total_flow, 200.0, 1e-3);
}

TEST_F(DynamicExchanger, StepWithoutFlowPassesTheInlets)
{
    // Both inlets together below 1e-6 lbmol/h: outlets are the inlets less the pressure drops.
    writeStream(1, {0.0f, 2e-7f, 0.0f}, HotT, HotP);
    writeStream(2, {2e-7f, 0.0f, 0.0f}, ColdT, ColdP);
    runUnit(7, {1, 2, -3, -4}, {{T1Out, 570.0}, {Dp1, 3.0}, {3, 4.0}});
    EXPECT_FLOAT_EQ(stream(3).temperature, float(HotT));
    EXPECT_FLOAT_EQ(stream(3).pressure, float(HotP - 3.0));
    EXPECT_FLOAT_EQ(stream(4).temperature, float(ColdT));
    EXPECT_FLOAT_EQ(stream(4).pressure, float(ColdP - 4.0));
    EXPECT_FLOAT_EQ(param(DutyResult), 0.0f);
}

TEST_F(Exchanger, CocurrentZonesTakeTheDifferencesAtEachPoint)
{
    // Co-current, both streams enter at point 0: each zone's LMTD is the log mean of the
    // differences T1 - T2 at its two points, (g - h)/ln(g/h) with h = T1_i - T2_i and g =
    // T1_i+1 - T2_i+1, and its area |Q|/(U LMTD) with F 1.
    writeStream(1, HotFeed, HotT, HotP);
    writeStream(2, ColdFeed, ColdT, ColdP);
    runUnit(7, {1, 2, -3, -4},
            {{T2Out, 520.0}, {Arrangement, 2.0}, {NZones, 3.0}, {UOverall, 50.0}});
    ASSERT_GE(unit(1).run_error, 0);
    const ZoneTable t = readZoneTable();
    ASSERT_EQ(t.row.size(), 4u);
    EXPECT_NEAR(t.row[0][1], ColdT, 1e-3);
    EXPECT_NEAR(t.row.back()[1], 520.0, 0.02);
    for (std::size_t i = 0; i + 1 < t.row.size(); ++i) {
        const double h = t.row[i][0] - t.row[i][1], g = t.row[i + 1][0] - t.row[i + 1][1];
        const double lm = std::abs(g - h) < 1e-5 ? h : (g - h) / std::log(g / h);
        EXPECT_NEAR(t.row[i][6], lm, 2e-3 * lm) << "zone " << i;
        EXPECT_NEAR(t.row[i][5], std::abs(t.row[i][4]) / 50.0 / lm, 2e-3 * t.row[i][5]) << i;
    }
}

TEST_F(Exchanger, ZoneAnalysisOfACondensingStream)
{
    // Propane just above its dew point condenses against methane: every point after the
    // first lies at the dew temperature while the enthalpy changes in equal steps.
    const double Tdew = saturationT(HotFeed, 1.0, HotP, HotT);
    writeStream(1, HotFeed, Tdew + 0.5, HotP);
    writeStream(2, ColdFeed, ColdT, ColdP);
    constexpr int zones = 4;
    runUnit(7, {1, 2, -3, -4}, {{Vf1Out, 0.4}, {NZones, double(zones)}, {UOverall, 60.0}});
    ASSERT_GE(unit(1).run_error, 0);
    const SBUFFER in1 = stream(1), out1 = stream(3), in2 = stream(2), out2 = stream(4);

    const ZoneTable table = readZoneTable();
    ASSERT_EQ(table.row.size(), std::size_t(zones + 1)) << "the zone file is written";
    const auto& row = table.row;
    const double totalQ = table.totalQ, totalA = table.totalA;

    // Ends: stream 1 inlet at point 0, stream 2 outlet at point 0 (countercurrent).
    EXPECT_NEAR(row[0][0], in1.temperature, 1e-3);
    EXPECT_NEAR(row[0][1], out2.temperature, 1e-3);
    EXPECT_NEAR(row.back()[0], out1.temperature, 0.01);
    EXPECT_NEAR(row.back()[1], in2.temperature, 0.01);
    EXPECT_NEAR(row.back()[2], 0.4, 1e-3);
    double sumA = 0.0, W = 0.0;
    for (int i = 0; i < zones; ++i) {
        const auto& a = row[std::size_t(i)];
        const auto& b = row[std::size_t(i + 1)];
        if (i > 0) { // condensing: isothermal at the dew temperature
            EXPECT_NEAR(a[0], Tdew, 0.05) << "point " << i;
        }
        // Equal enthalpy steps: a quarter of the duty each.
        EXPECT_NEAR(a[4], (out1.enthalpy - in1.enthalpy) / zones, 2e-3 * std::abs(a[4]));
        // Zone LMTD from its point temperatures: dA = T1_i - T2_i, dB = T1_i+1 - T2_i+1.
        EXPECT_NEAR(a[6], handLmtd(a[0], b[0], b[1], a[1]), 2e-3);
        // Zone area |Q|/(U LMTD) (one tube pass: F = 1).
        EXPECT_NEAR(a[5], std::abs(a[4]) / 60.0 / a[6], 2e-3 * a[5] + 1e-3);
        sumA += a[5];
        W += std::abs(a[4]) / a[6];
    }
    EXPECT_NEAR(row.back()[4], 0.0, 1e-9);
    EXPECT_NEAR(totalQ, out1.enthalpy - in1.enthalpy, 2e-3 * std::abs(totalQ));
    EXPECT_NEAR(totalA, sumA, 1e-3 * sumA);
    EXPECT_NEAR(param(ZoneArea), totalA, 1e-3 * totalA);
    EXPECT_NEAR(param(ZoneMtd), std::abs(totalQ) / W, 1e-3 * param(ZoneMtd));

    // Every point's state of both sides is kept in the zone state files.
    for (short side : {short(0), short(1)})
        for (int i = 0; i <= zones; ++i) {
            double T = 0, Pr = 0, VF = 0, H = 0, flow = 0;
            std::array<float, 200> comps {};
            ASSERT_EQ(
                heatex_get_zone_state(1, side, short(i), &T, &Pr, &VF, &H, &flow, comps.data()), 0);
            const auto& r = row[std::size_t(i)];
            EXPECT_NEAR(T, r[side == 0 ? 0 : 1], 1e-3);
            EXPECT_NEAR(VF, r[side == 0 ? 2 : 3], 1e-4);
            EXPECT_FLOAT_EQ(float(flow), side == 0 ? out1.total_flow : out2.total_flow);
            EXPECT_FLOAT_EQ(comps[side == 0 ? 1 : 0], side == 0 ? 50.0f : 200.0f);
        }
    double T = 0, Pr = 0, VF = 0, H = 0, flow = 0;
    std::array<float, 200> comps {};
    EXPECT_NE(heatex_get_zone_state(1, 0, short(zones + 1), &T, &Pr, &VF, &H, &flow, comps.data()),
              0);
    EXPECT_NE(heatex_get_zone_state(0, 0, 0, &T, &Pr, &VF, &H, &flow, comps.data()), 0);
}

// ---------------------------------------------------------------------------------------------
// The maximum duty of exchangers whose streams leave side by side, in jobs run by "VQ5 /R": air
// (nitrogen 79, oxygen 21) at 150 psia, 100 lbmol/h at 700 R against 50 lbmol/h at 520 R. With
// a nearly constant Cp the co-current limit is where the outlets meet, at the flow-weighted mean
// (100 x 700 + 50 x 520) / 150 = 640 R, while the counter-current limit would cool the hot side
// toward 520 R. A finite co-current exchanger carries the effectiveness of the epsilon-NTU
// relation, eps = (1 - exp(-NTU (1 + Cr))) / (1 + Cr), NTU = U A / Cmin, Cr = Cmin / Cmax, with
// each side's mean heat capacity taken from its own duty and temperature change. Steady runs
// search the duty; dynamic steps rate the exchanger for its area directly.

class ExchangerJob : public tav::test::JobRun
{
};

TEST_F(ExchangerJob, CocurrentMaximumDutyIsWhereTheOutletsMeet)
{
    struct Case
    {
        const char* what;
        const char* mode; ///< "" steady, else the dynamic schedule
        const char* set;  ///< the exchanger's parameters
        double area;
    };
    const char* const dynamic = "dynamic\nsegment 2 step 1\n";
    const Case cases[] = {
        {"steady co-current, large", "", "64=2 15=100 16=5000", 5000.0},
        {"dynamic co-current, large", dynamic, "64=2 15=100 16=5000", 5000.0},
        {"dynamic one shell of two tube passes, large", dynamic, "19=2 15=100 16=5000", 5000.0},
        {"steady co-current, UA 350", "", "64=2 15=10 16=35", 35.0},
        {"dynamic co-current, UA 350", dynamic, "64=2 15=10 16=35", 35.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const int status =
            runProgram(std::string("components nitrogen oxygen\nmodel 3 3\n") + c.mode +
                       "stream 1 T 700 P 150 flows 79 21\n"
                       "stream 2 T 520 P 150 flows 39.5 10.5\n"
                       "unit 1 HTXR in 1 2 out 3 4 set " +
                       c.set + "\n");
        ASSERT_EQ(status, 0) << log;
        EXPECT_GE(unit(1).run_error, 0) << log;
        const SBUFFER in1 = stream(1), in2 = stream(2), o1 = stream(3), o2 = stream(4);
        // Energy balance: what stream 1 gives, stream 2 takes.
        EXPECT_NEAR(o1.enthalpy - in1.enthalpy, -(o2.enthalpy - in2.enthalpy),
                    1e-4 * std::abs(o1.enthalpy - in1.enthalpy) + 1.0);
        if (c.area > 1000.0) {
            EXPECT_NEAR(o1.temperature, o2.temperature, 0.02) << "the outlets meet";
            EXPECT_NEAR(o1.temperature, 640.0, 0.5) << "at the flow-weighted mean";
            continue;
        }
        const double Q = in1.enthalpy - o1.enthalpy;
        const double C1 = Q / (in1.temperature - o1.temperature);
        const double C2 = Q / (o2.temperature - in2.temperature);
        const double Cmin = std::min(C1, C2), Cr = Cmin / std::max(C1, C2);
        const double NTU = 10.0 * 35.0 / Cmin;
        const double eps = (1.0 - std::exp(-NTU * (1.0 + Cr))) / (1.0 + Cr);
        EXPECT_NEAR(Q / (Cmin * (700.0 - 520.0)), eps, 2e-3 * eps);
        EXPECT_LT(o2.temperature, o1.temperature);
    }
}

} // namespace

namespace {

// A heater asked for a duty beyond what its stream can give: 100 lbmol/h (1801.5 lb/h) of water
// at 80 F gives at most about 1801.5 x (48 + 144 + 0.5 x 492) = 0.79e6 Btu/h down to 0 R, so a
// duty of -3e6 Btu/h has no outlet state: the run fails and says so. Beside it, -5e4 Btu/h cools
// the water by 5e4 / (1801.5 x 1.0) = 27.8 F to 52.2 F (cp of water 0.998 to 1.0 Btu/(lb F)
// between 50 and 80 F, Perry's Table 2-305) and the run ends without errors.
TEST_F(JobRun, HeaterDutyBeyondTheStreamIsNoPhysicalOutlet)
{
    const std::string job = "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n";
    EXPECT_NE(runProgram(job + "unit 1 HTXR in 1 out 2 set 9=-3e6\n"), 0) << log;
    EXPECT_LT(unit(1).run_error, 0) << log;
    EXPECT_NE(log.find("*** Equip.   1  ***"), std::string::npos) << log;
    // The flash's last trial (5 R) is no outlet: the outlet stays as loaded, not calculated, and
    // the unit fails with message 663.
    EXPECT_EQ(unit(1).run_error, -663) << log;
    EXPECT_NE(log.find("did not give a result"), std::string::npos) << log;
    const SBUFFER outlet = stream(2);
    EXPECT_FALSE(outlet.flashed == 1 && outlet.temperature < 10.0f)
        << outlet.temperature << " R marked calculated";

    EXPECT_EQ(runProgram(job + "unit 1 HTXR in 1 out 2 set 9=-5e4\n"), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const double T = stream(2).temperature - 459.67;
    EXPECT_NEAR(T, 80.0 - 5e4 / 1801.5, 0.3) << log;
}

// A heater's duty past the temperatures the enthalpy flash searches (5 to 100000 R) is refused
// by name, with the duties its stream takes between them, and the outlet keeps what it held
// before the run. Beside the refusals, a large duty the stream can take: 100 lbmol/h (1801.5
// lb/h) of water at 80 F and 100 psia (h = 48.4 Btu/lb, the saturated liquid's 48.07 plus
// v dP = 0.0161 x 99.5 x 144 / 778) heated by 2.673e6 Btu/h reaches h = 48.4 + 2.673e6 /
// 1801.5 = 1532.1 Btu/lb, superheated steam at 1000 F and 100 psia (Keenan and Keyes' steam
// tables, 1532.1 Btu/lb). Past the stream's reach by heating or cooling, the run fails with the
// flash's status (663) as before, and the outlet is not calculated (not the steam of the run
// before).
TEST_F(JobRun, HeaterDutyPastThePropertyRangeIsRefusedByName)
{
    // The job of a user's report: water and methane heated by 5e9 Btu/h.
    EXPECT_NE(runProgram("components 62 2\nmodel 3 3\n"
                         "stream 1 T 80F P 100psia flows 100 10\n"
                         "unit 1 HTXR in 1 out 2 set 9=5e9\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, -663) << log;
    EXPECT_NE(log.find("Error: heater 1: the duty 5e+09 Btu/h would need an outlet above "
                       "100000 R."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("From 5 R to 100000 R its stream takes duties from "), std::string::npos)
        << log;
    EXPECT_NE(stream(2).flashed, 1) << "an outlet marked calculated";
    EXPECT_EQ(stream(2).total_flow, 0.0f) << "an outlet written";

    fresh();
    ASSERT_EQ(runProgram("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
                         "unit 1 HTXR in 1 out 2 set 9=2.673e6\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const SBUFFER steam = stream(2);
    EXPECT_NEAR(steam.temperature - 459.67, 1000.0, 15.0) << log;
    EXPECT_NEAR(steam.enthalpy - stream(1).enthalpy, 2.673e6, 30.0) << "the energy balance";
    EXPECT_EQ(steam.vapor_fraction, 1.0f);

    struct Refused
    {
        float duty;
        const char* said;
    };
    for (const Refused& c :
         {Refused {5e9f, "Error: heater 1: the duty 5e+09 Btu/h would need an outlet above "
                         "100000 R."},
          Refused {-5e9f, "Error: heater 1: the duty -5e+09 Btu/h would need an outlet below "
                          "5 R."}}) {
        SCOPED_TRACE(c.duty);
        setParam(1, 9, c.duty);
        EXPECT_NE(rerun(), 0) << log;
        EXPECT_EQ(unit(1).run_error, -663) << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
        EXPECT_NE(log.find("did not give a result"), std::string::npos) << log;
        // Neither a last trial nor the steam of the run before: the duty asked now has no
        // outlet.
        const SBUFFER after = stream(2);
        EXPECT_TRUE(streamNotCalculated(after)) << "the outlet holds a value";
        EXPECT_EQ(after.total_flow, 0.0f);
        EXPECT_EQ(after.enthalpy, 0.0f);
    }
}

} // namespace

// One shell of two tube passes rated by U and A runs with its outlets crossed up to the shell's
// limit. Nitrogen, 100 lbmol/h on each side at 200 psia, 600 F against 100 F: the ideal gas's cp
// over 100-600 F is 7.05 Btu/(lbmol F) (29.5 J/(mol K)), so C = 705 Btu/(h F) a side, Cr = 1,
// and the shell's effectiveness is eps = 2 / (1 + Cr + S (1 + e) / (1 - e)), S = sqrt(1 + Cr^2),
// e = exp(-NTU S), which tends to 2 / (2 + sqrt 2) = 0.586 at any area; the outlets meet at
// eps 0.5. Its correction factor at P = eps, R = 1 is F = (S P / (1 - P)) / ln((2 / P - 2 + S) /
// (2 / P - 2 - S)). UA 920: NTU 1.305, eps 0.507, F 0.788; UA 1065: NTU 1.511, eps 0.527,
// F 0.739; UA 20000: the limit, 0.586 of the 352,500 Btu/h the streams could exchange.
TEST_F(JobRun, OneShellOfTwoPassesRunsCrossedToItsLimit)
{
    const struct
    {
        double U, A, eps, F;
    } cases[] = {
        {10.0, 92.0, 0.5070, 0.788}, {10.0, 106.5, 0.5273, 0.739}, {10.0, 2000.0, 0.5858, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.A);
        ASSERT_EQ(runProgram("components nitrogen\nmodel PR PR\n"
                             "stream 1 T 600F P 200psia flows 100\n"
                             "stream 2 T 100F P 200psia flows 100\n"
                             "unit 1 HTXR in 1 2 out 3 4 set 15=" +
                             std::to_string(c.U) + " 16=" + std::to_string(c.A) + " 19=2\n"),
                  0)
            << log;
        const double Q = std::fabs(param(1, 21));
        EXPECT_NEAR(Q, c.eps * 705.0 * 500.0, 0.015 * Q) << log;
        EXPECT_GT(stream(4).temperature, stream(3).temperature) << "the outlets cross";
        if (c.F > 0.0)
            EXPECT_NEAR(param(1, 23), c.F, 0.01);
        EXPECT_NEAR(c.U * c.A * param(1, 22) * param(1, 23), Q, 0.01 * Q) << "Q = U A F LMTD";
    }
    // Water, 100 lbmol/h from 194 F against 150 lbmol/h from 68 F (Cr = 2/3, cp alike), at U
    // 176.1 Btu/(h ft2 F) over 323 ft2 and 10,764 ft2 (NTU 14 and 470): at the limit, eps =
    // 2 / (1 + Cr + sqrt(1 + Cr^2)) = 0.6972 of the hot side's 126 F, its outlet 106.1 F; the
    // factor printed is the duty's over U A LMTD (the formula has none at the asymptote).
    for (const double A : {323.0, 10764.0}) {
        SCOPED_TRACE(A);
        ASSERT_EQ(runProgram("components water\nmodel 3 3\nsteamtables\n"
                             "stream 1 T 194F P 72psia flows 100\n"
                             "stream 2 T 68F P 72psia flows 150\n"
                             "unit 1 HTXR in 1 2 out 3 4 set 15=176.1 16=" +
                             std::to_string(A) + " 19=2\n"),
                  0)
            << log;
        EXPECT_NEAR(stream(3).temperature - 459.67, 194.0 - 0.6972 * 126.0, 0.4) << log;
        const double Q = std::fabs(param(1, 21));
        EXPECT_NEAR(176.1 * A * param(1, 22) * param(1, 23), Q, 0.01 * Q) << "Q = U A F LMTD";
    }
}

// One shell of two tube passes asked its hot outlet runs with the outlets crossed up to the
// shell's limit, as its rating does. Water, 100 lbmol/h (1801.5 lb/h) from 300 F against 200
// lbmol/h (3603.1 lb/h) from 80 F at 100 psia, U 100: asked to 150 F, by the steam tables (hf
// 269.6, 117.99 and 48.07 Btu/lb at 300, 150 and 80 F, 127.96 at 160 F) the duty is 1801.5 x
// (269.6 - 117.99) = 273,100 Btu/h and the cold side leaves at 48.07 + 273,100 / 3603.1 = 123.87
// Btu/lb, 155.9 F: crossed by 5.9 F, with R = 150 / 75.9 = 1.98 and P = 75.9 / 220 = 0.345 below
// the 1-2 limit 2 / (1 + R + sqrt(1 + R^2)) = 0.386. Its correction factor is Bowman's,
// F = sqrt(R^2 + 1) / (R - 1) ln((1 - P) / (1 - P R)) / ln((2 - P (R + 1 - sqrt(R^2 + 1))) /
// (2 - P (R + 1 + sqrt(R^2 + 1)))), about 0.77 (0.79 asked to 152 F), and the area Q / (U F LMTD).
// Asked to 120 F (cold out 170 F, P 0.41, past the limit) no area gives the outlets: refused by
// name.
TEST_F(JobRun, OneShellOfTwoPassesAskedACrossedOutletRunsToItsLimit)
{
    const auto bowman = [](double R, double P) {
        const double S = std::sqrt(R * R + 1.0);
        return S / (R - 1.0) * std::log((1.0 - P) / (1.0 - P * R)) /
               std::log((2.0 - P * (R + 1.0 - S)) / (2.0 - P * (R + 1.0 + S)));
    };
    const struct
    {
        double hot;  // F asked
        double cold; // F by hand, 0: refused
        double F;    // about
    } cases[] = {{150.0, 155.9, 0.77}, {152.0, 154.9, 0.79}, {160.0, 150.9, 0.84}, {120.0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hot);
        const int rc = runProgram("components water\nmodel PR PR\nsteamtables\n"
                                  "stream 1 T 300F P 100psia flows 100\n"
                                  "stream 2 T 80F P 100psia flows 200\n"
                                  "unit 1 HTXR in 1 2 out 3 4 set 4=" +
                                  std::to_string(c.hot) + "F 15=100 19=2\n");
        if (c.cold == 0.0) {
            EXPECT_NE(rc, 0) << log;
            EXPECT_NE(log.find("reach no correction factor"), std::string::npos) << log;
            continue;
        }
        ASSERT_EQ(rc, 0) << log;
        const double t3 = stream(3).temperature - 459.67, t4 = stream(4).temperature - 459.67;
        EXPECT_NEAR(t3, c.hot, 0.01);
        EXPECT_NEAR(t4, c.cold, 0.4);
        const double R = (300.0 - t3) / (t4 - 80.0), P = (t4 - 80.0) / 220.0;
        EXPECT_LT(P, 2.0 / (1.0 + R + std::sqrt(1.0 + R * R))) << "within the 1-2 limit";
        EXPECT_NEAR(param(1, 23), bowman(R, P), 0.002) << "F";
        EXPECT_NEAR(param(1, 23), c.F, 0.01);
        const double Q = std::fabs(param(1, 21));
        if (c.hot == 150.0)
            EXPECT_NEAR(Q, 273100.0, 0.01 * Q);
        EXPECT_NEAR(100.0 * param(1, 29) * param(1, 22) * param(1, 23), Q, 0.01 * Q)
            << "Q = U A F LMTD";
    }
}

// Steam at 250 F and 14.7 psia, 10 lbmol/h (180.15 lb/h), against 100 lbmol/h (1801.5 lb/h) of
// water from 60 F, rated by UA 1000 Btu/(h F) in counter-current: the steam condenses in part,
// where the end temperatures' LMTD does not describe its curve. By the steam tables it gives
// 180.15 x (1168.8 - 1150.5) = 3297 Btu/h above its dew point (212 F), then condenses at 212 F;
// the water's cp is 0.9985 Btu/(lb F) (h 28.08 at 60 F, 92.99 at 125 F). By hand over the two
// zones: the condensing one takes the water from 60 F to Tw, UA_c = C ln(152 / (212 - Tw)); the
// superheat one from Tw to Tw + 1.83 F against 250 to 212 F. UA_c + UA_d = 1000 at a condensing
// duty of 113,900 Btu/h (Tw 123.3 F: UA_c 969.9, UA_d 3297 / 105.8 = 31.2): 117,200 Btu/h in
// all. The terminal LMTD alone would give some 133,000 Btu/h.
TEST_F(JobRun, RatingOfACondensingSideIsMadeOverZones)
{
    ASSERT_EQ(runProgram("components water\nmodel PR PR\nsteamtables\n"
                         "stream 1 T 250F P 14.7psia flows 10\n"
                         "stream 2 T 60F P 50psia flows 100\n"
                         "unit 1 HTXR in 1 2 out 3 4 set 15=10 16=100\n"),
              0)
        << log;
    EXPECT_NEAR(std::fabs(param(1, 21)), 117200.0, 0.015 * 117200.0) << log;
    EXPECT_NE(log.find("side 1 condenses or boils inside"), std::string::npos) << log;
    const SBUFFER steam = stream(3);
    EXPECT_GT(steam.vapor_fraction, 0.0f) << "the steam condenses in part";
    EXPECT_NEAR(steam.temperature, 212.0 + 459.67, 0.5);
    // The report's zone table heads each of its seven columns: both sides' temperatures and
    // vapour fractions, the zone's duty, area and mean difference.
    std::string report;
    tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report);
    const std::size_t head =
        report.find("T side 1 (F),T side 2 (F),Vf 1,Vf 2,Duty (MMBtu/h),Area (ft2),MTD (F)");
    ASSERT_NE(head, std::string::npos) << report;
    const std::size_t row = report.find('\n', head) + 1;
    const std::string first = report.substr(row, report.find('\n', row) - row);
    EXPECT_EQ(std::count(first.begin(), first.end(), ','), 6) << first;
}

// Shells of two tube passes in series rated by U and A near each shell's own limit reach the
// effectiveness of N 1-2 shells: eps_N = (X^N - 1) / (X^N - Cr), X = (1 - e1 Cr) / (1 - e1),
// e1 = 2 / (1 + Cr + S (1 + e) / (1 - e)), S = sqrt(1 + Cr^2), e = exp(-NTU1 S), NTU1 = U A /
// Cmin of one shell. Water, 500 lbmol/h (9007.6 lb/h) from 300 F against 300 lbmol/h (5404.6
// lb/h) from 60 F, both at 100 psia: cp 1.013 and 1.004 Btu/(lb F) over their spans (liquid
// water, h 269.6 at 300 F, 127.9 at 160 F, 249.2 at 280 F, 28.1 at 60 F), C 9125 and 5426
// Btu/(h F), Cr 0.5947. U 100 on 300 ft2: 2 shells eps 0.8894, Q 1.1583 MMBtu/h; 3 shells eps
// 0.9506, Q 1.2379; 3 shells of 50 ft2 eps 0.8173, Q 1.0644. U 1e6 on 0.05 ft2 in 20 shells:
// eps 0.9999998, Q 1.3023, the most the shells reach.
TEST_F(JobRun, ShellsInSeriesNearEachShellsLimitReachTheirEffectiveness)
{
    const struct
    {
        const char* U;
        const char* A;
        int shells;
        double Q;
    } cases[] = {{"100", "300", 2, 1.1583e6},
                 {"100", "300", 3, 1.2379e6},
                 {"100", "50", 3, 1.0644e6},
                 {"1e6", "0.05", 20, 1.3023e6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shells) + " x " + c.A);
        ASSERT_EQ(runProgram(std::string("components water\nmodel PR PR\n"
                                         "stream 1 T 300F P 100psia flows 500\n"
                                         "stream 2 T 60F P 100psia flows 300\n"
                                         "unit 1 HTXR in 1 2 out 3 4 set 15=") +
                             c.U + " 16=" + c.A + " 17=" + std::to_string(c.shells) + " 19=2\n"),
                  0)
            << log;
        const double Q = std::fabs(param(1, 21));
        EXPECT_NEAR(Q, c.Q, 0.01 * c.Q) << log;
        EXPECT_EQ(log.find("reach no correction factor"), std::string::npos) << log;
    }
}

// A rating by U and A well inside one shell's limit leaves no warning of a cross behind from
// the search's trials: water as above over 60 ft2 at U 100 in one 1-2 shell, NTU 1.106, eps
// 0.5485, Q 0.7143 MMBtu/h, its outlets 221.7 F (hot) and 191.6 F (cold), not crossed.
TEST_F(JobRun, RatingInsideTheShellsReachWarnsOfNoCross)
{
    ASSERT_EQ(runProgram("components water\nmodel PR PR\n"
                         "stream 1 T 300F P 100psia flows 500\n"
                         "stream 2 T 60F P 100psia flows 300\n"
                         "unit 1 HTXR in 1 2 out 3 4 set 15=100 16=60 19=2\n"),
              0)
        << log;
    EXPECT_NEAR(std::fabs(param(1, 21)), 0.5485 * 5426.2 * 240.0, 0.01 * 0.7143e6) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    EXPECT_EQ(log.find("temperature cross"), std::string::npos) << log;
}
