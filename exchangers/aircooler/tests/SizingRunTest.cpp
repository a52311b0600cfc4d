// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The air cooler's sizing run on a liquid cooler, driven headless as the user drives it: the
/// flowsheet's Sizing > Air Cooler command on unit 1, the general-data, geometry and air-data
/// screens of a new case, the calculate item of the case menu, and the save question. The job:
/// 1000 lbmol/h of liquid n-octane (66) at 300 F and 100 psia cooled to 150 F in unit 1, with air
/// (475) and water (62) in the component list, Soave-Redlich-Kwong K-values and enthalpies.
/// The air enters at 90 F and leaves at 140 F (given); the default geometry of a new case
/// (6 bundles in parallel of 6 rows of 45 plain tubes, 0.6457 in by 0.02 in, 19.685 ft long on a
/// 1.2323 in triangular pitch).
/// The checks are balances done again here: the zone duties add up to the exchanger's duty and
/// to the enthalpy the octane loses in the job; each zone's area is its duty over its U and its
/// corrected mean temperature difference; the air outlet temperature closes the air's enthalpy
/// balance (a flash of the air at that temperature made here).
#include "basekit/JobConfig.h"
#include "engine/EngUnits.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/jobpaths.h"
#include "exchangers/aircooler/AirCooler.h"
#include "exchangers/aircooler/AirCoolerCase.h"
#include "exchangers/aircooler/DataSheet.h"
#include "exchangers/aircooler/Design.h"
#include "exchangers/aircooler/Rating.h"
#include "exchangers/common/tests/HexJob.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "simulation/runcontrol/RunLaunchers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using Step = tav::HeadlessFormRunner::Step;
using tav::test::shown;

Step sizingStep(const char* form, long answer, std::vector<std::pair<int, std::string>> values = {})
{
    Step s;
    s.form = form;
    s.answer = answer;
    s.values = std::move(values);
    return s;
}

/// The liquid cooler: n-octane from 300 F to 150 F at 100 psia.
std::string octaneCooler(int flow = 1000)
{
    return "components 66 475 62\n"
           "model 3 3\n"
           "stream 1 T 759.67 P 100 flows " +
           std::to_string(flow) +
           " 0 0\n"
           "unit 1 HTXR in 1 out 2 set 4=609.67\n";
}

/// A condenser: 100 lbmol/h of vapour cooled to liquid in unit 1 (flows of propane (4) and
/// n-butane (6); air and water in the list).
std::string condenser(double propane, double butane, double P, double Tin, double Tout)
{
    char text[300];
    std::snprintf(text, sizeof text,
                  "components 4 6 475 62\nmodel 3 3\nstream 1 T %g P %g flows %g %g 0 0\n"
                  "unit 1 HTXR in 1 out 2 set 4=%g\n",
                  Tin, P, propane, butane, Tout);
    return text;
}

