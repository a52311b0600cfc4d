// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tray rating of the tower example with a sieve section on stages 2 to 9, run as a user's batch
/// run ("VQ5 /R") with tray properties and tray rating chosen in its report settings, then
/// opened as the program opens a job: every tray is sized at 80 % of flood to the smallest
/// half-foot step, checked here with Fair's flooding chart in its published equation form
/// (Lygeros and Magoulas, Perry's 7th ed. eq. 14-90) from the loads the report prints; the tray
/// drops add up to the column's; the unit record carries the results; the column tray
/// hydraulics give the rating's hold-ups and drops and a pressure profile built from them; the
/// inverse tray hydraulics drain a stage's surplus in one step; and bad input is refused with
/// its message and the unit record left as it was.
#include "compmgmt/CompLoadState.h"
#include "engine/CompData.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/props/MixtureMass.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "services/gui/ColumnEditors.h"
#include "services/internals/ColumnTrayHydraulics.h"
#include "services/internals/DowncomerLayout.h"
#include "services/internals/SieveTrayHydraulics.h"
#include "services/internals/TrayProfile.h"
#include "services/internals/TrayRating.h"
#include "services/internals/TraySections.h"
#include "services/internals/TraySizing.h"
#include "services/internals/TrayTables.h"
#include "services/tests/ReportTestSupport.h"
#include "services/tests/RunJobSession.h"
#include "services/tests/TrayTestSupport.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/ReferenceTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tray_rating_job {

constexpr short Tower = 5;
constexpr double Pi = 3.14159265358979;

/// One tray of the rating report, in the example's English units (lb/h, lb/ft3, ft, ft2, psi).
struct PrintedTray
{
    int stage = 0;
    double Wv = 0, Wl = 0, rhoV = 0, rhoL = 0, D = 0, sideArea = 0, AT = 0, percent = 0, drop = 0,
           holdupMass = 0, shell = 0, wind = 0, entrainment = -1;
    bool outsideChart = false;
};

/// The first number after `label` on a line that starts with it (after blanks), -1 when none.
double after(const std::string& line, const std::string& label, int which = 0)
{
    const std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos || line.compare(at, label.size(), label) != 0)
        return -1;
    std::istringstream in(line.substr(at + label.size()));
    double v = -1;
    std::string word;
    int found = 0;
    while (in >> word) {
        char* end = nullptr;
        const double x = std::strtod(word.c_str(), &end);
        if (end != word.c_str() && *end == '\0') {
            if (found++ == which)
                return x;
        } else if (found == 0 && which == 0) {
            return -1; // a longer label ("Shell thickness with wind")
        }
    }
    return v;
}

std::vector<PrintedTray> printedTrays(const std::string& report, double& total)
{
    std::vector<PrintedTray> out;
    // The job's report from the rating's title on; a rating printed alone, from its start.
    const std::size_t title = report.find("SIEVE TRAY RATING");
    std::istringstream in(title == std::string::npos ? report : report.substr(title));
    bool inLoads = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("Unit 5  tray") != std::string::npos) {
            PrintedTray t;
            t.stage = std::stoi(line.substr(line.find("tray") + 4));
            out.push_back(t);
            continue;
        }
        if (double v = after(line, "Column pressure drop"); v >= 0)
            total = v;
        if (out.empty())
            continue;
        PrintedTray& t = out.back();
        if (line.find("Loads") != std::string::npos) {
            inLoads = true;
            continue;
        }
        if (inLoads) {
            // The first line of numbers after the title; a page's heading may come between.
            std::istringstream w(line);
            std::string u1, u2;
            double Wv = 0, Wl = 0;
            if (!(w >> Wv >> u1 >> Wl >> u2))
                continue;
            t.Wv = Wv;
            t.Wl = Wl;
            EXPECT_EQ(u1, "lb/h");
            inLoads = false;
        }
        if (double v = after(line, "Density"); v >= 0) {
            t.rhoV = v;
            t.rhoL = after(line, "Density", 1);
        }
        if (double v = after(line, "Tray diameter"); v >= 0)
            t.D = v;
        if (double v = after(line, "Side", 2); v >= 0)
            t.sideArea = v;
        if (double v = after(line, "Tower area"); v >= 0)
            t.AT = v;
        if (double v = after(line, "Percent of flood"); v >= 0)
            t.percent = v;
        if (double v = after(line, "Tray pressure drop"); v >= 0)
            t.drop = v;
        if (double v = after(line, "Fractional entrainment"); v >= 0)
            t.entrainment = v;
        if (line.find("Point outside the chart") != std::string::npos)
            t.outsideChart = true;
        if (line.find("Liquid hold-up") != std::string::npos &&
            line.find(" lb") != std::string::npos && line.find("ft3") == std::string::npos)
            t.holdupMass = after(line, "Liquid hold-up");
        if (double v = after(line, "Shell thickness"); v >= 0)
            t.shell = v;
        if (double v = after(line, "Shell thickness with wind"); v >= 0)
            t.wind = v;
    }
    return out;
}

/// Per stage the liquid's molecular weight and surface tension [dyn/cm] of the tray
/// properties report.
std::map<int, std::pair<double, double>> liquidProperties(const std::string& report)
{
    std::map<int, std::pair<double, double>> out;
    std::istringstream in(report.substr(report.find("LIQUID LEAVING THE STAGES")));
    for (std::string line; std::getline(in, line);) {
        if (line.find("Liquid enthalpies") != std::string::npos)
            break;
        std::istringstream w(line);
        int stage = 0;
        double mass = 0, mw = 0, vol = 0, rho = 0, mu = 0, k = 0, sigma = 0;
        if (w >> stage >> mass >> mw >> vol >> rho >> mu >> k >> sigma)
            out[stage] = {mw, sigma};
    }
    return out;
}

