// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's relief-device command on a previous job run as a user runs it, its
/// record edited by scripted form input: the required areas against API 520 Part I's vapour
/// (nitrogen, and superheated steam against the Napier equation too) and liquid sizing equations
/// evaluated here from the printed relieving state, the next larger API
/// 526 orifice, the two-phase vent against Leung's omega method (the critical pressure ratio of
/// his published fit), the API 521 fire heat on the wetted area of a vertical drum with 2:1
/// heads worked out here, the results in the record's bytes 80-95, and the input that sizes
/// nothing (a back pressure at the relieving pressure, a stream without flow, a cancelled form,
/// a short record).
#include "previous/legacycalc/sizing/ReliefSizing4.h"

#include "basekit/NkRptDoc.h"
#include "basekit/ProductDirs.h"
#include "engine/EngUnits.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "forms/FormRunner.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/sizing/ReliefVessel4.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "services/tests/ReliefReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using tav::test::formNumber;
using tav::test::printedAfter;
using tav::test::reportText;

using Values = std::vector<std::pair<int, std::string>>;

// API 526 standard effective orifice areas [in2], D to T.
constexpr double RsApi526[] = {0.110, 0.196, 0.307, 0.503, 0.785, 1.287, 1.838,
                               2.853, 3.60,  4.34,  6.38,  11.05, 16.0,  26.0};

class PreviousReliefCommand : public vq4::test::PreviousRunFixture
{
protected:
    PreviousReliefCommand()
    {
        tav::headlessFormRunner().clear();
        std::memcpy(m_savedProgramPath, prog_path, sizeof prog_path);
        std::snprintf(prog_path, sizeof prog_path, "%s/", TAV_PROGRAM_DIR);
        // Stream 1: nitrogen at 540 R and 300 psia, far above its critical temperature (227 R);
        // 2: liquid water at 540 R and 100 psia; 3: liquid propane at 540 R and 250 psia; 4:
        // nothing flowing; 9: steam at 400 F and 100 psia, 72 F above saturation; 11: methane at
        // 560 R and 1000 psia, above its critical point (343.0 R, 667.8 psia).
        writeJob("job JOB1\ncomponents 46 62 4 2\nmodel 3 3\n"
                 "stream 1 T 540 P 300 flows 10 0 0 0\n"
                 "stream 2 T 540 P 100 flows 0 10 0 0\n"
                 "stream 3 T 540 P 250 flows 0 0 10 0\n"
                 "stream 4 T 540 P 100 flows 0 0 0 0\n"
                 "stream 9 T 859.67 P 100 flows 0 10 0 0\n"
                 "stream 11 T 560 P 1000 flows 0 0 0 10\n"
                 "unit 1 MIXE in 1 out 5\nunit 2 MIXE in 2 out 6\nunit 3 MIXE in 3 out 7\n"
                 "unit 4 MIXE in 4 out 8\nunit 5 MIXE in 9 out 10\nunit 6 MIXE in 11 out 12\n");
        EXPECT_EQ(run(), vq4::RunDone);
    }
    ~PreviousReliefCommand() override
    {
        tav::headlessFormRunner().clear();
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
        std::memcpy(prog_path, m_savedProgramPath, sizeof prog_path);
    }
    char m_savedProgramPath[sizeof prog_path] = {};

    static std::string recordPath() { return GetJobPathPrefix() + "$RVALV.INP"; }

    /// The command with the form answered (1 OK, 0 cancel) after the values typed; the lines of
    /// its report.
    static std::vector<std::string> size(Values values, long answer = 1)
    {
        tav::HeadlessFormRunner::Step step;
        step.form = "RVAL";
        step.values = std::move(values);
        step.answer = answer;
        tav::headlessFormRunner().queue(step);
        vq4::RellSizeReliefDevice();
        std::vector<std::string> lines;
        if (NkRptDoc* doc = FindNkRptDoc("")) {
            lines = *doc->GetRptArray();
            delete doc;
        }
        return lines;
    }

    /// The values of a case sized at a given vent rate (heat model 5) from set pressure Pset at
    /// 10 % overpressure into the atmosphere.
    static Values ventRateCase(short stream, int model, double Pset, double W)
    {
        return {{6001, formNumber(stream)},
                {6002, "1"},
                {6014, formNumber(model)},
                {6018, "5"},
                {6015, formNumber(Get_Pressure(Pset))},
                {6016, "10"},
                {6017, formNumber(Get_Pressure(14.696))},
                {6019, formNumber(W)},
                {6034, "1"}};
    }
};

