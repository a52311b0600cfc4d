// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sizing commands driven without a display: a job written by tavjob and run, the stream
/// picked through the selection slot, the form answered by the headless form runner, the report
/// read back. The control valve's Cv is checked against the liquid sizing equation worked out here
/// with the density of water from the steam tables.
#include "engine/EngUnits.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/flash/vpflash.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/jobfiles/ReportSettings.h"
#include "services/reports/ReportDriver.h"
#include "services/sizing/ControlValveSizing.h"
#include "services/sizing/LineSizing.h"
#include "services/sizing/OrificeSizing.h"
#include "services/sizing/SizingFrame.h"
#include "services/tests/ReportTestSupport.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using tav::test::JobRun;

short g_pick = 0;
short pickStream(short* ids, short max)
{
    if (max < 1 || g_pick <= 0)
        return 0;
    ids[0] = g_pick;
    return 1;
}

/// Answers the next form with the values typed and the answer.
void answerForm(long answer, std::vector<std::pair<int, std::string>> values = {})
{
    tav::HeadlessFormRunner::Step step;
    step.values = std::move(values);
    step.answer = answer;
    tav::headlessFormRunner().queue(step);
}

/// The bytes of a stream's sizing file.
std::vector<unsigned char> sizingFile(short id, const char* key)
{
    short existed = 0;
    const short fd = open_KVDIR_binary(id, key, &existed);
    std::vector<unsigned char> bytes;
    if (fd < 0)
        return bytes;
    struct stat st
    {
    };
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        bytes.resize(std::size_t(st.st_size));
        if (::pread(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()))
            bytes.clear();
    }
    ::close(fd);
    return bytes;
}

void writeSizingFile(short id, const char* key, const std::vector<unsigned char>& bytes)
{
    short existed = 0;
    const short fd = open_KVDIR_binary(id, key, &existed);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 0), 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    ::close(fd);
}

CvSizingRecord recordOf(const std::vector<unsigned char>& bytes)
{
    CvSizingRecord r {};
    if (bytes.size() >= sizeof r)
        std::memcpy(&r, bytes.data(), sizeof r);
    return r;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

/// The number after a label in the report.
double valueAfter(const std::vector<std::string>& lines, const std::string& label)
{
    for (const auto& l : lines) {
        const auto p = l.find(label);
        if (p != std::string::npos)
            return std::stod(l.substr(p + label.size()));
    }
    ADD_FAILURE() << "no line with " << label << " in\n" << joined(lines);
    return 0.0;
}

class SizingCommands : public JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        pFcnSelStr = &pickStream;
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        pFcnSelStr = nullptr;
        g_pick = 0;
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
    }
};

// Water, 100 lbmol/h (1801.5 lb/h) at 80 F and 100 psia, into a control valve (unit 1); stream 3
// the same into a mixer.
const char* const WaterJob = "components 62\nmodel 3 3\n"
                             "stream 1 T 80F P 100psia flows 100\n"
                             "stream 3 T 80F P 100psia flows 100\n"
                             "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 11=50 20=1\n"
                             "unit 2 MIXE in 3 out 4\n";