/// Fair's entrainment chart as published (testing/reference/internals), interpolated by hand
/// as a reader of the chart does with the tray tables: along each row the parabola in ln psi
/// against ln F_lv through the chart's point at or above F_lv and its two neighbours, and across
/// the rows the parabola against the percent of flood through the rows around it the same way;
/// beyond an axis the straight line through its last two points.
double fairEntrainment(double Flv, double percent)
{
    const auto chart = tav::test::readReferenceTable(std::string(TAV_REFERENCE_DIR) +
                                                     "/internals/fair_sieve_entrainment.tsv");
    // The three points of a parabola at x: the first point at or above x and the one on either
    // side, kept within the axis.
    const auto parabola = [](const std::vector<double>& xs, const std::vector<double>& ys,
                             double x) {
        const std::size_t n = xs.size();
        if (x < xs[0] || x > xs[n - 1]) {
            const std::size_t i = x < xs[0] ? 0 : n - 2;
            return ys[i] + (ys[i + 1] - ys[i]) * (x - xs[i]) / (xs[i + 1] - xs[i]);
        }
        std::size_t k = 0;
        while (k + 1 < xs.size() && x > xs[k])
            ++k;
        const std::size_t i = std::min(std::max<std::size_t>(k, 1), xs.size() - 2) - 1;
        double y = 0.0;
        for (std::size_t a = i; a < i + 3; ++a) {
            double w = ys[a];
            for (std::size_t b = i; b < i + 3; ++b)
                if (b != a)
                    w *= (x - xs[b]) / (xs[a] - xs[b]);
            y += w;
        }
        return y;
    };
    std::vector<double> lnF, flood, rows;
    for (std::size_t c = 1; c < chart.head.size(); ++c)
        lnF.push_back(std::log(std::stod(chart.head[c])));
    for (std::size_t r = 0; r < chart.rows.size(); ++r) {
        flood.push_back(tav::test::referenceNumber(chart, r, 0));
        std::vector<double> lnPsi;
        for (std::size_t c = 1; c < chart.head.size(); ++c)
            lnPsi.push_back(std::log(tav::test::referenceNumber(chart, r, c)));
        rows.push_back(parabola(lnF, lnPsi, std::log(Flv)));
    }
    return std::exp(parabola(flood, rows, percent));
}

class TrayRatingJob : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        session = new tav::test::RunJobSession;
        ASSERT_TRUE(session->run(TAV_SOURCE_DIR "/examples/light-ends-sieve-trays.txt", "LIGHTENDS",
                                 [](REPORT_SET& r) {
                                     r.bytes[317] = 1; // tray properties
                                     r.bytes[318] = 1; // tray rating
                                 }));
        trays = printedTrays(session->report, columnTotal);
    }
    static void TearDownTestSuite()
    {
        delete session;
        session = nullptr;
    }
    static EBUFFER unit(short id)
    {
        EBUFFER e {};
        Get_Unit_Rec(&e, id);
        return e;
    }
    static std::string profileBytes()
    {
        const int fd = KVDIRopen(Tower, "P", O_RDONLY, 0);
        std::string bytes;
        char buffer[4096];
        for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, std::size_t(n));
        if (fd >= 0)
            ::close(fd);
        return bytes;
    }
    static void writeProfile(const std::string& bytes)
    {
        (void)removeFileKVDIR(CDIR_NONE, Tower, "P");
        const int fd = KVDIRopen(Tower, "P", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(fd);
    }
    static std::string text(const std::vector<std::string>& lines)
    {
        std::string s;
        for (const std::string& l : lines)
            s += l + "\n";
        return s;
    }

    static tav::test::RunJobSession* session;
    static std::vector<PrintedTray> trays;
    static double columnTotal;
};

tav::test::RunJobSession* TrayRatingJob::session = nullptr;
std::vector<PrintedTray> TrayRatingJob::trays;
double TrayRatingJob::columnTotal = -1;

TEST_F(TrayRatingJob, EachTrayIsTheSmallestHalfFootStepAtEightyPercentOfFlood)
{
    ASSERT_EQ(trays.size(), 8u) << session->report;
    const auto liquid = liquidProperties(session->report);
    double sum = 0.0, largest = 0.0, shell = 0.0, wind = 0.0;
    for (const PrintedTray& t : trays) {
        SCOPED_TRACE("stage " + std::to_string(t.stage));
        ASSERT_GT(t.Wv, 0.0);
        ASSERT_GT(t.rhoV, 0.0);
        ASSERT_EQ(liquid.count(t.stage), 1u);
        const double sigma = liquid.at(t.stage).second;
        // Fair's flooding velocity on the net area: C_sb from the chart's equation at 24 in
        // spacing, corrected to the surface tension by (sigma / 20)^0.2; the holes (10 % of the
        // tower area, 0.1 / (1 - 2 x 0.12) = 0.13 of the active area) need no correction.
        const double Flv = t.Wl / t.Wv * std::sqrt(t.rhoV / t.rhoL);
        const double Csb = tav::test::fairCapacity(24.0, Flv) * std::pow(sigma / 20.0, 0.2);
        const double Uf = Csb * std::sqrt((t.rhoL - t.rhoV) / t.rhoV);
        const double Qv = t.Wv / 3600.0 / t.rhoV;
        // The net area leaves one of the two side downcomers to the vapour.
        EXPECT_NEAR(t.AT, Pi * t.D * t.D / 4.0, 1e-4 * t.AT);
        const double percent = Qv / (t.AT - t.sideArea) / Uf * 100.0;
        // The chart is tabulated within 1 % of the equation.
        EXPECT_NEAR(t.percent, percent, 0.012 * percent);
        EXPECT_NEAR(std::fmod(t.D, 0.5), 0.0, 1e-9);
        EXPECT_LE(percent, 80.0 * 1.01);
        // Half a foot less: the layout of that tray from the deck geometry.
        TrayLayout smaller;
        ASSERT_EQ(layTray(smaller, t.D - 0.5, 1, 0.12, nullptr), 0);
        EXPECT_GT(Qv / (smaller.AT - smaller.areas[0]) / Uf * 100.0, 80.0 * 1.01);
        sum += t.drop;
        largest = std::max(largest, t.D);
        shell = std::max(shell, t.shell);
        wind = std::max(wind, t.wind);
    }
    // Eight drops printed to 5 decimals add up to the printed column total.
    EXPECT_NEAR(sum, columnTotal, 8 * 0.5e-5 + 0.5e-5);

    // The unit record: tray type 3 (sieve), the largest diameter, spacing in ft, the largest
    // shell and wind thicknesses (printed in ft, stored in inches), parameter 60 cleared.
    const EBUFFER e = unit(Tower);
    EXPECT_EQ(e.params[59], 0.0f);
    EXPECT_EQ(e.params[60], 3.0f);
    EXPECT_FLOAT_EQ(e.params[63], float(largest));
    EXPECT_FLOAT_EQ(e.params[64], 2.0f);
    EXPECT_NEAR(e.params[66], shell * 12.0, 0.5e-4 * 12.0);
    EXPECT_NEAR(e.params[67], wind * 12.0, 0.5e-4 * 12.0);
    EXPECT_EQ(e.params[162], 1.0f);
    EXPECT_EQ(e.params[172], 2.0f);
}

