// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's runs in the importer: the job opened (43289) and Run All (43134) from
/// its run view, the streams read back from the job as the previous engine stored them.
#include "platform/Files.h"
#include "previous/VQ4/tests/ImporterRun.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/testing/PreviousJob.h"
#include "tools/tavjob/JobDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

/// Every file under `folder` (its hidden ones too) by its path there, with its bytes.
std::map<std::string, std::string> folderContents(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
        std::string bytes;
        if (e.is_regular_file(ec) && tav::readFile(e.path().string(), bytes))
            files[std::filesystem::relative(e.path(), folder).string()] = bytes;
    }
    return files;
}

/// A flowsheet whose previous program's system and work folders are set, and the job of a
/// description stored in the work folder as the previous program stores it.
class PreviousDescribedJob : public PreviousFlowsheet
{
protected:
    PreviousDescribedJob()
    {
        vq4::SetSysString("VQ4SYSTEM", TAV_PROGRAM_DIR);
        vq4::SetSysString("VQ4WORK", m_work);
        FlushSysINIValues();
    }
    /// Writes `text` as the description file `name` and stores its job in the work folder;
    /// returns the description's path.
    std::string storeDescribedJob(const std::string& text, const std::string& name = "job.txt")
    {
        const std::string description = m_home.writeFile(name, text);
        tav::test::writePreviousJob(tav::jobtool::readDescription(description));
        vq4::StoreLoadedFSheet();
        vq4::DeleteLoadedFSheet();
        return description;
    }
    /// Converts the stored job JOB1 into `target` (made here) as Import > Convert Current Job
    /// does; returns the importer's exit status and its output in `out`.
    int convertCurrentJob(const std::string& target, std::string& out)
    {
        std::filesystem::create_directories(target);
        const std::string convert = m_home.writeFile(
            "convert.txt", "directory " + target + "\nchoose Import>Convert Current Job\n");
        return vq4::test::runImporter(m_home.path(), convert, "/W:" + m_work + " /J:JOB1 /C:JOB1",
                                      out);
    }
};

/// The job of a case's `job` lines, stored before each case.
template <class Case>
class PreviousJobOfCase : public PreviousDescribedJob, public testing::WithParamInterface<Case>
{
protected:
    PreviousJobOfCase() { storeDescribedJob(std::string("job JOB1\n") + this->GetParam().job); }
};

struct DividerCase
{
    const char* name;
    const char* settings; ///< the divider's "set" values
    double first, second; ///< the outlets' flows (lbmol/h) of the 100 lbmol/h feed
    bool warned;          ///< the fractions' sum is off 1: the input check's warning 269
};

class PreviousEngineDivider : public PreviousDescribedJob,
                              public testing::WithParamInterface<DividerCase>
{
protected:
    PreviousEngineDivider()
    {
        storeDescribedJob(std::string("job JOB1\ncomponents 62 134\nmodel 2 2\n"
                                      "stream 1 T 600 P 50 flows 60 40\n"
                                      "unit 1 DIVI in 1 out 2 3 set ") +
                          GetParam().settings + "\n");
    }
};