// The frame: a new stream's form cancelled leaves a record of exactly 38 bytes holding the
// defaults and calculates nothing; a record one byte short counts as missing; a longer file keeps
// its tail.
TEST_F(SizingCommands, TheFrameStoresTheRecordWhateverTheFormAnswers)
{
    open(WaterJob);
    run();
    g_pick = 1;
    answerForm(0);
    auto lines = tav::test::reportLines([] { cvalve_sizing(); });
    EXPECT_EQ(joined(lines).find("Required Cv"), std::string::npos) << joined(lines);
    auto bytes = sizingFile(1, "$CV");
    ASSERT_EQ(bytes.size(), sizeof(CvSizingRecord));
    CvSizingRecord r = recordOf(bytes);
    EXPECT_EQ(r.outletPressure, 0.0f);
    EXPECT_EQ(r.recoveryFactor, 0.98f);
    EXPECT_EQ(r.pipingFactor, 1.0f);
    EXPECT_EQ(r.valveType, 1);
    EXPECT_EQ(r.elevation, 0.0f);

    // L - 1 bytes: missing; the defaults replace them.
    std::vector<unsigned char> shortFile(sizeof(CvSizingRecord) - 1, 0x11);
    writeSizingFile(1, "$CV", shortFile);
    answerForm(0);
    (void)tav::test::reportLines([] { cvalve_sizing(); });
    bytes = sizingFile(1, "$CV");
    ASSERT_EQ(bytes.size(), sizeof(CvSizingRecord));
    EXPECT_EQ(recordOf(bytes).recoveryFactor, 0.98f);

    // L + 4 bytes: the first L are the record, the tail stays.
    CvSizingRecord given = recordOf(bytes);
    given.outletPressure = 50.0f;
    std::vector<unsigned char> longFile(sizeof given + 4, 0);
    std::memcpy(longFile.data(), &given, sizeof given);
    std::memcpy(longFile.data() + sizeof given, "TAIL", 4);
    writeSizingFile(1, "$CV", longFile);
    answerForm(1);
    lines = tav::test::reportLines([] { cvalve_sizing(); });
    EXPECT_NE(joined(lines).find("Required Cv"), std::string::npos) << joined(lines);
    bytes = sizingFile(1, "$CV");
    ASSERT_EQ(bytes.size(), sizeof given + 4);
    EXPECT_EQ(std::string(bytes.end() - 4, bytes.end()), "TAIL");
    EXPECT_EQ(recordOf(bytes).outletPressure, 50.0f);

    // Nothing picked: no file, no form.
    g_pick = 0;
    tav::headlessFormRunner().clear();
    cvalve_sizing();
    EXPECT_TRUE(tav::headlessFormRunner().shown().empty());
}

// The water case through the form: Cv = Q sqrt(G) / sqrt(100 - 50) with Q = W / rho / 60 x 7.48
// gal/min, W the stream's flow (the control valve's run set it) x 18.015 lb/lbmol and rho = 62.22
// lb/ft3 (water at 80 F, specific volume 0.016072 ft3/lb, Keenan et al., Steam Tables). The
// smallest valve of the shipped table whose rated Cv x 0.8 is above it goes into the control
// valve with the outlet pressure; a stream into a mixer writes nothing into its unit.
TEST_F(SizingCommands, ControlValveSizingOfWaterWritesTheValveDownstream)
{
    open(WaterJob);
    run();
    g_pick = 1;
    answerForm(1, {{6001, "50"}});
    const auto lines = tav::test::reportLines([] { cvalve_sizing(); });
    const CvSizingRecord r = recordOf(sizingFile(1, "$CV"));
    ASSERT_EQ(r.outletPressure, 50.0f) << "the form's pressure is in psia in this job";
    const double W = stream(1).total_flow * 18.015, rho = 62.22;
    const double Q = W / rho / 60.0 * 7.48;
    const double Cv = Q * std::sqrt(rho / 62.43) / std::sqrt(50.0);
    EXPECT_NEAR(valueAfter(lines, "Required Cv"), Cv, 0.01 * Cv) << joined(lines);
    EXPECT_NE(joined(lines).find("Subcritical"), std::string::npos);
    double rated = 0.0;
    for (double c : {2.5, 5.6, 10.0, 22.5, 40.0, 62.5, 90.0})
        if (rated == 0.0 && 0.8 * c > Cv)
            rated = c;
    ASSERT_GT(rated, 0.0);
    EXPECT_NEAR(valueAfter(lines, "Rated Cv of the valve"), rated, 1e-6);
    EXPECT_NEAR(param(1, 2), rated, 1e-6) << "rated Cv";
    EXPECT_NEAR(param(1, 6), 50.0, 1e-4) << "outlet pressure";
    EXPECT_NEAR(param(1, 26), 0.0, 1e-9) << "elevation";

    const EBUFFER mixerBefore = unit(2);
    g_pick = 3;
    answerForm(1, {{6001, "50"}});
    (void)tav::test::reportLines([] { cvalve_sizing(); });
    const EBUFFER mixerAfter = unit(2);
    EXPECT_EQ(std::memcmp(mixerBefore.params, mixerAfter.params, sizeof mixerBefore.params), 0);
}