TEST_F(TrayRatingJob, EachTrayPrintsFairsEntrainmentAtItsFlowParameterAndFlood)
{
    ASSERT_EQ(trays.size(), 8u) << session->report;
    for (const PrintedTray& t : trays) {
        SCOPED_TRACE("stage " + std::to_string(t.stage));
        const double Flv = t.Wl / t.Wv * std::sqrt(t.rhoV / t.rhoL);
        // The trays lie on the chart: F_lv between 0.01 and 0.5, 30 to 95 % of flood.
        ASSERT_GT(Flv, 0.01);
        ASSERT_LT(Flv, 0.5);
        ASSERT_GT(t.percent, 30.0);
        ASSERT_LT(t.percent, 95.0);
        const double psi = fairEntrainment(Flv, t.percent);
        EXPECT_NEAR(t.entrainment, psi, 0.005 * psi + 0.00006) << "F_lv " << Flv;
        EXPECT_FALSE(t.outsideChart);
    }
    EXPECT_EQ(session->report.find("Entrainment not rated"), std::string::npos);
}

TEST_F(TrayRatingJob, AFlowParameterBeyondTheChartIsExtrapolatedAndSaidSo)
{
    const EBUFFER before = unit(Tower);
    const std::string saved = profileBytes();
    ASSERT_FALSE(saved.empty());
    // The liquid leaving stage 4 (tray 4) twenty times as large: its flow parameter lies past the
    // chart's 0.5.
    std::string wet = saved;
    const std::size_t record = std::size_t(2 * nc + 3) * 4;
    for (int i = 0; i < nc; ++i) {
        float l = 0.0f;
        const std::size_t at = 3 * record + std::size_t(3 + nc + i) * 4;
        std::memcpy(&l, wet.data() + at, 4);
        l *= 20.0f;
        std::memcpy(wet.data() + at, &l, 4);
    }
    writeProfile(wet);
    const std::string out = text(tav::test::reportLines([] { sieve_tray_calc(Tower, 1, 0, 0); }));
    writeProfile(saved);
    Put_Unit_Rec(const_cast<EBUFFER*>(&before), Tower);
    double total = 0.0;
    const std::vector<PrintedTray> rated = printedTrays(out, total);
    ASSERT_EQ(rated.size(), 8u) << out;
    for (const PrintedTray& t : rated) {
        SCOPED_TRACE("stage " + std::to_string(t.stage));
        const double Flv = t.Wl / t.Wv * std::sqrt(t.rhoV / t.rhoL);
        EXPECT_EQ(t.outsideChart, t.stage == 4) << "F_lv " << Flv;
        if (t.stage != 4)
            continue;
        ASSERT_GT(Flv, 0.5);
        const double psi = fairEntrainment(Flv, t.percent);
        EXPECT_NEAR(t.entrainment, psi, 0.005 * psi + 0.00006) << out;
    }
}

TEST_F(TrayRatingJob, BubbleCapTraysSayWhichChartIsMissing)
{
    // No published bubble-cap charts ship: the rating names the missing one and rates nothing.
    const EBUFFER before = unit(Tower);
    BubbleCapTrayRecord cap {};
    tav::setTraySectionDefaults(cap, 1, 20);
    ASSERT_TRUE(tav::writeTraySection(Tower, "$BT", 1, &cap, sizeof cap));
    std::string out = text(tav::test::reportLines([] { bubble_cap_tray_calc(Tower, 1, 0, 0); }));
    EXPECT_NE(out.find("Bubble-cap trays not rated: the chart EBCAP.DAT is not in the program"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Tray section"), std::string::npos) << out;

    // A program folder with the flooding chart and an entrainment chart of a site's own but no
    // gradient correction names "cvcap.dat"; without the flooding chart nothing is printed.
    const std::string program = vq_path;
    tav::test::TempHome site;
    site.writeFile("FLOOD.DAT", "2 2\n6 36\n0.01 1.0\n0.2 0.1\n0.4 0.2\n");
    site.writeFile("EBCAP.DAT", "2 2\n30 95\n0.01 0.5\n0.01 0.001\n0.5 0.01\n");
    std::snprintf(vq_path, sizeof vq_path, "%s/", site.path().c_str());
    out = text(tav::test::reportLines([] { bubble_cap_tray_calc(Tower, 1, 0, 0); }));
    const std::string bare = site.makeDir("bare");
    std::snprintf(vq_path, sizeof vq_path, "%s/", bare.c_str());
    const std::string none =
        text(tav::test::reportLines([] { bubble_cap_tray_calc(Tower, 1, 0, 0); }));
    std::snprintf(vq_path, sizeof vq_path, "%s", program.c_str());
    EXPECT_NE(out.find("the chart cvcap.dat is not in the program folder"), std::string::npos)
        << out;
    EXPECT_EQ(none.find("not rated"), std::string::npos) << none;
    const EBUFFER after = unit(Tower);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof after), 0);
}