TEST_F(PreviousReliefCommand, AreasAreApi520AtThePrintedRelievingState)
{
    struct Case
    {
        short stream;
        int model; // 4 all vapour, 3 liquid
        double Pset, W;
    };
    // The steam's set pressure puts the relieving pressure at 100 psig.
    const Case cases[] = {
        {1, 4, 300.0, 20000.0}, {2, 3, 100.0, 50000.0}, {9, 4, 14.696 + 100.0 / 1.1, 10000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stream);
        const auto lines = size(ventRateCase(c.stream, c.model, c.Pset, c.W));
        const double P1 = Put_Pressure(printedAfter(lines, "Relieving pressure"));
        ASSERT_NEAR(P1, (c.Pset - 14.696) * 1.1 + 14.696, 1e-3 * P1) << reportText(lines);
        const double Kd = printedAfter(lines, "Discharge coefficient Kd");
        double A = 0.0; // in2
        if (c.model == 4) {
            // API 520 Part I, critical gas flow: A = W / (C Kd P1 Kb) sqrt(T Z / M), C = 520
            // sqrt(k (2/(k+1))^((k+1)/(k-1))); Kd 0.975 in API 520, the previous default 0.953.
            EXPECT_NEAR(Kd, 0.953, 1e-6);
            const double T = Put_Temperature(printedAfter(lines, "Relieving temperature"));
            const double Z = printedAfter(lines, "Compressibility factor Z");
            const double k = printedAfter(lines, "Heat capacity ratio k");
            const double M = printedAfter(lines, "Molecular weight");
            const double Kb = printedAfter(lines, "Back-pressure correction Kb");
            const double C =
                520.0 * std::sqrt(k * std::pow(2.0 / (k + 1.0), (k + 1.0) / (k - 1.0)));
            A = c.W / (C * Kd * P1 * Kb) * std::sqrt(T * Z / M);
            if (c.stream == 1) {
                EXPECT_NEAR(T, 540.0, 0.05);
                EXPECT_NEAR(M, 28.0134, 0.01);
                // Nitrogen at 300 K and 2.3 MPa: cp / cv = 1.081 / 0.749 = 1.44 (NIST webbook).
                EXPECT_NEAR(k, 1.44, 0.02);
                EXPECT_NEAR(Z, 1.0, 0.02);
            } else {
                // The previous engine relieves steam by the vapour equation; at this superheat
                // it agrees with API 520's Napier equation A = W / (51.5 P1 Kd Kb KN KSH),
                // KN = 1, KSH = 0.99 at 100 psig and 400 F (API 520 Part I, 7th ed., Table 9).
                EXPECT_NEAR(T, 859.67, 0.05);
                EXPECT_NEAR(M, 18.015, 0.01);
                const double napier = c.W / (51.5 * P1 * Kd * Kb * 0.99);
                EXPECT_NEAR(A / napier, 1.0, 0.02) << reportText(lines);
            }
        } else {
            // API 520 Part I, liquid: A = Q / (38 Kd Kw Kv Kp) sqrt(G / (P1 - P2)), Q in gpm,
            // G = rho / 62.4278; Kd 0.62 for liquid without a given coefficient, Kp 0.6 at 10 %.
            EXPECT_NEAR(Kd, 0.62, 1e-6);
            const double rho = Put_Liq_Den(printedAfter(lines, "Liquid density"));
            EXPECT_NEAR(rho, 62.2, 2.0) << "liquid water at 80 F";
            EXPECT_NEAR(printedAfter(lines, "Overpressure correction Kp"), 0.6, 1e-6);
            const double Kw = printedAfter(lines, "Back-pressure correction Kw");
            EXPECT_NEAR(Kw, 1.0, 1e-6);
            const double Q = c.W / rho * 0.1246896;
            A = Q / (38.0 * Kd * Kw * 0.6) * std::sqrt(rho / 62.4278 / (P1 - 14.696));
        }
        const double required = Put_Area(printedAfter(lines, "Required relief area")) * 144.0;
        // The vapour equation's 520 is a rounded constant (0.1 % from the nozzle flux).
        EXPECT_NEAR(required / A, 1.0, c.model == 4 ? 1.5e-3 : 5e-4) << reportText(lines);
        // The next larger API 526 orifice is the device.
        const double orifice = *std::find_if(std::begin(RsApi526), std::end(RsApi526),
                                             [&](double a) { return a > required; });
        EXPECT_NEAR(Put_Area(printedAfter(lines, "Device area")) * 144.0, orifice, 1e-3 * orifice);
        // Through the orifice the device passes the rate scaled by the areas.
        const double W = Put_Mass_Rate(printedAfter(lines, "Relief rate through the device"));
        EXPECT_NEAR(W / c.W, orifice / required, 2e-3) << reportText(lines);
    }
}