// A valve outlet at or above the stream's pressure: message 1646 with the pressure, nothing
// stored in the valve.
TEST_F(SizingCommands, ControlValveOutletAboveTheStreamPressureIsRefused)
{
    open(WaterJob);
    run();
    const float cvBefore = float(param(1, 2));
    g_pick = 1;
    answerForm(1, {{6001, "120"}});
    const auto lines = tav::test::reportLines([] { cvalve_sizing(); });
    EXPECT_NE(joined(lines).find("is not above the valve outlet pressure"), std::string::npos)
        << joined(lines);
    EXPECT_EQ(joined(lines).find("Required Cv"), std::string::npos);
    EXPECT_EQ(float(param(1, 2)), cvBefore);
}

// A liquid pressure-recovery factor outside (0, 1] describes no valve: its message, no Cv and
// nothing stored in the valve; FL 1 (its edge) and 0.9 size the water as the equation above.
TEST_F(SizingCommands, ControlValveRefusesARecoveryFactorOutsideZeroToOne)
{
    open(WaterJob);
    run();
    const float cvBefore = float(param(1, 2));
    g_pick = 1;
    for (const char* fl : {"-0.9", "0", "1.2"}) {
        SCOPED_TRACE(fl);
        answerForm(1, {{6001, "50"}, {6002, fl}});
        const auto lines = tav::test::reportLines([] { cvalve_sizing(); });
        EXPECT_NE(joined(lines).find("FL must lie above 0 and not above 1"), std::string::npos)
            << joined(lines);
        EXPECT_EQ(joined(lines).find("Required Cv"), std::string::npos) << joined(lines);
        EXPECT_EQ(float(param(1, 2)), cvBefore);
    }
    const double W = stream(1).total_flow * 18.015, rho = 62.22;
    const double Cv = W / rho / 60.0 * 7.48 * std::sqrt(rho / 62.43) / std::sqrt(50.0);
    for (const char* fl : {"1", "0.9"}) {
        SCOPED_TRACE(fl);
        answerForm(1, {{6001, "50"}, {6002, fl}});
        const auto lines = tav::test::reportLines([] { cvalve_sizing(); });
        EXPECT_NEAR(valueAfter(lines, "Required Cv"), Cv, 0.01 * Cv) << joined(lines);
    }
}

// IEC 60534-2-1 Annex D, example 3 without fittings, through a job: carbon dioxide, 3800
// standard m3/h (0 C, 101.325 kPa: 7461.6 kg/h, 373.8 lbmol/h) at 433 K (779.4 R) and 680 kPa
// (98.63 psia) to 310 kPa (44.96 psia), FL = 0.85: not choked (x = 0.544 below Fk xT), Kv = 62.7
// m3/h, Cv = 1.156 Kv = 72.5. The job's equation of state gives the gas its own k and Z (the
// example's 1.30 and 0.988): Cv within 3 %.
TEST_F(SizingCommands, GasValveOfTheIecExampleIsNotChoked)
{
    open("components 49\nmodel SRK SRK\nstream 1 T 779.4 P 98.626 flows 373.8\n"
         "unit 1 MIXE in 1 out 2\n");
    run();
    g_pick = 1;
    answerForm(1, {{6001, "44.962"}, {6002, "0.85"}});
    const auto lines = tav::test::reportLines([] { cvalve_sizing(); });
    EXPECT_NE(joined(lines).find("Subcritical"), std::string::npos) << joined(lines);
    EXPECT_EQ(joined(lines).find("Choked"), std::string::npos) << joined(lines);
    EXPECT_NEAR(valueAfter(lines, "Mass flow"), 7461.6 * 2.20462, 5.0) << "lb/h in this job";
    EXPECT_NEAR(valueAfter(lines, "Required Cv"), 1.156 * 62.7, 0.03 * 1.156 * 62.7)
        << joined(lines);
}