TEST_F(TrayRatingJob, ColumnHydraulicsGiveTheRatingsHoldupsAndDropsAndTheirPressureProfile)
{
    ASSERT_EQ(trays.size(), 8u);
    const auto liquid = liquidProperties(session->report);
    const int N = int(unit(Tower).params[1]);
    ASSERT_EQ(N, 20);
    std::vector<float> holdup(20, -1.0f), drop(20, -1.0f), flood(20, -1.0f);
    ASSERT_EQ(HDP_Column(Tower, holdup.data(), drop.data(), flood.data()), 0);
    for (int j : {0, 9, 10, 19}) {
        EXPECT_EQ(holdup[std::size_t(j)], -1.0f) << "stage " << j + 1;
        EXPECT_EQ(drop[std::size_t(j)], -1.0f) << "stage " << j + 1;
    }
    for (const PrintedTray& t : trays) {
        const std::size_t j = std::size_t(t.stage - 1);
        EXPECT_NEAR(drop[j], t.drop, 0.6e-5) << "stage " << t.stage;
        EXPECT_NEAR(flood[j], t.percent, 0.006) << "stage " << t.stage;
        // The rating's hold-up mass over the liquid's molecular weight.
        const double mw = liquid.at(t.stage).first;
        EXPECT_NEAR(holdup[j], t.holdupMass / mw, 1e-3 * t.holdupMass / mw) << "stage " << t.stage;
    }

    // The pressure profile: the top stage's pressure, then each stage's plus its tray's drop;
    // stage 1 lies in no section, so its drop is the profile's P2 - P1.
    std::vector<float> hold2(20, 0.0f), pressure(20, -1.0f), flood2(20, 0.0f);
    ASSERT_EQ(TrayColumnHydraulics(Tower, hold2.data(), pressure.data(), flood2.data()), 0);
    std::vector<float> V(200), L(200);
    float T = 0, P1 = 0, P2 = 0;
    ASSERT_EQ(GetColumnProfile(Tower, 1, V.data(), L.data(), &T, &P1), 0);
    ASSERT_EQ(GetColumnProfile(Tower, 2, V.data(), L.data(), &T, &P2), 0);
    EXPECT_FLOAT_EQ(pressure[0], P1);
    EXPECT_FLOAT_EQ(pressure[1], P2);
    double expected = P2;
    for (int i = 2; i < 20; ++i) {
        // Stages 10 to 19 lie in no section: their drops are 0.
        expected += i - 1 >= 1 && i - 1 <= 8 ? drop[std::size_t(i - 1)] : 0.0;
        EXPECT_NEAR(pressure[std::size_t(i)], expected, 1e-4) << "stage " << i + 1;
    }
    EXPECT_NEAR(pressure[9] - pressure[1], columnTotal, 8 * 0.6e-5);
    // Not a column: 1, nothing touched.
    EXPECT_EQ(TrayColumnHydraulics(3, hold2.data(), pressure.data(), flood2.data()), 1);
}

