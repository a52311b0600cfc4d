// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plate exchanger on a water/water job run by "VQ5 <job> /R": hot water (1000 lbmol/h,
/// 640 R, 50 psia, cooled to 600 R) against cold water (1200 lbmol/h, 520 R, 60 psia) in unit 1
/// with chevron plates of the defaults (50 plates of 3.08 x 10.4 ft, 80 degrees). The case is
/// entered through the input editor driven headless, then the job runs the exchanger's single
/// rigorous run of the plate module (mode 4), which finds the fouling the plates can take. The
/// checks are the module's own balance done again here: a rating at the fouling found leaves no
/// over-design, and Q = U A CMTD with Q the enthalpy change of the job's cold stream.
#include "engine/MessageFile.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/TransportProps.h"
#include "exchangers/common/tests/HexJob.h"
#include "exchangers/plate/PlateCase.h"
#include "exchangers/plate/PlateChannel.h"
#include "exchangers/plate/PlateRating.h"
#include "exchangers/plate/PlateResults.h"
#include "exchangers/plate/PlateUnit.h"
#include "exchangers/plate/tests/PlateJob.h"
#include "exchangers/vqtherm5/VqTherm5.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "simulation/runcontrol/EditUop.h"
#include "simulation/runcontrol/RunLaunchers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using tav::test::shown;
using tav::test::waterJob;

using Step = tav::HeadlessFormRunner::Step;

Step step(const char* form, long answer, std::vector<std::pair<int, std::string>> values = {})
{
    Step s;
    s.form = form;
    s.answer = answer;
    s.values = std::move(values);
    return s;
}

class PlateRun : public tav::test::JobRun
{
protected:
    void TearDown() override
    {
        tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
    }
    /// Forms and menus answered in this order.
    static void script(std::initializer_list<Step> steps)
    {
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        for (const Step& s : steps)
            tav::headlessFormRunner().queue(s);
        tav::headlessHost().clear();
    }
    /// The bytes of unit 1's case file, empty when there is none.
    static std::vector<unsigned char> caseFile()
    {
        char name[200] = {};
        if (!Check_Exsisting_File_List(1, 0, "PHX", name))
            return {};
        std::ifstream in(tav::resolveCase(Get_Job_File(name)), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// The case of the case file.
    static std::unique_ptr<PHX_CASE> storedCase()
    {
        const std::vector<unsigned char> f = caseFile();
        auto c = std::make_unique<PHX_CASE>();
        std::memset(c.get(), 0, sizeof(PHX_CASE));
        if (f.size() == sizeof(PHX_CASE))
            std::memcpy(c.get(), f.data(), f.size());
        return c;
    }
    static void storeCase(const PHX_CASE& c) { tav::plate::WritePHXCase("PHX", &c); }
    static bool scratchEmpty()
    {
        for (int id = nstream + 1; id <= nstream + 4; ++id) {
            const SBUFFER s = stream(short(id));
            if (s.total_flow != 0.0f || s.enthalpy != 0.0f || s.temperature != 0.0f)
                return false;
        }
        return true;
    }
    /// The results summary of the case as the results menu writes it into the report.
    std::string summaryOf(PHX_CASE& c)
    {
        const std::string folder = home.path() + "/jobs/HEAT";
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".doc")
                std::filesystem::remove(entry.path());
        script({step("@YL02", 3), step("@YL02", 0)});
        PlateResultsMenu(&c);
        std::string summary;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".doc")
                tav::readFile(entry.path().string(), summary);
        return summary;
    }
    /// Rating of the case meets both allowable drops with a positive over-design.
    static bool meets(PHX_CASE& c)
    {
        RatePlateExchanger(&c);
        return c.series * c.results.dpChannelCold < c.allowDpCold &&
               c.series * c.results.dpChannelHot < c.allowDpHot &&
               tav::plate::overDesignRatio(c) > 0.0;
    }
};