// Propane, 100 lbmol/h, a liquid near its critical point (369.8 K, 616 psia) at 700 psia,
// through a valve to 600 psia, FL = 0.98: IEC 60534-2-1 for a liquid in US units with the
// job's own bubble pressure pv at the inlet temperature and its density rho1 (both from the
// job's equation of state): FF = 0.96 - 0.28 sqrt(pv / pc), the flow chokes when the drop
// reaches FL^2 (p1 - FF pv); else Cv = Q sqrt(rho1 / 62.43) / sqrt(p1 - p2), Q = W / rho1 x
// 7.48 / 60 gal/min. At 170 F the bubble pressure is some 432 psia: the limit is 0.98^2 (700 -
// 0.726 x 432) = 371 psi, far above the 100 psi drop, and Cv is 1.44; at 190 F (pv some 505
// psia) the limit is 0.98^2 (700 - 0.70 x 505) = 333 psi, Cv 1.68. The pressure is worked here
// by the job's own bubble-point flash (its vapour fraction 0 at the inlet temperature, pressure
// found), the density from the report's phase table: Cv within 2 %, not choked.
TEST_F(SizingCommands, LiquidValveNearTheCriticalPointTakesTheBubblePressure)
{
    for (const char* t : {"170", "190"}) {
        SCOPED_TRACE(std::string(t) + " F");
        open(std::string("components propane\nmodel SRK SRK\nstream 1 T ") + t +
             "F P 700psia flows 100\nunit 1 MIXE in 1 out 2\n");
        run();
        const SBUFFER in = stream(1);
        ASSERT_EQ(in.vapor_fraction, 0.0f) << "a liquid";
        float feed[200] = {}, V[200] = {}, L[200] = {}, K[200] = {}, species[200] = {};
        feed[0] = in.comp_flow[0];
        float Vt = 0, Lt = 0, pv = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
        ASSERT_EQ(vtflash(feed, 0.0, in.temperature, in.enthalpy, 500.0, 0, V, L, &Vt, &Lt, &pv,
                          &Hv, &Hl, &Ht, K, &dH, species),
                  0);
        EXPECT_GT(pv, 400.0f);
        EXPECT_LT(pv, 560.0f);
        g_pick = 1;
        answerForm(1, {{6001, "600"}, {6002, "0.98"}});
        const auto lines = tav::test::reportLines([] { cvalve_sizing(); });
        const std::vector<double> densities = tav::test::numbersAfter(lines, "Density");
        ASSERT_GE(densities.size(), 2u) << joined(lines);
        const double rho1 = densities[1]; // the liquid's, lb/ft3
        const double W = in.total_flow * 44.097;
        const double pc = 616.0, FF = 0.96 - 0.28 * std::sqrt(pv / pc);
        EXPECT_GT(0.98 * 0.98 * (700.0 - FF * pv), 100.0) << "not choked";
        const double Cv = W / rho1 * 7.48 / 60.0 * std::sqrt(rho1 / 62.43) / std::sqrt(100.0);
        EXPECT_NEAR(valueAfter(lines, "Required Cv"), Cv, 0.02 * Cv) << joined(lines);
        EXPECT_NE(joined(lines).find("Subcritical"), std::string::npos) << joined(lines);
        EXPECT_EQ(joined(lines).find("Choked"), std::string::npos) << joined(lines);
    }
}

