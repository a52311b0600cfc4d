// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The vessel depressuring command after a user's run ("VQ5 /R"): nitrogen blown down without
/// heat through a relief valve nozzle against the closed form of ideal-gas adiabatic choked
/// blowdown, the relief flows and fire heat inputs at hand-worked points, and the inventory that
/// overfills the vessel and the vessel that holds no vapour, the run that a volume flash without
/// a state ends, and blowdowns into two phases near the critical point.
#include "services/sizing/Depressuring.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/jobpaths.h"
#include "engine/thermo/Enthalpy.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "plots/PlotCalls.h"
#include "services/sizing/ReliefFactors.h"
#include "services/tests/CapturedCharts.h"
#include "services/tests/ReportTestSupport.h"
#include "services/tests/RunJobSession.h"
#include "testing/IndependentCubic.h"
#include "testing/NonFiniteScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace depressuring_test {

auto& charts = tav::test::capturedCharts;

// Stream 1: nitrogen at 540 R and 300 psia; stream 2: liquid n-hexane at 540 R and 30 psia;
// each lets down through a valve, so that the job has units to run.
constexpr const char* Streams = "job DEPR\ncomponents 46 N-hexane\nmodel SRK SRK\n"
                                "stream 1 T 540 P 300 flows 1 0\n"
                                "stream 2 T 540 P 30 flows 0 1\n"
                                "unit 1 VALV in 1 out 3 set 2=200\n"
                                "unit 2 VALV in 2 out 4 set 2=20\n";

class Depressuring : public tav::test::ChartCommandTest
{
protected:
    static void answer(std::vector<std::pair<int, std::string>> values, long a = 1)
    {
        ChartCommandTest::answer("DEPR", std::move(values), a);
    }
    static std::string text(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const auto& l : lines)
            all += l + "\n";
        return all;
    }
    static std::string number(double v)
    {
        char t[40];
        std::snprintf(t, sizeof t, "%.8g", v);
        return t;
    }
};

// C = 520 sqrt(1.4 (2 / 2.4)^6) = 356.06 (API 520 Part I, k = 1.4: 356); a back pressure above
// the critical flow pressure P (2 / 2.4)^3.5 = 0.5283 P takes the subcritical equation, whose
// flow at r = 0.8 is 735 F2 A Kd sqrt(Mw P (P - Pb) / (Z T)) with F2 = sqrt(3.5 r^(2/1.4)
// (1 - r^(0.4/1.4)) / (1 - r)): r^1.42857 = 0.72703, r^0.28571 = 0.93824, F2 = sqrt(3.5 x
// 0.72703 x 0.06176 / 0.2) = 0.8864 (hand-worked here). The stepped fire rule gives
// 20000 x 150 = 3.0e6 Btu/h at 150 ft2 and 963400 x 2000^0.338 at 2000 ft2.
TEST_F(Depressuring, NozzleFlowsAndFireHeat)
{
    EXPECT_NEAR(tav::sizing::criticalFlowCoefficient(1.4), 356.06, 0.01);
    const double critical =
        tav::sizing::nozzleVapourFlow(1.4, 1.0, 0.975, 1.0, 100.0, 14.7, 540.0, 1.0, 28.0);
    EXPECT_NEAR(critical, 356.06 * 0.975 * 100.0 * std::sqrt(28.0 / 540.0), 0.05);
    const double r = 0.8;
    const double F2 =
        std::sqrt(3.5 * std::pow(r, 2.0 / 1.4) * (1.0 - std::pow(r, 0.4 / 1.4)) / (1.0 - r));
    EXPECT_NEAR(F2, 0.8864, 1e-4);
    const double sub =
        tav::sizing::nozzleVapourFlow(1.4, 1.0, 0.975, 1.0, 100.0, 80.0, 540.0, 1.0, 28.0);
    EXPECT_NEAR(sub, 735.0 * F2 * 0.975 * std::sqrt(28.0 * 100.0 * 20.0 / 540.0), 0.05);
    EXPECT_LT(sub, critical);

    float f[6] = {150.0f, 0, 0, 0, 0, 0}, q = 0.0f;
    depressuring_heat_input(1, f, 0.1, 500.0, 1.0, 0.0, 0.0, &q);
    EXPECT_NEAR(Get_Heat_Rate(3.0e6) / q, 1.0, 1e-5);
    f[0] = 2000.0f;
    depressuring_heat_input(1, f, 0.1, 500.0, 1.0, 0.0, 0.0, &q);
    EXPECT_NEAR(Get_Heat_Rate(963400.0 * std::pow(2000.0, 0.338)) / q, 1.0, 1e-5);
    // Kind 3 at half the initial liquid with the level-scaled rule (kind 4): 21000 (a/2)^0.82.
    depressuring_heat_input(4, f, 0.1, 500.0, 1.0, 5.0, 10.0, &q);
    EXPECT_NEAR(Get_Heat_Rate(21000.0 * std::pow(1000.0, 0.82)) / q, 1.0, 1e-5);
}

