// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed vessel of n-hexane, n-heptane and n-octane liquid (10 lbmol each at 100 F) drawn at a
/// set liquid flow into a second closed vessel of 20 lbmol of n-octane, directly, through a
/// divider that sends it 0.6 of the draw, or through a let-down valve of 0.5 psi, run as a user's
/// batch run ("VQ5 /R") for an hour in both dynamic modes. Both vessels hold liquid at its own
/// vapour pressure, far below the charges' 30 psia: the second one's pressure falls to its bubble
/// point, where a few thousandths of its holdup in vapour fill its vapour space and its volume
/// moves hundreds of times faster than its pressure. The equation-based step once did not
/// converge there (at 12 min at steps of 0.5 min).
///
/// By hand: the vessels' pressures are Raoult's law at their liquids' compositions, x_i Psat_i
/// summed, Psat by Antoine's equation log10 P[mmHg] = A - B / (C + t[C]) (n-hexane 6.87601,
/// 1171.17, 224.41; n-heptane 6.89677, 1264.90, 216.54; n-octane 6.91868, 1351.99, 209.15:
/// Lange's Handbook of Chemistry, 15th ed., table 5.8), the draw an even mixture of the three
/// (the first vessel's vapour holds under 0.05 lbmol). The vapour the printed vapour spaces hold
/// is P V / (R T) (a few hundredths of a lbmol), so that the liquids and that vapour hold the 50
/// lbmol charged, and a mole draw of 20 lbmol/h leaves the first vessel 10 lbmol.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vessel_to_vessel_liquid_draw_test {

using VesselToVesselLiquidDraw = tav::test::JobRun;

/// The numbers printed after label in the report: the first vessel's and the second's.
struct Pair
{
    double first = std::nan(""), second = std::nan("");
};
Pair reported(const std::string& report, const std::string& label)
{
    Pair p;
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return p;
    std::size_t used = 0;
    const std::string rest = report.substr(at + label.size());
    try {
        p.first = std::stod(rest, &used);
        p.second = std::stod(rest.substr(used));
    } catch (...) {
    }
    return p;
}

/// Antoine's vapour pressure [psia] at tF.
double antoine(double A, double B, double C, double tF)
{
    const double tC = (tF - 32.0) / 1.8;
    return std::pow(10.0, A - B / (C + tC)) / 51.7149;
}

/// Raoult's law [psia] of a liquid of the three in the mole shares x at tF.
double raoult(const double (&x)[3], double tF)
{
    return x[0] * antoine(6.87601, 1171.17, 224.41, tF) +
           x[1] * antoine(6.89677, 1264.90, 216.54, tF) +
           x[2] * antoine(6.91868, 1351.99, 209.15, tF);
}

/// The vapour [lbmol] of V ft3 at P psia and tF: the ideal gas.
double vapour(double P, double V, double tF)
{
    return P * V / (10.7316 * (tF + 459.67));
}