// A divider the job does not draw as a plug-in is calculated by the previous engine, whatever
// stand-in library of its model lies in the program folder: fractions that do not add up to 1
// are taken in their ratio with the engine's warning 269 (nothing of the feed is lost), and an
// outlet's flow (split mode 1) leaves the rest to the other outlet.
TEST_P(PreviousEngineDivider, TheEngineSplitsTheFeed)
{
    const DividerCase& c = GetParam();
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    std::string out;
    ASSERT_EQ(
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    vq4::SystemStartup(0);
    std::map<short, vq4::STREAM_REC> s;
    for (short id = 1; id <= 3; ++id)
        ASSERT_EQ(vq4::Get_Stream_Rec(&s[id], id), 0) << id;
    vq4::SystemShutdown();
    EXPECT_NEAR(s[2].total_flow, c.first, 1e-4 * 100) << out;
    EXPECT_NEAR(s[3].total_flow, c.second, 1e-4 * 100) << out;
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(s[2].comp_flow[i] + s[3].comp_flow[i], s[1].comp_flow[i], 1e-4)
            << "component " << i << ": nothing is lost";
    // The input check's warning is counted before the run: the engine asks whether to run
    // anyway (the script's answer is yes), naming what it found, and the run's warnings report
    // keeps it as the current program's run warns.
    EXPECT_EQ(out.find("box: Run the flowsheet anyway?") != std::string::npos, c.warned) << out;
    const std::string warning = "Warning: divider 1: the split fractions do not add up to 1.";
    std::string warnings;
    (void)tav::readFile(m_work + "/JOB1/WARNINGS", warnings);
    EXPECT_EQ(out.find("box: Run the flowsheet anyway?\n" + warning) != std::string::npos ||
                  out.find("box: Run the flowsheet anyway?  " + warning) != std::string::npos,
              c.warned)
        << out;
    EXPECT_EQ(warnings.find(warning) != std::string::npos, c.warned) << warnings;
}

INSTANTIATE_TEST_SUITE_P(
    Importer,
    PreviousEngineDivider,
    testing::Values(
        // 0.5 / 0.497 of 100: 100 * 0.5 / 0.997 = 50.150 and 100 * 0.497 / 0.997 = 49.850.
        DividerCase {"FractionsOffOne", "2=0 3=0.5 4=0.497", 50.150451, 49.849549, true},
        // 0 and 0.3, a sum of 0.3: the whole feed leaves by the second outlet.
        DividerCase {"FractionsSumToAThird", "2=0 3=0 4=0.3", 0.0, 100.0, true},
        DividerCase {"Fractions", "2=0 3=0.7 4=0.3", 70.0, 30.0, false},
        // Mode 1: the first outlet 30 lbmol/h, the rest (70) the second's.
        DividerCase {"OutletFlow", "2=1 3=30 4=0", 30.0, 70.0, false}),
    [](const auto& i) { return std::string(i.param.name); });

struct RefusedCase
{
    const char* name;
    const char* job; ///< the description's streams and unit
    short outlet;    ///< the outlet left not calculated
    short status;    ///< the unit's failure status; 0: refused by the input check before the run
    const char* why; ///< what the job's warnings report says of the failed unit
};

class PreviousEngineRefusal : public PreviousJobOfCase<RefusedCase>
{
};

// Answers that break their unit's physics, or inputs outside their parameters' domains, run
// by the importer's Run All: the unit fails by name (5433: an invariant of its type; or its own
// error) or the input check refuses the run, its outlet is not calculated and the feed stays as
// given.
TEST_P(PreviousEngineRefusal, TheUnitFailsByName)
{
    const RefusedCase& c = GetParam();
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    std::string out;
    // A run that did not complete fails the program's exit status, naming why.
    EXPECT_EQ(
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 1)
        << out;
    EXPECT_NE(out.find("VQ4: the run did not complete"), std::string::npos) << out;
    if (c.status != 0)
        EXPECT_NE(out.find("VQ4: Error: unit 1 "), std::string::npos) << out;
    vq4::SystemStartup(0);
    // The unit as the run stored it, not as an earlier case of this process left it cached.
    vq4::Clear_Unit_Rec_Cache();
    vq4::STREAM_REC feed, outlet;
    ASSERT_EQ(vq4::Get_Stream_Rec(&feed, 1), 0);
    ASSERT_EQ(vq4::Get_Stream_Rec(&outlet, c.outlet), 0);
    vq4::UNIT_REC u;
    ASSERT_EQ(vq4::Get_Unit_Rec(&u, 1), 0);
    vq4::SystemShutdown();
    if (c.status == 0)
        EXPECT_NE(out.find("box: Errors were found: correct the input before the run."),
                  std::string::npos)
            << out;
    EXPECT_EQ(u.run_error, c.status) << out;
    EXPECT_TRUE(streamNotCalculated(outlet)) << out;
    std::string warnings;
    (void)tav::readFile(m_work + "/JOB1/WARNINGS", warnings);
    // The input check's refusal names the unit and why in its box; a failed unit, in the
    // Warnings command's report.
    // One owner each: the flash's fraction is refused by the domain table alone.
    EXPECT_EQ(out.find("the vapour fraction must lie between 0 and 1"), std::string::npos) << out;
    EXPECT_NE((c.status == 0 ? out : warnings).find(c.why), std::string::npos) << warnings << "\n"
                                                                               << out;
    EXPECT_NEAR(feed.total_flow, 100.0, 1e-3) << "the feed as given";
}

INSTANTIATE_TEST_SUITE_P(
    Importer,
    PreviousEngineRefusal,
    testing::Values(
        // Methane gas pumped from 50 to 1000 psia: a pump's liquid density is no gas's.
        RefusedCase {"PumpOnVapour",
                     "components 2\nmodel 3 3\nstream 1 T 560 P 50 flows 100\n"
                     "unit 1 PUMP in 1 out 2 set 2=1000 4=0.7\n",
                     2, 5433,
                     "Error: unit 1 (PUMP) breaks the invariant of its type: inlet phase: inlet "
                     "stream 1 is vapour"},
        // Hot water set to leave at 450 R, below the cold water's 520 R inlet.
        RefusedCase {
            "ExchangerHotOutletBelowColdInlet",
            "components 62\nmodel 3 3\nstream 1 T 660 P 50 flows 100\n"
            "stream 2 T 520 P 50 flows 150\nunit 1 HTXR in 1 2 out 3 4 set 4=450\n",
            3, 662,
            "Error: unit 1 gave its outlet stream 3 a liquid of Water at 450 R, below its melting "
            "point"},
        // Methane from 800 to 500 R in a fired heater: heat taken out, a negative fuel burnt
        // (its own error 5613).
        RefusedCase {"FiredHeaterCools",
                     "components 2\nmodel 3 3\nstream 1 T 800 P 50 flows 100\n"
                     "unit 1 FIRE in 1 out 2 set 4=500\n",
                     2, 5613,
                     "Error: unit 1 (FIRE) is not calculated: its message 5613 (\"Error: a fired "
                     "heater only adds heat: its outlet is below its feed.\")"},
        // Liquid water (520 R, 50 psia) "compressed" to 200 psia: the previous engine's liquid
        // enthalpy has no pressure term, so the isentrope gives no work; v dP would be
        // 18.02 lb/lbmol * 0.01603 ft3/lb * 150 psi * 144 / 778.17 = 8.0 Btu/lbmol.
        RefusedCase {"CompressorOnLiquidWater",
                     "components 62\nmodel 3 3\nstream 1 T 520 P 50 flows 100\n"
                     "unit 1 COMP in 1 out 2 set 2=0 3=200 4=1 5=0.75\n",
                     2, 5433,
                     "Error: unit 1 (COMP) breaks the invariants of its type: inlet phase: inlet "
                     "stream 1 is all liquid (vapour fraction 0), where the unit compresses gas "
                     "only; work direction: the machine raises its outlet above its inlet's 50 "
                     "psia with a work (parameter 6) of 0 Btu/h"},
        RefusedCase {"CompressorOnLiquidWaterByRatio",
                     "components 62\nmodel 3 3\nstream 1 T 520 P 50 flows 100\n"
                     "unit 1 COMP in 1 out 2 set 2=2 4=1 5=0.75 12=4\n",
                     2, 5433,
                     "Error: unit 1 (COMP) breaks the invariants of its type: inlet phase"},
        // The polytropic closed form has no heat-capacity ratio of a liquid (its own 4906).
        RefusedCase {"PolytropicCompressorOnLiquidWater",
                     "components 62\nmodel 3 3\nstream 1 T 520 P 50 flows 100\n"
                     "unit 1 COMP in 1 out 2 set 2=0 3=200 4=2 5=0.75\n",
                     2, 4906, "Error: unit 1 (COMP) is not calculated: its message 4906"},
        // Liquid water expanded from 50 to 20 psia: the same model gives the machine no work.
        RefusedCase {"ExpanderOnLiquidWater",
                     "components 62\nmodel 3 3\nstream 1 T 520 P 50 flows 100\n"
                     "unit 1 EXPN in 1 out 2 set 2=0 3=20 4=1 5=0.8\n",
                     2, 5433,
                     "Error: unit 1 (EXPN) breaks the invariant of its type: work direction: the "
                     "machine lets its outlet fall below its inlet's 50 psia"},
        // Water pumped from 50 to 1000 psia at 0.7 and losslessly to 3000 psia: the previous
        // engine's water enthalpy has no pressure term, so all of the work (v dP / eta =
        // 0.2889 ft3/lbmol * 950 psi * 0.18505 / 0.7 = 72.6 Btu/lbmol) warms it, by 4.0 R, where
        // its losses warm it by (1 - 0.7) * 72.6 / 18.0 = 1.2 R; the lossless pump by 8.8 R,
        // where its isentrope keeps it within 0.4 R.
        RefusedCase {"PumpWarmsWaterByAllItsWork",
                     "components 62\nmodel 3 3\nstream 1 T 520 P 50 flows 100\n"
                     "unit 1 PUMP in 1 out 2 set 2=1000 4=0.7\n",
                     2, 5433,
                     "Error: unit 1 (PUMP) breaks the invariant of its type: second law: the "
                     "entropy of its streams rises by"},
        RefusedCase {"LosslessPumpWarmsWater",
                     "components 62\nmodel 3 3\nstream 1 T 520 P 50 flows 100\n"
                     "unit 1 PUMP in 1 out 2 set 2=3000 4=1\n",
                     2, 5433, "its outlet is warmer than its work makes it"},
        // Water flashed at 400 R (222 K): its liquid would be ice, 51 K below its freezing
        // point, which at 50 psia lies on ice's melting line (IAPWS R14-08(2011)) at
        // 273.1344 K: 491.642 R.
        RefusedCase {"DrumPrintsWaterAsLiquidBelowFreezing",
                     "components 62\nmodel 3 3\nstream 1 T 520 P 50 flows 100\n"
                     "unit 1 FLAS in 1 out 2 3 set 2=2 3=400 4=50\n",
                     3, 5292,
                     "Error: unit 1 gave its outlet stream 3 a liquid of Water at 400 R, below its "
                     "melting point of 491.642 R"},
        // The drum above its feed, fed at 640 R: a rise of 15 R leaves the heat a margin of
        // some Cp dT^2 / (2 T^2) = 2600 x 225 / (2 x 647^2) = 0.7 Btu/(h R) over its heat over
        // 655 R, where the rise at one enthalpy costs v dP / T = 54.8 x 940 x 144 / 778.17 / 647
        // = 14.7 Btu/(h R): the entropy falls short of the heat's, with no machine to pay.
        RefusedCase {"DrumAboveItsFeedWithLittleHeat",
                     "components 62 134\nmodel 3 3\nstream 1 T 640 P 60 flows 60 40\n"
                     "unit 1 FLAS in 1 out 2 3 set 2=2 3=655 4=1000\n",
                     3, 5433,
                     "Error: unit 1 (FLAS) breaks the invariant of its type: second law: the "
                     "entropy of its streams changes by"},
        // A compressor asked from 100 to 50 psia gives work out.
        RefusedCase {"CompressorLowers",
                     "components 2\nmodel 3 3\nstream 1 T 560 P 100 flows 100\n"
                     "unit 1 COMP in 1 out 2 set 2=0 3=50 4=1 5=0.75\n",
                     2, 5433,
                     "Error: unit 1 (COMP) breaks the invariant of its type: pressure direction: "
                     "outlet stream 2 leaves the machine at 50 psia below its inlet's 100 psia"},
        // Methane at 50 psia through a fired heater whose coil drops 60 psi (or the whole 50):
        // no absolute pressure is left for the outlet.
        RefusedCase {
            "FiredHeaterDropsMoreThanItsFeedPressure",
            "components 2\nmodel 3 3\nstream 1 T 600 P 50 flows 100\n"
            "unit 1 FIRE in 1 out 2 set 3=60 4=900\n",
            2, 5292,
            "Error: unit 1 gave its outlet stream 2 a pressure of -10 psia, outside 0.0001 "
            "to 1e+06 psia"},
        RefusedCase {"FiredHeaterDropsItsWholeFeedPressure",
                     "components 2\nmodel 3 3\nstream 1 T 600 P 50 flows 100\n"
                     "unit 1 FIRE in 1 out 2 set 3=50 4=900\n",
                     2, 5433,
                     "Error: unit 1 (FIRE) breaks the invariant of its type: outlet state: outlet "
                     "stream 2 carries"},
        // A drum flashed to 1e-5 psia at 655 R: below the 1e-4 psia a stream's state may hold,
        // where the current engine fails the same drum.
        RefusedCase {"DrumBelowTheLowestPressure",
                     "components 62 134\nmodel 3 3\nstream 1 T 640 P 60 flows 60 40\n"
                     "unit 1 FLAS in 1 out 2 3 set 2=2 3=655 4=1e-5\n",
                     2, 5292,
                     "Error: unit 1 gave its outlet stream 2 a pressure of 1e-05 psia, outside "
                     "0.0001 to 1e+06 psia"},
        // A drum at 655 R asked to take 1e13 Btu/h: no pressure gives it (its vapour at 1e-5
        // psia takes some 1.6e6 Btu/h over the liquid feed), and the flash's last trial, its
        // enthalpy set to the target's, is no outlet.
        RefusedCase {"DrumAskedADutyNoPressureGives",
                     "components 62 134\nmodel 3 3\nstream 1 T 640 P 60 flows 60 40\n"
                     "unit 1 FLAS in 1 out 2 3 set 2=3 3=655 4=1e13\n",
                     2, 4909, "flash drum: the flash did not meet its target"},
        // A water dew-point pressure asked at 1200 R: above water's critical temperature
        // (647.096 K, 1164.77 R) no liquid water exists, so there is no dew point.
        RefusedCase {"WaterDewPointAboveWatersCriticalTemperature",
                     "components 62 134\nmodel 3 3\nstream 1 T 640 P 60 flows 60 40\n"
                     "unit 1 FLAS in 1 out 2 3 set 2=9 3=1200\n",
                     2, 5772, "no liquid water above 1164.77 R"},
        // A component splitter dropping 80 psi from a 50 psia feed.
        RefusedCase {
            "SplitterDropsMoreThanItsFeedPressure",
            "components 2 3\nmodel 3 3\nstream 1 T 520 P 50 flows 50 50\n"
            "unit 1 CSEP in 1 out 2 3 set 7=0 9=80 50=0.5 51=0.5\n",
            2, 5292,
            "Error: unit 1 gave its outlet stream 2 a pressure of -30 psia, outside 0.0001 "
            "to 1e+06 psia"},
        // Inputs the type's own input check refuses before the run: its box names each one
        // (a text shared by several types names the unit by its id and type).
        RefusedCase {"CompressorEfficiencyAboveOne",
                     "components 2\nmodel 3 3\nstream 1 T 560 P 100 flows 100\n"
                     "unit 1 COMP in 1 out 2 set 2=0 3=200 4=1 5=1.5\n",
                     2, 0, "Error: unit 1 (COMP): the efficiency must lie between 0 and 1."},
        RefusedCase {"PumpEfficiencyAboveOne",
                     "components 62\nmodel 3 3\nstream 1 T 520 P 50 flows 100\n"
                     "unit 1 PUMP in 1 out 2 set 2=200 4=1.4\n",
                     2, 0, "Error: unit 1 (PUMP): the efficiency must lie between 0 and 1."},
        RefusedCase {"DividerFractionBelowZero",
                     "components 2 3\nmodel 3 3\nstream 1 T 560 P 100 flows 40 60\n"
                     "unit 1 DIVI in 1 out 2 3 set 2=0 3=-0.3 4=1.3\n",
                     2, 0, "Error: unit 1: a split fraction is negative."},
        // The vapour fraction's domain (modes 1 and 4) is the domain table's: refused once, by
        // the table's text.
        RefusedCase {"FlashVapourFractionAboveOne",
                     "components 2 3\nmodel 3 3\nstream 1 T 560 P 100 flows 40 60\n"
                     "unit 1 FLAS in 1 out 2 3 set 2=1 3=1.5 4=50\n",
                     2, 0,
                     "unit 1 (FLAS) parameter 3 \"First set value\" is 1.5: a number of -0.0001 "
                     "to 1 (the vapour fraction)."},
        RefusedCase {
            "FlashVapourFractionBelowItsBound",
            "components 2 3\nmodel 3 3\nstream 1 T 560 P 100 flows 40 60\n"
            "unit 1 FLAS in 1 out 2 3 set 2=4 3=-0.0002 4=600\n",
            2, 0,
            "unit 1 (FLAS) parameter 3 \"First set value\" is -0.0002: a number of -0.0001 "
            "to 1 (the vapour fraction)."},
        // Split fractions of 1.2: more than the whole feed to the first outlet.
        RefusedCase {"SplitterFractionsAboveOne",
                     "components 2 3\nmodel 3 3\nstream 1 T 520 P 50 flows 50 50\n"
                     "unit 1 CSEP in 1 out 2 3 set 7=0 50=1.2 51=1.2\n",
                     2, 0, ""}),
    [](const auto& i) { return std::string(i.param.name); });

struct PumpCase
{
    const char* name;
    const char* job;   ///< the description's streams and pump
    double inlet;      ///< the feed's temperature, R
    double lossesRise; ///< the most its losses warm it by hand, R: v dP (1 - eta) / eta / Cp
    double isentropic; ///< its liquid's warming along the isentrope by hand, T v alpha dP / Cp
    bool fails;        ///< the engine warms it beyond both: the unit fails by name
};

class PreviousEnginePump : public PreviousJobOfCase<PumpCase>
{
};

// A pump's outlet is warmer than its inlet by the losses of its work and its liquid's warming
// along the isentrope, no more: the previous engine's water enthalpy has no pressure term, so all
// of the work warms it. Where its water holds millions of Btu/h beside a work of thousands, a
// thousandth of those enthalpies had been allowed the second law (9.4 Btu/(h R) beside the
// losses' 39 for the first case), and the run ended completed with its outlet some 13 R warmer
// than its losses and isentrope make it. A right case (a hydrocarbon liquid, whose enthalpy has
// the pressure term) completes within the hand bound.
TEST_P(PreviousEnginePump, TheOutletWarmsByItsLossesOnly)
{
    const PumpCase& c = GetParam();
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    std::string out;
    const int status =
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out);
    vq4::SystemStartup(0);
    vq4::Clear_Unit_Rec_Cache();
    vq4::STREAM_REC outlet;
    ASSERT_EQ(vq4::Get_Stream_Rec(&outlet, 2), 0);
    vq4::UNIT_REC u;
    ASSERT_EQ(vq4::Get_Unit_Rec(&u, 1), 0);
    vq4::SystemShutdown();
    std::string warnings;
    (void)tav::readFile(m_work + "/JOB1/WARNINGS", warnings);
    if (c.fails) {
        EXPECT_EQ(status, 1) << out;
        EXPECT_EQ(u.run_error, 5433) << out;
        EXPECT_TRUE(streamNotCalculated(outlet)) << out;
        EXPECT_NE(warnings.find("Error: unit 1 (PUMP) breaks the invariant of its type: second "
                                "law: the entropy of its streams rises by"),
                  std::string::npos)
            << warnings << "\n"
            << out;
        return;
    }
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(u.run_error, 0) << out;
    EXPECT_LE(outlet.temperature - c.inlet, c.lossesRise + c.isentropic + 0.5) << out;
    EXPECT_GE(outlet.temperature - c.inlet, c.lossesRise - 0.5) << out;
}