// Methane and propane 40/60 at 150 F, above the mixture's critical temperature (its critical
// locus passes some 330 K at 40 % methane): a dense fluid the flash calls liquid, which has no
// bubble point. At 3000 psia to 2500 psia (one phase on both sides) the liquid equation needs a
// vapour pressure it does not have: the report says that the bubble-pressure flash did not
// converge, and no Cv is given.
TEST_F(SizingCommands, LiquidValveWithoutABubblePressureIsNotSized)
{
    open("components methane propane\nmodel SRK SRK\nstream 1 T 150F P 3000psia flows 40 60\n"
         "unit 1 MIXE in 1 out 2\n");
    run();
    ASSERT_EQ(stream(1).vapor_fraction, 0.0f);
    g_pick = 1;
    answerForm(1, {{6001, "2500"}, {6002, "0.98"}});
    const auto lines = tav::test::reportLines([] { cvalve_sizing(); });
    EXPECT_NE(joined(lines).find("Error: stream 1: no converged flash for its bubble pressure; "
                                 "not sized."),
              std::string::npos)
        << joined(lines);
    EXPECT_EQ(joined(lines).find("Required Cv"), std::string::npos) << joined(lines);
}

// An orifice asked for a differential that is not above 0 (here -5 and 0 in H2O) has no bore:
// the report says so and holds no result.
TEST_F(SizingCommands, OrificeWithoutAPositiveDifferentialSaysSo)
{
    open(WaterJob);
    run();
    g_pick = 1;
    for (const char* hw : {"-5", "0"}) {
        SCOPED_TRACE(hw);
        answerForm(1, {{7001, "0"}, {6002, "0.17225"}, {6003, hw}});
        const auto lines = tav::test::reportLines([] { orifice_sizing(); });
        EXPECT_NE(joined(lines).find("the differential pressure is not above 0"), std::string::npos)
            << joined(lines);
        EXPECT_EQ(joined(lines).find("Orifice bore"), std::string::npos) << joined(lines);
    }
}

/// The numbers of the first report row that holds the label.
std::vector<double> rowValues(const std::vector<std::string>& lines, const std::string& label)
{
    std::vector<double> v = tav::test::numbersAfter(lines, label);
    if (v.empty())
        ADD_FAILURE() << "no row " << label << " in\n" << joined(lines);
    return v;
}

// Line sizing of water (5000 lbmol/h at 80 F) for 1 psi/100 ft in schedule 40: the designed size
// meets the allowance, the next smaller standard size does not. The designed size's gradient
// agrees with Darcy-Weisbach and Colebrook's friction factor (water 62.22 lb/ft3 and 0.860 cP,
// Perry's Table 2-305) at its inside diameter.
TEST_F(SizingCommands, LineSizingDesignsTheSmallestSizeThatMeetsTheAllowance)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n");
    short ids[1] = {1};
    answerForm(1, {{6010, "1"}, {6011, "1"}, {6005, "40"}});
    float confirmed = 0.0f;
    const auto lines = tav::test::reportLines([&] { confirmed = line_sizing_streams(ids, 1); });
    ASSERT_EQ(confirmed, 1.0f);
    const auto drops = rowValues(lines, "Drop psi/100 ft");
    ASSERT_EQ(drops.size(), 3u) << joined(lines);
    EXPECT_LE(drops[0], 1.0) << joined(lines);
    EXPECT_GT(drops[2], 1.0) << "the next smaller size does not meet it";
    EXPECT_LT(drops[1], drops[0]);
    // 5000 x 18.015 lb/h in the designed size's inside diameter (5 in schedule 40: 5.047 in).
    const double W = 5000.0 * 18.015, rho = 62.22, mu = 0.860;
    const auto inside = rowValues(lines, "Inside diameter");
    ASSERT_EQ(inside.size(), 3u);
    const double d =
        inside[0] * (inside[0] < 1.0 ? 12.0 : 1.0); // the job's diameter unit may be ft
    const double Re = 6.31591865 * W / (d * mu);
    double f = 0.02;
    for (int k = 0; k < 100; ++k) {
        const double a = -2.0 * std::log10(0.00015 / (d / 12.0) / 3.7 + 2.51 / (Re * std::sqrt(f)));
        f = 1.0 / (a * a);
    }
    const double gradient = 0.000336 * f * W * W / (std::pow(d, 5) * rho);
    EXPECT_NEAR(drops[0], gradient, 0.03 * gradient);
    // The record is stored for the stream; a cancelled form stores it too and prints nothing.
    LINE_REC rec {};
    ASSERT_TRUE(tav::sizing::readSizingRecord(1, "$LN", &rec, sizeof rec));
    EXPECT_EQ(rec.design, 1.0f);
    EXPECT_EQ(rec.schedule, 40.0f);
    answerForm(0, {{6011, "2"}});
    const auto none = tav::test::reportLines([&] { confirmed = line_sizing_streams(ids, 1); });
    EXPECT_EQ(confirmed, 0.0f);
    EXPECT_EQ(joined(none).find("Drop psi/100 ft"), std::string::npos);
}