// Nitrogen (M = 28.0134, k = 1.4) in 1000 ft3 at 300 psia and 540 R relieved through a nozzle of
// A = 1 in2, Kd 0.975, from the set pressure (the stream's) on, without heat, the energy balance
// on internal energy. For an ideal gas the contents expand isentropically, T = T0 x^((k-1)/k)
// with x = P / P0, and the nozzle stays choked: W = A C Kd P sqrt(M / T) [lb/h] with C = 356 and
// m = P V M / (R T), R = 10.7316 psia ft3/(lbmol R), give dx/dt = -a x^(1 + (k-1)/(2k)), a = k R
// sqrt(T0) A C Kd / (V sqrt(M)), so x = (1 + (k-1)/(2k) a t)^(-2k/(k-1)) (worked here). The
// equation of state's nitrogen departs from that ideal gas (its heat-capacity ratio and
// compressibility at 300 psia): the pressure holds the closed form to 3 %, the temperature to
// 1.5 %.
TEST_F(Depressuring, NitrogenBlowdownIsIdealGasChokedFlow)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(job.home.writeFile("depr.txt", Streams), "DEPR"));
    std::remove(Get_Job_File("DEPRS"));
    answer({{6001, "1000"},
            {6007, "0.05"},
            {6010, "4"},
            {6025, "0.0005"},
            {6028, number(Get_Area(1.0 / 144.0))}});
    short result = -1;
    const auto lines = tav::test::reportLines([&] { result = depressuring_calc(1); });
    ASSERT_EQ(result, 0) << text(lines);
    ASSERT_EQ(charts.size(), 2u) << text(lines);

    // A first run keeps the defaults in DEPRS: Kd 0.975, Kb 1, the internal-energy balance.
    std::string saved;
    ASSERT_TRUE(tav::readFile(Get_Job_File("DEPRS"), saved));
    std::istringstream in(saved);
    std::vector<double> fields;
    for (double v; in >> v;)
        fields.push_back(v);
    ASSERT_EQ(fields.size(), 31u);
    EXPECT_DOUBLE_EQ(fields[28], 0.975);
    EXPECT_DOUBLE_EQ(fields[29], 1.0);
    EXPECT_DOUBLE_EQ(fields[30], 1.0);
    EXPECT_DOUBLE_EQ(fields[23], 0.001);

    const auto& p = charts[0];
    EXPECT_STREQ(p.plot.title, "Depressuring Stream 1");
    EXPECT_STREQ(p.plot.x_label, "Time (min)");
    ASSERT_EQ(p.plot.n_curves, 2);
    const int n = p.plot.n_points[0];
    ASSERT_EQ(n, 101); // 0.05 h in steps of 0.0005 h
    EXPECT_EQ(p.plot.n_points[1], 2);
    EXPECT_NEAR(p.values[std::size_t(2 * n + 1)], Get_Pressure(300.0), 1e-3);
    const auto& t = charts[1];
    ASSERT_EQ(t.plot.n_points[0], n);

    const double k = 1.4, M = 28.0134, R = 10.7316, T0 = 540.0, P0 = 300.0, V = 1000.0;
    // The report's masses are amounts times molar mass: at time 0 the vessel holds
    // m = P V M / (Z R T) = 300 x 1000 x 28.0134 / (10.7316 x 540) = 1450.2 lb of nitrogen
    // (Z of 300 psia nitrogen at 540 R within 0.5 % of 1), at step 10 (0.3 min) it has relieved
    // in one step W dt = C Kd A P sqrt(M / T) dt at the printed state.
    {
        const std::vector<double> first = tav::test::numbersAfter(lines, " 0.0000 ");
        ASSERT_GE(first.size(), 6u) << text(lines);
        const double m0 = P0 * V * M / (R * T0);
        EXPECT_NEAR(Put_Mass(first[2]), m0, 0.005 * m0) << text(lines);
        EXPECT_EQ(first[3], 0.0) << "no liquid";
        const std::vector<double> step = tav::test::numbersAfter(lines, " 0.3000 ");
        ASSERT_GE(step.size(), 6u) << text(lines);
        const double P = Put_Pressure(step[1]), T = Put_Temperature(step[0]);
        const double relieved = 356.06 * 0.975 * 1.0 * P * std::sqrt(M / T) * 0.0005;
        EXPECT_NEAR(Put_Mass(step[4]), relieved, 0.03 * relieved) << text(lines);
        EXPECT_NEAR(step[5], M, 0.01) << "the relieved vapour's molar mass";
    }
    const double a = k * R * std::sqrt(T0) * 1.0 * 356.0 * 0.975 / (V * std::sqrt(M));
    EXPECT_NEAR(p.values[1], Get_Pressure(P0), 1e-3 * Get_Pressure(P0));
    for (int j : {10, 25, 50, 100}) {
        const double hours = p.values[std::size_t(2 * j)] / 60.0;
        EXPECT_NEAR(hours, j * 0.0005, 1e-6);
        const double x = std::pow(1.0 + (k - 1.0) / (2.0 * k) * a * hours, -2.0 * k / (k - 1.0));
        EXPECT_NEAR(Put_Pressure(p.values[std::size_t(2 * j + 1)]) / (P0 * x), 1.0, 0.03)
            << "step " << j;
        EXPECT_NEAR(Put_Temperature(t.values[std::size_t(2 * j + 1)]) /
                        (T0 * std::pow(x, (k - 1.0) / k)),
                    1.0, 0.015)
            << "step " << j;
    }
    EXPECT_LT(p.values[std::size_t(2 * 100 + 1)], Get_Pressure(0.5 * P0));

    // The detailed report's component and total lines hold masses too: at time 0 the nitrogen
    // line and the total both show the 1450.2 lb of the vessel.
    answer({{6001, "1000"},
            {6007, "0.001"},
            {6010, "4"},
            {6025, "0.0005"},
            {6027, "1"},
            {6028, number(Get_Area(1.0 / 144.0))}});
    const auto detailed = tav::test::reportLines([&] { result = depressuring_calc(1); });
    ASSERT_EQ(result, 0) << text(detailed);
    const double m0 = P0 * V * M / (R * T0);
    const std::vector<double> total = tav::test::numbersAfter(detailed, "Total");
    ASSERT_GE(total.size(), 3u) << text(detailed);
    EXPECT_NEAR(Put_Mass(total[0]), m0, 0.005 * m0) << text(detailed);
    EXPECT_EQ(total[2], 0.0) << "nothing relieved at time 0";
    const std::vector<double> nitrogen = tav::test::numbersAfter(detailed, "Nitrogen");
    ASSERT_GE(nitrogen.size(), 3u) << text(detailed);
    EXPECT_NEAR(nitrogen[0], total[0], 1e-3 * total[0]);
}

