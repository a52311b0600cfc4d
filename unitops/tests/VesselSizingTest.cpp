// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The vessel sizing command driven without a display on the flash-train example of tavjob
/// (tools/tavjob/examples/flash-train.txt, its high-pressure drum at 430 R and 300 psia), run by
/// "VQ5 /R": the unit picked through the selection slot, the two forms answered by the headless
/// form runner, the report read back and the design checked against its criteria evaluated
/// here from the report's loads (hand calculations, not published examples): vapour velocity,
/// hold-up and surge times, H/D, residence time, and the shell thickness by the cylindrical-shell
/// formula of ASME VIII-1 UG-27(c)(1), t = P R / (S E - 0.6 P) + c rounded up to 1/8 in.
#include "services/sizing/VesselSizing.h"

#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "forms/FormRunner.h"
#include "platform/Host.h"
#include "services/sizing/ThreePhaseVessel.h"
#include "services/tests/ReportTestSupport.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using tav::test::JobRun;

short g_unit = 0;
short pickUnit(short* ids, short max)
{
    if (max < 1 || g_unit <= 0)
        return 0;
    ids[0] = g_unit;
    return 1;
}

void answerForm(long answer, std::vector<std::pair<int, std::string>> values = {})
{
    tav::HeadlessFormRunner::Step step;
    step.values = std::move(values);
    step.answer = answer;
    tav::headlessFormRunner().queue(step);
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

/// The numbers and words after a label in the report.
std::vector<std::string> after(const std::vector<std::string>& lines, const std::string& label)
{
    for (const auto& l : lines) {
        const auto p = l.find(label);
        if (p == std::string::npos)
            continue;
        std::istringstream in(l.substr(p + label.size()));
        std::vector<std::string> w;
        for (std::string s; in >> s;)
            w.push_back(s);
        return w;
    }
    ADD_FAILURE() << "no line " << label << " in\n" << joined(lines);
    return {};
}
double number(const std::vector<std::string>& lines, const std::string& label, std::size_t k = 0)
{
    const auto w = after(lines, label);
    return w.size() > k ? std::stod(w[k]) : 0.0;
}

constexpr double SizingPi = 3.14159;

// The flash-train example with a dynamic vessel beside its first drum, fed the same and held at
// the same temperature and pressure.
const char* const FlashTrain = "components methane ethane propane n-butane\nmodel SRK SRK\n"
                               "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                               "unit 1 FLAS in 1 out 2 3 label HP-DRUM set 2=2 3=430R 4=300psia\n"
                               "unit 2 FLAS in 3 out 4 5 label MP-DRUM set 2=1 3=0.3 4=150psia\n"
                               "unit 3 FLAS in 5 out 6 7 label LP-DRUM set 2=5 3=60psia 4=0\n"
                               "stream 11 T 250K P 30bar flows 40 30 20 10\n"
                               "unit 4 DVSL in 11 out 12 13 set 2=3 23=430 6=300\n";

class VesselSizing : public JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        pFcnSelUop = &pickUnit;
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        pFcnSelUop = nullptr;
        g_unit = 0;
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
    }
    /// Loads of the report: Wv, Wl [lb/h], rho_v, rho_l [lb/ft3].
    struct Loads
    {
        double Wv, Wl, rhov, rhol;
    };
    Loads loads(const std::vector<std::string>& lines)
    {
        const auto m = after(lines, "Mass flow");
        const auto d = after(lines, "Density");
        EXPECT_EQ(m.size(), 4u);
        EXPECT_EQ(d.size(), 4u);
        if (m.size() < 4 || d.size() < 4)
            return {};
        EXPECT_EQ(m[1], "lb/h");
        EXPECT_EQ(d[1], "lb/ft3");
        return {std::stod(m[0]), std::stod(m[2]), std::stod(d[0]), std::stod(d[2])};
    }
};