// The hand values take the liquids at 70 F (water 0.2892 ft3/lbmol, 18.0 Btu/(lbmol R) and T
// alpha = 294 K * 2.1e-4 / K = 0.062, as the steam tables give them; propane 1.409 ft3/lbmol,
// 27.6 Btu/(lbmol R) and T alpha = 0.83 from its saturated liquid's 532.8 and 489.4 kg/m3 at 270
// and 300 K), the work's ideal part v dP at 0.18505 Btu/(psi ft3).
INSTANTIATE_TEST_SUITE_P(
    Importer,
    PreviousEnginePump,
    testing::Values(
        // 40 lbmol/h of water with 1 of propane from 292 to 5000 psia at 0.355: v dP = (40 *
        // 0.2892 + 1.409) * 4708 * 0.18505 = 11306 Btu/h, its losses 11306 * 0.645 / 0.355 =
        // 20542 Btu/h over Cp = 40 * 18.0 + 27.6 = 747.6 Btu/(h R): 27.5 R; along the isentrope
        // (0.062 * 10078 + 0.83 * 1227) / 747.6 = 2.2 R. All of the work (31848 Btu/h) warms it
        // by 42.6 R.
        PumpCase {"WaterWithPropaneAtALowEfficiency",
                  "components 2 3 4 62\nmodel 3 3\nstream 1 T 530 P 292 flows 0 0 1 40\n"
                  "unit 1 PUMP in 1 out 2 set 2=5000 4=0.355\n",
                  530.0, 27.5, 2.2, true},
        // 99 of water with 1 of propane from 300 to 3000 psia at 0.5: v dP = (99 * 0.2892 +
        // 1.409) * 2700 * 0.18505 = 15008 Btu/h, its losses the same over Cp = 1809.6: 8.3 R,
        // its isentrope (887 + 584) / 1809.6 = 0.8 R; all of the work warms it by 16.6 R.
        PumpCase {"WaterWithPropaneAtHalfEfficiency",
                  "components 2 3 4 62\nmodel 3 3\nstream 1 T 530 P 300 flows 0 0 1 99\n"
                  "unit 1 PUMP in 1 out 2 set 2=3000 4=0.5\n",
                  530.0, 8.3, 0.8, true},
        // Propane alone from 292 to 1000 psia at 0.6: v dP = 100 * 1.409 * 708 * 0.18505 =
        // 18460 Btu/h, its losses 18460 * 0.4 / 0.6 = 12307 Btu/h over 2760 Btu/(h R): 4.5 R;
        // along the isentrope 0.83 * 18460 / 2760 = 5.6 R, by saturated densities whose
        // expansion the compressed liquid's differs from by some 20 % (1 R). Its enthalpy's
        // pressure term, (1 - T alpha) v dP, is small: nearly all of the work (11.1 R) warms it,
        // rightly, and the run completes.
        PumpCase {"PropaneAtALowEfficiency",
                  "components 2 3 4 62\nmodel 3 3\nstream 1 T 530 P 292 flows 0 0 100 0\n"
                  "unit 1 PUMP in 1 out 2 set 2=1000 4=0.6\n",
                  530.0, 4.5, 5.6 + 1.0, false}),
    [](const auto& i) { return std::string(i.param.name); });