// Argon (M = 39.948, monatomic: k = 5/3) in 1000 ft3 at 100 psia and 540 R blown down through a
// nozzle of 1 in2, Kd 0.975, with the command's default step (0.01 h) to 0.05 h. Near-ideal at
// these pressures (Z above 0.99 throughout), it follows the closed form of ideal-gas choked
// blowdown, integrated exactly here: C = 520 sqrt(k (2/(k+1))^((k+1)/(k-1))) = 377.6,
// a = k R sqrt(T0) A C Kd / (V sqrt(M)) = 24.2 per hour, x = P/P0 = (1 + (k-1)/(2k) a t)^(-5),
// T = T0 x^0.4; the nozzle stays choked above (2/(k+1))^(k/(k-1)) P = 0.487 P = 14.7 psia, so
// above 30.2 psia (the curve ends at 34 psia). An explicit step of 0.01 h alone falls 15 to
// 20 % too fast: the command's step control must hold every printed point within 1 %.
TEST_F(Depressuring, DefaultStepCurveIsConvergedAgainstTheClosedForm)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(
        job.run(job.home.writeFile("argon.txt", "job DEPR\ncomponents Argon\nmodel SRK SRK\n"
                                                "stream 1 T 540 P 100 flows 1\n"
                                                "unit 1 VALV in 1 out 2 set 2=50\n"),
                "DEPR"));
    std::remove(Get_Job_File("DEPRS"));
    answer({{6001, "1000"}, {6007, "0.045"}, {6010, "4"}, {6028, number(Get_Area(1.0 / 144.0))}});
    short result = -1;
    const auto lines = tav::test::reportLines([&] { result = depressuring_calc(1); });
    ASSERT_EQ(result, 0) << text(lines);
    ASSERT_EQ(charts.size(), 2u) << text(lines);
    const auto& p = charts[0];
    const auto& t = charts[1];
    const int n = p.plot.n_points[0];
    ASSERT_EQ(n, 6) << "0 to 0.05 h (the first step past 0.045 h) in the default 0.01 h";
    const double k = 5.0 / 3.0, M = 39.948, R = 10.7316, T0 = 540.0, P0 = 100.0, V = 1000.0;
    const double C = 520.0 * std::sqrt(k * std::pow(2.0 / (k + 1.0), (k + 1.0) / (k - 1.0)));
    EXPECT_NEAR(C, 377.6, 0.1);
    const double a = k * R * std::sqrt(T0) * 1.0 * C * 0.975 / (V * std::sqrt(M));
    for (int j = 0; j < n; ++j) {
        const double hours = p.values[std::size_t(2 * j)] / 60.0;
        EXPECT_NEAR(hours, j * 0.01, 1e-6);
        const double x = std::pow(1.0 + (k - 1.0) / (2.0 * k) * a * hours, -2.0 * k / (k - 1.0));
        EXPECT_NEAR(Put_Pressure(p.values[std::size_t(2 * j + 1)]) / (P0 * x), 1.0, 0.01)
            << "at " << hours << " h\n"
            << text(lines);
        EXPECT_NEAR(Put_Temperature(t.values[std::size_t(2 * j + 1)]) /
                        (T0 * std::pow(x, (k - 1.0) / k)),
                    1.0, 0.01)
            << "at " << hours << " h";
    }
    EXPECT_GT(Put_Pressure(p.values[std::size_t(2 * (n - 1) + 1)]), 30.2) << "still choked";

    // The same vessel at 300 psia: the ideal gas's closed form reads 101.5 psia and 350.3 R
    // (-109.4 F) at 3 min, where the default step alone read 85.9 psia and -144 F; the
    // equation of state's argon, less ideal at these pressures, holds it to 3 %.
    charts.clear();
    ASSERT_TRUE(
        job.run(job.home.writeFile("argon300.txt", "job DEPR\ncomponents Argon\nmodel SRK SRK\n"
                                                   "stream 1 T 540 P 300 flows 1\n"
                                                   "unit 1 VALV in 1 out 2 set 2=50\n"),
                "DEPR"));
    std::remove(Get_Job_File("DEPRS"));
    answer({{6001, "1000"}, {6007, "0.045"}, {6010, "4"}, {6028, number(Get_Area(1.0 / 144.0))}});
    const auto high = tav::test::reportLines([&] { result = depressuring_calc(1); });
    ASSERT_EQ(result, 0) << text(high);
    ASSERT_EQ(charts.size(), 2u);
    const std::vector<double> at3 = tav::test::numbersAfter(high, " 3.0000 ");
    ASSERT_GE(at3.size(), 2u) << text(high);
    const double x3 = std::pow(1.0 + (k - 1.0) / (2.0 * k) * a * 0.05, -2.0 * k / (k - 1.0));
    EXPECT_NEAR(300.0 * x3, 101.5, 0.05);
    EXPECT_NEAR(Put_Pressure(at3[1]), 300.0 * x3, 0.03 * 300.0 * x3) << text(high);
    EXPECT_NEAR(Put_Temperature(at3[0]), T0 * std::pow(x3, 0.4), 0.03 * T0 * std::pow(x3, 0.4));
}