// A vertical drum with the record's defaults: the report's loads are those of the drum's two
// outlets; the drum meets its criteria; the design goes into the drum's parameters (6 = 1.0 for
// vertical, 7 diameter, 8 height, 9 and 10 thicknesses, 11 head code 0 for 2:1 ellipsoidal).
TEST_F(VesselSizing, VerticalDrumOfTheFlashTrainMeetsItsCriteria)
{
    ASSERT_EQ(runProgram(FlashTrain), 0) << log;
    g_unit = 1;
    answerForm(1);
    answerForm(1);
    const auto lines = tav::test::reportLines([] { vessel_sizing(); });
    ASSERT_NE(joined(lines).find("Vertical drum sizing for unit 1"), std::string::npos)
        << joined(lines);
    const std::vector<std::string> shown = tav::headlessFormRunner().shown();
    const Loads c = loads(lines);
    // The outlets' mass flows: vapour (stream 2) and liquid (stream 3), lbmol/h x mol. weight.
    const double mw[4] = {16.043, 30.07, 44.097, 58.123};
    double Wv = 0, Wl = 0;
    for (int i = 0; i < 4; ++i) {
        Wv += stream(2).comp_flow[i] * mw[i];
        Wl += stream(3).comp_flow[i] * mw[i];
    }
    EXPECT_NEAR(c.Wv, Wv, 2e-3 * Wv);
    EXPECT_NEAR(c.Wl, Wl, 2e-3 * Wl);

    const double K = number(lines, "K factor");
    const double u = K * std::sqrt((c.rhol - c.rhov) / c.rhov);
    EXPECT_NEAR(number(lines, "Allowable vapour velocity"), u, 1e-3 * u);
    const double D = param(1, 7), H = param(1, 8);
    EXPECT_NEAR(number(lines, "Vessel diameter"), D, 1e-4 * D);
    EXPECT_NEAR(number(lines, "Length, tangent to tangent"), H, 1e-4 * H);
    EXPECT_NEAR(std::fmod(D, 0.5), 0.0, 1e-6);
    const double A = SizingPi * D * D / 4.0;
    const double Qv = c.Wv / c.rhov / 3600.0, Ql = c.Wl / c.rhol / 60.0;
    EXPECT_LE(Qv / A, u * 1.001) << "vapour velocity";
    // 1 min surge over 5 min retention: HLL = 6 Ql / A, NLL = 5 Ql / A.
    EXPECT_NEAR(number(lines, "High liquid level"), 6.0 * Ql / A, 2e-3 * 6.0 * Ql / A);
    EXPECT_NEAR(number(lines, "Normal liquid level"), 5.0 * Ql / A, 2e-3 * 5.0 * Ql / A);
    const double Hcalc = std::max(0.75 * D, 4.0) + 0.5 + std::max(0.5 * Ql / A, 1.5) + 6 * Ql / A;
    EXPECT_NEAR(H, Hcalc, 2e-3 * Hcalc);
    EXPECT_LE(H / D, 5.0 + 1e-6);
    // Shell at 1.2 x 300 psia, S = 15015 psi, E = 1, c = 0.125 in.
    const double P = 360.0, R = 6.0 * D;
    const double ts = std::ceil((P * R / (15015.0 - 0.6 * P) + 0.125) * 8.0 - 1e-9) / 8.0;
    EXPECT_NEAR(param(1, 9), ts, 1e-6);
    EXPECT_NEAR(number(lines, "Design pressure"), 360.0, 0.01);
    EXPECT_EQ(param(1, 6), 1.0);
    EXPECT_EQ(param(1, 11), 0.0) << "2:1 ellipsoidal heads";
    EXPECT_EQ(param(1, 12), 2.0);
    EXPECT_NEAR(param(1, 14), 489.024, 1e-3);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "VESSEL.my");
    EXPECT_EQ(shown[1], "VERVES.my");
}