// A fluid without liquid at the relieving state (methane above its critical point, nitrogen far
// above its critical temperature) fills the vessel as vapour: no liquid in the vessel and no
// liquid density in the report; the liquid water beside them still reports both.
TEST_F(PreviousReliefCommand, AFluidWithoutLiquidHoldsNoLiquidAndHasNoLiquidDensity)
{
    for (const short stream : {short(11), short(1)}) {
        SCOPED_TRACE(stream);
        const auto lines = size(ventRateCase(stream, 4, stream == 11 ? 1000.0 : 300.0, 20000.0));
        ASSERT_GT(Put_Area(printedAfter(lines, "Required relief area")), 0.0) << reportText(lines);
        EXPECT_EQ(printedAfter(lines, "Liquid in the vessel"), 0.0) << reportText(lines);
        EXPECT_GT(printedAfter(lines, "Vapour in the vessel"), 0.0);
        for (const std::string& line : lines)
            EXPECT_EQ(line.find("Liquid density"), std::string::npos) << line;
    }
    const auto water = size(ventRateCase(2, 3, 100.0, 50000.0));
    EXPECT_GT(printedAfter(water, "Liquid in the vessel"), 0.0) << reportText(water);
    EXPECT_NEAR(Put_Liq_Den(printedAfter(water, "Liquid density")), 62.2, 2.0);
}

TEST_F(PreviousReliefCommand, DiersRecordResultsAndTheAllVapourEdge)
{
    // The export on a record: nitrogen through a 1 in2 nozzle rated (mode 3) at 10 % over 300
    // psia. Critical flow of an ideal gas: G* = P1 sqrt(k M / (Z R T)) (2/(k+1))^((k+1)/(2(k-1)))
    // with R = 1545.35 ft lbf/(lbmol R) and gc = 32.174: W = Kd A G* 3600.
    vq4::RVALV_INP r = vq4::relief_input_defaults();
    r.stream = 1;
    r.mode = 3;
    r.nozzleArea = float(1.0 / 144.0);
    r.ventFlowModel = 0; // the omega model on a vessel of vapour only: all-vapour flow, x = 1
    r.heatModel = 5;
    r.ventRate = 20000;
    r.setPressure = 300;
    r.overpressure = 10;
    r.diameter = 4;
    r.length = 10;
    r.vapourFraction = 1;
    vq4::Diers(reinterpret_cast<float*>(&r));
    const double P1 = (300.0 - 14.696) * 1.1 + 14.696, k = 1.40, M = 28.0134, T = 540.0;
    const double Gstar = P1 * 144.0 * std::sqrt(k * M * 32.174 / (1545.35 * T)) *
                         std::pow(2.0 / (k + 1.0), (k + 1.0) / (2.0 * (k - 1.0)));
    const double W = 0.953 * (1.0 / 144.0) * Gstar * 3600.0;
    EXPECT_FLOAT_EQ(r.ventQuality, 1.0f);
    EXPECT_NEAR(r.reliefRate / W, 1.0, 0.02) << "Z and k of nitrogen within 2 %";
    EXPECT_NEAR(r.vapourCapacity, r.reliefRate, 1e-3 * r.reliefRate);
    // The throat at the critical ratio (2/(k+1))^(k/(k-1)) = 0.528 of P1.
    EXPECT_NEAR(r.throatPressure / P1, 0.528, 0.01);
}