struct StoredFeedCase
{
    const char* name;
    void (*edit)(vq4::StreamDataArray&); ///< what is changed in the feed's record; null: none
    const char* says; ///< the run's warning of the feed, after "feed stream 1 "; null: none
    double duty;      ///< the drum's duty, Btu/h
};

class PreviousEngineStoredFeed : public PreviousDescribedJob,
                                 public testing::WithParamInterface<StoredFeedCase>
{
protected:
    PreviousEngineStoredFeed()
    {
        storeDescribedJob("job JOB1\ncomponents 62 134\nmodel 2 2\n"
                          "stream 1 T 640 P 60 flows 60 40\n"
                          "unit 1 FLAS in 1 out 2 3 set 2=2 3=655 4=20\n");
        if (!GetParam().edit)
            return;
        // The feed's record edited as its own class stores it: it reads whole.
        EXPECT_EQ(tav::test::editPreviousStreamRecord(m_work + "/JOB1/JOB1.", 1, GetParam().edit),
                  1);
    }
};

// The drum's feed holds derived values (its enthalpy, its vapour fraction) that its temperature,
// pressure and flows do not make, as a record edited without its flash leaves them: the
// importer's Run All does not take them into the drum (which gave a duty of -1.04e12 Btu/h
// from the enthalpy of a feed 1e5 times smaller). The feed is flashed again from its state
// before the drum runs, the run warns naming the feed and both values (the job's models did
// not change), and the drum's duty is that of the feed its state makes.
TEST_P(PreviousEngineStoredFeed, AStaleFeedIsFlashedAgainFromItsState)
{
    const StoredFeedCase& c = GetParam();
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    std::string out;
    const int status =
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out);
    EXPECT_EQ(status, 0) << out;
    // The run's warning, in the Warnings command's report.
    std::string warnings;
    (void)tav::readFile(m_work + "/JOB1/WARNINGS", warnings);
    const std::string warning = "Warning: feed stream 1 ";
    if (c.says)
        EXPECT_NE(warnings.find(warning + c.says), std::string::npos) << warnings << out;
    else
        EXPECT_EQ(warnings.find(warning), std::string::npos) << warnings << out;
    vq4::SystemStartup(0);
    vq4::Clear_Unit_Rec_Cache();
    vq4::STREAM_REC feed, vapour, liquid;
    ASSERT_EQ(vq4::Get_Stream_Rec(&feed, 1), 0);
    ASSERT_EQ(vq4::Get_Stream_Rec(&vapour, 2), 0);
    ASSERT_EQ(vq4::Get_Stream_Rec(&liquid, 3), 0);
    vq4::UNIT_REC drum;
    ASSERT_EQ(vq4::Get_Unit_Rec(&drum, 1), 0);
    vq4::SystemShutdown();
    EXPECT_EQ(drum.run_error, 0) << out;
    EXPECT_FALSE(streamNotCalculated(vapour)) << out;
    EXPECT_FALSE(streamNotCalculated(liquid)) << out;
    // The energy balance over the drum with the feed's enthalpy as its state makes it.
    EXPECT_NEAR(double(vapour.enthalpy) + double(liquid.enthalpy) - double(feed.enthalpy),
                double(drum.params[4]), 1e-4 * std::fabs(c.duty))
        << out;
    EXPECT_NEAR(double(drum.params[4]), c.duty, 1e-3 * std::fabs(c.duty)) << out;
    EXPECT_NEAR(double(vapour.total_flow) + double(liquid.total_flow), double(feed.total_flow),
                1e-5 * double(feed.total_flow))
        << out;
}

// The drum's duty: the same job written by tavjob and run by the program ("VQ5 /R") gives
// 1.2951 MMBtu/h, and with the flows 1e5 times theirs +129,510 MMBtu/h (the duty scales with
// the flows at fixed states). The previous engine's water and ethanol enthalpies lie within
// 6e-4 of the program's. At 655 R and 20 psia ethanol (its vapour pressure some 23 psia) leaves
// no liquid of its own beside the free water: the vapour takes all 40 lbmol/h of it and water
// at its vapour pressure, 84.3 lbmol/h. (The duty had been 1.2901 MMBtu/h where 0.15 lbmol/h of
// ethanol stayed in a liquid that cannot exist, with 0.16 lbmol/h of water less in the vapour:
// their heats of vaporisation, some 17,000 Btu/lbmol each, make the 0.005 MMBtu/h between.)
constexpr double StoredDrumDuty = 1.2951e6; // Btu/h

INSTANTIATE_TEST_SUITE_P(
    Importer,
    PreviousEngineStoredFeed,
    testing::Values(StoredFeedCase {"AsStored", nullptr, nullptr, StoredDrumDuty},
                    // Its flows and total 1e5 times theirs, its enthalpy kept.
                    StoredFeedCase {"EnthalpyItsFlowsDoNotMake",
                                    [](vq4::StreamDataArray& d) {
                                        d.PutCompFlowRate(62, 6e6);
                                        d.PutCompFlowRate(134, 4e6);
                                        d.PutTotalFlow(1e7);
                                    },
                                    "holds an enthalpy of", 1e5 * StoredDrumDuty},
                    // 640 R and 60 psia hold the feed all liquid.
                    StoredFeedCase {
                        "VapourFractionItsStateDoesNotMake",
                        [](vq4::StreamDataArray& d) { d.PutMoleVaporFrac(0.5); },
                        "holds a vapour fraction of 0.5, where its temperature, pressure and "
                        "flows make 0",
                        StoredDrumDuty}),
    [](const auto& i) { return std::string(i.param.name); });

struct DamagedFeedCase
{
    const char* name;
    void (*edit)(vq4::StreamDataArray&); ///< what is changed in the feed's record
    const char* says;                    ///< the refusal, after "JOB1.SR: (stream 1) "
};

class PreviousEngineDamagedFeed : public PreviousDescribedJob,
                                  public testing::WithParamInterface<DamagedFeedCase>
{
protected:
    PreviousEngineDamagedFeed()
    {
        storeDescribedJob("job JOB1\ncomponents 62 134\nmodel 2 2\n"
                          "stream 1 T 640 P 60 flows 60 40\n"
                          "unit 1 FLAS in 1 out 2 3 set 2=2 3=655 4=60\n");
        // The feed's record edited as its own class stores it: it reads whole.
        EXPECT_EQ(tav::test::editPreviousStreamRecord(m_work + "/JOB1/JOB1.", 1, GetParam().edit),
                  1);
    }
};