/// The isentropic path of one lbmol of a pure gas from (T0, P0) down to P1, integrated
/// independently of the command in small pressure steps of dh = v dP (trapezoidal, each step's
/// end temperature by Newton's method on the equation of state's enthalpy, v = Z R T / P from
/// its compressibility): the temperatures [R] at the pressures of `at` [psia].
std::vector<double> isentropicTemperatures(double T0, double P0, const std::vector<double>& at)
{
    constexpr double R = 10.7316; // psia ft3/(lbmol R)
    constexpr double PsiaFt3PerBtu = 5.40395;
    float one[200] = {1.0f};
    auto h = [&](double T, double P) {
        float v = 0.0f;
        return enthalpy(one, T, P, 1, &v);
    };
    auto volume = [&](double T, double P) {
        float Z = 1.0f;
        short err = 0;
        zfactor(one, T, P, 1, &Z, &err);
        return double(Z) * R * T / P;
    };
    double lowest = P0;
    for (double p : at)
        lowest = std::min(lowest, p);
    const int steps = 2000;
    const double dP = (lowest - P0) / steps;
    std::vector<double> Ps {P0}, Ts {T0};
    double T = T0, P = P0;
    for (int k = 0; k < steps; ++k) {
        const double Pn = P + dP, hk = h(T, P), vk = volume(T, P);
        double Tn = T * std::pow(Pn / P, 0.3);
        for (int it = 0; it < 30; ++it) {
            const double f = h(Tn, Pn) - hk - 0.5 * (vk + volume(Tn, Pn)) * dP / PsiaFt3PerBtu;
            const double d = (h(Tn + 0.01, Pn) - h(Tn - 0.01, Pn)) / 0.02;
            const double step = f / d;
            Tn -= step;
            if (std::abs(step) < 1e-6)
                break;
        }
        T = Tn;
        P = Pn;
        Ps.push_back(P);
        Ts.push_back(T);
    }
    std::vector<double> out;
    for (double p : at) {
        std::size_t k = 1;
        while (k + 1 < Ps.size() && Ps[k] > p)
            ++k;
        const double w = (p - Ps[k - 1]) / (Ps[k] - Ps[k - 1]);
        out.push_back(Ts[k - 1] + w * (Ts[k] - Ts[k - 1]));
    }
    return out;
}