TEST_F(TrayRatingJob, InverseHydraulicsDrainTheSurplusOfAStageInOneStep)
{
    // The tower's profile as a dynamic run's stage arrays, amounts over a step of 0.01 h.
    const int N = 20;
    const double dtime = 0.01;
    std::vector<float> t(N), p(N), fl(std::size_t(N) * nc), fv(std::size_t(N) * nc);
    tav::TrayProfile profile;
    ASSERT_TRUE(profile.open(Tower, 0));
    for (int s = 1; s <= N; ++s) {
        std::vector<float> V, L;
        ASSERT_TRUE(profile.stage(s, t[std::size_t(s - 1)], p[std::size_t(s - 1)], V, L));
        for (int k = 0; k < nc; ++k) {
            fl[std::size_t((s - 1) * nc + k)] = float(L[std::size_t(k)] * dtime);
            fv[std::size_t((s - 1) * nc + k)] = float(V[std::size_t(k)] * dtime);
        }
    }
    tav::dynamicTrayStages = {t.data(), p.data(), fl.data(), fv.data(), dtime, short(N), Tower};
    Load_Tray_Size_Data(Tower);
    ASSERT_EQ(Dtray_Type, 1);
    ASSERT_EQ(nsecx, 1);

    // At its own flows stage 5 holds what the column hydraulics give it.
    std::vector<float> holdup(20, 0.0f), drop(20, 0.0f), flood(20, 0.0f);
    ASSERT_EQ(HDP_Column(Tower, holdup.data(), drop.data(), flood.data()), 0);
    float H = 0, dP = 0;
    IHDP_Tray(4, &H, &dP);
    EXPECT_NEAR(H, holdup[4], 1e-4 * holdup[4]);
    EXPECT_NEAR(dP, drop[4], 1e-4 * drop[4]);

    // Holding three times that, the stage drains L with (M - H(L)) / dtime = L / MW, H(L) the
    // sieve tray's hold-up at liquid load L evaluated here with the stage's properties.
    tav::TrayConditions c;
    ASSERT_TRUE(profile.conditions(5, c));
    SieveTrayRecord rec {};
    ASSERT_TRUE(tav::readTraySection(Tower, "$ST", 1, &rec, sizeof rec));
    // The rating's flooding chart, read as the rating reads it.
    ASSERT_TRUE(read_tray_table(floodTable, "FLOOD.DAT", true));
    const auto hydraulicHoldup = [&](double L) {
        float volume = 0, drop1 = 0, pf = 0;
        (void)sieve_tray_hydraulics(c.Wv, L, c.rhoV, c.rhoL, rec.spacing, c.sigma, c.muL,
                                    rec.systemFactor, rec.diameter, rec.holePattern, rec.holePitch,
                                    rec.holeDiameter, rec.floodPercent, rec.passes,
                                    rec.downcomerArea, rec.holeArea, rec.splash, rec.deckThickness,
                                    rec.weirHeight, rec.clearance, rec.userWidths,
                                    rec.downcomerFlowArea, &volume, &drop1, &pf, rec.floodMethod);
        return double(volume) * c.rhoL / c.mwL;
    };
    const double M = 3.0 * holdup[4];
    IHDP_Tray_Flow(4, M, &H, &dP);
    const double L = c.mwL * (M - H) * 1.0 / dtime; // the load that drains M - H in one step
    ASSERT_GT(L, 0.0);
    EXPECT_NEAR(H, hydraulicHoldup(L), 1e-3 * H);
    EXPECT_NEAR((M - hydraulicHoldup(L)) / dtime, L / c.mwL, 2e-3 * L / c.mwL);

    // A stage holding less than its hydraulic minimum keeps H(1e-8 lb/h).
    IHDP_Tray_Flow(4, 1e-6, &H, &dP);
    EXPECT_NEAR(H, hydraulicHoldup(1e-8), 1e-5 * hydraulicHoldup(1e-8));
    // A stage outside the section: 0 and 0.
    IHDP_Tray_Flow(14, M, &H, &dP);
    EXPECT_EQ(H, 0.0f);
    EXPECT_EQ(dP, 0.0f);
    releaseTrayTables();
    Free_Tray_Size_Data(Tower);
    Free_Tray_Size_Data(Tower); // twice does nothing
    tav::dynamicTrayStages = {};
}

TEST_F(TrayRatingJob, BadInputIsRefusedWithItsMessageAndTheUnitRecordUnchanged)
{
    const EBUFFER before = unit(Tower);
    const auto unchanged = [&] {
        const EBUFFER now = unit(Tower);
        return std::memcmp(&before, &now, sizeof now) == 0;
    };
    // Not a column (the drum): 575.
    std::string out = text(tav::test::reportLines([] { sieve_tray_calc(3, 1, 0, 0); }));
    EXPECT_NE(out.find("Unit 3 is not a column with trays"), std::string::npos) << out;
    EXPECT_EQ(out.find("Tray section"), std::string::npos);

    // No profile: 812; a profile of the wrong size: 833.
    const std::string saved = profileBytes();
    ASSERT_FALSE(saved.empty());
    (void)removeFileKVDIR(CDIR_NONE, Tower, "P");
    out = text(tav::test::reportLines([] { sieve_tray_calc(Tower, 1, 0, 0); }));
    EXPECT_NE(out.find("The column profile file 5 cannot be opened."), std::string::npos) << out;
    EXPECT_EQ(out.find("Tray section"), std::string::npos);
    writeProfile(saved.substr(0, saved.size() - 4));
    out = text(tav::test::reportLines([] { sieve_tray_calc(Tower, 1, 0, 0); }));
    EXPECT_NE(out.find("the column profile file has the wrong size"), std::string::npos) << out;
    EXPECT_EQ(out.find("Tray section"), std::string::npos);
    writeProfile(saved);
    EXPECT_TRUE(unchanged());

    // FLOOD.DAT missing from the program folder: no output at all.
    const std::string program = vq_path;
    tav::test::TempHome empty;
    std::snprintf(vq_path, sizeof vq_path, "%s/", empty.path().c_str());
    out = text(tav::test::reportLines([] { sieve_tray_calc(Tower, 1, 0, 0); }));
    std::snprintf(vq_path, sizeof vq_path, "%s", program.c_str());
    EXPECT_EQ(out.find("Tray section"), std::string::npos) << out;
    EXPECT_EQ(out.find("SIEVE TRAY RATING"), std::string::npos) << out;
    EXPECT_TRUE(unchanged());

    // Valve trays under a vapour above 9.5 lb/ft3 (stage 3 of the profile raised to 3000 psia,
    // the vapour rising into tray 2): 577, the section and its unit record update skipped.
    {
        std::string dense = saved;
        const std::size_t record = std::size_t(2 * nc + 3) * 4;
        const float P = 3000.0f;
        std::memcpy(dense.data() + 2 * record + 4, &P, 4);
        writeProfile(dense);
    }
    ValveTrayRecord valve {};
    tav::setTraySectionDefaults(valve, 1, 20);
    valve.lastStage = 9;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$VT", 1, &valve, sizeof valve));
    out = text(tav::test::reportLines([] { valve_tray_calc(Tower, 1, 0, 0); }));
    writeProfile(saved);
    EXPECT_NE(out.find("Stage 2: vapour above 9.5 lb/ft3"), std::string::npos) << out;
    EXPECT_TRUE(unchanged());
}