// A feed's record that holds what no feed can (a state beyond a feed's domain, a negative or
// missing number, a total its flows do not make, the flow of a component the case does not
// have) is refused by Run All before the feed point takes it, naming the file, the stream and
// the value, as the conversion refuses it: the previous engine had run on it (a component the
// record cannot hold dropped with its 40 lbmol/h, a negative pressure ending as a recycle that
// did not converge, 1e6 R as an outlet "at or below 1 degree absolute"). The stream records
// stay as they were.
TEST_P(PreviousEngineDamagedFeed, TheRunIsRefusedNamingTheFeed)
{
    const DamagedFeedCase& c = GetParam();
    std::string before;
    ASSERT_TRUE(tav::readFile(m_work + "/JOB1/JOB1.SR", before));
    // The conversion refuses the feed as the run does, by the same words, without ending the
    // program (a feed beyond the previous models had aborted it), and the old job's folder
    // keeps every file as it was, none added.
    const std::map<std::string, std::string> job = folderContents(m_work + "/JOB1");
    const std::string target = m_home.path() + "/target";
    std::string converted;
    EXPECT_EQ(convertCurrentJob(target, converted), 1) << converted;
    EXPECT_NE(converted.find(c.says), std::string::npos) << converted;
    EXPECT_TRUE(folderContents(m_work + "/JOB1") == job) << "the old job changed";
    EXPECT_TRUE(folderContents(target).empty()) << "the refused conversion wrote its target";
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    std::string out;
    EXPECT_EQ(
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 1)
        << out;
    EXPECT_NE(out.find("box: Errors were found: correct the input before the run."),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("JOB1.SR: (stream 1) " + std::string(c.says)), std::string::npos) << out;
    EXPECT_NE(out.find("VQ4: the run did not complete"), std::string::npos) << out;
    std::string after;
    ASSERT_TRUE(tav::readFile(m_work + "/JOB1/JOB1.SR", after));
    EXPECT_TRUE(after == before) << "the stream records are kept as they were";
}

INSTANTIATE_TEST_SUITE_P(
    Importer,
    PreviousEngineDamagedFeed,
    testing::Values(
        DamagedFeedCase {"ComponentTheCaseLacks",
                         [](vq4::StreamDataArray& d) {
                             d.DeleteData(134);
                             d.AddData(new vq4::StreamCompFlow(9999, 40.0, 0));
                         },
                         "holds a flow of component 9999, which is not a component of the case"},
        DamagedFeedCase {"NegativePressure", [](vq4::StreamDataArray& d) { d.PutPressure(-60); },
                         "holds -60 psia as the pressure: a feed's is above 0 to 150000 psia"},
        DamagedFeedCase {"PressureBelowAnyState",
                         [](vq4::StreamDataArray& d) { d.PutPressure(1e-9); },
                         "holds 1e-09 psia as the pressure: a stream's pressure is 0.0001 to "
                         "1e+06 psia"},
        // Beyond the previous engine's models, whose fatal check had said "Outlet temperature
        // at or below 1 degree absolute" naming no stream: far beyond, just beyond, below.
        DamagedFeedCase {"TemperatureFarAboveThePreviousModels",
                         [](vq4::StreamDataArray& d) { d.PutTemperature(1e6); },
                         "holds 1e+06 R as the temperature: the previous engine's models take 10 "
                         "to 10000 R"},
        DamagedFeedCase {"TemperatureBelowThePreviousModels",
                         [](vq4::StreamDataArray& d) { d.PutTemperature(5); },
                         "holds 5 R as the temperature: the previous engine's models take 10 "
                         "to 10000 R"},
        DamagedFeedCase {"TemperatureBeyondThePreviousModels",
                         [](vq4::StreamDataArray& d) { d.PutTemperature(12000); },
                         "holds 12000 R as the temperature: the previous engine's models take 10 "
                         "to 10000 R"},
        DamagedFeedCase {"NegativeComponentFlow",
                         [](vq4::StreamDataArray& d) {
                             d.DeleteData(62);
                             d.AddData(new vq4::StreamCompFlow(62, -60.0, 0));
                         },
                         "holds -60 as the flow of component 62: a flow is no less than 0"},
        // 1e4 beside component flows of 60 and 40.
        DamagedFeedCase {"TotalItsFlowsDoNotMake",
                         [](vq4::StreamDataArray& d) {
                             d.DeleteData(vq4::StreamTotalFlowID);
                             d.AddData(new vq4::StreamTotalFlow(1e4, 1));
                         },
                         "holds 10000 as the total flow, where its component flows make 100"},
        DamagedFeedCase {"EnthalpyNotANumber",
                         [](vq4::StreamDataArray& d) { d.PutHeatRate(std::nan("")); },
                         "holds nan as the enthalpy"}),
    [](const auto& i) { return std::string(i.param.name); });

struct RunWarningCase
{
    const char* name;
    const char* job;     ///< the description's streams and unit
    const char* warning; ///< what the run's warnings report says
};

class PreviousEngineRunWarning : public PreviousJobOfCase<RunWarningCase>
{
};