// Dense gases at 80 F (539.67 R) blown down without heat from 1000 ft3 through a nozzle of
// 1 in2: each run starts, and at every printed step the contents' temperature is the one of the
// isentropic expansion of the remaining holdup at that pressure (integrated independently above
// with the equation of state's own enthalpy and compressibility) within 1 %, and the vapour's
// mass is the vessel's volume at that state within 1 %.
TEST_F(Depressuring, DenseGasBlowdownsFollowTheIsentrope)
{
    const struct
    {
        const char* gas;
        double P0;
    } cases[] = {{"Methane", 800.0},
                 {"Methane", 1000.0},
                 {"Nitrogen", 600.0},
                 {"Nitrogen", 1000.0},
                 {"Argon", 1000.0}};
    constexpr double T0 = 539.67, V = 1000.0, R = 10.7316;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gas) + " at " + number(c.P0) + " psia");
        charts.clear();
        tav::test::RunJobSession job;
        const std::string description = std::string("job DEPR\ncomponents ") + c.gas +
                                        "\nmodel SRK SRK\nstream 1 T 539.67 P " + number(c.P0) +
                                        " flows 1\nunit 1 VALV in 1 out 2 set 2=50\n";
        ASSERT_TRUE(job.run(job.home.writeFile("dense.txt", description), "DEPR"));
        std::remove(Get_Job_File("DEPRS"));
        answer(
            {{6001, "1000"}, {6007, "0.03"}, {6010, "4"}, {6028, number(Get_Area(1.0 / 144.0))}});
        short result = -1;
        const auto lines = tav::test::reportLines([&] { result = depressuring_calc(1); });
        ASSERT_EQ(result, 0) << text(lines);
        ASSERT_EQ(charts.size(), 2u) << text(lines);
        const auto& p = charts[0];
        const auto& t = charts[1];
        const int n = p.plot.n_points[0];
        ASSERT_EQ(n, 4) << text(lines);
        std::vector<double> pressures;
        for (int j = 0; j < n; ++j)
            pressures.push_back(Put_Pressure(p.values[std::size_t(2 * j + 1)]));
        EXPECT_NEAR(pressures[0], c.P0, 1e-3 * c.P0);
        EXPECT_LT(pressures[n - 1], 0.8 * c.P0) << "the vessel blows down";
        const std::vector<double> Ts = isentropicTemperatures(T0, c.P0, pressures);
        for (int j = 0; j < n; ++j) {
            const double T = Put_Temperature(t.values[std::size_t(2 * j + 1)]);
            EXPECT_NEAR(T, Ts[std::size_t(j)], 0.002 * Ts[std::size_t(j)])
                << "at " << pressures[std::size_t(j)] << " psia\n"
                << text(lines);
        }
        // The mass in the vessel at each printed step (the report's vapour column) against
        // P V M / (Z R T) on the isentrope.
        const double M = cmp[0]->mw;
        float one[200] = {1.0f};
        for (int j : {0, n - 1}) {
            char at[16];
            std::snprintf(at, sizeof at, " %.4f ", j * 0.6);
            const std::vector<double> row = tav::test::numbersAfter(lines, at);
            ASSERT_GE(row.size(), 3u) << at << "\n" << text(lines);
            const double P = pressures[std::size_t(j)], Ti = Ts[std::size_t(j)];
            float Z = 1.0f;
            short err = 0;
            zfactor(one, Ti, P, 1, &Z, &err);
            const double m = P * V * M / (double(Z) * R * Ti);
            EXPECT_NEAR(Put_Mass(row[2]), m, 0.01 * m) << at << "\n" << text(lines);
        }
    }
}