TEST_F(TrayRatingJob, AValveSectionIsSizedInSixInchStepsAndMarksTheUnitRecord)
{
    // The ballast-tray procedure on stages 2 to 9 at 80 % of flood: a diameter in 6 in steps,
    // valves counted on the open area (78.5 a ft2), tray type code 0 in the unit record.
    ValveTrayRecord valve {};
    tav::setTraySectionDefaults(valve, 1, 20);
    valve.lastStage = 9;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$VT", 1, &valve, sizeof valve));
    const std::vector<std::string> lines =
        tav::test::reportLines([] { valve_tray_calc(Tower, 1, 0, 0); });
    int rated = 0;
    double D = -1, openArea = -1;
    for (const std::string& l : lines) {
        if (l.find("Unit 5  tray") != std::string::npos)
            ++rated;
        if (double v = after(l, "Tray diameter"); v >= 0)
            D = v;
        if (double v = after(l, "Valve open area"); v >= 0)
            openArea = v;
        if (double v = after(l, "Number of valves"); v >= 0) {
            // The open area printed to 4 decimals.
            EXPECT_LE(v, 78.5 * openArea + 0.004) << "tray " << rated;
            EXPECT_GT(v + 1.0, 78.5 * openArea - 0.004) << "tray " << rated;
        }
    }
    EXPECT_EQ(rated, 8) << text(lines);
    EXPECT_GT(D, 0.0);
    EXPECT_NEAR(std::fmod(D, 0.5), 0.0, 1e-9);
    const EBUFFER e = unit(Tower);
    EXPECT_EQ(e.params[60], 0.0f);
    EXPECT_GT(e.params[63], 0.0f);
}

int pickTower(short* ids, int, int, short*, char*)
{
    ids[0] = Tower;
    return 1;
}

int pickNothing(short* ids, int, int, short*, char*)
{
    ids[0] = 0;
    return 0;
}

TEST_F(TrayRatingJob, TheTraySizingCommandRatesWhatItsFormsGive)
{
    // The section editor the main window installs.
    setTraySectionEditor(&edit_tray_sections);
    auto& forms = tav::headlessFormRunner();
    forms.clear();
    const auto rated = [](const std::vector<std::string>& lines) {
        int n = 0;
        for (const std::string& l : lines)
            n += l.find("TRAY RATING") != std::string::npos ? 1 : 0;
        return n;
    };
    // No column picked, or the tray sizing form cancelled: nothing is rated.
    pFcnSelUopOnPFD = pickNothing;
    EXPECT_EQ(rated(tav::test::reportLines([] { tray_sizing(); })), 0);
    pFcnSelUopOnPFD = pickTower;
    forms.queue({"TRSZ", {}, 0});
    EXPECT_EQ(rated(tav::test::reportLines([] { tray_sizing(); })), 0);
    EXPECT_EQ(tav::readTraySizingFile(Tower).sections, 1); // as tavjob wrote it

    // Sieve trays, one section, one summary line a tray; the section form confirmed as loaded
    // but for a corrosion allowance of 0.01 ft (the example's diameter unit), stored as 0.12 in.
    forms.queue({"TRSZ", {{7001, "1"}, {7002, "1"}, {7003, "1"}}, 1});
    forms.queue({"SIEVE", {{6027, "0.01"}}, 1});
    const std::vector<std::string> lines = tav::test::reportLines([] { tray_sizing(); });
    pFcnSelUopOnPFD = nullptr;
    forms.clear();
    EXPECT_GE(rated(lines), 1) << text(lines);
    const tav::TraySizingFile f = tav::readTraySizingFile(Tower);
    EXPECT_EQ(f.type, 1);
    EXPECT_EQ(f.sections, 1);
    EXPECT_EQ(f.table, 1);
    int rows = 0;
    for (const std::string& l : lines) {
        std::istringstream w(l);
        int stage = 0;
        double Wv = 0, Wl = 0, spacing = 0, D = 0, percent = 0, drop = 0;
        int passes = 0;
        if (w >> stage >> Wv >> Wl >> spacing >> passes >> D >> percent >> drop && stage >= 2 &&
            stage <= 9) {
            ++rows;
            // The summary row of the tray is the full report's (stage 2 on: trays[0]).
            EXPECT_NEAR(D, trays[std::size_t(stage - 2)].D, 1e-9);
            EXPECT_NEAR(percent, trays[std::size_t(stage - 2)].percent, 0.006);
        }
    }
    EXPECT_EQ(rows, 8) << text(lines);
    SieveTrayRecord rec {};
    ASSERT_TRUE(tav::readTraySection(Tower, "$ST", 1, &rec, sizeof rec));
    EXPECT_NEAR(rec.corrosion, 0.12f, 1e-5f);
    EXPECT_FLOAT_EQ(rec.spacing, 24.0f);
    EXPECT_EQ(rec.firstStage, 2);
    EXPECT_EQ(rec.lastStage, 9);
    EXPECT_FLOAT_EQ(rec.holePitch, 0.625f);
    ASSERT_TRUE(tav::writeTraySizingFile(Tower, {1, 1, 0}));
}