class AirCoolerRun : public tav::test::JobRun
{
protected:
    void TearDown() override
    {
        tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
    }
    static void script(std::initializer_list<Step> steps)
    {
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        for (const Step& s : steps)
            tav::headlessFormRunner().queue(s);
        tav::headlessHost().clear();
    }
    /// The screens of a new case (rating of a sensible cooler unless mode and process type are
    /// given), air from 90 F to 140 F unless given, then the case menu's given items.
    static void newCaseScript(std::initializer_list<Step> menu,
                              const char* mode = "1",
                              const char* processType = "0",
                              const char* airIn = "90",
                              const char* airOut = "140")
    {
        std::vector<Step> steps = {
            sizingStep("yagene", 1, {{7001, mode}, {7007, processType}}),
            sizingStep("@YA01", 1),
            sizingStep("yatube", 1),
            sizingStep("@YA01", 2),
            sizingStep("yabund", 1),
            sizingStep("@YA01", 0),
            sizingStep("yaairdat", 1, {{6001, airIn}, {6002, airOut}}),
        };
        steps.insert(steps.end(), menu.begin(), menu.end());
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
        if (!Check_Exsisting_File_List(1, 0, "ACHX", name))
            return {};
        std::ifstream in(tav::resolveCase(Get_Job_File(name)), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::unique_ptr<tav::aircool::AirCase> storedCase()
    {
        auto c = std::make_unique<tav::aircool::AirCase>();
        tav::aircool::ClearCase(*c, 1);
        const std::vector<unsigned char> f = caseFile();
        if (f.size() == tav::aircool::CaseFileSize) {
            tav::aircool::CaseFromFile(f.data(), c->rec);
            tav::aircool::UnpackCase(*c);
        }
        return c;
    }
    static bool temporaryStreamsEmpty()
    {
        for (int id = nstream + 1; id <= nstream + 4; ++id) {
            const SBUFFER s = stream(short(id));
            if (s.total_flow != 0.0f || s.enthalpy != 0.0f || s.temperature != 0.0f)
                return false;
        }
        return true;
    }
};

TEST_F(AirCoolerRun, LiquidCoolerRatingBalancesItsZonesAndTheAir)
{
    ASSERT_EQ(runProgram(octaneCooler()), 0) << log;
    newCaseScript({sizingStep("@YA00", 6), sizingStep("@YA00", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    EXPECT_EQ(ExeAirCooler(1), 0);
    EXPECT_TRUE(shown("Rating computation complete.")) << "the calculate item ran";
    EXPECT_TRUE(shown("Save changes?"));
    EXPECT_TRUE(temporaryStreamsEmpty()) << "the air records are cleared after the run";
    ASSERT_EQ(caseFile().size(), 48016u);
    auto c = storedCase();
    const ACHX_RESULTS& r = c->rec.results;
    EXPECT_EQ(c->info.exType, 0) << "a one-stream exchanger";
    EXPECT_EQ(c->rec.general.calcMode, 1);
    EXPECT_EQ(c->rec.tube.totalTubes, 270) << "6 rows of 45 tubes, one pass";
    EXPECT_NEAR(c->rec.bundle.width, 45 * 1.2323 / 12, 1e-9);
    const int n = c->points();
    ASSERT_EQ(n, 11);
    const int paths = c->rec.bundle.np1 * c->rec.bundle.np2;
    ASSERT_EQ(paths, 6);
    // The duty: the enthalpy the octane gives up in the job.
    const double Q = stream(1).enthalpy - stream(2).enthalpy;
    ASSERT_GT(Q, 0.0);
    EXPECT_NEAR(r.duty, Q, 2e-3 * Q);
    // Each zone holds one sixth of the flow: its area times U times its corrected MTD is its
    // duty, and the zones' duties add up to the exchanger's.
    double sumDuty = 0, sumArea = 0;
    for (int s = 0; s + 1 < n; ++s) {
        const ACHX_ZONE& z = c->rec.zones[s];
        ASSERT_GT(z.zoneArea, 0.0) << "zone " << s;
        ASSERT_GT(z.zoneLmtd, 0.0) << "zone " << s;
        const double zoneDuty = (c->X(s + 1) - c->X(s)) / paths;
        EXPECT_NEAR(z.zoneArea * z.zoneU * z.zoneLmtd, zoneDuty, 1e-6 * zoneDuty) << "zone " << s;
        EXPECT_DOUBLE_EQ(z.zoneSbgRatio, 0.0) << "no condensation correction in a liquid cooler";
        sumDuty += z.zoneArea * z.zoneU * z.zoneLmtd;
        sumArea += z.zoneArea;
    }
    EXPECT_NEAR(sumDuty * paths, Q, 2e-3 * Q);
    EXPECT_NEAR(r.areaRequired, sumArea * paths, 1e-9 * r.areaRequired);
    // The effective area: 6 bundles of 270 tubes, 2 in of each end in the tube sheets (the
    // program takes pi as 3.14159).
    const double L = 19.685;
    EXPECT_NEAR(r.areaEffective, 6 * 270 * 3.14159 * 0.6457 / 12 * (L - 1.0 / 6), 1e-6);
    // The air outlet temperature closes the air's balance: the air flashed here at its inlet
    // and outlet temperatures takes up the duty.
    const tav::test::Flash in = tav::test::tpFlash(c->air.compFlow, c->air.tIn, c->air.pIn);
    const tav::test::Flash out = tav::test::tpFlash(c->air.compFlow, c->air.tOut, c->air.pOut);
    EXPECT_NEAR(c->air.tIn, 549.67, 1e-4);
    EXPECT_NEAR(c->air.tOut, 599.67, 1e-4);
    EXPECT_NEAR(out.Ht - in.Ht, Q, 5e-3 * Q);
    // Overall: the service coefficient times the required area and the effective MTD is the
    // duty, the clean coefficient above it by the fouling.
    EXPECT_NEAR(r.Uservice * r.areaRequired * r.cmtd, Q, 2e-3 * Q);
    EXPECT_GT(r.Uclean, r.Uservice);
    EXPECT_GT(r.airCoef, 0.0);
    EXPECT_GT(r.tubeCoef, 0.0);
    EXPECT_GT(r.tubeDpTotal, r.tubeDpFric) << "the nozzle losses are added";
    EXPECT_GT(r.fanPower, 0.0);
}

TEST_F(AirCoolerRun, NoToSaveLeavesTheJobFolderAsItWas)
{
    ASSERT_EQ(runProgram(octaneCooler()), 0) << log;
    const std::string folder = home.path() + "/jobs/HEAT";
    // Every file of the job folder with its bytes; the reports that the stream set-up opens
    // (".doc") and the data sheet that every calculation leaves (".T4X") are no job data.
    auto listing = [&] {
        std::vector<std::pair<std::string, std::size_t>> files;
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            if (e.path().extension() == ".doc" || e.path().extension() == ".T4X")
                continue;
            std::string text;
            tav::readFile(e.path().string(), text);
            files.emplace_back(e.path().filename().string(), std::hash<std::string> {}(text));
        }
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto before = listing();
    // A new case calculated and not saved: nothing written.
    newCaseScript({sizingStep("@YA00", 6), sizingStep("@YA00", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdNo);
    EXPECT_EQ(ExeAirCooler(1), 0);
    EXPECT_TRUE(shown("Save changes?"));
    EXPECT_TRUE(temporaryStreamsEmpty());
    EXPECT_TRUE(caseFile().empty());
    EXPECT_EQ(listing(), before) << "a new case answered No leaves every file as it was";
    // Saved once, then reopened, recalculated and answered No: the file stays byte for byte.
    newCaseScript({sizingStep("@YA00", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    ExeAirCooler(1);
    const std::vector<unsigned char> saved = caseFile();
    ASSERT_EQ(saved.size(), 48016u);
    script({sizingStep("@YA00", 6), sizingStep("@YA00", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdNo);
    ExeAirCooler(1);
    EXPECT_FALSE(shown("Data affecting this heat exchangers sizing")) << "the streams are the same";
    EXPECT_TRUE(shown("Rating computation complete."));
    EXPECT_EQ(caseFile(), saved);
    EXPECT_TRUE(temporaryStreamsEmpty());
}

TEST_F(AirCoolerRun, FoulingRatingLeavesNoExcessArea)
{
    // 100 lbmol/h: the default geometry has more area than the clean duty needs. Fouling
    // rating, the total split in halves.
    ASSERT_EQ(runProgram(octaneCooler(100)), 0) << log;
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    for (const Step& s :
         {sizingStep("yagene", 1, {{7001, "2"}, {7007, "0"}, {7015, "2"}}), sizingStep("@YA01", 0),
          sizingStep("yaairdat", 1, {{6001, "90"}, {6002, "140"}}), sizingStep("@YA00", 6),
          sizingStep("@YA00", 0)})
        tav::headlessFormRunner().queue(s);
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    ExeAirCooler(1);
    EXPECT_TRUE(shown("Fouling rating computation complete."));
    auto c = storedCase();
    const double Rt = c->rec.general.tubeFouling, Ra = c->rec.general.airFouling;
    EXPECT_GT(Rt, 0.0);
    EXPECT_DOUBLE_EQ(Rt, Ra) << "both sides take half";
    EXPECT_EQ(c->rec.general.foulingOption, 2);
    // Option 0 with an entered air-side fouling above the total found: the message, and both
    // entered values kept.
    {
        auto other = storedCase();
        other->rec.general.foulingOption = 0;
        other->rec.general.tubeFouling = 0.001;
        other->rec.general.airFouling = 10.0;
        tav::headlessHost().clear();
        EXPECT_EQ(tav::aircool::RateFouling(*other), 0);
        EXPECT_TRUE(shown("Shell side fouling factor exceeds its maximum"));
        EXPECT_DOUBLE_EQ(other->rec.general.tubeFouling, 0.001);
        EXPECT_DOUBLE_EQ(other->rec.general.airFouling, 10.0);
    }
    // A rating at the fouling found has no excess area (within what the rating's iteration on
    // the zones' air temperatures, ended at a change of 2 R, leaves open: 0.2 %).
    RateAirCooler(*c);
    const ACHX_RESULTS& r = c->rec.results;
    EXPECT_NEAR((r.areaEffective - r.areaRequired) / r.areaRequired, 0.0, 2e-3);
}

TEST_F(AirCoolerRun, MulticomponentCondensingZonesGetTheSensibleHeatCorrection)
{
    struct Case
    {
        double propane, butane, P, Tin, Tout;
        bool mixture;
    };
    for (const Case k : {Case {50, 50, 200, 660, 560, true}, Case {100, 0, 300, 700, 570, false}}) {
        ASSERT_EQ(runProgram(condenser(k.propane, k.butane, k.P, k.Tin, k.Tout)), 0) << log;
        // Horizontal condensation; air from 50 F to 70 F.
        newCaseScript({sizingStep("@YA00", 6), sizingStep("@YA00", 0)}, "1", "5", "50", "70");
        tav::headlessHost().setFallbackAnswer(tav::IdYes);
        ExeAirCooler(1);
        ASSERT_TRUE(shown("Rating computation complete.")) << "mixture " << k.mixture;
        auto c = storedCase();
        int condensing = 0;
        for (int s = 0; s + 1 < c->points(); ++s) {
            const ACHX_ZONE& z = c->rec.zones[s];
            if (c->pp(s).zoneID == 4) {
                ++condensing;
                if (k.mixture)
                    EXPECT_GT(z.zoneSbgRatio, 0.0) << "zone " << s;
                else
                    EXPECT_DOUBLE_EQ(z.zoneSbgRatio, 0.0) << "zone " << s;
            } else {
                EXPECT_DOUBLE_EQ(z.zoneSbgRatio, 0.0) << "zone " << s;
            }
        }
        EXPECT_GT(condensing, 0) << "mixture " << k.mixture;
        const double Q = stream(1).enthalpy - stream(2).enthalpy;
        EXPECT_NEAR(c->rec.results.duty, Q, 2e-3 * Q);
        if (k.mixture) {
            // A knock-back condenser with the air leaving above the coldest process temperature.
            // One flow path, so that the curve is rated as it stands, with its air outlet point
            // at 600 R.
            c->rec.general.processType = 7;
            c->rec.bundle.np1 = c->rec.bundle.np2 = 1;
            c->curve.shellPt[c->points() - 1].t = 600.0;
            tav::headlessHost().clear();
            EXPECT_EQ(RateAirCooler(*c), 1);
            EXPECT_TRUE(shown("Pinch error occured, please check exchanger information"));
        }
        fresh();
    }
}

TEST_F(AirCoolerRun, ScreensRefuseImpossibleInput)
{
    ASSERT_EQ(runProgram(octaneCooler()), 0) << log;
    // A plain 1 in tube on a 1.25 in pitch fails the pitch check and the tube screen comes
    // back; 1.26 in passes. Air data with neither a face velocity nor an outlet temperature
    // (0 R) come back with the message. Then 32 heating-curve points are refused and the curve
    // stays at 11 points.
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    for (const Step& s :
         {sizingStep("yagene", 1, {{7001, "1"}, {7007, "0"}}), sizingStep("@YA01", 1),
          sizingStep("yatube", 1, {{6003, "1.0"}, {6009, "1.25"}}),
          sizingStep("yatube", 1, {{6003, "1.0"}, {6009, "1.26"}}), sizingStep("@YA01", 0),
          sizingStep("yaairdat", 1, {{6001, "90"}, {6002, "-459.67"}}),
          sizingStep("yaairdat", 1, {{6001, "90"}, {6002, "140"}}), sizingStep("@YA00", 2),
          sizingStep("yahtcv", 1, {{7004, "32"}}), sizingStep("@YA00", 0)})
        tav::headlessFormRunner().queue(s);
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    ExeAirCooler(1);
    EXPECT_TRUE(shown("Tube pitch must be greater than 1.25x(tube outer diameter)."));
    EXPECT_TRUE(shown("Please specify outlet air temperature or face velocity."));
    EXPECT_TRUE(shown("The entered value must be >= 7 and <= 31."));
    auto c = storedCase();
    EXPECT_DOUBLE_EQ(c->rec.tube.pitch, 1.26);
    EXPECT_EQ(c->points(), 11) << "the refused point count leaves the curve as it was";
    EXPECT_NEAR(c->air.tOut, 599.67, 1e-4);
}

TEST_F(AirCoolerRun, HumidAirNeedsWaterInTheComponentList)
{
    ASSERT_EQ(runProgram("components 66 475\nmodel 3 3\nstream 1 T 759.67 P 100 flows 1000 0\n"
                         "unit 1 HTXR in 1 out 2 set 4=609.67\n"),
              0)
        << log;
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    for (const Step& s :
         {sizingStep("yagene", 1, {{7001, "1"}, {7007, "0"}}), sizingStep("@YA01", 0),
          sizingStep("yaairdat", 1, {{6001, "90"}, {6002, "140"}, {6008, "50"}})})
        tav::headlessFormRunner().queue(s);
    tav::headlessHost().clear();
    // "Close sizing heat exchanger?" answered Yes.
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    ExeAirCooler(1);
    EXPECT_TRUE(shown("Please add water in component list."));
    EXPECT_TRUE(shown("Close sizing heat exchanger?"));
    EXPECT_FALSE(shown("Save changes?")) << "a set-up that fails ends without saving";
    EXPECT_TRUE(caseFile().empty());
    EXPECT_TRUE(temporaryStreamsEmpty());
}

TEST_F(AirCoolerRun, AnUnwritableCaseFileIsReportedAndNothingElseChanges)
{
    ASSERT_EQ(runProgram(octaneCooler()), 0) << log;
    // The case file's place in the job folder is taken by a folder.
    char name[200] = {};
    Check_File_List(1, 0, "ACHX", name);
    const std::string blocked = tav::resolveCase(Get_Job_File(name));
    std::filesystem::create_directory(blocked);
    newCaseScript({sizingStep("@YA00", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    ExeAirCooler(1);
    EXPECT_TRUE(shown("Can't open file "));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_TRUE(temporaryStreamsEmpty());
}

/// The report of one session of the case menu: the output menu's item, then the report file
/// the item wrote (the stream set-up writes none in a loaded case).
std::string reportOf(const std::string& folder, int item)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".doc")
            std::filesystem::remove(entry.path());
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    for (const Step& s : {sizingStep("@YA00", 7), sizingStep("@YA02", item), sizingStep("@YA02", 0),
                          sizingStep("@YA00", 0)})
        tav::headlessFormRunner().queue(s);
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdNo);
    ExeAirCooler(1);
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".doc")
            tav::readFile(entry.path().string(), text);
    return text;
}

std::size_t occurrences(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

std::string formattedValue(const char* format, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

TEST_F(AirCoolerRun, SummaryAndZoneReportShowTheCaseInTheUsersUnits)
{
    ASSERT_EQ(runProgram(octaneCooler()), 0) << log;
    // A heating curve of 7 points (the case menu's curve item), calculated and saved.
    newCaseScript({sizingStep("@YA00", 2), sizingStep("yahtcv", 1, {{7004, "7"}}),
                   sizingStep("@YA00", 6), sizingStep("@YA00", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    ExeAirCooler(1);
    auto c = storedCase();
    ASSERT_EQ(c->points(), 7);
    const ACHX_RESULTS& r = c->rec.results;
    const std::string folder = home.path() + "/jobs/HEAT";

    const std::string summary = reportOf(folder, 3);
    ASSERT_NE(summary.find("AIR-COOLED HEAT EXCHANGER RESULTS SUMMARY"), std::string::npos)
        << summary;
    // The values as the case holds them, in the user's units (English: ft2, MMBtu/h, F).
    for (const std::string& v :
         {formattedValue("%12.4g", Get_Area(r.areaEffective)),
          formattedValue("%12.4g", Get_Area(r.areaRequired)),
          formattedValue("%12.4g", Get_HTC(r.Uservice)),
          formattedValue("%12.4g", Get_Heat_Rate(r.duty)),
          formattedValue("%12.4g", Get_Delta_T(r.cmtd)),
          formattedValue("%12.4g", Get_HTC(r.duty / r.cmtd / r.areaEffective)),
          formattedValue("%12.4g", (r.areaEffective - r.areaRequired) * 100 / r.areaRequired)})
        EXPECT_NE(summary.find(v), std::string::npos) << "'" << v << "' in\n" << summary;
    EXPECT_NE(summary.find(std::string(Get_Area_Str())), std::string::npos);
    EXPECT_EQ(summary.find("Fin type"), std::string::npos) << "a plain-tube case has no fin lines";
    EXPECT_NE(summary.find("Air flow from face velocity   NO"), std::string::npos);

    const std::string zones = reportOf(folder, 5);
    // 6 zones: two page groups (5 and 1 columns), the title on the first only.
    EXPECT_EQ(occurrences(zones, "AIR-COOLED EXCHANGER ZONE REPORT"), 1u) << zones;
    EXPECT_EQ(occurrences(zones, "ZONE SUMMARY"), 2u);
    EXPECT_EQ(occurrences(zones, "AIR SIDE"), 2u);
    EXPECT_NE(zones.find(" Zone                         6\n"), std::string::npos) << zones;
    const int paths = c->rec.bundle.np1 * c->rec.bundle.np2;
    for (int s = 0; s < 6; ++s) {
        const ACHX_ZONE& z = c->rec.zones[s];
        EXPECT_NE(
            zones.find(formattedValue("%10.2f", Get_Heat_Rate((c->X(s + 1) - c->X(s)) / paths))),
            std::string::npos)
            << "duty of zone " << s + 1;
        EXPECT_NE(zones.find(formattedValue("%10.2f", Get_Area(z.zoneArea))), std::string::npos)
            << "area of zone " << s + 1;
        EXPECT_NE(zones.find(formattedValue("%10.2f", Get_HTC(z.zoneU))), std::string::npos);
    }
    EXPECT_EQ(zones.find("Vap frac"), std::string::npos)
        << "no two-phase rows in a sensible cooler";

    // The data sheet, printed and as the file the calculation left, with the same figures.
    const std::string sheet = reportOf(folder, 4);
    std::string file;
    const std::string t4x = folder + "/" + tav::aircool::DataSheetFileName(GetCaseCode(), 1, 0);
    ASSERT_TRUE(tav::readFile(t4x, file)) << t4x;
    const std::string* const sheets[] = {&sheet, &file};
    for (const std::string* text : sheets) {
        EXPECT_EQ(text->find("Missing key"), std::string::npos) << *text;
        for (const std::string& v :
             {formattedValue("%12.4g", Get_Heat_Rate(r.duty)),
              formattedValue("%12.4g", Get_Area(r.areaEffective)),
              formattedValue("%10.4g", Get_Delta_T(r.cmtd)),
              formattedValue("%10.4g", Get_HTC(r.duty / r.cmtd / r.areaEffective)),
              formattedValue("%8.4f", Get_Diameter(0.6457)), std::string("Sensible")})
            EXPECT_NE(text->find(v), std::string::npos) << "'" << v << "' in\n" << *text;
        // The process temperatures in and out: those of the heating curve's two ends (the
        // octane enters at the hot end).
        const int last = c->points() - 1;
        const bool hotLast = c->pp(0).t < c->pp(last).t;
        const std::string temps =
            formattedValue("%8.2f", Get_Temperature(c->pp(hotLast ? last : 0).t)) +
            formattedValue("%9.2f", Get_Temperature(c->pp(hotLast ? 0 : last).t));
        EXPECT_NE(text->find(temps), std::string::npos) << temps << " in\n" << *text;
    }
    EXPECT_NE(sheet.find("DATA SHEET"), std::string::npos) << "the printed sheet's title";
    EXPECT_EQ(file.find("DATA SHEET"), std::string::npos) << "the file has no heading";
}

TEST_F(AirCoolerRun, FinnedBankConflictIsShownOnceAfterTheCalculation)
{
    // Finned tubes (1 in root, 0.065 in wall, 2 in fins, 10 fins per inch of 0.016 in) on a
    // 2.5 in pitch whose layout code (4) has a longitudinal pitch of 1 in: no longitudinal gap.
    ASSERT_EQ(runProgram(octaneCooler()), 0) << log;
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    for (const Step& s :
         {sizingStep("yagene", 1, {{7001, "1"}, {7007, "0"}}), sizingStep("@YA01", 1),
          sizingStep("yatube", 1,
                     {{7001, "1"},
                      {6003, "1.0"},
                      {6004, "0.065"},
                      {7008, "4"},
                      {6009, "2.5"},
                      {6013, "2.0"},
                      {6014, "10"},
                      {6015, "0.016"}}),
          sizingStep("@YA01", 0), sizingStep("yaairdat", 1, {{6001, "90"}, {6002, "140"}}),
          sizingStep("@YA00", 6), sizingStep("@YA00", 0)})
        tav::headlessFormRunner().queue(s);
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    ExeAirCooler(1);
    EXPECT_TRUE(shown("Rating computation complete."));
    std::size_t conflicts = 0;
    for (const std::string& line : tav::headlessHost().log())
        conflicts +=
            line.find("ERROR: Conflict in finned tube arrey geometry.") != std::string::npos;
    EXPECT_EQ(conflicts, 1u) << "collected once over all zone evaluations";
    auto c = storedCase();
    const ACHX_FIN& f = c->rec.fin;
    // The fin geometry derived from the screen: height (2 - 1) / 2, gap 1/10 - 0.016.
    EXPECT_NEAR(f.height, 0.5, 1e-12);
    EXPECT_NEAR(f.gap, 0.1 - 0.016, 1e-12);
    const double A = 3.14159 * 2.0 * 0.016 + 3.14159 * (4.0 - 1.0) / 2 + 3.14159 * 1.0 * f.gap;
    EXPECT_NEAR(f.ratioFinnedToPlain, A / (3.14159 * 1.0 * 0.1), 1e-9);
    EXPECT_GT(c->rec.results.finEfficiency, 0.0);
    EXPECT_LT(c->rec.results.finEfficiency, 1.0);
    // The zones still balance: area x U x MTD is each zone's duty.
    const int paths = c->rec.bundle.np1 * c->rec.bundle.np2;
    for (int s = 0; s + 1 < c->points(); ++s) {
        const ACHX_ZONE& z = c->rec.zones[s];
        const double duty = (c->X(s + 1) - c->X(s)) / paths;
        EXPECT_NEAR(z.zoneArea * z.zoneU * z.zoneLmtd, duty, 1e-6 * duty) << "zone " << s;
    }
}

TEST_F(AirCoolerRun, HeatCurveWithoutPropertiesIsNotRated)
{
    // A saved case whose air (or tube) side holds no property data, as when they could not be
    // read: the calculate item says so and rates nothing (no "complete", the results and the
    // data sheet as they were); with the properties back it rates again.
    ASSERT_EQ(runProgram(octaneCooler()), 0) << log;
    newCaseScript({sizingStep("@YA00", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    ExeAirCooler(1);
    ASSERT_EQ(caseFile().size(), 48016u);
    const std::vector<unsigned char> saved = caseFile();
    char name[200] = {};
    ASSERT_TRUE(Check_Exsisting_File_List(1, 0, "ACHX", name));
    const std::string path = tav::resolveCase(Get_Job_File(name));
    for (bool airSide : {true, false}) {
        SCOPED_TRACE(airSide ? "air side" : "tube side");
        auto c = storedCase();
        for (int i = 0; i < c->points(); ++i) {
            HTCURVE_POINT& p = airSide ? c->curve.shellPt[i] : c->curve.tubePt[i];
            p.rhoVap = p.rhoLiq = p.cpVap = p.cpLiq = 0.0;
        }
        tav::aircool::PackCase(*c);
        std::vector<unsigned char> bytes(tav::aircool::CaseFileSize);
        tav::aircool::CaseToFile(c->rec, bytes.data());
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        script({sizingStep("@YA00", 6), sizingStep("@YA00", 0)});
        tav::headlessHost().setFallbackAnswer(tav::IdNo);
        ExeAirCooler(1);
        EXPECT_TRUE(shown(airSide ? "Physical property data on the air side is not complete"
                                  : "Physical property data on the tube side is not complete"));
        EXPECT_FALSE(shown("Rating computation complete."));
        EXPECT_EQ(storedCase()->rec.results.cmtd, 0.0) << "nothing rated";
    }
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(saved.data()), std::streamsize(saved.size()));
    }
    script({sizingStep("@YA00", 6), sizingStep("@YA00", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdNo);
    ExeAirCooler(1);
    EXPECT_TRUE(shown("Rating computation complete."));
}

TEST_F(AirCoolerRun, ReopenedCaseAsksWhenItsStreamsChanged)
{
    ASSERT_EQ(runProgram(octaneCooler()), 0) << log;
    newCaseScript({sizingStep("@YA00", 0)});
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    ExeAirCooler(1);
    ASSERT_EQ(caseFile().size(), 48016u);
    struct Change
    {
        float dT;
        bool asks;
    };
    // 0.5 F on the inlet asks; a change below the relative 1e-6 of the test does not.
    for (const Change k : {Change {0.5f, true}, Change {0.0f, false}}) {
        SBUFFER s = stream(1);
        s.temperature = 759.67f + k.dT;
        Put_Stream_Rec(&s, 1);
        script({sizingStep("@YA00", 0)});
        tav::headlessHost().setFallbackAnswer(tav::IdNo);
        ExeAirCooler(1);
        EXPECT_EQ(shown("Data affecting this heat exchangers sizing has been changed in TAVRINO."),
                  k.asks)
            << "dT " << k.dT;
    }
}

TEST_F(AirCoolerRun, ColumnCondenserKeepsItsStreamsAboveTheFlowsheet)
{
    // The light-ends tower (type 20) with air in the component list: its partial condenser.
    ASSERT_EQ(runProgram("components 2 3 4 6 34 475\nmodel 3 3\n"
                         "stream 1 T 300K P 30bar flows 30 20 20 15 15 0\n"
                         "unit 1 MIXE in 1 7 out 2\nunit 2 HTXR in 2 out 3 set 4=450\n"
                         "unit 3 FLAS in 3 out 4 5 set 2=5 3=400 4=0\n"
                         "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.6 4=0.4\n"
                         "unit 5 TOWR in 6 out 8 9 set 2=20 3=10 12=150 14=5 15=1 16=7 "
                         "17=0.98 18=3 21=7 22=0.98 23=4\ncut 7\n"),
              0)
        << log;
    std::vector<SBUFFER> before;
    for (short id = 1; id <= nstream; ++id)
        before.push_back(stream(id));
    // The air enters 30 F and leaves 20 F below the distillate's temperature.
    const double distillateF = stream(8).temperature - 459.67;
    const std::string airIn = std::to_string(distillateF - 30),
                      airOut = std::to_string(distillateF - 20);
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    for (const Step& s :
         {sizingStep("yptypese", 1, {{7001, "3"}, {7002, "1"}}),
          sizingStep("yptypese", 1, {{7001, "0"}}),
          sizingStep("yagene", 1, {{7001, "1"}, {7007, "5"}}), sizingStep("@YA01", 0),
          sizingStep("yaairdat", 1, {{6001, airIn}, {6002, airOut}}), sizingStep("@YA00", 6),
          sizingStep("@YA00", 0)})
        tav::headlessFormRunner().queue(s);
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    ExeAirCooler(5);
    EXPECT_TRUE(shown("There is no pumparound in the selected column."))
        << "a type-20 column has no pumparounds";
    EXPECT_TRUE(shown("Rating computation complete."));
    char name[200] = {};
    ASSERT_TRUE(Check_Exsisting_File_List(5, 0, "ACHXCD", name));
    EXPECT_FALSE(Check_Exsisting_File_List(5, 0, "ACHX", name));
    EXPECT_TRUE(temporaryStreamsEmpty()) << "all four temporary streams are cleared";
    for (short id = 1; id <= nstream; ++id) {
        const SBUFFER now = stream(id);
        EXPECT_EQ(std::memcmp(&now, &before[std::size_t(id - 1)], sizeof now), 0)
            << "flowsheet stream " << id << " is untouched";
    }
    // The condenser's duty is the tower's (parameter 40).
    auto c = std::make_unique<tav::aircool::AirCase>();
    tav::aircool::ClearCase(*c, 5);
    std::ifstream in(tav::resolveCase(Get_Job_File(name)), std::ios::binary);
    std::vector<unsigned char> bytes {std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 48016u);
    tav::aircool::CaseFromFile(bytes.data(), c->rec);
    tav::aircool::UnpackCase(*c);
    EXPECT_EQ(c->info.exType, 2);
    const double Qc = std::fabs(param(5, 40));
    EXPECT_NEAR(c->rec.results.duty, Qc, 5e-3 * Qc);
}

TEST_F(AirCoolerRun, FaceVelocityFixesTheAirFlowAndTheBalanceFixesItsOutlet)
{
    // Air at 90 F and a face velocity of 8 ft/s (standard air, 0.0739065 lb/ft3) over the face of
    // 6 bundles of 4.621 x 19.685 ft; the outlet temperature follows from the duty.
    ASSERT_EQ(runProgram(octaneCooler()), 0) << log;
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    for (const Step& s : {sizingStep("yagene", 1, {{7001, "1"}, {7007, "0"}}),
                          sizingStep("@YA01", 2), sizingStep("yabund", 1), sizingStep("@YA01", 0),
                          sizingStep("yaairdat", 1, {{6001, "90"}, {6002, "-459.67"}, {6006, "8"}}),
                          sizingStep("@YA00", 6), sizingStep("@YA00", 0)})
        tav::headlessFormRunner().queue(s);
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    ExeAirCooler(1);
    ASSERT_TRUE(shown("Rating computation complete."));
    auto c = storedCase();
    EXPECT_EQ(c->airOutSpecified(), 0);
    const double A = 6 * (45 * 1.2323 / 12) * 19.685;
    EXPECT_NEAR(c->rec.results.faceArea, A, 1e-9 * A);
    // The air's mass flow: A x 3600 x 8 x 0.0739065 lb/h (dry air of molecular weight 28.951
    // taken at the component's own weight: within 0.1 %).
    const int n = c->points();
    const double air =
        (tav::aircool::PointMassFlow(c->ap(0)) + tav::aircool::PointMassFlow(c->ap(n - 1))) / 2;
    EXPECT_NEAR(air, A * 3600 * 8 * 0.0739065, 1e-3 * air);
    // The actual face velocity at the mean air density.
    const double rho = (c->ap(0).rhoVap + c->ap(n - 1).rhoVap) / 2;
    EXPECT_NEAR(c->rec.results.faceVelocity, air / (rho * A * 3600), 1e-9);
    // The outlet temperature closes the air's balance.
    const double Q = stream(1).enthalpy - stream(2).enthalpy;
    const tav::test::Flash in = tav::test::tpFlash(c->air.compFlow, c->air.tIn, c->air.pIn);
    const tav::test::Flash out = tav::test::tpFlash(c->air.compFlow, c->air.tOut, c->air.pOut);
    EXPECT_GT(c->air.tOut, c->air.tIn);
    EXPECT_NEAR(out.Ht - in.Ht, Q, 5e-3 * Q);
}

TEST_F(AirCoolerRun, DesignGrowsABayThatDoesTheDuty)
{
    // Design of the 100 lbmol/h cooler from a 2 x 2 ft bay: 6 rows, 1 bundle a bay; the design ends
    // when the effective area covers the required one within the allowed pressure drop.
    ASSERT_EQ(runProgram(octaneCooler(100)), 0) << log;
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    for (const Step& s :
         {sizingStep("yagene", 1, {{7001, "0"}, {7007, "0"}}),
          sizingStep("yaairdat", 1, {{6001, "90"}, {6002, "140"}}), sizingStep("@YA00", 5),
          sizingStep("@YA01", 2), sizingStep("yabund", 1, {{7005, "1"}, {7006, "1"}, {7012, "1"}}),
          sizingStep("@YA01", 0), sizingStep("@YA00", 6), sizingStep("@YA00", 0)})
        tav::headlessFormRunner().queue(s);
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    ExeAirCooler(1);
    ASSERT_TRUE(shown("Design computation complete."));
    auto c = storedCase();
    const ACHX_RESULTS& r = c->rec.results;
    EXPECT_EQ(c->rec.bundle.np1 * c->rec.bundle.ns1, 1);
    EXPECT_GE(r.areaEffective, r.areaRequired) << "the design carries the duty";
    EXPECT_LT(r.tubeDpFric, c->rec.general.allowedDp);
    const double W = c->rec.bundle.width * c->rec.bundle.across;
    const double L = c->rec.tube.length * c->rec.bundle.along;
    EXPECT_LE(W, 22.0);
    EXPECT_LE(L, 43.0);
    EXPECT_EQ(c->rec.tube.totalTubes,
              int(std::floor(c->rec.bundle.width * 12 / c->rec.tube.pitch - 0.5)) *
                  c->rec.bundle.rows);
    std::string designLog;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/design.dat", designLog));
    EXPECT_NE(designLog.find("nTP     Number of tube passes."), std::string::npos);
}

/// The streams a user picks on the flowsheet, one a call.
std::vector<short>& pickedStreams()
{
    static std::vector<short> picks;
    return picks;
}

int pickNextStream(short* ids, int, char*)
{
    if (pickedStreams().empty())
        return 0;
    ids[0] = pickedStreams().front();
    pickedStreams().erase(pickedStreams().begin());
    return 1;
}

TEST_F(AirCoolerRun, TwoStreamExchangerNeedsVapourOnTheAirSide)
{
    // The propane/n-butane condenser against water (unit 1, inlets 1 and 2, outlets 3 and 4):
    // the user picks outlet 3 (refused), then inlet 1 for the tubes; the other side, water, is
    // liquid, so the set-up ends.
    ASSERT_EQ(runProgram(tav::test::condenserJob()), 0) << log;
    pickedStreams() = {3, 1};
    pFcnSelStrOnPFD = pickNextStream;
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    for (const Step& s :
         {sizingStep("yagene", 1, {{7001, "1"}, {7007, "5"}}), sizingStep("@YA01", 0)})
        tav::headlessFormRunner().queue(s);
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    ExeAirCooler(1);
    pFcnSelStrOnPFD = nullptr;
    EXPECT_TRUE(shown("Please select a stream entering tube side."));
    EXPECT_TRUE(
        shown("The selection is not valid. A stream entering the heat exchanger is expected."));
    EXPECT_TRUE(shown("Shell side is not a vapor-only stream."));
    EXPECT_TRUE(shown("Close sizing heat exchanger?"));
    EXPECT_TRUE(pickedStreams().empty()) << "both picks were asked for";
    EXPECT_TRUE(caseFile().empty());
}

TEST_F(AirCoolerRun, HumidAirCarriesTheWaterOfItsHumidity)
{
    // Air at 90 F with 50 % relative humidity: the inlet record carries the water that the
    // engine's own humidity function gives back as 50 % (within 0.5); dry air carries none.
    struct Case
    {
        const char* humidity;
        double expected;
    };
    for (const Case k : {Case {"50", 50.0}, Case {"0", 0.0}}) {
        ASSERT_EQ(runProgram(octaneCooler()), 0) << log;
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        for (const Step& s :
             {sizingStep("yagene", 1, {{7001, "1"}, {7007, "0"}}), sizingStep("@YA01", 0),
              sizingStep("yaairdat", 1, {{6001, "90"}, {6002, "140"}, {6008, k.humidity}}),
              sizingStep("@YA00", 0)})
            tav::headlessFormRunner().queue(s);
        tav::headlessHost().clear();
        tav::headlessHost().setFallbackAnswer(tav::IdYes);
        ExeAirCooler(1);
        EXPECT_FALSE(shown("Please add water in component list."));
        auto c = storedCase();
        SBUFFER air {};
        std::memcpy(&air, c->rec.streams[2], sizeof air);
        const float water = air.comp_flow[2];
        if (k.expected == 0.0) {
            EXPECT_EQ(water, 0.0f) << "humidity " << k.humidity;
        } else {
            ASSERT_GT(water, 0.0f);
            EXPECT_NEAR(GetHumidity(air.comp_flow, air.temperature, air.pressure), k.expected, 0.5);
        }
        fresh();
    }
}

} // namespace