// A line record written by tavjob ("line 1 set 5=40 10=3 4=4": rating 4 in schedule 40) prints
// the rated size alone, with the heads of the neighbouring sizes; the design choice without its
// criterion (choice 1 without an allowance) gives message 3488 and nothing else.
TEST_F(SizingCommands, LineRecordsFromTheJobDescription)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n"
         "stream 3 T 80F P 100psia flows 5000\nline 1 set 4=4 5=40 10=3\nline 3 set 5=40 10=1\n");
    const auto lines = tav::test::reportLines([] { (void)line_sizing_report(1); });
    const auto drops = rowValues(lines, "Drop psi/100 ft");
    ASSERT_EQ(drops.size(), 1u) << joined(lines);
    EXPECT_NE(joined(lines).find("Next smaller"), std::string::npos);
    // Darcy-Weisbach with Colebrook in 4.026 in (water 62.22 lb/ft3, 0.860 cP).
    const double W = 5000.0 * 18.015, d = 4.026, Re = 6.31591865 * W / (d * 0.860);
    double f = 0.02;
    for (int k = 0; k < 100; ++k) {
        const double a = -2.0 * std::log10(0.00015 / (d / 12.0) / 3.7 + 2.51 / (Re * std::sqrt(f)));
        f = 1.0 / (a * a);
    }
    EXPECT_NEAR(drops[0], 0.000336 * f * W * W / (std::pow(d, 5) * 62.22), 0.03 * drops[0]);
    const auto refused = tav::test::reportLines([] { (void)line_sizing_report(3); });
    EXPECT_NE(joined(refused).find("needs the drop per 100 ft"), std::string::npos)
        << joined(refused);
    EXPECT_EQ(joined(refused).find("Drop psi/100 ft"), std::string::npos);

    // The report with its line-sizing switch prints the same for each report stream: the rated
    // line of stream 1 and the refusal of stream 3.
    REPORT_SET r {};
    set_report_defaults(&r);
    r.bytes[350] = 1;
    tav::report::set(r, tav::report::AllStreams, 0);
    tav::report::set(r, 2, 1); // the report's streams: 1 and 3
    tav::report::set(r, 4, 3);
    std::string doc;
    ASSERT_TRUE(tav::readFile(home.makeDir("jobs") + "/UOP/" + tav::writeReport(r, false), doc));
    std::vector<std::string> reportText;
    std::istringstream in(doc);
    for (std::string line; std::getline(in, line);)
        reportText.push_back(line);
    EXPECT_EQ(rowValues(reportText, "Drop psi/100 ft"), drops) << doc;
    EXPECT_NE(doc.find("needs the drop per 100 ft"), std::string::npos) << doc;
    EXPECT_EQ(doc.find("Line sizing: not available"), std::string::npos);
}

