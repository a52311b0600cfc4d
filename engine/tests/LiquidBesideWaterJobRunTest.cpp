// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Liquids holding water as a user's run has them, written by tavjob and run with "VQ5 <job> /R":
/// water and the rest of the liquid (carbon dioxide, n-hexane, with which it hardly mixes) take
/// their volumes side by side, and a lossless pump on such a liquid runs and takes the integral
/// of v dP of its printed volumes. Beside it, steam the steam-table library refuses is refused
/// without a word of extrapolation.
#include "engine/tests/ProgramJobRun.h"
#include "testing/HelmholtzReference.h"
#include "testing/job/RunWaited.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace besidewater {

class LiquidBesideWaterJobRun : public tav::test::ProgramJobRun
{
};

// Molar masses [g/mol] (IUPAC 2013 atomic weights): carbon dioxide 44.0095, water 18.01528,
// n-hexane 86.1754.
constexpr double MwCO2 = 44.0095, MwWater = 18.01528, MwHexane = 86.1754;

// A liquid of water and a component it hardly dissolves (carbon dioxide 70/30 at 280 K, n-hexane
// 50/50 at 300 K) has the volume of its two liquids side by side: by hand, its printed density
// is its mass over the sum of the volumes of the pure liquids printed beside it at the same
// state, within 0.05 % (their mutual solubilities of a few tenths of a mole per cent move the
// volume by less; carbon dioxide with water had been 2.3 % dense at 10 MPa, 961.5 kg/m3 where
// its parts give 940). A lossless pump raising it (10 to 30 MPa, 1 to 50 MPa) runs (carbon
// dioxide with water had been refused, its outlet "lighter than its inlet") and takes the
// integral of v dP along its isentrope on the printed volumes: Simpson's rule on the inlet's,
// the outlet's and one at the middle pressure and the mean of the two temperatures, within
// 0.5 % (the mean temperature stands within a few tenths of a kelvin of the isentrope's there,
// some 0.1 % of the middle volume). The n-hexane part meets the reference equation of n-hexane
// (testing/HelmholtzReference.h) within 1 % at the inlet.
TEST_F(LiquidBesideWaterJobRun, PumpOnALiquidBesideWaterTakesItsPartsVolumes)
{
    struct Case
    {
        const char* name;
        const char* other;
        double mw, share, K, fromMPa, toMPa;
    };
    const Case cases[] = {
        {"carbon dioxide", "CO2", MwCO2, 0.7, 280.0, 10.0, 30.0},
        {"n-hexane", "n-hexane", MwHexane, 0.5, 300.0, 1.0, 50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double n = 100.0, nOther = n * c.share, nWater = n - nOther;
        const std::string head = std::string("components ") + c.other +
                                 " water\nmodel PR PR\nunits SI temperature K pressure MPa\n";
        char text[600];
        std::snprintf(text, sizeof text,
                      "job PUMPW\n%s"
                      "stream 1 T %gK P %gMPa flows kmol/h %g %g\n"
                      "unit 1 PUMP in 1 out 2 set 2=%gMPa 4=1\n"
                      "stream 3 T %gK P %gMPa flows kmol/h %g 0\n"
                      "unit 2 FLAS in 3 out 103 203 set 2=2 3=%gK 4=%gMPa\n"
                      "stream 4 T %gK P %gMPa flows kmol/h 0 %g\n"
                      "unit 3 FLAS in 4 out 104 204 set 2=2 3=%gK 4=%gMPa\n",
                      head.c_str(), c.K, c.fromMPa, nOther, nWater, c.toMPa, c.K, c.fromMPa, nOther,
                      c.K, c.fromMPa, c.K, c.fromMPa, nWater, c.K, c.fromMPa);
        writeJob("PUMPW", text);
        ASSERT_EQ(run(), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/PUMPW.doc", report)) << log;
        const auto rho = tav::test::printedDensities(report, "Actual dens kg/m3");
        const auto T = tav::test::printedDensities(report, "Temperature K");
        ASSERT_TRUE(rho.count(1) && rho.count(2) && rho.count(203) && rho.count(204)) << report;
        ASSERT_TRUE(T.count(2)) << report;
        const double mOther = nOther * c.mw, mWater = nWater * MwWater, mass = mOther + mWater;
        const double parts = mass / (mOther / rho.at(203) + mWater / rho.at(204));
        EXPECT_NEAR(rho.at(1), parts, 5e-4 * parts);
        if (c.mw == MwHexane) {
            const double own = tav::test::helmholtz::Hexane.liquidKgM3(c.K, c.fromMPa * 1e6);
            EXPECT_NEAR(rho.at(203), own, 0.01 * own);
        }
        const double power = tav::test::printedNumber(report, "Shaft power  kW");
        const double tOut = T.at(2), rhoIn = rho.at(1), rhoOut = rho.at(2);

        const double midMPa = 0.5 * (c.fromMPa + c.toMPa), midK = 0.5 * (c.K + tOut);
        std::snprintf(text, sizeof text,
                      "job MIDW\n%s"
                      "stream 1 T %.4fK P %gMPa flows kmol/h %g %g\n"
                      "unit 1 FLAS in 1 out 101 201 set 2=2 3=%.4fK 4=%gMPa\n",
                      head.c_str(), midK, midMPa, nOther, nWater, midK, midMPa);
        writeJob("MIDW", text);
        ASSERT_EQ(run(), 0) << log;
        ASSERT_TRUE(tav::readFile(folder + "/MIDW.doc", report)) << log;
        const auto mid = tav::test::printedDensities(report, "Actual dens kg/m3");
        ASSERT_TRUE(mid.count(1)) << report;
        // kg/h over kg/m3 times MPa: m3/h MPa, / 3.6 kW.
        const double simpson = mass * (1.0 / rhoIn + 4.0 / mid.at(1) + 1.0 / rhoOut) / 6.0 *
                               (c.toMPa - c.fromMPa) / 3.6;
        EXPECT_NEAR(power, simpson, 0.005 * simpson) << tOut << " K at the outlet";
    }
}

// The enthalpy of such a liquid goes with its printed volume: n-hexane with water 50/50 throttled
// from 50 to 5 MPa at 300 K warms to where, by hand, H(T1, P1) = H(T2, P2) puts it from the
// printed volumes and heat capacities, along the isotherm at T1 the integral of v - T dv/dT over
// the pressure (Simpson's rule on 5, 27.5 and 50 MPa, v and dv/dT from flashes 2 K either side),
// then along the outlet's isobar the mean of the heat capacities at T1 and T2: within 0.1 K of
// a rise near 17 K (the heat capacity's curvature over the rise leaves a few hundredths).
TEST_F(LiquidBesideWaterJobRun, ThrottledLiquidBesideWaterWarmsAsItsVolumeSays)
{
    constexpr double T1 = 300.0;
    const double pressures[] = {50.0, 27.5, 5.0};
    std::string job =
        "job VALW\ncomponents n-hexane water\nmodel PR PR\n"
        "units SI temperature K pressure MPa\n"
        "stream 1 T 300K P 50MPa flows kmol/h 50 50\nunit 1 VALV in 1 out 2 set 2=5MPa\n";
    char line[200];
    int id = 10;
    for (double P : pressures)
        for (double dT : {-2.0, 2.0}) {
            ++id;
            std::snprintf(line, sizeof line,
                          "stream %d T %gK P %gMPa flows kmol/h 50 50\n"
                          "unit %d FLAS in %d out %d %d set 2=2 3=%gK 4=%gMPa\n",
                          id, T1 + dT, P, id, id, 100 + id, 200 + id, T1 + dT, P);
            job += line;
        }
    writeJob("VALW", job);
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/VALW.doc", report)) << log;
    const auto rho = tav::test::printedDensities(report, "Actual dens kg/m3");
    const auto cp = tav::test::printedDensities(report, "Cp kJ/kmol-K");
    const auto T = tav::test::printedDensities(report, "Temperature K");
    ASSERT_TRUE(T.count(2) && cp.count(2)) << report;
    const double mw = 0.5 * MwHexane + 0.5 * MwWater;
    double f[3] = {};
    for (int k = 0; k < 3; ++k) {
        const int lo = 11 + 2 * k, hi = lo + 1;
        ASSERT_TRUE(rho.count(lo) && rho.count(hi) && cp.count(lo) && cp.count(hi)) << report;
        const double vLo = mw / rho.at(lo), vHi = mw / rho.at(hi); // m3/kmol
        f[k] = 0.5 * (vLo + vHi) - T1 * (vHi - vLo) / 4.0;
    }
    // m3/kmol times MPa: MJ/kmol.
    const double dH = (f[0] + 4.0 * f[1] + f[2]) / 6.0 * (pressures[2] - pressures[0]) * 1000.0;
    const double cpMean = 0.5 * (0.5 * (cp.at(15) + cp.at(16)) + cp.at(2));
    EXPECT_NEAR(T.at(2), T1 - dH / cpMean, 0.1);
    EXPECT_GT(T.at(2) - T1, 10.0);
}

// Steam at 900 C and 60 MPa lies past region 5 of the steam tables (50 MPa above 1073.15 K):
// under the steam-table library tavjob refuses its feed by name, and no line beside the refusal
// calls its properties extrapolated (one had).
TEST(SteamRefusal, StateTheTablesRefuseIsNotCalledExtrapolated)
{
    tav::test::TempHome home;
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    const std::string folder = home.makeDir("jobs") + "/HOT60";
    const std::string text = home.writeFile(
        "job.txt", "job HOT60\ncomponents water\nmodel SRK SRK\nsteamtables\n"
                   "stream 1 T 1173.15K P 60MPa flows 100\nunit 1 HTXR in 1 out 2 set 4=1200K\n");
    const int status = tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", text, folder},
                                            home.path() + "/tavjob.log", home.path());
    std::string said;
    tav::readFile(home.path() + "/tavjob.log", said);
    EXPECT_FALSE(tav::test::tavjobWrote(status)) << said;
    EXPECT_NE(said.find("8702.26 psia and 1652.00 F lie outside the tables"), std::string::npos)
        << said;
    EXPECT_EQ(said.find("extrapolated"), std::string::npos) << said;
}

} // namespace besidewater