TEST_F(PreviousReliefCommand, TwoPhaseVentFollowsLeungsOmegaMethod)
{
    // Liquid propane brought to its bubble point at 10 % over 150 psia (about 560 R) in a
    // vertical drum half full; a homogeneous vessel vents at the inventory quality.
    Values v = ventRateCase(3, 0, 150.0, 50000.0);
    v.push_back({6003, formNumber(Get_Length(6.0))});
    v.push_back({6004, formNumber(Get_Length(10.0))});
    v.push_back({6009, "0.5"});
    v.push_back({6010, "2"});
    const auto lines = size(v);
    const double P0 = Put_Pressure(printedAfter(lines, "Relieving pressure"));
    const double x = printedAfter(lines, "Vent inlet quality");
    const double mv = Put_Mass(printedAfter(lines, "Vapour in the vessel"));
    const double ml = Put_Mass(printedAfter(lines, "Liquid in the vessel"));
    ASSERT_GT(ml, 0.0) << reportText(lines);
    EXPECT_NEAR(x, mv / (mv + ml), 1e-4) << "the homogeneous vessel vents its inventory";
    EXPECT_GT(x, 0.0001);
    EXPECT_LT(x, 0.9999);
    const double rhoV = Put_Vap_Den(printedAfter(lines, "Vapour density"));
    const double rhoL = Put_Liq_Den(printedAfter(lines, "Liquid density"));
    // Saturated propane at 88 F: 30.6 lb/ft3, 0.09 cP (NIST webbook).
    EXPECT_NEAR(rhoL, 30.6, 2.0) << reportText(lines);
    EXPECT_NEAR(printedAfter(lines, "Liquid viscosity"), 0.09, 0.03);
    const double v0 = x / rhoV + (1.0 - x) / rhoL; // ft3/lb
    const double A = Put_Area(printedAfter(lines, "Device area"));
    const double Kd = printedAfter(lines, "Discharge coefficient Kd");
    const double W = Put_Mass_Rate(printedAfter(lines, "Relief rate through the device"));
    const double eta = Put_Pressure(printedAfter(lines, "Choked pressure")) / P0;
    // The flux through the device, and omega as Leung's choked flux G = eta_c sqrt(P0 / (omega
    // v0)) gives it (P0 in lbf/ft2 times gc).
    const double G = W / (Kd * A * 3600.0);
    const double omega = eta * eta * P0 * 144.0 * 32.174 / (v0 * G * G);
    ASSERT_GT(omega, 1.0) << "a flashing mixture" << reportText(lines);
    // Leung's fit of the critical ratio (J. Loss Prev. Process Ind., 1996): 0.55 + 0.217 ln w
    // - 0.046 (ln w)^2 + 0.004 (ln w)^3, within 1 % of the exact ratio for 1 < w < 100.
    const double lw = std::log(omega);
    const double etaLeung = 0.55 + 0.217 * lw - 0.046 * lw * lw + 0.004 * lw * lw * lw;
    EXPECT_NEAR(eta, etaLeung, 0.012) << "omega " << omega << "\n" << reportText(lines);
    // Leung's omega for a flashing two-phase inlet: alpha0 + (1 - alpha0) ... lies between the
    // void fraction and the vent's own omega; the printed void fraction is the vent's.
    const double alpha = (x / rhoV) / v0;
    EXPECT_NEAR(printedAfter(lines, "Vent void fraction"), alpha, 1e-3);
    EXPECT_GT(omega, alpha);
}

TEST_F(PreviousReliefCommand, AVesselFullOfLiquidVentsAtTheLiquidEdge)
{
    // No vapour space given (the fraction taken as 1e-8): the homogeneous vessel vents at an
    // inventory quality near 0, still a flashing flow by Leung's omega method.
    Values v = ventRateCase(3, 0, 150.0, 50000.0);
    v.push_back({6003, formNumber(Get_Length(6.0))});
    v.push_back({6004, formNumber(Get_Length(10.0))});
    v.push_back({6010, "2"});
    const auto lines = size(v);
    const double x = printedAfter(lines, "Vent inlet quality");
    ASSERT_FALSE(std::isnan(x)) << reportText(lines);
    EXPECT_LT(x, 1e-4);
    EXPECT_GE(x, 0.0);
    const double P0 = Put_Pressure(printedAfter(lines, "Relieving pressure"));
    const double eta = Put_Pressure(printedAfter(lines, "Choked pressure")) / P0;
    const double rhoL = Put_Liq_Den(printedAfter(lines, "Liquid density"));
    const double rhoV = Put_Vap_Den(printedAfter(lines, "Vapour density"));
    const double v0 = x / rhoV + (1.0 - x) / rhoL;
    const double G = Put_Mass_Rate(printedAfter(lines, "Relief rate through the device")) /
                     (printedAfter(lines, "Discharge coefficient Kd") *
                      Put_Area(printedAfter(lines, "Device area")) * 3600.0);
    const double omega = eta * eta * P0 * 144.0 * 32.174 / (v0 * G * G);
    ASSERT_GT(omega, 1.0) << reportText(lines);
    const double lw = std::log(omega);
    EXPECT_NEAR(eta, 0.55 + 0.217 * lw - 0.046 * lw * lw + 0.004 * lw * lw * lw, 0.015)
        << "omega " << omega;
}

