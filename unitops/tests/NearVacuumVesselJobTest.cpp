// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Closed dynamic vessels heated at a fixed duty near vacuum, run as a user's batch run: a
/// vessel nearly full of a cold liquid sits at the liquid's vapour pressure at its temperature
/// (hundredths of a psi), a nearly empty one of gas at a hundredth of a psi, and each step's
/// pressure is the one its state has, not the search's trial. Outside values: n-hexane's vapour
/// pressure from the reference equation of state (testing/reference/saturation/sat_nhexane.tsv),
/// water's from the published saturation equation of the industrial steam formulation, the
/// temperature rise Q / (m cp) with published heat capacities, and the ideal gas.
#include "services/batch/DvslRecords.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace near_vacuum_vessel_test {

using NearVacuumVessel = tav::test::JobRun;

constexpr double PaPerPsia = 6894.757;

/// n-hexane's vapour pressure [psia] at T [R]: ln P = A + B / T + C ln T through the three
/// points of the reference equation's saturation table that bracket T (220, 260, 300 K or 300,
/// 340, 380 K). Between the points it reproduces the table's own fits to 0.3 %.
double hexaneVapourPressure(double TR)
{
    const double T = TR / 1.8;
    struct Point
    {
        double T, P;
    };
    const Point low[3] = {{220.0, 151.08396}, {260.0, 2862.7709}, {300.0, 21837.418}};
    const Point high[3] = {{300.0, 21837.418}, {340.0, 95521.755}, {380.0, 292661.7}};
    const Point* p = T < 290.0 ? low : high;
    // Cramer's rule on the three equations in A, B, C.
    double m[3][3], y[3];
    for (int i = 0; i < 3; ++i) {
        m[i][0] = 1.0;
        m[i][1] = 1.0 / p[i].T;
        m[i][2] = std::log(p[i].T);
        y[i] = std::log(p[i].P);
    }
    const auto det = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double D = det(m);
    double c[3];
    for (int k = 0; k < 3; ++k) {
        double mk[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                mk[i][j] = j == k ? y[i] : m[i][j];
        c[k] = det(mk) / D;
    }
    return std::exp(c[0] + c[1] / T + c[2] * std::log(T)) / PaPerPsia;
}

/// n-hexane's vapour pressure [psia] at T [R] by the published DIPPR-101 fit of the component
/// library the VAP model reads (ChemSep: ln P/Pa = 71.56625 - 5848.968 / T - 7.46028 ln T +
/// 5.0823e-6 T^2): some 3 % below the reference equation at 220 to 250 K.
double hexaneLibraryVapourPressure(double TR)
{
    const double T = TR / 1.8;
    return std::exp(71.56625 - 5848.968 / T - 7.46028 * std::log(T) + 5.0823e-6 * T * T) /
           PaPerPsia;
}

/// Water's saturation pressure [psia] at T [R] by the industrial formulation's saturation
/// equation (its region 4, 273.15 to 647.096 K): 991.8 Pa at 280 K, as the steam table of the
/// reference folder.
double waterVapourPressure(double TR)
{
    const double n[11] = {0.0,
                          0.11670521452767e4,
                          -0.72421316703206e6,
                          -0.17073846940092e2,
                          0.12020824702470e5,
                          -0.32325550322333e7,
                          0.14915108613530e2,
                          -0.48232657361591e4,
                          0.40511340542057e6,
                          -0.23855557567849,
                          0.65017534844798e3};
    const double T = TR / 1.8;
    const double th = T + n[9] / (T - n[10]);
    const double A = th * th + n[1] * th + n[2];
    const double B = n[3] * th * th + n[4] * th + n[5];
    const double C = n[6] * th * th + n[7] * th + n[8];
    const double P = std::pow(2.0 * C / (-B + std::sqrt(B * B - 4.0 * A * C)), 4.0) * 1e6;
    return P / PaPerPsia;
}

/// Ideal-gas pressure of the nitrogen case [psia]: its amount and volume fixed, the charge's
/// 0.01 psia at 529.67 R scales with the temperature.
double nitrogenPressure(double TR)
{
    return 0.01 * TR / 529.67;
}

// Each vessel, 4 ft across and 10 ft long, is closed and heated at a fixed duty in 1-min steps
// (past the fourth, where a search judged by its volume alone stopped short). Its pressure at
// the end is the outside value at the temperature it reached, and that temperature rose by
// Q / (m cp).
TEST_F(NearVacuumVessel, HeatedClosedVesselsKeepThePressureTheirStateHas)
{
    constexpr double R = 10.7316; // psia ft3 / (lbmol R)
    struct Case
    {
        const char* name;
        const char* job; ///< without its dynamic section
        int minutes;
        double T0;            ///< the charge's temperature [R]
        double duty;          ///< Btu/h
        double mcp;           ///< heat capacity of the holdup [Btu/F]; 0: from the gas (below)
        double riseTolerance; ///< relative; 0: not checked
        double (*pressure)(double T);
        double pressureTolerance;          ///< relative
        double (*modelPressure)(double T); ///< the model data's own curve; null: none
    };
    // n-hexane liquid about 240 K: cp 178 J/(mol K), 0.4934 Btu/(lb F); 62 lbmol are 5342.9 lb.
    const double hexaneMcp = 62.0 * 86.17536 * 0.4934;
    // Water at 5 C: cp 4.202 kJ/(kg K), 1.0037 Btu/(lb F); 350 lbmol are 6305.35 lb.
    const double waterMcp = 350.0 * 18.01528 * 1.0037;
    const Case cases[] = {
        // Nearly full of n-hexane at -60 F: 0.026 psia (180.9 Pa at 222.04 K), vapour fraction
        // 2e-6. After 10 min 6.3 F warmer, after an hour some 38 F (0.134 psia at -22 F).
        {"n-hexane at -60 F, 10 min",
         "components n-hexane\nmodel VAP LATE\nstream 1 T -60F P 10psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=1e5 16=4 17=10 18=0 19=0 26=0 29=0 32=0 33=0\n"
         "charge 1 level T -60F P 1psia vf 0 flows 62\n",
         10, 399.67, 1e5, hexaneMcp, 0.03, hexaneVapourPressure, 0.05, hexaneLibraryVapourPressure},
        {"n-hexane at -60 F, 60 min",
         "components n-hexane\nmodel VAP LATE\nstream 1 T -60F P 10psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=1e5 16=4 17=10 18=0 19=0 26=0 29=0 32=0 33=0\n"
         "charge 1 level T -60F P 1psia vf 0 flows 62\n",
         60, 399.67, 1e5, hexaneMcp, 0.03, hexaneVapourPressure, 0.05, hexaneLibraryVapourPressure},
        // The same vessel at ordinary pressure: 40 lbmol of n-hexane at 150 F, 13.5 psia.
        {"n-hexane at 150 F",
         "components n-hexane\nmodel VAP LATE\nstream 1 T 150F P 20psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=1e5 16=4 17=10 18=0 19=0 26=0 29=0 32=0 33=0\n"
         "charge 1 level T 150F P 20psia vf 0 flows 40\n",
         10, 609.67, 1e5, 0.0, 0.0, hexaneVapourPressure, 0.05, hexaneLibraryVapourPressure},
        // Water at 40 F, 0.1217 psia: after 5 min 1.317 F warmer, after an hour 15.8 F.
        {"water at 40 F, 5 min",
         "components water\nmodel PR PR\nsteamtables\nstream 1 T 40F P 10psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=1e5 16=4 17=10 18=0 19=0 26=0 29=0 32=0 33=0\n"
         "charge 1 level T 40F P 1psia vf 0 flows 350\n",
         5, 499.67, 1e5, waterMcp, 0.01, waterVapourPressure, 0.005, nullptr},
        {"water at 40 F, 60 min",
         "components water\nmodel PR PR\nsteamtables\nstream 1 T 40F P 10psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=1e5 16=4 17=10 18=0 19=0 26=0 29=0 32=0 33=0\n"
         "charge 1 level T 40F P 1psia vf 0 flows 350\n",
         60, 499.67, 1e5, waterMcp, 0.01, waterVapourPressure, 0.005, nullptr},
        // The vessel holding nitrogen at 0.01 psia and 70 F (2.5e-4 lbmol), given 1 Btu/h: an
        // ideal gas of cv 4.97 Btu/(lbmol R) (cp 6.96 about 330 K, less R).
        {"nitrogen at 0.01 psia",
         "components nitrogen\nmodel PR PR\nstream 1 T 70F P 1psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=1 16=4 17=10 18=0 19=0 26=0 29=0 32=0 33=0\n"
         "charge 1 T 70F P 0.01psia vf 1 flows 1\n",
         5, 529.67, 1.0, 0.0, 0.02, nitrogenPressure, 0.002, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string job =
            std::string(c.job) + "dynamic\nsegment " + std::to_string(c.minutes) + " step 1\n";
        std::string summary;
        const int rc = runProgramFresh(job);
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        EXPECT_EQ(summary.find("Error"), std::string::npos) << summary;
        DVESL_INPUT r {};
        ASSERT_TRUE(readDvslRecord(1, r));
        const double T = r.params[41], P = r.params[42], V = r.params[45];
        ASSERT_GT(T, 0.0);
        ASSERT_GT(P, 0.0);
        const double expected = c.pressure(T);
        EXPECT_NEAR(P, expected, c.pressureTolerance * expected) << "at " << T << " R";
        // The vapour pressure of the model's own data at the temperature reached, closely: a
        // pressure left at a trial would lie off it.
        if (c.modelPressure != nullptr) {
            const double own = c.modelPressure(T);
            EXPECT_NEAR(P, own, 0.003 * own) << "at " << T << " R";
        }
        if (c.riseTolerance > 0.0) {
            const double Q = c.duty * c.minutes / 60.0;
            const double mcp = c.mcp > 0.0 ? c.mcp : 0.01 * V / (R * 529.67) * 4.97;
            const double rise = Q / mcp;
            EXPECT_NEAR(T - c.T0, rise, c.riseTolerance * rise);
        }
    }
}

} // namespace near_vacuum_vessel_test