// A unit given a pressure above every feed's, with no machine to raise it, is no fault of its
// answer, but the run says so, in the job's warnings report, as the current program's run
// does for the same flowsheet.
TEST_P(PreviousEngineRunWarning, TheRunSaysWhatItsJudgementFound)
{
    const RunWarningCase& c = GetParam();
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    std::string out;
    EXPECT_EQ(
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    std::string warnings;
    (void)tav::readFile(m_work + "/JOB1/WARNINGS", warnings);
    EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings << "\n" << out;
}

INSTANTIATE_TEST_SUITE_P(
    Importer,
    PreviousEngineRunWarning,
    testing::Values(
        // Water and ethanol fed at 540 R and 60 psia, flashed at 655 R and 1000 psia: all liquid
        // there. The heat that warms it by 115 R, taken in below 655 R, raises its entropy by
        // some Cp (ln(655 / 540) - 115 / 655) = 2600 x 0.0175 = 45 Btu/(h R) more than the heat
        // over 655 R, more than the rise at one enthalpy costs (v dP / T = 54.8 ft3/h x 940 psi
        // x 144 / 778.17 / 600 R = 16 Btu/(h R)): the second law holds, and the run names the
        // rise.
        RunWarningCase {"DrumAboveItsFeed",
                        "components 62 134\nmodel 3 3\nstream 1 T 540 P 60 flows 60 40\n"
                        "unit 1 FLAS in 1 out 2 3 set 2=2 3=655 4=1000\n",
                        "above its feeds' highest 60 psia: no machine of the flowsheet raises "
                        "it"},
        // The same job run by the current program warns of the same states from the same
        // tables: at 9000 R (5000 K) water lies past the end of its high-temperature heat
        // capacity (3500 K, McBride, Gordon and Reno, NASA TM-4513) and ethanol past its
        // polynomial's (1000 K).
        RunWarningCase {"WaterPastItsHeatCapacitysRange",
                        "components 62 134\nmodel GS RK\nstream 1 T 640 P 60 flows 60 40\n"
                        "unit 1 FLAS in 1 out 2 3 set 2=2 3=9000 4=0.001\n",
                        "Warning: Water at 5000 K: past its ideal-gas heat capacity's range "
                        "(3500 K)."},
        RunWarningCase {"EthanolPastItsHeatCapacitysRange",
                        "components 62 134\nmodel GS RK\nstream 1 T 640 P 60 flows 60 40\n"
                        "unit 1 FLAS in 1 out 2 3 set 2=2 3=2500 4=60\n",
                        "Warning: Ethanol at 1389 K: past its ideal-gas heat capacity's range "
                        "(1000 K)."},
        // 2500 R is 1388.89 K: past the vapour viscosity's range of ethanol (200 to 1000 K),
        // which only the properties of the stream (its report's) consult.
        RunWarningCase {"VapourViscosityPastItsRange",
                        "components 62 134\nmodel GS RK\nstream 1 T 640 P 60 flows 60 40\n"
                        "unit 1 FLAS in 1 out 2 3 set 2=2 3=2500 4=60\n",
                        "Warning: Ethanol: vapour viscosity at 1388.89 K, outside its range 200 "
                        "to 1000 K. Stream 2 lies there."},
        // All vapour at 2500 R: the divider on the drum's liquid is fed nothing.
        RunWarningCase {"AUnitFedNoFlowIsBypassed",
                        "components 62 134\nmodel GS RK\nstream 1 T 640 P 60 flows 60 40\n"
                        "unit 1 FLAS in 1 out 2 3 set 2=2 3=2500 4=60\n"
                        "unit 2 DIVI in 3 out 4 5 set 3=0.7 4=0.3\n",
                        "Warning: unit 2 is fed no flow (stream 3): it is bypassed, its outlets "
                        "carry no flow and its results are not calculated."}),
    [](const auto& i) { return std::string(i.param.name); });

class PreviousEngineConcurrentRuns : public PreviousDescribedJob
{
protected:
    PreviousEngineConcurrentRuns() {}
    /// The previous job of a description written in the fixture's work folder, then copied
    /// whole to a folder of its own.
    std::string workFolderOf(const std::string& job, const std::string& name)
    {
        storeDescribedJob("job JOB1\n" + job, name + ".txt");
        const std::string folder = m_home.path() + "/" + name;
        std::filesystem::copy(m_work, folder, std::filesystem::copy_options::recursive);
        return folder;
    }
};

// Twelve runs of the previous program at once, each on a job of its own work folder, all of
// one user (one settings store): every run runs its own folder's job. The valid dividers
// complete and store their streams (70 and 30 of the 100 lbmol/h feed); every fired heater
// set below its feed fails by its own error 5613; no run reports another's job.
TEST_F(PreviousEngineConcurrentRuns, EachRunRunsItsOwnFolder)
{
    const std::string divider = "components 62 134\nmodel 2 2\nstream 1 T 600 P 50 flows 60 40\n"
                                "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.7 4=0.3\n";
    const std::string heater = "components 2\nmodel 3 3\nstream 1 T 800 P 50 flows 100\n"
                               "unit 1 FIRE in 1 out 2 set 4=500\n";
    constexpr int Runs = 12;
    std::vector<std::string> folders;
    for (int i = 0; i < Runs; ++i)
        folders.push_back(workFolderOf(i % 2 == 0 ? divider : heater, "work" + std::to_string(i)));
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    std::vector<int> status(Runs, -2);
    std::vector<std::thread> runs;
    for (int i = 0; i < Runs; ++i)
        runs.emplace_back([&, i] {
            const std::string command = "QT_QPA_PLATFORM=offscreen TAVRINO_HOME=\"" +
                                        m_home.path() + "\" TAVRINO_VQ4_SCRIPT=\"" + script +
                                        "\" \"" TAV_PROGRAM_DIR "/VQ4\" /W:" + folders[i] +
                                        " /J:JOB1 /C:JOB1 > \"" + folders[i] + ".log\" 2>&1";
            const int raw = std::system(command.c_str());
            status[i] = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        });
    for (auto& run : runs)
        run.join();
    for (int i = 0; i < Runs; ++i) {
        SCOPED_TRACE(folders[i]);
        std::string out;
        (void)tav::readFile(folders[i] + ".log", out);
        const bool valid = i % 2 == 0;
        EXPECT_EQ(status[i], valid ? 0 : 1) << out;
        EXPECT_EQ(out.find("VQ4: the run did not complete") == std::string::npos, valid) << out;
        EXPECT_EQ(out.find("5613") != std::string::npos, !valid) << out;
        // The streams as this folder's run stored them.
        UseWorkDirectory(folders[i]);
        tav::compdb::environmentOverrides().work = folders[i];
        tav::compdb::environmentOverrides().job = folders[i] + "/JOB1";
        vq4::SystemStartup(0);
        vq4::Clear_Unit_Rec_Cache();
        vq4::STREAM_REC outlet;
        ASSERT_EQ(vq4::Get_Stream_Rec(&outlet, 2), 0);
        vq4::SystemShutdown();
        if (valid)
            EXPECT_NEAR(outlet.total_flow, 70.0, 1e-4 * 100) << out;
        else
            EXPECT_TRUE(streamNotCalculated(outlet)) << out;
    }
    UseWorkDirectory(std::string());
}

class PreviousEngineModelRanges : public PreviousDescribedJob
{
protected:
    PreviousEngineModelRanges() {}
};

// A divider of a feed at 1500 R (833 K) with Grayson-Streed K-values, whose correlation's data
// end at 700 K (800 F): the previous program's run completes and warns of the range as the
// current program's run of the same job does, from the one range table, in the job's warnings
// report (the Warnings command's); the split itself (70 and 30 of 100 lbmol/h) is kept.
TEST_F(PreviousEngineModelRanges, ARunBeyondAModelsRangeWarnsAsTheCurrentProgramDoes)
{
    const std::string description =
        storeDescribedJob("job JOB1\ncomponents 2 3\nmodel 2 2\nstream 1 T 1500 P 50 flows 60 40\n"
                          "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.7 4=0.3\n");
    const std::string beyond = "lies beyond the range of the K-value model GS (Grayson-Streed)";
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    std::string out;
    ASSERT_EQ(
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    std::string warnings;
    (void)tav::readFile(m_work + "/JOB1/WARNINGS", warnings);
    EXPECT_NE(warnings.find(beyond), std::string::npos) << warnings << "\n" << out;
    vq4::SystemStartup(0);
    vq4::STREAM_REC first;
    ASSERT_EQ(vq4::Get_Stream_Rec(&first, 2), 0);
    vq4::SystemShutdown();
    EXPECT_NEAR(first.total_flow, 70.0, 1e-4 * 100) << out;
    // The same job written by tavjob and run by the current program.
    const std::string twin = m_home.path() + "/twin", log = m_home.path() + "/twin.log";
    const std::string env = "TAVRINO_HOME=\"" + m_home.path() + "\" ";
    ASSERT_EQ(std::system((env + "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" +
                           twin + "\" > /dev/null 2>&1")
                              .c_str()),
              0);
    (void)std::system(
        (env + "\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + twin + "/JOB1.vqx\" > \"" + log + "\" 2>&1")
            .c_str());
    std::string current;
    (void)tav::readFile(log, current);
    EXPECT_NE(current.find(beyond), std::string::npos) << current;
}

// A flowsheet file damaged after it was saved (a hundred bytes zeroed inside it, or the file cut
// short) is not read: Run All then runs nothing, and the program says the run was not started
// and exits with 1 instead of 0; the stream records stay as they were.
TEST_F(PreviousEngineModelRanges, ARunOfAFlowsheetThatIsNotReadFails)
{
    const auto zeroed = [](std::string& b) { b.replace(300, 100, std::string(100, '\0')); };
    const auto cut = [](std::string& b) { b.resize(b.size() / 2); };
    for (const auto& [name, damage] :
         {std::pair<const char*, void (*)(std::string&)> {"zeroed", zeroed}, {"cut short", cut}}) {
        SCOPED_TRACE(name);
        storeDescribedJob("job JOB1\ncomponents 62 134\nmodel 2 2\n"
                          "stream 1 T 600 P 50 flows 60 40\n"
                          "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.7 4=0.3\n");
        const std::string sheet = m_work + "/JOB1/JOB1.WFS";
        std::string bytes, records;
        ASSERT_TRUE(tav::readFile(sheet, bytes));
        ASSERT_GT(bytes.size(), 400u);
        damage(bytes);
        ASSERT_TRUE(tav::writeFileAtomic(sheet, bytes));
        ASSERT_TRUE(tav::readFile(m_work + "/JOB1/JOB1.SR", records));
        const std::string script =
            m_home.writeFile("script.txt", "command 43289\ncommand 43134\nanswer Yes\n");
        std::string out;
        EXPECT_EQ(
            vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out),
            1)
            << out;
        EXPECT_NE(out.find("VQ4: the run was not started: the job's flowsheet was not read"),
                  std::string::npos)
            << out;
        std::string after;
        ASSERT_TRUE(tav::readFile(m_work + "/JOB1/JOB1.SR", after));
        EXPECT_TRUE(after == records) << "the stream records changed";
    }
}

// A feed at the lowest pressure a stream may have, 0.0001 psia, which the records keep in single
// precision as 9.99999975e-05: the conversion takes it, and the run splits it (70 and 30 of the
// 100 lbmol/h, each outlet at the feed's 0.0001 psia) without refusing its own outlets' bound.
TEST_F(PreviousEngineModelRanges, AFeedAtTheLowestPressureIsTakenAndSplit)
{
    storeDescribedJob("job JOB1\ncomponents 62 134\nmodel 2 2\n"
                      "stream 1 T 600 P 0.0001 flows 60 40\n"
                      "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.7 4=0.3\n");
    const std::string target = m_home.path() + "/target";
    std::string out;
    EXPECT_EQ(convertCurrentJob(target, out), 0) << out;
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    ASSERT_EQ(
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    vq4::SystemStartup(0);
    std::map<short, vq4::STREAM_REC> s;
    for (short id = 2; id <= 3; ++id)
        ASSERT_EQ(vq4::Get_Stream_Rec(&s[id], id), 0) << id;
    vq4::SystemShutdown();
    EXPECT_NEAR(s[2].total_flow, 70.0, 1e-4) << out;
    EXPECT_NEAR(s[3].total_flow, 30.0, 1e-4) << out;
    for (short id = 2; id <= 3; ++id)
        EXPECT_NEAR(s[id].pressure, 1e-4, 1e-10) << id;
}

// A recycle of a mixer, a drum at 655 R and 60 psia (all liquid) and a divider sending 0.7 of the
// liquid back, fed 60 water and 40 ethanol lbmol/h: at the steady state the product carries the
// whole feed (a hand balance: 100 lbmol/h, the recycle 0.7 / 0.3 of it, 233.33). The job's case
// holds a recycle tolerance of 1e-6: the previous program's loop converges to it (its product
// stopped at 99.8372 lbmol/h, the job settings' 1e-3, whatever the case held), as the current
// program's run of the converted job does (99.9999).
TEST_F(PreviousEngineModelRanges, ARecycleConvergesToTheToleranceTheCaseHolds)
{
    const std::string description =
        storeDescribedJob("job JOB1\ncomponents 62 134\nmodel GS RK\n"
                          "stream 1 T 640 P 60 flows 60 40\nunit 1 MIXE in 1 5 out 2\n"
                          "unit 2 FLAS in 2 out 3 4 set 2=2 3=655 4=60\n"
                          "unit 3 DIVI in 4 out 5 6 set 3=0.7 4=0.3\n");
    const std::string talk = m_work + "/JOB1/JOB1.TLK";
    std::string text;
    ASSERT_TRUE(tav::readFile(talk, text));
    const std::string given = "  1.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03";
    const std::size_t at = text.find(given);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, given.size(),
                 "  1.0000e-06   1.0000e-06   1.0000e-06   1.0000e-06   1.0000e-06");
    ASSERT_TRUE(tav::writeFileAtomic(talk, text));
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    std::string out;
    ASSERT_EQ(
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    vq4::SystemStartup(0);
    vq4::STREAM_REC recycle, product;
    ASSERT_EQ(vq4::Get_Stream_Rec(&recycle, 5), 0);
    ASSERT_EQ(vq4::Get_Stream_Rec(&product, 6), 0);
    vq4::SystemShutdown();
    EXPECT_NEAR(product.total_flow, 100.0, 1e-3) << out;
    EXPECT_NEAR(product.comp_flow[0], 60.0, 1e-3) << out;
    EXPECT_NEAR(recycle.total_flow, 100.0 * 0.7 / 0.3, 1e-2) << out;
}

struct JudgedRunCase
{
    const char* name;
    const char* divider; ///< the divider's split fractions
    const char* answer;  ///< the script's answer to the input check's question ("" none)
    int status;          ///< the program's exit status
    const char* says;    ///< what the run prints
    const char* refused; ///< why the conversion of the job is refused ("" converted)
};

class PreviousEngineJudgedRun : public PreviousDescribedJob,
                                public testing::WithParamInterface<JudgedRunCase>
{
protected:
    PreviousEngineJudgedRun()
    {
        storeDescribedJob(std::string("job JOB1\ncomponents 62 134\nmodel GS RK\n"
                                      "stream 1 T 640 P 60 flows 60 40\nunit 1 MIXE in 1 5 out 2\n"
                                      "unit 2 FLAS in 2 out 3 4 set 2=2 3=655 4=60\n"
                                      "unit 3 DIVI in 4 out 5 6 set ") +
                          GetParam().divider + "\n");
    }
};

// A recycle of a mixer, a drum and a divider last in the sequence, whose input the check
// judges: Run All judges every unit's input before it runs the first. Refused (split fractions
// of no sum) or its warning answered No, no unit runs, none ahead of the divider either, and
// every file of the job keeps its bytes (the drum's results had been stored, the warnings file
// and the job's settings rewritten). Answered Yes, the loop runs the fractions in their ratio:
// 0.6 / 0.3 are 2/3 back and 1/3 out, so the product carries the 100 lbmol/h feed and the
// recycle twice it (a hand balance). The conversion refuses the fractions of no sum as both
// engines' checks do, with or without the divider's record, and converts the others.
TEST_P(PreviousEngineJudgedRun, ARunTheCheckStopsChangesNoFileOfTheJob)
{
    const JudgedRunCase& c = GetParam();
    const std::map<std::string, std::string> before = folderContents(m_work);
    // The conversion refuses what both engines' checks refuse, by the check's rule, writing
    // neither the old job nor its target.
    const std::string target = m_home.path() + "/target";
    std::string converted;
    EXPECT_EQ(convertCurrentJob(target, converted), *c.refused ? 1 : 0) << converted;
    if (*c.refused) {
        EXPECT_NE(converted.find(c.refused), std::string::npos) << converted;
        EXPECT_TRUE(folderContents(target).empty()) << "the refused conversion wrote its target";
    } else {
        EXPECT_NE(converted.find("box: The current VQ4 job is converted to VQ5 format."),
                  std::string::npos)
            << converted;
    }
    EXPECT_TRUE(folderContents(m_work) == before) << "the conversion changed the old job";
    const std::string script = m_home.writeFile(
        "script.txt", std::string("command 43289\ncommand 43134\n") +
                          (*c.answer ? std::string("answer ") + c.answer + "\n" : std::string()));
    std::string out;
    EXPECT_EQ(
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out),
        c.status)
        << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    const std::map<std::string, std::string> after = folderContents(m_work);
    if (c.status == 0) {
        vq4::SystemStartup(0);
        vq4::STREAM_REC recycle, product;
        ASSERT_EQ(vq4::Get_Stream_Rec(&recycle, 5), 0);
        ASSERT_EQ(vq4::Get_Stream_Rec(&product, 6), 0);
        vq4::SystemShutdown();
        EXPECT_NEAR(product.total_flow, 100.0, 0.5) << out;
        EXPECT_NEAR(recycle.total_flow, 200.0, 1.0) << out;
        EXPECT_FALSE(after == before) << "the run stored nothing";
        return;
    }
    for (const auto& [name, bytes] : before) {
        const auto kept = after.find(name);
        EXPECT_TRUE(kept != after.end() && kept->second == bytes) << name << " changed\n" << out;
    }
    for (const auto& [name, bytes] : after)
        EXPECT_TRUE(before.count(name)) << name << " was added\n" << out;
}

INSTANTIATE_TEST_SUITE_P(
    Importer,
    PreviousEngineJudgedRun,
    testing::Values(
        JudgedRunCase {"WarningAnsweredNo", "3=0.6 4=0.3", "No", 1,
                       "VQ4: the run was not started: the input check's warnings were answered No",
                       ""},
        JudgedRunCase {"FractionsOfNoSum", "2=0 3=0 4=0", "", 1,
                       "box: Errors were found: correct the input before the run.",
                       "unit 3 (DIVI): the split fractions add up to 0, which sends the inlet to "
                       "no outlet"},
        // Its record kept (a flow unit given): judged from the record.
        JudgedRunCase {"FractionsOfNoSumInItsRecord", "2=0 3=0 4=0 16=1", "", 1,
                       "box: Errors were found: correct the input before the run.",
                       "JOB1.ER: unit record 3 holds a value beyond its domain: unit 3 (DIVI): the "
                       "split fractions add up to 0"},
        JudgedRunCase {"WarningAnsweredYes", "3=0.6 4=0.3", "Yes", 0,
                       "box: Run the flowsheet anyway?", ""}),
    [](const auto& i) { return std::string(i.param.name); });

// A flowsheet of units that only pass on what they take, whose feed carries no flow, has nothing
// to calculate: the previous program's run refuses it by name, as the current program's does,
// and calculates no stream.
TEST_F(PreviousEngineModelRanges, AFlowsheetThatNoStreamFeedsIsNotRun)
{
    const std::string description =
        storeDescribedJob("job JOB1\ncomponents 62 134\nmodel 2 2\nstream 1 T 640 P 60 flows 0 0\n"
                          "unit 1 FLAS in 1 out 2 3 set 2=2 3=655 4=60\n");
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    std::string out;
    EXPECT_EQ(
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 1)
        << out;
    EXPECT_NE(out.find("VQ4: no stream carries any flow (feed stream(s) 1 have no flow); nothing "
                       "was run"),
              std::string::npos)
        << out;
    vq4::SystemStartup(0);
    vq4::STREAM_REC vapour;
    ASSERT_EQ(vq4::Get_Stream_Rec(&vapour, 2), 0);
    vq4::SystemShutdown();
    EXPECT_TRUE(streamNotCalculated(vapour)) << out;
}

} // namespace