// Horizontal: the second form is HORVES; L = 3 D, the vapour space of 20 % passes the vapour at
// no more than 1.25 K, the liquid stays at least 5 minutes; parameter 6 becomes 0. The dynamic
// vessel sized vertically gets 0 in parameter 18 and its diameter and height in 16 and 17.
TEST_F(VesselSizing, HorizontalDrumAndTheDynamicVessel)
{
    ASSERT_EQ(runProgram(FlashTrain), 0) << log;
    g_unit = 1;
    answerForm(1, {{7001, "1"}});
    answerForm(1);
    auto lines = tav::test::reportLines([] { vessel_sizing(); });
    ASSERT_NE(joined(lines).find("Horizontal drum sizing for unit 1"), std::string::npos)
        << joined(lines);
    ASSERT_EQ(tav::headlessFormRunner().shown().size(), 2u);
    EXPECT_EQ(tav::headlessFormRunner().shown()[1], "HORVES.my");
    const Loads c = loads(lines);
    const double K = number(lines, "K factor");
    const double u = K * std::sqrt((c.rhol - c.rhov) / c.rhov);
    const double D = param(1, 7), L = param(1, 8);
    const double A = SizingPi * D * D / 4.0;
    EXPECT_NEAR(L, 3.0 * D, 1e-5);
    EXPECT_LE(c.Wv / c.rhov / 3600.0 / (0.2 * A), u * 1.001);
    const double t = 0.8 * A * L * c.rhol * 60.0 / c.Wl;
    EXPECT_GE(t, 5.0 * 0.999);
    EXPECT_NEAR(number(lines, "Liquid retention time, minutes"), t, 2e-3 * t);
    EXPECT_EQ(param(1, 6), 0.0);

    tav::headlessFormRunner().clear();
    g_unit = 4;
    answerForm(1);
    answerForm(1);
    lines = tav::test::reportLines([] { vessel_sizing(); });
    ASSERT_NE(joined(lines).find("Vertical drum sizing for unit 4"), std::string::npos)
        << joined(lines);
    EXPECT_EQ(param(4, 18), 0.0);
    EXPECT_EQ(param(4, 19), 0.0);
    EXPECT_NEAR(param(4, 16), number(lines, "Vessel diameter"), 1e-4);
    EXPECT_NEAR(param(4, 17), number(lines, "Length, tangent to tangent"), 1e-3);
}

// The form cancelled: the record is stored (108 bytes of defaults) and nothing is sized; a
// record cut short afterwards makes the calculation end without a line.
TEST_F(VesselSizing, CancelledFormAndShortRecord)
{
    ASSERT_EQ(runProgram(FlashTrain), 0) << log;
    const float before = float(param(1, 7));
    g_unit = 1;
    answerForm(0);
    auto lines = tav::test::reportLines([] { vessel_sizing(); });
    EXPECT_EQ(joined(lines).find("drum sizing"), std::string::npos) << joined(lines);
    EXPECT_EQ(float(param(1, 7)), before);
    short existed = 0;
    short fd = open_KVDIR_binary(1, "$VS", &existed);
    ASSERT_GE(fd, 0);
    struct stat st
    {
    };
    ASSERT_EQ(::fstat(fd, &st), 0);
    EXPECT_EQ(st.st_size, 108);
    VesselSizingRecord r {};
    ASSERT_EQ(::pread(fd, &r, sizeof r, 0), ssize_t(sizeof r));
    EXPECT_EQ(r.hold_time, 5.0f);
    EXPECT_EQ(r.min_diam, 0.333333f);
    EXPECT_EQ(r.head_type, 1);
    ASSERT_EQ(::ftruncate(fd, 50), 0);
    ::close(fd);
    lines = tav::test::reportLines([] { vessel(1); });
    EXPECT_EQ(joined(lines).find("drum sizing"), std::string::npos) << joined(lines);
    EXPECT_EQ(float(param(1, 7)), before);
}

} // namespace