// Orifice sizing of the water (1801.5 lb/h at 80 F, 62.22 lb/ft3 from the steam tables) in a
// 2.067 in line with flange taps for 50 in of water: the printed discharge coefficient is the
// Stolz coefficient worked here at the printed beta and Reynolds number (ISO 5167 form in US
// units, flange taps below 2.3 in: C0 + 0.039 b^4 / (1 - b^4) - 0.0337 b^3 / D), and the bore
// passes the flow at the differential: W = 358.9268 D^2 C b^2 / sqrt(1 - b^4) sqrt(rho hw). Without
// a pipe diameter the line is sized first (form "LINE") and the orifice sits in the line it
// designs; a cancelled line form sizes nothing.
TEST_F(SizingCommands, OrificeBoreMeetsTheDifferential)
{
    open(WaterJob);
    run();
    g_pick = 1;
    // The job's diameter unit is ft: 2.067 in typed as 0.17225 ft.
    answerForm(1, {{7001, "0"}, {6002, "0.17225"}, {6003, "50"}});
    auto lines = tav::test::reportLines([] { orifice_sizing(); });
    OrificeSizingRecord rec {};
    ASSERT_TRUE(tav::sizing::readSizingRecord(1, "$OR", &rec, sizeof rec));
    const double D = rec.pipeDiameter, hw = rec.differential;
    ASSERT_NEAR(D, 2.067, 1e-4) << "stored in inches";
    ASSERT_NEAR(hw, 50.0, 1e-4);
    const double beta = valueAfter(lines, "Diameter ratio beta");
    const double C = valueAfter(lines, "Discharge coefficient C");
    const double Re = valueAfter(lines, "Pipe Reynolds number");
    const double b4 = std::pow(beta, 4), b3 = beta * beta * beta;
    const double stolz = 0.5959 + 0.0312 * std::pow(beta, 2.1) - 0.184 * std::pow(beta, 8) +
                         0.039 * b4 / (1 - b4) - 0.0337 * b3 / D +
                         91.71 * std::pow(beta, 2.5) / std::pow(Re, 0.75);
    EXPECT_NEAR(C, stolz, 2e-5) << joined(lines);
    const double W = stream(1).total_flow * 18.015, rho = 62.22;
    const double passed =
        358.9268 * D * D * C * beta * beta / std::sqrt(1 - b4) * std::sqrt(rho * hw);
    EXPECT_NEAR(passed, W, 0.01 * W) << joined(lines);
    EXPECT_NEAR(valueAfter(lines, "Orifice bore"), Get_Diameter(float(beta * D)), 1e-3)
        << "in the job's diameter unit";
    EXPECT_EQ(joined(lines).find("Expansibility"), std::string::npos) << "a liquid: Y = 1";
    const auto volumes = rowValues(lines, "Actual volume flow");
    ASSERT_EQ(volumes.size(), 2u) << joined(lines);
    EXPECT_NEAR(volumes[1] / Get_Liq_Vol_Rate(W / rho), 1.0, 0.01)
        << "the liquid's volume flow beside its mass flow";

    // No diameter: the line sizing's form (typical sizing in schedule 40) comes first.
    answerForm(1, {{7001, "0"}, {6002, "0"}, {6003, "50"}});
    answerForm(1, {{6010, "0"}, {6005, "40"}});
    lines = tav::test::reportLines([] { orifice_sizing(); });
    const auto inside = rowValues(lines, "Inside diameter");
    ASSERT_FALSE(inside.empty()) << joined(lines);
    EXPECT_NEAR(valueAfter(lines, "Pipe inside diameter"), inside[0], 1e-3 * inside[0])
        << joined(lines);
    EXPECT_GT(valueAfter(lines, "Diameter ratio beta"), 0.0);

    answerForm(1, {{7001, "0"}, {6002, "0"}, {6003, "50"}});
    answerForm(0);
    lines = tav::test::reportLines([] { orifice_sizing(); });
    EXPECT_EQ(joined(lines).find("Orifice bore"), std::string::npos) << joined(lines);
}

} // namespace