TEST_F(PlateRun, CaseEnteredInTheEditorIsFoulingRatedByTheRun)
{
    ASSERT_EQ(runProgram(waterJob(0)), 0) << log;
    // A new case: the streams loaded, the general-data form (fouling rating, total split
    // equally) confirmed, the plate menu left at once; the case saved.
    script({step("ylgene", 1), step("@YL01", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    EditPHXSimInput(1);
    EXPECT_TRUE(shown("Save changes?"));
    ASSERT_EQ(caseFile().size(), 52846u);
    EXPECT_TRUE(scratchEmpty()) << "case code 1 writes no scratch streams";
    {
        auto c = storedCase();
        EXPECT_EQ(tav::plate::caseCode(*c), 1);
        EXPECT_EQ(c->calcMode, 1);
        EXPECT_EQ(c->nPlates, 50);
        EXPECT_EQ(tav::plate::caseStreamId(*c, 0), 2) << "cold inlet";
        EXPECT_EQ(tav::plate::caseStreamId(*c, 2), 1) << "hot inlet";
        EXPECT_GT(c->material.cond[0], 0.0) << "the plate menu loaded the material's table";
    }

    setParam(1, 68, 4.0f);
    ASSERT_EQ(rerun(), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    auto c = storedCase();
    const double Rc = c->foulCold, Rh = c->foulHot;
    EXPECT_GT(Rc, 0.0);
    EXPECT_DOUBLE_EQ(Rc, Rh) << "fouling side 2 splits the total equally";
    EXPECT_EQ(c->calcMode, 1) << "the case's own mode is put back";
    EXPECT_FLOAT_EQ(float(param(1, 69)), float(Rc));
    EXPECT_FLOAT_EQ(float(param(1, 70)), float(Rh));

    // A rating at the fouling found, done again here, has no over-design.
    RatePlateExchanger(c.get());
    EXPECT_NEAR(tav::plate::overDesignRatio(*c), 0.0, 1e-4);
    const double Urated = c->results.U;
    // The rating's wall temperature is the root of the wall balance: a bisection of its own
    // between the two sides' mean curve temperatures gives the same coefficient.
    double TA = 0, TB = 0;
    const int n = tav::plate::curvePoints(*c);
    for (int i = 0; i < n; ++i) {
        TA += tav::plate::pointValue(*c, 0, i, 60) / n;
        TB += tav::plate::pointValue(*c, 1, i, 60) / n;
    }
    double lo = TA, hi = TB;
    const double fLo = plateWallResidual(lo);
    ASSERT_LT(fLo * plateWallResidual(hi), 0.0) << "the balance changes sign between the sides";
    for (int k = 0; k < 60; ++k) {
        const double mid = (lo + hi) / 2;
        (plateWallResidual(mid) * fLo > 0 ? lo : hi) = mid;
    }
    EXPECT_NEAR(std::fabs(plateWallResidual((lo + hi) / 2)), 0.0, 1e-9);
    EXPECT_NEAR(c->results.U, Urated, 1e-4 * Urated);
    // Q = U A CMTD with Q the enthalpy the cold water takes up in the job.
    const double Q = stream(4).enthalpy - stream(2).enthalpy;
    const double U = param(1, 28), A = param(1, 29);
    EXPECT_NEAR(U, c->results.U, 1e-5 * U);
    EXPECT_NEAR(A, c->results.areaAvailable, 1e-5 * A);
    EXPECT_NEAR(U * A * c->results.cmtd, Q, 2e-3 * Q)
        << "U " << U << " A " << A << " CMTD " << c->results.cmtd;
    EXPECT_NEAR(c->results.duty, Q, 1e-3 * Q);
    // The available area: 50 plates of 3.08333 x 10.416667 ft less four 10 in ports each.
    const double port = M_PI * (10.0 / 12) * (10.0 / 12) / 4;
    EXPECT_NEAR(A, 50 * (3.08333 * 10.416667 - 4 * port), 1e-3);
}

TEST_F(PlateRun, SwappingTheInletsSwapsThePressureDrops)
{
    ASSERT_EQ(runProgram(waterJob(4)), 0) << log;
    ASSERT_EQ(caseFile().size(), 52846u) << "the run writes the case";
    HTXRSimData first {};
    first.maxFoulingRun = 1;
    RunHTXRSimuPHX(1, &first);
    EXPECT_EQ(first.calcStatus, 0);
    fresh();
    ASSERT_EQ(runProgram(waterJob(4, true)), 0) << log;
    HTXRSimData second {};
    second.maxFoulingRun = 1;
    RunHTXRSimuPHX(1, &second);
    EXPECT_EQ(second.calcStatus, 0);
    EXPECT_GT(std::fabs(first.dP1 - first.dP2), 1e-3 * first.dP1) << "unequal flows";
    EXPECT_NEAR(second.dP1, first.dP2, 1e-6 * first.dP2);
    EXPECT_NEAR(second.dP2, first.dP1, 1e-6 * first.dP1);
    EXPECT_NEAR(second.Utotal, first.Utotal, 1e-6 * first.Utotal);
    // The hot side follows the temperatures, not the connection order.
    auto c = storedCase();
    EXPECT_EQ(tav::plate::caseStreamId(*c, 0), 2);
    EXPECT_EQ(tav::plate::caseStreamId(*c, 2), 1);
}

TEST_F(PlateRun, DesignFindsTheSmallestPlateCount)
{
    ASSERT_EQ(runProgram(waterJob(0)), 0) << log;
    // Interactive sizing of a new case: design mode in the general data, calculate, the results
    // summary, close and save.
    script({step("ylgene", 1, {{7001, "2"}}), step("@YL00", 5), step("@YL00", 6), step("@YL02", 3),
            step("@YL02", 0), step("@YL00", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    DoPlateunit5(1);
    EXPECT_TRUE(shown("Design computation complete."));
    EXPECT_TRUE(scratchEmpty());
    auto c = storedCase();
    ASSERT_EQ(c->calcMode, 2);
    const int N = c->nPlates;
    ASSERT_GT(N, 1);
    ASSERT_LT(N, 10000);
    EXPECT_TRUE(meets(*c)) << N;
    c->nPlates = N - 1;
    EXPECT_FALSE(meets(*c)) << N - 1 << " plates meet the allowable drops and the duty";

    // The summary in the report: the plate count and an empty calculation-mode text.
    std::string summary;
    for (const auto& entry : std::filesystem::directory_iterator(home.path() + "/jobs/HEAT"))
        if (entry.path().extension() == ".doc") {
            std::string text;
            tav::readFile(entry.path().string(), text);
            if (text.find("PLATE HEAT EXCHANGER RESULTS SUMMARY") != std::string::npos)
                summary = text;
        }
    ASSERT_FALSE(summary.empty());
    char plates[80];
    std::snprintf(plates, sizeof plates, "Number of plates                 %12d", N);
    EXPECT_NE(summary.find(plates), std::string::npos) << summary;
    EXPECT_EQ(summary.find("Missing key"), std::string::npos) << summary;
}

TEST_F(PlateRun, SummaryTextsFollowTheSettings)
{
    ASSERT_EQ(runProgram(waterJob(4)), 0) << log;
    auto c = storedCase();
    // A fouling rating of both sides: neither fouling resistance was given.
    std::string text = summaryOf(*c);
    EXPECT_NE(text.find("Calculation mode      Fouling Rating"), std::string::npos) << text;
    EXPECT_NE(text.find("Fouling resistance given: cold side No, hot side No"), std::string::npos);
    EXPECT_NE(text.find("Plate type            Chvron, chevron angle 80"), std::string::npos);
    EXPECT_EQ(text.find("Missing key"), std::string::npos) << text;
    c->calcMode = 0;
    text = summaryOf(*c);
    EXPECT_NE(text.find("Calculation mode      Rating"), std::string::npos) << text;
    EXPECT_NE(text.find("Fouling resistance given: cold side Yes, hot side Yes"),
              std::string::npos);
    // A design prints no mode text; a case with no required area prints 0 over-design.
    c->calcMode = 2;
    c->results.areaRequired = 0.0;
    c->plateType = 1;
    text = summaryOf(*c);
    EXPECT_NE(text.find("Calculation mode      \n"), std::string::npos) << text;
    const std::size_t over = text.find("Over-design, %");
    ASSERT_NE(over, std::string::npos) << text;
    double shownOver = -1;
    ASSERT_EQ(std::sscanf(text.c_str() + over + 14, "%lf", &shownOver), 1);
    EXPECT_EQ(shownOver, 0.0);
    EXPECT_NE(text.find("Plate type            Intermating"), std::string::npos);
}

TEST_F(PlateRun, PlateAndPassFormsOfTheInputEditor)
{
    ASSERT_EQ(runProgram(waterJob(4)), 0) << log;
    // The plate form with the width cleared gives the default width; the passes form opened on
    // 1 (cold) and 3 (hot) passes shows arrangement 0 with 3 passes; confirmed with arrangement
    // 2 and 2 passes both sides get 2.
    auto c = storedCase();
    c->passesCold = 1.0;
    c->passesHot = 3.0;
    storeCase(*c);
    script({step("@YL03", 4), step("@YL01", 1), step("ylplate", 1, {{6005, "0"}}), step("@YL01", 2),
            step("ylunit", 1), step("@YL01", 0), step("@YL03", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    EditPHXSimInput(1);
    c = storedCase();
    EXPECT_DOUBLE_EQ(c->width, 3.08333);
    EXPECT_EQ(c->passesCold, 1.0) << "arrangement 0 shown and kept";
    EXPECT_EQ(c->passesHot, 3.0);
    script({step("@YL03", 4), step("@YL01", 2), step("ylunit", 1, {{7005, "2"}, {6002, "2"}}),
            step("@YL01", 0), step("@YL03", 0)});
    EditPHXSimInput(1);
    c = storedCase();
    EXPECT_EQ(c->passesCold, 2.0);
    EXPECT_EQ(c->passesHot, 2.0);
    EXPECT_EQ(c->parallel, 1);
    EXPECT_EQ(c->series, 1);
}

TEST_F(PlateRun, FoulingSidesSplitTheTotal)
{
    ASSERT_EQ(runProgram(waterJob(4)), 0) << log;
    auto c = storedCase();
    c->foulingSide = 2;
    ASSERT_EQ(FoulingRatePlate(c.get()), 0);
    const double T = c->foulCold + c->foulHot;
    EXPECT_DOUBLE_EQ(c->foulCold, c->foulHot);
    EXPECT_GT(tav::plate::foulingIterations(), 0);
    // Hot side given: the cold side takes the rest of the same total.
    c->foulingSide = 0;
    c->foulHot = 0.3 * T;
    FoulingRatePlate(c.get());
    EXPECT_NEAR(c->foulHot, 0.3 * T, 1e-12);
    EXPECT_NEAR(c->foulCold, 0.7 * T, 1e-6 * T);
    c->foulingSide = 1;
    c->foulCold = 0.2 * T;
    FoulingRatePlate(c.get());
    EXPECT_NEAR(c->foulCold, 0.2 * T, 1e-12);
    EXPECT_NEAR(c->foulHot, 0.8 * T, 1e-6 * T);
    // A given side above the total: the message and the values put back.
    tav::headlessHost().clear();
    c->foulingSide = 0;
    c->foulHot = 2 * T;
    c->foulCold = 0.001;
    FoulingRatePlate(c.get());
    EXPECT_TRUE(shown("Hot side fouling factor exceeds its maximum"));
    EXPECT_EQ(c->foulHot, 2 * T);
    EXPECT_EQ(c->foulCold, 0.001);
    c->foulingSide = 1;
    c->foulCold = 3 * T;
    c->foulHot = 0.002;
    FoulingRatePlate(c.get());
    EXPECT_TRUE(shown("Cold side fouling factor exceeds its maximum"));
    EXPECT_EQ(c->foulCold, 3 * T);
    EXPECT_EQ(c->foulHot, 0.002);
}

TEST_F(PlateRun, UndersizedCleanExchangerIsReportedToTheRun)
{
    ASSERT_EQ(runProgram(waterJob(4)), 0) << log;
    auto c = storedCase();
    c->plateArea = 0.001; // ft2 of one plate: far too little area
    c->foulCold = 0.001;
    c->foulHot = 0.002;
    storeCase(*c);
    tav::headlessHost().clear();
    HTXRSimData sim {};
    sim.maxFoulingRun = 1;
    RunHTXRSimuPHX(1, &sim);
    EXPECT_EQ(sim.calcStatus, 1);
    EXPECT_TRUE(shown("This is an under sized heat exchanger even at clean."));
    auto after = storedCase();
    EXPECT_EQ(after->foulCold, 0.001);
    EXPECT_EQ(after->foulHot, 0.002);
    // A run that asks for no fouling rating calculates nothing and says so.
    tav::headlessHost().clear();
    HTXRSimData plain {};
    RunHTXRSimuPHX(1, &plain);
    EXPECT_TRUE(shown("PHX simulation to be developped."));
    EXPECT_NE(plain.calcStatus, 0);
    // A cold side without flow has no heat curve: the fouling rating of what the case holds is
    // no answer for the run.
    SBUFFER none = stream(2);
    none.total_flow = 0.0f;
    std::memset(none.comp_flow, 0, sizeof none.comp_flow);
    Put_Stream_Rec(&none, 2);
    c->plateArea = 0.0;
    storeCase(*c);
    HTXRSimData dry {};
    dry.maxFoulingRun = 1;
    RunHTXRSimuPHX(1, &dry);
    EXPECT_EQ(dry.calcStatus, 2);
}

TEST_F(PlateRun, MessagesOfTheDialogues)
{
    ASSERT_EQ(runProgram(waterJob(4)), 0) << log;
    const std::vector<unsigned char> saved = caseFile();
    ASSERT_EQ(saved.size(), 52846u);
    // The input editor on the saved case: 32 heat-curve points are refused, 31 accepted; the
    // general data changed; "Save changes?" answered No leaves the case file as it was.
    script({step("@YL03", 1), step("ylhtcv", 1, {{7004, "32"}}), step("ylhtcv", 1, {{7004, "31"}}),
            step("@YL03", 3), step("ylgene", 1, {{7001, "0"}}), step("@YL03", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdNo);
    EditPHXSimInput(1);
    EXPECT_TRUE(shown("The entered value must be >= 7 and <= 31."));
    EXPECT_TRUE(shown("Save changes?"));
    EXPECT_EQ(caseFile(), saved);

    // Interactive sizing: co-current flow with two passes on the hot side only is not calculated.
    script({step("@YL00", 1), step("ylhtcv", 1, {{7005, "0"}}), step("@YL00", 4), step("@YL01", 2),
            step("ylunit", 1, {{6002, "2"}, {7005, "0"}}), step("@YL01", 0), step("@YL00", 5),
            step("@YL00", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdNo);
    DoPlateunit5(1);
    EXPECT_TRUE(shown("Co-current flow requires the same number of passes on cold and hot side."));
    EXPECT_FALSE(shown("computation complete"));
    EXPECT_EQ(caseFile(), saved);
    EXPECT_TRUE(scratchEmpty());
}

TEST_F(PlateRun, CaseFileKeepsEveryStoredByte)
{
    ASSERT_EQ(runProgram(waterJob(4)), 0) << log;
    std::vector<unsigned char> bytes = caseFile();
    ASSERT_EQ(bytes.size(), 52846u);
    // Bytes of the reserved parts go back as they were read; the memory-only parts as zeros.
    for (std::size_t at : {0u, 88u, 280u, 24379u, 52321u, 52760u, 52845u})
        bytes[at] = 0x5a;
    bytes[4] = 7;     // message list
    bytes[84] = 2;    // run mode
    bytes[30000] = 9; // not used
    writeUnitFile(1, "PHX", bytes.data(), bytes.size());
    PHX_CASE c;
    std::memset(&c, 0, sizeof c);
    tav::plate::setCaseShort(c, 100, 1);
    tav::plate::setCaseShort(c, 102, 1);
    int loaded = 0;
    tav::plate::ReadPHXCase("PHX", &loaded, &c);
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(c.messages[0], 0);
    EXPECT_EQ(c.runMode, 0);
    storeCase(c);
    const std::vector<unsigned char> again = caseFile();
    ASSERT_EQ(again.size(), bytes.size());
    bytes[4] = bytes[84] = bytes[30000] = 0;
    EXPECT_EQ(again, bytes);
    // Another case code than the one chosen: message 25718 and no case.
    tav::headlessHost().clear();
    std::memset(&c, 0, sizeof c);
    tav::plate::setCaseShort(c, 100, 1);
    tav::plate::setCaseShort(c, 102, 0);
    tav::plate::ReadPHXCase("PHX", &loaded, &c);
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(shown("Unit type changed."));
    // An empty file is a new case and stays.
    writeUnitFile(1, "PHX", bytes.data(), 0);
    tav::plate::ReadPHXCase("PHX", &loaded, &c);
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(caseFile().empty());
    char name[16];
    tav::plate::plateCaseName(4, 1, name);
    EXPECT_STREQ(name, "PHXPA1");
    tav::plate::plateCaseName(4, 2, name);
    EXPECT_STREQ(name, "PHXPA2");
}

TEST_F(PlateRun, ChannelCoefficientAndDropOfALiquidAndOfAVapourSide)
{
    ASSERT_EQ(runProgram(waterJob(4)), 0) << log;
    auto c = storedCase();
    // Point fields (offsets in a 324-byte point): pressure 52, vapour and liquid flow 76 and 84,
    // vapour cp, viscosity, conductivity, density, MW 124 to 156, liquid ones 164 to 196.
    const int last = tav::plate::curvePoints(*c) - 1;
    auto avg = [&](std::size_t f) {
        return (tav::plate::pointValue(*c, 0, 0, f) + tav::plate::pointValue(*c, 0, last, f)) / 2;
    };
    auto mass = [&](int i) {
        return tav::plate::pointValue(*c, 0, i, 84) * tav::plate::pointValue(*c, 0, i, 196) +
               tav::plate::pointValue(*c, 0, i, 76) * tav::plate::pointValue(*c, 0, i, 156);
    };
    const double Tw = 560.0;
    // The channel written out: G = 2 W / (N + 1), A = b W / 12, V = G / rho / A, De = 2 b / 12,
    // Re = V De rho / (2.41909 mu), h = k Nu / De, dp = 2 f L rho V^2 / (32.174 3600^2 De 144).
    auto check = [&](bool vapour) {
        const double W = (mass(0) + mass(last)) / 2 * c->passesCold;
        const double rho = avg(vapour ? 148 : 188), mu = avg(vapour ? 132 : 172);
        const double cp = avg(vapour ? 124 : 164), k = avg(vapour ? 140 : 180);
        float flows[200];
        std::memcpy(flows, c->coldInfo + 90, sizeof flows);
        const double P = avg(52);
        const double muW = vapour ? gvisco(flows, Tw, P) : lvisco(flows, Tw, P);
        const double G = 2 * W / (c->nPlates + 1), area = c->gap * c->width / 12;
        const double V = G / rho / area, De = 2 * c->gap / 12;
        const double Re = V * De * rho / (mu * 2.41909);
        double Nu = 0, f = 0;
        tav::plate::plateCorrelation(*c, Re, mu * 2.42 * cp / k, mu / muW, &Nu, &f);
        double h = 0, dp = 0;
        plateChannelHTC(0, &h, &dp, Tw, c.get());
        EXPECT_NEAR(h, k * Nu / De, 1e-9 * h) << vapour;
        EXPECT_NEAR(dp, 2 * f * c->flowLength * rho * V * V / 32.174 / 3600 / 3600 / De / 144,
                    1e-9 * dp)
            << vapour;
        EXPECT_NEAR(c->results.reynoldsCold, Re, 1e-9 * Re);
        EXPECT_NEAR(c->results.velocityCold, V / 3600, 1e-12);
    };
    check(false);
    // The cold side made a vapour: liquid density below 0.1 at both ends, the vapour properties
    // of steam at low pressure put in.
    for (int i : {0, last}) {
        const std::size_t p = offsetof(PHX_CASE, curve) + 100 + 324 * std::size_t(i);
        const double v[] = {0.45, 0.012, 0.014, 0.03, 18.015};
        for (int k = 0; k < 5; ++k)
            std::memcpy(reinterpret_cast<unsigned char*>(c.get()) + p + 124 + 8 * k, &v[k], 8);
        const double none = 0.05;
        std::memcpy(reinterpret_cast<unsigned char*>(c.get()) + p + 188, &none, 8);
    }
    check(true);
}

TEST_F(PlateRun, RatingIterationOfThePlateModuleFailsInsteadOfTakingStoredResults)
{
    // The plate module calculates nothing unless asked for the fouling rating: the unit's
    // rating iteration (mode 3) is not run, failing by name rather than with the results of an
    // earlier case.
    EXPECT_NE(runProgram(waterJob(3)), 0);
    EXPECT_EQ(unit(1).run_error, -5887) << log;
    EXPECT_NE(log.find("parameter 68 = 3 asks the plate module for a rating iteration"),
              std::string::npos)
        << log;
}

// The run control's plate-exchanger command sizes the unit once its duty agrees with its streams
// (a fouling rating of a new case here, saved), and refuses it with message 3557 when the duty
// is off, the case file untouched. The unit editor of an exchanger in the plate module's modes
// opens the module's input after the exchanger's form: its input menu, the general data changed
// to a rating, saved.
TEST_F(PlateRun, PlateCommandAndUnitEditorReachTheModule)
{
    ASSERT_EQ(runProgram(waterJob(0)), 0) << log;
    ASSERT_GT(param(1, 21), 0.0) << "the exchanger's duty";
    ASSERT_TRUE(caseFile().empty());
    script({step("ylgene", 1), step("@YL01", 0), step("@YL00", 5), step("@YL00", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    EXPECT_EQ(ExePlateEX(1), 0);
    EXPECT_TRUE(shown("Fouling rating computation complete.")) << "the sizing calculated";
    EXPECT_TRUE(shown("Save changes?"));
    ASSERT_EQ(caseFile().size(), 52846u);
    EXPECT_TRUE(scratchEmpty());
    EXPECT_GT(storedCase()->results.U, 0.0);

    const std::vector<unsigned char> before = caseFile();
    const float duty = float(param(1, 21));
    setParam(1, 21, 2.0f * duty);
    script({step("@YL00", 0)});
    EXPECT_EQ(ExePlateEX(1), 0);
    EXPECT_TRUE(shown(tav::messageText(3557).substr(1))) << "the duty disagrees with the streams";
    EXPECT_FALSE(shown("Save changes?")) << "the module did not start";
    EXPECT_EQ(caseFile(), before);

    fresh();
    ASSERT_EQ(runProgram(waterJob(4)), 0) << log;
    ASSERT_EQ(storedCase()->calcMode, 1);
    script({step("HTXR", 1), step("@YL03", 3), step("ylgene", 1, {{7001, "0"}}), step("@YL03", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    Edit_Uop(1);
    EXPECT_TRUE(shown("Save changes?"));
    EXPECT_EQ(storedCase()->calcMode, 0) << "the general data entered in the editor";
}

} // namespace

// Hot water cooled to 540 R heats the cold water to about 603 R: feasible counter-current, but
// co-current plates would have to take the cold outlet above the hot one. A case set to
// co-current flow has no mean temperature difference: the fouling rating of the run fails with
// the exchanger's message for it, and no undefined number reaches the unit or the case. The
// design stops at once: no plate count does the duty.
TEST_F(PlateRun, CoCurrentCaseWhoseOutletsCrossFailsTheRun)
{
    ASSERT_EQ(runProgram(waterJob(4, false, 540)), 0) << log;
    ASSERT_LT(stream(3).temperature, stream(4).temperature) << "the outlets cross";
    auto c = storedCase();
    ASSERT_EQ(tav::plate::curveArrangement(*c), 1) << "a new case is counter-current";
    tav::plate::setCaseShort(*c, 3703, 0);
    storeCase(*c);
    EXPECT_NE(rerun(), 0);
    EXPECT_EQ(unit(1).run_error, -3435) << log;
    EXPECT_NE(log.find("no log-mean temperature difference"), std::string::npos) << log;
    for (int n : {28, 29, 69, 70})
        EXPECT_TRUE(std::isfinite(param(1, n))) << "parameter " << n;
    auto after = storedCase();
    EXPECT_TRUE(std::isfinite(after->results.cmtd));
    EXPECT_TRUE(std::isfinite(after->results.areaRequired));
    EXPECT_LT(tav::plate::overDesignRatio(*after), -0.9) << "no area does the duty";
    EXPECT_NE(log.find("Pinch error occured"), std::string::npos) << "the heat curve's own check";
    after->nPlates = 50;
    EXPECT_EQ(DesignPlateExchanger(after.get()), 1);
    EXPECT_EQ(after->nPlates, 1);
}