namespace {

// A gas-oil-water drum: free water set aside from the hydrocarbon liquid at 100 F and 300 psia.
const char* const GasOilWater = "components water methane propane n-hexane n-decane\n"
                                "model SRK SRK\nthreephase freewater\n"
                                "stream 1 T 100F P 300psia flows 500 400 200 200 200\n"
                                "unit 1 FLAS in 1 out 2 3 set 2=2 3=100F 4=300psia\n"
                                "stream 11 T 100F P 300psia flows 50 40 20 20 20\n"
                                "unit 2 FLAS in 11 out 12 13 set 2=2 3=100F 4=300psia\n";

std::string boxes()
{
    std::string s;
    for (const auto& box : tav::headlessHost().boxes())
        s += box.text + "\n";
    return s;
}

bool boxSaid(const std::string& text)
{
    for (const auto& box : tav::headlessHost().boxes())
        if (box.text.find(text) != std::string::npos)
            return true;
    return false;
}

// The five designs through the forms on the drum: each reports its arrangement and writes its
// diameter and length into the drum (parameter 6: 1 for the vertical separator, 0 for the
// horizontal ones); the light liquid is the oil, the heavy one the water (its density is the
// model's, SRK, well below that of water).
TEST_F(VesselSizing, FiveThreePhaseDesignsOfAGasOilWaterDrum)
{
    ASSERT_EQ(runProgram(GasOilWater), 0) << log;
    const char* banners[5] = {
        "Vertical drum sizing for unit 1", "Horizontal three-phase separator\n",
        "Horizontal three-phase separator with boot", "Horizontal three-phase separator with weir",
        "Horizontal three-phase separator with bucket and weir"};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        tav::headlessFormRunner().clear();
        tav::headlessHost().clear();
        g_unit = 1;
        answerForm(1, {{7001, std::to_string(k)}});
        answerForm(1);
        const auto lines = tav::test::reportLines([] { ves3pha_sizing(0); });
        const std::string text = joined(lines);
        ASSERT_NE(text.find(banners[k]), std::string::npos) << text;
        EXPECT_FALSE(boxSaid("No solution."));
        const auto rho = after(lines, "Density");
        ASSERT_GE(rho.size(), 5u) << text;
        EXPECT_LT(std::stod(rho[2]), std::stod(rho[3])) << "oil above water";
        EXPECT_EQ(param(1, 6), k == 0 ? 1.0 : 0.0);
        EXPECT_NEAR(param(1, 7), number(lines, "Vessel diameter"), 1e-4);
        EXPECT_NEAR(param(1, 8), number(lines, "Length, tangent to tangent"), 1e-3);
        EXPECT_NEAR(std::fmod(param(1, 7), 0.5), 0.0, 1e-6);
    }
    // A tenth of the feed in the weir arrangement: the diameter swings between the weir's
    // minimum height and the length limit; "No solution." and nothing written into the drum.
    tav::headlessFormRunner().clear();
    tav::headlessHost().clear();
    const float before = float(param(2, 7));
    g_unit = 2;
    answerForm(1, {{7001, "3"}});
    answerForm(1);
    const auto lines = tav::test::reportLines([] { ves3pha_sizing(0); });
    EXPECT_TRUE(boxSaid("No solution.")) << joined(lines);
    EXPECT_EQ(joined(lines).find("Vessel diameter"), std::string::npos);
    EXPECT_EQ(float(param(2, 7)), before);
}

// Without free water or a three-phase flash (the flash-train job): message 4099 and nothing
// picked; the calculation itself, on the drum whose liquid is one phase: the box asks for the
// two-phase sizing, no report line and nothing written into the drum.
TEST_F(VesselSizing, ThreePhaseSizingNeedsTwoLiquids)
{
    ASSERT_EQ(runProgram(FlashTrain), 0) << log;
    tav::headlessHost().clear();
    g_unit = 1;
    auto lines = tav::test::reportLines([] { ves3pha_sizing(0); });
    EXPECT_TRUE(boxSaid("needs two liquids")) << joined(lines) << boxes();
    EXPECT_TRUE(tav::headlessFormRunner().shown().empty());

    tav::headlessHost().clear();
    const float before = float(param(1, 7));
    lines = tav::test::reportLines([] { ves3pha(1); });
    EXPECT_TRUE(boxSaid("Please run two-phase vessel sizing.")) << joined(lines) << boxes();
    EXPECT_EQ(joined(lines).find("sizing for unit"), std::string::npos) << joined(lines);
    EXPECT_EQ(float(param(1, 7)), before);
}

} // namespace