// A relief area, vessel volume or inventory below 0 would fill the vessel through its device:
// each is refused with its message before anything is calculated (result 1, no chart); an area
// of 0 with the nozzle is no device either. An end time of more than 100000 steps is refused
// too, before a step is taken.
TEST_F(Depressuring, NegativeOrMissingSizesAreRefused)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(job.home.writeFile("depr.txt", Streams), "DEPR"));
    const struct
    {
        std::vector<std::pair<int, std::string>> values;
        const char* says;
    } cases[] = {
        {{{6001, "1000"}, {6010, "4"}, {6028, number(Get_Area(-0.5 / 144.0))}},
         "the relief area is not above 0"},
        {{{6001, "1000"}, {6010, "4"}, {6028, "0"}}, "the relief area is not above 0"},
        {{{6001, "-1000"}, {6010, "4"}, {6028, number(Get_Area(1.0 / 144.0))}},
         "the vessel volume or inventory is negative"},
        {{{6001, "1000"}, {6002, "-5"}, {6010, "4"}, {6028, number(Get_Area(1.0 / 144.0))}},
         "the vessel volume or inventory is negative"},
        {{{6001, "1000"}, {6002, "0"}, {6010, "0"}, {6011, "-2"}},
         "the relief device's coefficient is negative"},
        // An end time that no run reaches in bounded time, and a step that makes an hour so.
        {{{6001, "1000"}, {6007, "1e30"}, {6010, "4"}, {6028, number(Get_Area(1.0 / 144.0))}},
         "the end time takes 1e+32 steps; at most 100000 are run"},
        {{{6001, "1000"},
          {6007, "1"},
          {6010, "4"},
          {6025, "1e-6"},
          {6028, number(Get_Area(1.0 / 144.0))}},
         "the end time takes 1e+06 steps; at most 100000 are run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        answer(c.values);
        short result = -1;
        const auto lines = tav::test::reportLines([&] { result = depressuring_calc(1); });
        EXPECT_EQ(result, 1);
        EXPECT_NE(text(lines).find(c.says), std::string::npos) << text(lines);
        EXPECT_TRUE(charts.empty());
    }
}

// Hexane: an inventory of 1000 lb (about 24 ft3 of liquid) does not fit into 10 ft3 (message
// 740, the report is shown); a vessel of 10 ft3 filled with the liquid stream holds no vapour
// (message 1326) and ends at once. The data file keeps what was entered.
TEST_F(Depressuring, OverfullAndAllLiquidVesselsSaySo)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(job.home.writeFile("depr.txt", Streams), "DEPR"));
    answer({{6001, "10"},
            {6002, number(Get_Mass(1000.0))},
            {6003, "1"},
            {6010, "4"},
            {6028, number(Get_Area(1.0 / 144.0))}});
    short result = -1;
    auto lines = tav::test::reportLines([&] { result = depressuring_calc(2); });
    EXPECT_EQ(result, 0);
    const std::string overfull = tav::messageText(740, 0.0, 0.0, "").substr(0, 17);
    EXPECT_NE(text(lines).find(overfull), std::string::npos) << text(lines);
    EXPECT_TRUE(charts.empty());
    const tav::sizing::DepressuringData kept = tav::sizing::readDepressuringData();
    EXPECT_EQ(kept[0], 10.0f);
    EXPECT_EQ(kept[2], 1.0f);

    answer({{6001, "10"}, {6002, "0"}});
    lines = tav::test::reportLines([&] { result = depressuring_calc(2); });
    EXPECT_NE(text(lines).find(tav::messageText(1326)), std::string::npos) << text(lines);
    EXPECT_TRUE(charts.empty());

    // A cancelled form calculates nothing.
    answer({}, 0);
    lines = tav::test::reportLines([&] { result = depressuring_calc(1); });
    EXPECT_EQ(result, 1);
}

// A heat input of 1e12 Btu/h into 1000 ft3 of nitrogen drives the contents far past any state
// the volume flash can find within the first printed step. The step that did not converge
// prints no figures: the report says where the run stopped, every number printed is one, and
// the command reports the failure (result 1).
TEST_F(Depressuring, UnconvergedVolumeFlashEndsTheRunWithoutItsFigures)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(job.home.writeFile("depr.txt", Streams), "DEPR"));
    answer({{6001, "1000"},
            {6007, "0.05"},
            {6010, "4"},
            {6015, "0"},
            {6017, number(Get_Heat_Rate(1e12))},
            {6028, number(Get_Area(1.0 / 144.0))}});
    short result = -1;
    const auto lines = tav::test::reportLines([&] { result = depressuring_calc(1); });
    const std::string all = text(lines);
    EXPECT_EQ(result, 1);
    EXPECT_NE(all.find("Error: depressuring 1: no converged volume flash at 0.6 min"),
              std::string::npos)
        << all;
    // The start (time 0) is the one step printed: no row of the step at 0.6 min.
    EXPECT_NE(all.find("    0.0000 "), std::string::npos) << all;
    EXPECT_EQ(all.find("    0.6000 "), std::string::npos) << all;
    EXPECT_EQ(tav::test::nonFiniteIn(all), "");
    EXPECT_TRUE(charts.empty()) << "one point draws no curve";
}