TEST_F(TrayRatingJob, TheSectionFormRefusesAnEditedSectionByFileAndRecord)
{
    // The section file as an edit of the job's files leaves it: a last tray of 30 in the
    // 20-stage tower (trays 2 to 19). The section form is not shown as if the section held: the
    // tray sizing command names the file and record, rates nothing and writes nothing.
    setTraySectionEditor(&edit_tray_sections);
    auto& forms = tav::headlessFormRunner();
    forms.clear();
    SieveTrayRecord kept {};
    ASSERT_TRUE(tav::readTraySection(Tower, "$ST", 1, &kept, sizeof kept));
    SieveTrayRecord edited = kept;
    edited.lastStage = 30;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$ST", 1, &edited, sizeof edited));
    tav::headlessHost().clear();
    pFcnSelUopOnPFD = pickTower;
    forms.queue({"TRSZ", {{7001, "1"}, {7002, "1"}, {7003, "1"}}, 1});
    const std::vector<std::string> lines = tav::test::reportLines([] { tray_sizing(); });
    pFcnSelUopOnPFD = nullptr;
    forms.clear();
    for (const std::string& l : lines)
        EXPECT_EQ(l.find("TRAY RATING"), std::string::npos) << text(lines);
    bool said = false;
    for (const std::string& line : tav::headlessHost().log())
        said = said ||
               line.find(", record 1 (tray section 1): last=30 is no tray from first=2 "
                         "(the trays of the column's 20 stages are 2 to 19)") != std::string::npos;
    EXPECT_TRUE(said);
    SieveTrayRecord after {};
    ASSERT_TRUE(tav::readTraySection(Tower, "$ST", 1, &after, sizeof after));
    EXPECT_EQ(std::memcmp(&after, &edited, sizeof after), 0) << "the section file as it was";
    ASSERT_TRUE(tav::writeTraySection(Tower, "$ST", 1, &kept, sizeof kept));
    ASSERT_TRUE(tav::writeTraySizingFile(Tower, {1, 1, 0}));
}

// A light-ends tower of 3 ft sieve trays at 24 in spacing rated at their given diameter, with
// the holes of their pitch layout (holearea=0: 1/4 in holes on a 5/8 in triangular pitch). The
// holes are pi/8 d^2 of each 0.433 p^2 cell, 0.1451 of the active area, printed as the area the
// tray is rated with; so large a share needs no capacity correction, and each tray's flood is
// Fair's on the net area from the loads the report prints (the holes once counted as none, the
// flood came out 1.25 times higher, 17.64 % for 14.11 %).
TEST(SieveTrayRatingJob, AGivenTrayIsRatedAtFairsFloodWithTheHolesOfItsPitch)
{
    tav::test::RunJobSession job;
    const std::string description = job.home.writeFile(
        "rated.txt",
        "job RATED\ncomponents propane n-butane n-pentane\nmodel PR PR\n"
        "stream 1 T 150F P 200psia flows lbmol/h 30 40 30\n"
        "unit 5 TOWR in 1 out 2 3 set 2=15 3=8 12=190psia 14=5 15=0 16=1 17=2.5 21=4 22=70\n"
        "report show trayrating trayproperties\ntrays 5 sieve\n"
        "tray 5 1 diameter=3 spacing=24 holearea=0\n");
    ASSERT_TRUE(job.run(description, "RATED"));
    double total = -1;
    const std::vector<PrintedTray> rated = printedTrays(job.report, total);
    ASSERT_EQ(rated.size(), 13u) << job.report;
    const auto liquid = liquidProperties(job.report);
    const double pitchShare = (Pi / 8.0 * 0.25 * 0.25) / (0.5 * 0.866 * 0.625 * 0.625);
    EXPECT_NEAR(pitchShare, 0.1451, 1e-4);
    // Every tray's layout is the same: the hole area printed after the first active area.
    std::istringstream lines(job.report.substr(job.report.find("SIEVE TRAY RATING")));
    double active = -1, holes = -1;
    for (std::string line; std::getline(lines, line) && holes < 0;) {
        if (double v = after(line, "Active area"); v >= 0)
            active = v;
        if (double v = after(line, "Hole area"); v >= 0)
            holes = v;
    }
    ASSERT_GT(active, 0.0) << job.report;
    EXPECT_NEAR(holes, pitchShare * active, 1e-4 + 1e-3 * holes);
    for (const PrintedTray& t : rated) {
        SCOPED_TRACE("stage " + std::to_string(t.stage));
        ASSERT_EQ(liquid.count(t.stage), 1u);
        EXPECT_EQ(t.D, 3.0);
        const double sigma = liquid.at(t.stage).second;
        const double Flv = t.Wl / t.Wv * std::sqrt(t.rhoV / t.rhoL);
        const double Uf = tav::test::fairCapacity(24.0, Flv) * std::pow(sigma / 20.0, 0.2) *
                          std::sqrt((t.rhoL - t.rhoV) / t.rhoV);
        const double percent = t.Wv / 3600.0 / t.rhoV / (t.AT - t.sideArea) / Uf * 100.0;
        EXPECT_NEAR(t.percent, percent, 0.015 * percent);
    }
}