TEST_F(VesselToVesselLiquidDraw, BothClosedVesselsEndAtTheirVapourPressuresInBothModes)
{
    struct Case
    {
        const char* name;
        const char* between; ///< the units between the vessels
        const char* draw;    ///< the first vessel's liquid draw: flow type and flow
        double share;        ///< of the draw the second vessel gets
        double drawn;        ///< lbmol the first vessel loses in the hour (0: not a mole draw)
        const char* step;
    };
    const Case cases[] = {
        {"direct, 20 lbmol/h", "", "26=0 29=20", 1.0, 20.0, "0.5"},
        {"direct, 20 lbmol/h", "", "26=0 29=20", 1.0, 20.0, "5"},
        {"direct, 20 lbmol/h", "", "26=0 29=20", 1.0, 20.0, "30"},
        {"direct, 2004 lb/h", "", "26=1 29=2004", 1.0, 0.0, "0.5"},
        {"direct, 48 ft3/h", "", "26=2 29=48", 1.0, 0.0, "0.5"},
        {"divider, 20 lbmol/h", "unit 2 DIVI in 3 out 4 5 set 2=0 3=0.6 4=0.4\n", "26=0 29=20", 0.6,
         20.0, "0.5"},
        {"divider, 48 ft3/h", "unit 2 DIVI in 3 out 4 5 set 2=0 3=0.6 4=0.4\n", "26=2 29=48", 0.6,
         0.0, "0.5"},
        {"valve, 20 lbmol/h", "unit 2 VALV in 3 out 4 set 5=0.5\n", "26=0 29=20", 1.0, 20.0, "0.5"},
        {"valve, 2004 lb/h", "unit 2 VALV in 3 out 4 set 5=0.5\n", "26=1 29=2004", 1.0, 0.0, "0.5"},
        {"valve, 48 ft3/h", "unit 2 VALV in 3 out 4 set 5=0.5\n", "26=2 29=48", 1.0, 0.0, "5"},
    };
    for (const Case& c : cases) {
        const std::string feed = std::string(c.between).empty() ? "3" : "4";
        Pair P[2], nl[2];
        for (int m = 0; m < 2; ++m) {
            const char* mode = m == 0 ? "dynamic" : "dynamic equation";
            SCOPED_TRACE(std::string(c.name) + ", " + mode + ", steps of " + c.step + " min");
            const std::string job =
                std::string("components n-hexane n-heptane n-octane\nmodel PR PR\n"
                            "stream 1 T 100F P 30psia flows 0 0 0\n"
                            "stream 9 T 100F P 30psia flows 0 0 0\n"
                            "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=4 17=10 ") +
                c.draw + " 32=0 33=0\n" + c.between + "unit 3 DVSL in " + feed +
                " 9 out 10 11 set 2=1 3=0 16=4 17=10 26=7 32=0 33=0\n"
                "charge 1 level T 100F P 30psia flows 10 10 10\n"
                "charge 3 level T 100F P 30psia flows 0 0 20\n" +
                mode + "\nsegment 60 step " + c.step + "\n";
            const int rc = runProgramFresh(job);
            std::string report, errors;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
            (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", errors);
            ASSERT_EQ(rc, 0) << errors << log;
            EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
            P[m] = reported(report, "Vessel pressure reached  psia");
            nl[m] = reported(report, "Light-liquid holdup  lbmol");
            const Pair T = reported(report, "Vessel temperature  F");
            const Pair Vv = reported(report, "Vapour-space volume  ft3");
            const double nv1 = vapour(P[m].first, Vv.first, T.first),
                         nv3 = vapour(P[m].second, Vv.second, T.second);
            // The first vessel's liquid: the even charge, its vapour small.
            const double even[3] = {1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0};
            EXPECT_NEAR(P[m].first, raoult(even, T.first), 0.03 * P[m].first);
            // The second's: n-octane and what the first sent it (the first vessel's loss by the
            // printed holdups, its share).
            const double sent = c.share * (30.0 - nl[m].first - nv1);
            const double total = 20.0 + sent;
            const double x3[3] = {sent / 3.0 / total, sent / 3.0 / total,
                                  (20.0 + sent / 3.0) / total};
            EXPECT_NEAR(P[m].second, raoult(x3, T.second), 0.03 * P[m].second);
            // Each vessel's balance: the second holds its charge and what it was sent.
            EXPECT_NEAR(nl[m].second + nv3, total, 0.01);
            if (c.drawn > 0.0)
                EXPECT_NEAR(nl[m].first + nv1, 30.0 - c.drawn, 0.01);
            else
                EXPECT_GT(sent, 5.0 * c.share);
        }
        // One end in both modes.
        SCOPED_TRACE(std::string(c.name) + ", steps of " + c.step + " min");
        EXPECT_NEAR(P[1].first, P[0].first, 0.005 * P[0].first);
        EXPECT_NEAR(P[1].second, P[0].second, 0.005 * P[0].second);
        EXPECT_NEAR(nl[1].first, nl[0].first, 0.005 * nl[0].first);
        EXPECT_NEAR(nl[1].second, nl[0].second, 0.005 * nl[0].second);
    }
}

} // namespace vessel_to_vessel_liquid_draw_test