// The end time is the last printed time: 0.05 h in the default step of 0.01 h is the rows of 0,
// 0.6, 1.2, 1.8, 2.4 and 3 min (the single-precision fields give 0.0499999 against 0.0500000,
// which must not add a row at 3.6 min). A nozzle of 1e30 ft2 takes the nitrogen within the
// first interval: the run ends with an error that says so, not a row of an empty vessel.
TEST_F(Depressuring, TheEndTimeIsTheLastRowAndAnEmptiedVesselIsSaid)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(job.home.writeFile("depr.txt", Streams), "DEPR"));
    answer({{6001, "1000"}, {6007, "0.05"}, {6010, "4"}, {6028, number(Get_Area(1.0 / 144.0))}});
    short result = -1;
    auto lines = tav::test::reportLines([&] { result = depressuring_calc(1); });
    ASSERT_EQ(result, 0) << text(lines);
    ASSERT_EQ(charts.size(), 2u) << text(lines);
    const int n = charts[0].plot.n_points[0];
    ASSERT_EQ(n, 6) << text(lines);
    EXPECT_NEAR(charts[0].values[std::size_t(2 * (n - 1))], 3.0, 1e-4) << "minutes";
    EXPECT_EQ(text(lines).find("    3.6000 "), std::string::npos) << text(lines);

    charts.clear();
    answer({{6001, "1000"}, {6007, "0.05"}, {6010, "4"}, {6028, number(Get_Area(1e30))}});
    lines = tav::test::reportLines([&] { result = depressuring_calc(1); });
    EXPECT_EQ(result, 1);
    EXPECT_NE(text(lines).find("Error: depressuring 1: the vessel is empty before 0.6 min"),
              std::string::npos)
        << text(lines);
}

// Blowdowns whose contents reach two phases near their critical point, without heat, from
// 1000 ft3 through a nozzle of 1 in2 for 12 minutes (Peng-Robinson): carbon dioxide from 550 to
// 600 R and 1100 to 2000 psia (dense fluids about its critical point, 547.58 R and 1070.8 psia
// with the database's constants; a dense one above it, which the volume flash labels liquid, is
// the fluid the device relieves), and methane with ethane near their mixture's critical point. Each
// run goes on through two phases to its end: at every printed step the contents and what has been
// relieved make up the charge within 0.05 %, the temperature and pressure fall, and liquid
// forms. Carbon dioxide is held against an own Peng-Robinson equation (304.21 K, 7.383 MPa,
// omega 0.2236): as one phase, the pressure at its temperature and its mass over the vessel's
// volume within 0.5 %; in two phases, its vapour pressure there (equal fugacities) within 0.5 %.
TEST_F(Depressuring, NearCriticalBlowdownsGoOnThroughTwoPhases)
{
    namespace cubic = tav::test::cubic;
    constexpr double Tc = 304.21, Pc = 7.383e6, w = 0.2236, M = 44.0098;
    constexpr double PaPerPsia = 6894.757293168361, Ft3PerLbPerM3PerKg = 16.01846337;
    const cubic::Eos pr({{Tc, Pc, w, M}}, {{0.0}}, true);
    const auto ownPressure = [&](double T, double rho) { // R, lb/ft3 -> psia
        cubic::Vec lnf;
        return pr.atVolume({1.0}, T / 1.8, M * 1e-3 / (rho * Ft3PerLbPerM3PerKg), lnf) / PaPerPsia;
    };
    const auto ownVapourPressure = [&](double T) { // R -> psia
        return pr.vapourPressure(T / 1.8) / PaPerPsia;
    };
    const struct
    {
        const char* contents;
        bool own; ///< carbon dioxide, held against the own equation
    } cases[] = {{"components 49\nmodel PR PR\nstream 1 T 560 P 1200 flows 1\n", true},
                 {"components 49\nmodel PR PR\nstream 1 T 550 P 1100 flows 1\n", true},
                 {"components 49\nmodel PR PR\nstream 1 T 580 P 1500 flows 1\n", true},
                 {"components 49\nmodel PR PR\nstream 1 T 600 P 2000 flows 1\n", true},
                 {"components 2 3\nmodel PR PR\nstream 1 T 500 P 1200 flows 0.6 0.4\n", false},
                 {"components 2 3\nmodel PR PR\nstream 1 T 480 P 1000 flows 0.7 0.3\n", false}};
    constexpr double V = 1000.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents);
        charts.clear();
        tav::test::RunJobSession job;
        ASSERT_TRUE(
            job.run(job.home.writeFile("critical.txt", std::string("job DEPR\n") + c.contents +
                                                           "unit 1 VALV in 1 out 2 set 2=900\n"),
                    "DEPR"));
        std::remove(Get_Job_File("DEPRS"));
        answer({{6001, "1000"}, {6007, "0.2"}, {6010, "4"}, {6028, number(Get_Area(1.0 / 144.0))}});
        short result = -1;
        const auto lines = tav::test::reportLines([&] { result = depressuring_calc(1); });
        ASSERT_EQ(result, 0) << text(lines);
        double charge = 0.0, relieved = 0.0, T0 = 1e30, P0 = 1e30;
        int rows = 0, twoPhase = 0;
        for (int j = 0; j <= 20; ++j) {
            char at[16];
            std::snprintf(at, sizeof at, " %.4f ", j * 0.6);
            SCOPED_TRACE(at);
            const std::vector<double> row = tav::test::numbersAfter(lines, at);
            ASSERT_GE(row.size(), 5u) << text(lines);
            ++rows;
            const double T = Put_Temperature(row[0]), P = Put_Pressure(row[1]);
            const double vapour = Put_Mass(row[2]), liquid = Put_Mass(row[3]);
            relieved += Put_Mass(row[4]);
            if (j == 0)
                charge = vapour + liquid;
            EXPECT_NEAR((vapour + liquid + relieved) / charge, 1.0, 5e-4);
            if (j > 0) {
                EXPECT_LT(T, T0);
                EXPECT_LT(P, P0);
            }
            T0 = T;
            P0 = P;
            twoPhase += vapour > 0.0 && liquid > 0.0;
            if (!c.own)
                continue;
            if (liquid > 0.0)
                EXPECT_NEAR(P / ownVapourPressure(T), 1.0, 0.005) << T << " R, " << P << " psia";
            else
                EXPECT_NEAR(P / ownPressure(T, vapour / V), 1.0, 0.005)
                    << T << " R, " << P << " psia";
        }
        EXPECT_EQ(rows, 21);
        EXPECT_GT(twoPhase, 10);
    }
}