// Sieve trays whose vapour load lies below their weep point weep at the design load: each such
// tray says so under its weep line and the run's warnings name it with both rates, and a tray
// above its weep point says nothing. Sized trays of the full hole area (a tenth of the tower's)
// weep on every tray of a small high-pressure column; half the hole area raises the hole
// velocity above the weep point on most of a light-ends tower's trays. The report's own loads and
// weep points decide which tray weeps; tray 2 of the first, at half the least hole velocity, is
// judged by hand with the weep correlation of Sinnott (Coulson and Richardson's Chemical
// Engineering vol. 6, 4th ed., eq. 11.84): the least hole velocity u = (K2 - 0.90 (25.4 - dh)) /
// rhoV^0.5 m/s, dh = 6.35 mm (1/4 in holes), rhoV in kg/m3, K2 = 30.6 read from its Fig. 11.30 at a
// weir height and crest of about 60 mm (2 in weirs).
TEST(SieveTrayRatingJob, ATrayBelowItsWeepPointWarnsByName)
{
    const struct
    {
        const char* what;
        const char* job;
        bool secondWeeps; ///< tray 2 weeps, far below the hand correlation's least velocity
    } cases[] = {
        {"small column, full hole area",
         "job WEEP\ncomponents 4 6 34\nmodel 3 3\nstream 1 T 620 P 200 flows 30 40 30\n"
         "unit 5 TOWR in 1 out 2 3 set 2=12 3=6 12=150 14=5 15=0 16=1 17=2 21=4 22=70\n"
         "trays 5 sieve\ntray 5 1 diameter=0 spacing=24\n"
         "report show trayrating trayproperties\n",
         true},
        {"light ends, half the hole area",
         "job WEEP\ncomponents propane n-butane n-pentane\nmodel PR PR\n"
         "stream 1 T 150F P 200psia flows lbmol/h 30 40 30\n"
         "unit 5 TOWR in 1 out 2 3 set 2=15 3=8 12=190psia 14=5 15=0 16=1 17=2.5 21=4 22=70\n"
         "trays 5 sieve\ntray 5 1 diameter=0 spacing=24 holearea=0.05\n"
         "report show trayrating trayproperties\n",
         false},
    };
    constexpr double ft3 = 0.028316846592, lbPerFt3 = 16.01846337;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tav::test::RunJobSession job;
        ASSERT_TRUE(job.run(job.home.writeFile("weep.txt", c.job), "WEEP"));
        std::string summary;
        ASSERT_TRUE(tav::readFile(job.folder + "/ErrSum.Txt", summary));
        double total = -1;
        const std::vector<PrintedTray> trays = printedTrays(job.report, total);
        ASSERT_GT(trays.size(), 8u) << job.report;
        // Each tray's weep point, whether its note follows, and its hole area (ft2), in order.
        std::vector<double> weep, holes;
        std::vector<bool> noted;
        std::istringstream lines(job.report.substr(job.report.find("SIEVE TRAY RATING")));
        for (std::string line; std::getline(lines, line);) {
            if (double v = after(line, "Hole area"); v >= 0)
                holes.push_back(v);
            if (double v = after(line, "Vapour rate at weep point"); v >= 0) {
                weep.push_back(v);
                // The note, if any, before the downcomer lines (a page heading may come between).
                bool note = false;
                for (std::string next;
                     std::getline(lines, next) && next.find("Downcomer") == std::string::npos;)
                    note = note || next.find("the vapour load lies below the weep point: the "
                                             "tray weeps") != std::string::npos;
                noted.push_back(note);
            }
        }
        ASSERT_EQ(weep.size(), trays.size());
        ASSERT_EQ(holes.size(), trays.size());
        int weeping = 0;
        for (std::size_t k = 0; k < trays.size(); ++k) {
            const PrintedTray& t = trays[k];
            SCOPED_TRACE("tray " + std::to_string(t.stage));
            const bool weeps = t.Wv < weep[k];
            weeping += weeps ? 1 : 0;
            EXPECT_EQ(noted[k], weeps) << t.Wv << " lb/h against " << weep[k];
            char warning[200];
            std::snprintf(warning, sizeof warning,
                          "Warning: column 5, tray %d: its vapour load of ", t.stage);
            EXPECT_EQ(summary.find(warning) != std::string::npos, weeps) << summary;
        }
        EXPECT_GT(weeping, 0);
        if (!c.secondWeeps)
            EXPECT_LT(weeping, int(trays.size()) / 2);
        // Tray 2 by hand: its hole velocity against the correlation's least (the hand
        // correlation's weep point differs from the rating's by a third, so only a tray far
        // below it is judged by it).
        ASSERT_EQ(trays[0].stage, 2);
        const double rhoV = trays[0].rhoV * lbPerFt3;
        const double uHole = trays[0].Wv / trays[0].rhoV / 3600.0 * ft3 / (holes[0] * 0.09290304);
        const double uLeast = (30.6 - 0.90 * (25.4 - 6.35)) / std::sqrt(rhoV);
        if (c.secondWeeps) {
            EXPECT_LT(uHole, 0.8 * uLeast);
            EXPECT_LT(trays[0].Wv, weep[0]);
        } else {
            EXPECT_GT(trays[0].Wv, weep[0]);
        }
    }
}

// The simultaneous-correction column with its pressure profile from the column hydraulics
// (parameter 194 = 2): solved first with the given drops, it is solved again with the drops of
// its trays on the stored profile, and its stage pressures then run from the condenser's to the
// bottom over the trays' total drop.
TEST(TrayHydraulicsScds, TheColumnTakesItsPressureDropFromItsTrays)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(TAV_SOURCE_DIR "/examples/deethaniser-sieve-trays.txt", "DEETHANISER"));
    EBUFFER e {};
    ASSERT_EQ(Get_Unit_Rec(&e, 1), 0);
    ASSERT_EQ(e.run_error, 0);
    const int n = int(e.params[1]);
    ASSERT_EQ(n, 10);
    std::vector<float> holdup(10, 0.0f), pressure(10, 0.0f), flood(10, 0.0f);
    ASSERT_EQ(TrayColumnHydraulics(1, holdup.data(), pressure.data(), flood.data()), 0);
    const double condenser = pressure[1] - pressure[0], trays = pressure[9] - pressure[1];
    ASSERT_GT(trays, 0.0);
    EXPECT_LT(trays, 5.0); // eight trays drop far less than the given 5 psi

    e.params[193] = 2.0f;
    Put_Unit_Rec(&e, 1);
    short none[1] = {0};
    Run_Simulation(none, 0, 0);
    ASSERT_EQ(Get_Unit_Rec(&e, 1), 0);
    EXPECT_EQ(e.run_error, 0);
    EXPECT_NEAR(e.params[23], condenser, 1e-5);
    EXPECT_NEAR(e.params[24], trays, 1e-5);
    std::vector<float> V(200), L(200);
    float T = 0, P2 = 0, P10 = 0;
    ASSERT_EQ(GetColumnProfile(1, 2, V.data(), L.data(), &T, &P2), 0);
    ASSERT_EQ(GetColumnProfile(1, 10, V.data(), L.data(), &T, &P10), 0);
    EXPECT_NEAR(P10 - P2, trays, 1e-3);
}

} // namespace tray_rating_job