TEST_F(PreviousReliefCommand, FireHeatIsApi521OnTheWettedArea)
{
    // A vertical drum of 6 ft by 10 ft with 2:1 ellipsoidal heads on the ground, liquid propane
    // 6 ft deep, drainage and fire fighting: the wetted area is the shell from the bottom
    // tangent (the head 1.5 ft deep) up to the level and the bottom head's surface, 1.084 D^2 for
    // a 2:1 ellipsoidal head: pi 6 (4.5) + 1.084 (36) = 123.85 ft2; Q = 21000 F A^0.82 (API 521).
    Values v = {{6001, "3"},
                {6002, "1"},
                {6014, "4"},
                {6018, "0"},
                {6027, "1"},
                {6015, formNumber(Get_Pressure(150.0))},
                {6016, "21"},
                {6017, formNumber(Get_Pressure(14.696))},
                {6003, formNumber(Get_Length(6.0))},
                {6004, formNumber(Get_Length(10.0))},
                {6008, formNumber(Get_Length(6.0))}};
    const auto lines = size(v);
    // The drum's volume: pi R^2 L plus two heads of pi D^3 / 24.
    const double V = 3.14159 * 9.0 * 10.0 + 2.0 * 3.14159 * 216.0 / 24.0;
    EXPECT_NEAR(Put_Vap_Vol(printedAfter(lines, "Vessel volume")), V, 1e-3 * V)
        << reportText(lines);
    const double Aw = 3.14159265 * 6.0 * 4.5 + 1.084 * 36.0;
    EXPECT_NEAR(Put_Area(printedAfter(lines, "Fire-exposed area")), Aw, 3e-3 * Aw);
    EXPECT_NEAR(Put_Heat_Rate(printedAfter(lines, "Heat input")) / (21000.0 * std::pow(Aw, 0.82)),
                1.0, 3e-3);
    // Without drainage and fire fighting 34500.
    v.push_back({6027, "0"});
    const auto bare = size(v);
    EXPECT_NEAR(Put_Heat_Rate(printedAfter(bare, "Heat input")) / (34500.0 * std::pow(Aw, 0.82)),
                1.0, 3e-3);
}

TEST_F(PreviousReliefCommand, InputThatSizesNothing)
{
    // A back pressure at the relieving pressure: message 2529 and nothing sized.
    Values v = ventRateCase(1, 4, 100.0, 20000.0);
    v.push_back({6017, formNumber(Get_Pressure(100.0 * 1.1))});
    auto lines = size(v);
    EXPECT_NE(reportText(lines).find("back pressure is at or above"), std::string::npos)
        << reportText(lines);
    EXPECT_TRUE(std::isnan(printedAfter(lines, "Device area")));
    // An explicit zero set pressure is the atmosphere: the relieving pressure is the back
    // pressure's.
    v = ventRateCase(1, 4, 100.0, 20000.0);
    v.push_back({6015, "0"});
    lines = size(v);
    EXPECT_NE(reportText(lines).find("back pressure is at or above"), std::string::npos);

    // A stream without flow stops at once, after the header.
    const SBUFFER before = stream(4);
    lines = size(ventRateCase(4, 4, 100.0, 20000.0));
    EXPECT_TRUE(std::isnan(printedAfter(lines, "Relieving pressure"))) << reportText(lines);
    const SBUFFER after = stream(4);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);

    // A cancelled form writes nothing and sizes nothing.
    std::string kept;
    ASSERT_TRUE(tav::readFile(recordPath(), kept));
    lines = size(ventRateCase(2, 3, 100.0, 1.0), 0);
    std::string now;
    ASSERT_TRUE(tav::readFile(recordPath(), now));
    EXPECT_EQ(now, kept);
    EXPECT_TRUE(std::isnan(printedAfter(lines, "Relieving pressure")));

    // A short record is a new one: the defaults (back pressure 14.696, outlet drop 10 %), the
    // form's values on them, written back whole.
    ASSERT_TRUE(tav::writeFileAtomic(recordPath(), std::string(100, '\x7f')));
    size({{6001, "1"}});
    ASSERT_TRUE(tav::readFile(recordPath(), now));
    ASSERT_EQ(now.size(), sizeof(vq4::RVALV_INP));
    vq4::RVALV_INP r {};
    std::memcpy(&r, now.data(), sizeof r);
    EXPECT_EQ(r.stream, 1.0f);
    EXPECT_FLOAT_EQ(r.backPressure, 14.696f);
    EXPECT_EQ(r.maxOutletDrop, 10.0f);
    EXPECT_EQ(r.setPressure, 0.0f);
    EXPECT_EQ(r.heatModel, 0.0f);
}

} // namespace