namespace {

struct DamagedToleranceCase
{
    const char* name;
    const char* file;    ///< the job's file edited, in the job's folder
    const char* given;   ///< its text replaced
    const char* damaged; ///< by this
    const char* refusal; ///< what the refused run says
};

class PreviousEngineDamagedTolerance : public PreviousDescribedJob,
                                       public testing::WithParamInterface<DamagedToleranceCase>
{
protected:
    PreviousEngineDamagedTolerance() {}
};

// A recycle tolerance of the case's talk file or a tolerance of the job settings that is not a
// fraction above 0 and below 1 (tavjob refuses "convergence tolerance -0.5" so): the run is
// refused naming the value, where the previous program had run on the settings' 0.001 without a
// word, and the settings are kept as written (the job settings had been rewritten, the damaged
// value replaced).
TEST_P(PreviousEngineDamagedTolerance, TheRunIsRefusedNamingTheValueAndTheFileIsKept)
{
    const DamagedToleranceCase& c = GetParam();
    const std::string description =
        storeDescribedJob("job JOB1\ncomponents 62 134\nmodel GS RK\n"
                          "stream 1 T 640 P 60 flows 60 40\nunit 1 MIXE in 1 5 out 2\n"
                          "unit 2 FLAS in 2 out 3 4 set 2=2 3=655 4=60\n"
                          "unit 3 DIVI in 4 out 5 6 set 3=0.7 4=0.3\n");
    const std::string path = m_work + "/JOB1/" + c.file;
    std::string text;
    ASSERT_TRUE(tav::readFile(path, text));
    const std::size_t at = text.find(c.given);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, std::string(c.given).size(), c.damaged);
    ASSERT_TRUE(tav::writeFileAtomic(path, text));
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    std::string out;
    EXPECT_EQ(
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 1)
        << out;
    EXPECT_NE(out.find(c.refusal), std::string::npos) << out;
    EXPECT_NE(out.find("nothing was run"), std::string::npos) << out;
    std::string after;
    ASSERT_TRUE(tav::readFile(path, after));
    EXPECT_NE(after.find(c.damaged), std::string::npos) << after;
    vq4::SystemStartup(0);
    vq4::STREAM_REC product;
    const bool stored = vq4::Get_Stream_Rec(&product, 6) == 0;
    vq4::SystemShutdown();
    EXPECT_TRUE(!stored || !(product.total_flow > 0.0f)) << "no product was calculated";
}