// Carbon dioxide as a compressed liquid at 80 F and 1000 psia (its vapour pressure there is
// 987 psia) filling 1000 ft3: the first row is the state given, 80 F and 1000 psia, all of it
// liquid, and a device that relieves vapour has none to relieve: the run says so and ends. (A
// flash of that state again at the vessel's volume moved it to 305.5 F and 6224 psia of
// "vapour" and blew that down.) A dense fluid above the critical temperature, 100 F and 1200
// psia, starts at its own state as well.
TEST_F(Depressuring, BlowdownStartsFromTheStateGiven)
{
    const struct
    {
        double F, psia;
        bool liquid;
    } cases[] = {{80.0, 1000.0, true}, {100.0, 1200.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(number(c.F) + " F, " + number(c.psia) + " psia");
        charts.clear();
        tav::test::RunJobSession job;
        ASSERT_TRUE(job.run(job.home.writeFile("co2.txt", "job DEPR\ncomponents 49\nmodel PR PR\n"
                                                          "stream 1 T " +
                                                              number(c.F + 459.67) + " P " +
                                                              number(c.psia) +
                                                              " flows 1\nunit 1 VALV in 1 out 2 "
                                                              "set 2=900\n"),
                            "DEPR"));
        std::remove(Get_Job_File("DEPRS"));
        answer(
            {{6001, "1000"}, {6007, "0.02"}, {6010, "4"}, {6028, number(Get_Area(1.0 / 144.0))}});
        short result = -1;
        const auto lines = tav::test::reportLines([&] { result = depressuring_calc(1); });
        EXPECT_EQ(result, 0) << text(lines);
        const std::vector<double> row = tav::test::numbersAfter(lines, " 0.0000 ");
        ASSERT_GE(row.size(), 4u) << text(lines);
        EXPECT_NEAR(Put_Temperature(row[0]), c.F + 459.67, 0.01) << text(lines);
        EXPECT_NEAR(Put_Pressure(row[1]), c.psia, 0.01) << text(lines);
        EXPECT_EQ(row[c.liquid ? 2 : 3], 0.0) << text(lines);
        EXPECT_EQ(text(lines).find("The vessel holds no vapour") != std::string::npos, c.liquid)
            << text(lines);
    }
}

} // namespace depressuring_test