INSTANTIATE_TEST_SUITE_P(
    Importer,
    PreviousEngineDamagedTolerance,
    testing::Values(
        DamagedToleranceCase {"NegativeInTheTalkFile", "JOB1.TLK",
                              "  1.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03",
                              " -5.0000e-01  -5.0000e-01  -5.0000e-01  -5.0000e-01  -5.0000e-01",
                              "the case's talk file holds a recycle temperature tolerance of "
                              "-0.5: the tolerance is a fraction above 0 and below 1"},
        DamagedToleranceCase {"NegativeInTheJobSettings", "VQ4JOB.CFG", "CaseCode=$BASECASE$",
                              "CaseCode=$BASECASE$\r\n\r\n[$BASECASE$]\r\nTTol=-5\r\nPTol=abc",
                              "the job settings hold TTol=-5, which is not a tolerance (a "
                              "fraction above 0 and below 1)"},
        DamagedToleranceCase {"NotANumberInTheJobSettings", "VQ4JOB.CFG", "CaseCode=$BASECASE$",
                              "CaseCode=$BASECASE$\r\n\r\n[$BASECASE$]\r\nPTol=abc",
                              "the job settings hold PTol=abc, which is not a tolerance"}),
    [](const auto& i) { return std::string(i.param.name); });

// A feed of 1e-18 lbmol/h that keeps the enthalpy of its 100 lbmol/h (-1.2e7 Btu/h beside
// almost no flow): its stored enthalpy is judged per mole at any flow. The previous program's
// run warns naming the feed and both values and flashes it again (at 1e-18 lbmol/h it had run
// on without a word, its mixer's outlet keeping the -1.2e7 Btu/h), and the conversion refuses
// it (the current program then blamed the mixer's flash). At a fixed state the enthalpy scales
// with the flow: the feed's is its 100 lbmol/h's times 1e-20.
TEST_F(PreviousEngineModelRanges, AFeedOfAlmostNoFlowKeepingItsEnthalpyIsJudgedPerMole)
{
    const std::string description = storeDescribedJob(
        "job JOB1\ncomponents 62 134\nmodel GS RK\nstream 1 T 640 P 60 flows 60 40\n"
        "unit 1 MIXE in 1 5 out 2\nunit 2 FLAS in 2 out 3 4 set 2=2 3=655 4=60\n"
        "unit 3 DIVI in 4 out 5 6 set 3=0.7 4=0.3\n");
    vq4::SystemStartup(0);
    vq4::STREAM_REC given;
    ASSERT_EQ(vq4::Get_Stream_Rec(&given, 1), 0);
    vq4::SystemShutdown();
    ASSERT_LT(given.enthalpy, -1e6f);
    EXPECT_EQ(tav::test::editPreviousStreamRecord(m_work + "/JOB1/JOB1.", 1,
                                                  [](vq4::StreamDataArray& data) {
                                                      data.PutCompFlowRate(62, 6e-19);
                                                      data.PutCompFlowRate(134, 4e-19);
                                                      data.PutTotalFlow(1e-18);
                                                      data.DeleteData(vq4::StreamSumOfCompFlowsID);
                                                      data.AddData(
                                                          new vq4::StreamSumOfCompFlows(1e-18, 0));
                                                  }),
              1);
    const std::string old = m_work + "/JOB1/JOB1.SR";
    std::string before;
    ASSERT_TRUE(tav::readFile(old, before));
    // The conversion refuses it, changing nothing of the old job.
    const std::string target = m_home.path() + "/target";
    std::string out;
    EXPECT_EQ(convertCurrentJob(target, out), 1) << out;
    EXPECT_NE(out.find("(stream 1) holds an enthalpy of"), std::string::npos) << out;
    EXPECT_NE(out.find("beside a flow of 1e-18 lbmol/h"), std::string::npos) << out;
    std::string kept;
    ASSERT_TRUE(tav::readFile(old, kept));
    EXPECT_TRUE(kept == before) << "the old job's streams are kept as they were";
    // The run warns and takes the feed as its state makes it.
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    (void)vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out);
    std::string warnings;
    (void)tav::readFile(m_work + "/JOB1/WARNINGS", warnings);
    EXPECT_NE(warnings.find("Warning: feed stream 1 holds an enthalpy of"), std::string::npos)
        << warnings << out;
    EXPECT_NE(warnings.find("beside a flow of 1e-18 lbmol/h"), std::string::npos) << warnings;
    vq4::SystemStartup(0);
    vq4::STREAM_REC feed;
    ASSERT_EQ(vq4::Get_Stream_Rec(&feed, 1), 0);
    vq4::SystemShutdown();
    EXPECT_NEAR(double(feed.enthalpy), double(given.enthalpy) * 1e-20,
                1e-3 * std::fabs(double(given.enthalpy) * 1e-20))
        << out;
}

} // namespace
