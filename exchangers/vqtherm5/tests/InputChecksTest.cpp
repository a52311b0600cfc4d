// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input checks of the shell-and-tube and double-pipe module on the module's blocks: a
/// table of bad inputs, each with the message the user sees and the correction the check
/// makes; the same inputs pass silently at warning level 0; the design limits brought into
/// their ranges; the baffle spacings fitted to the tube length; the design allowances and the
/// standard sizes of the first design estimate.
#include "exchangers/vqtherm5/InputChecks.h"

#include "engine/EngUnits.h"
#include "exchangers/vqtherm5/Design.h"
#include "exchangers/vqtherm5/InputScreens.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/SizingEstimates.h"
#include "forms/FormRunner.h"
#include "platform/Host.h"
#include "testing/job/JobRun.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace {

using namespace vqt;

/// Whether a message box holding the text was shown since the log was cleared.
bool checkShown(const std::string& text)
{
    for (const std::string& line : tav::headlessHost().log())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

/// The blocks of one module call, zero-filled, with a sound plain-tube bundle in rating mode:
/// 100 tubes of 1 in OD (0.095 in wall) on a 1 1/4 in square pitch, 16 ft, 4 passes, a 20 in
/// E shell, counter-current.
class InputChecks : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        AllocateBlocks();
        Blocks& b = blocks();
        b.general.set<std::int16_t>(HX_GENERAL::calcMode, 1);
        b.tube.set<std::int32_t>(HX_TUBES::numberOfTubes, 100);
        b.tube.set<std::int16_t>(HX_TUBES::tubePasses, 4);
        b.tube.set<std::int16_t>(HX_TUBES::tubeLayout, 2);
        b.tube.set(HX_TUBES::tubeOutDiameter, 1.0);
        b.tube.set(HX_TUBES::tubeWallThickness, 0.095);
        b.tube.set(HX_TUBES::tubeInDiameter, 0.81);
        b.tube.set(HX_TUBES::tubeLength, 16.0);
        b.shell.set(HX_SHELL::shellInsideDiameter, 20.0);
        b.shell.set<std::int16_t>(HX_SHELL::shellPasses, 1);
        b.shell.set<std::int16_t>(HX_SHELL::shellsInParallel, 1);
        b.shell.set<std::int16_t>(HX_SHELL::shellsInSeries, 1);
        b.htSpec.set<std::int16_t>(curveset::nCutPts, 11);
        b.htSpec.set<std::int16_t>(curveset::ctCurrentID, 1);
        module().warningLevel = 3;
        module().unitType = TwoSide;
        module().tubePType = LIQHEATING;
        module().shellPType = LIQCOOLING;
        tav::headlessHost().clear();
        tav::headlessHost().setFallbackAnswer(tav::IdOk);
    }
    void TearDown() override
    {
        tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
        module() = HX_MODULE {};
        FreeBlocks();
        JobRun::TearDown();
    }
};

struct BadInput
{
    const char* what;
    std::function<void(Blocks&)> enter;
    std::function<int()> check;
    int failure;         ///< the check's result for the bad input
    const char* message; ///< the text the user sees
    std::function<void(const Blocks&)> correction;
    int silentResult; ///< the check's result at warning level 0, or Speaks
};

/// A check that does not look at the warning level (a run check, a reboiler or design
/// correction, the double pipe's geometry, the general screen's reboiler and shell rules).
constexpr int Speaks = 99;

TEST_F(InputChecks, BadInputsAreToldAndCorrected)
{
    const double flowArea = 3.14159 * 0.81 * 0.81 / 4.0 / 144.0; // 0.00357846 ft2
    const BadInput cases[] = {
        {"a turbulator filling the tube's flow area",
         [flowArea](Blocks& b) {
             b.tube.set<std::int16_t>(HX_TUBES::tubeType, 1);
             b.tube.set(HX_TUBES::turbulatorArea, flowArea);
             b.tube.set(HX_TUBES::tubePitch, 0.0); // no tube count to ask about
         },
         CheckShellTubeRun, 1,
         "Turbulator's cross-sectional area should be smaller than 0.003578 ft2 of tube's.",
         [](const Blocks&) {}, Speaks},
        {"a kettle with 3 tube passes",
         [](Blocks& b) {
             module().shellPType = EVAPORATIN;
             b.general.set<std::int16_t>(HX_GENERAL::shellProcessType, 4);
             b.tube.set<std::int16_t>(HX_TUBES::tubePasses, 3);
         },
         CheckReboilerProcess, 1, "Number of tube passes has been changed to 4.",
         [](const Blocks& b) {
             EXPECT_EQ(b.tube.i16(HX_TUBES::tubePasses), 4);
             EXPECT_EQ(b.general.i16(HX_GENERAL::TEMAStyle), 5) << "the K shell";
             EXPECT_EQ(b.general.i16(HX_GENERAL::heatExchangeClass), 2);
             EXPECT_EQ(b.info.i16(info::reboilerType), 1);
         },
         Speaks},
        {"1 psi allowed on a liquid shell side",
         [](Blocks& b) {
             b.general.set(HX_GENERAL::tubeAllowedDP, 5.0);
             b.general.set(HX_GENERAL::shellAllowedDP, 1.0);
             b.general.set(HX_GENERAL::tubeMaxVelocity, 250.0);
             b.general.set(HX_GENERAL::shellMaxVelocity, 250.0);
             b.general.set(HX_GENERAL::lengthToDiameterRatio, 12.0);
         },
         [] {
             CheckDesignAllowances();
             return 0;
         },
         0,
         "The allowed pressure drop on shell side is too small and set to 5.0 psia by the "
         "program.",
         [](const Blocks& b) {
             EXPECT_EQ(b.general.f64(HX_GENERAL::shellAllowedDP), 5.0);
             EXPECT_EQ(b.general.f64(HX_GENERAL::tubeAllowedDP), 5.0);
         },
         Speaks},
        {"a double pipe whose tube fills the shell",
         [](Blocks& b) {
             b.misc.set<std::int16_t>(HX_BUNDLE::doublePipe, 1);
             b.tube.set(HX_TUBES::tubeOutDiameter, 3.068);
             b.tube.set(HX_TUBES::tubeWallThickness, 0.2);
             b.shell.set(HX_SHELL::shellInsideDiameter, 3.068);
         },
         CheckDoublePipeGeometry, -1, "Shell ID should be greater than tube OD.",
         [](const Blocks&) {}, Speaks},
        {"6 heating-curve points",
         [](Blocks& b) { b.htSpec.set<std::int16_t>(curveset::nCutPts, 6); }, CheckCutPoints, -1,
         "The entered value must be >= 7 and <= 31.", [](const Blocks&) {}, -1},
        {"two tubes in a rating",
         [](Blocks& b) { b.tube.set<std::int32_t>(HX_TUBES::numberOfTubes, 2); }, CheckTubeInput,
         -1, "At least 3 tubes are required for shell and tube heat exchanger.",
         [](const Blocks& b) {
             EXPECT_EQ(b.tube.i16(HX_TUBES::tubeLayout), -1);
             EXPECT_EQ(b.tube.f64(HX_TUBES::tubePitch), 0.0);
         },
         0},
        {"a U-tube bundle of one pass",
         [](Blocks& b) {
             b.general.set<std::int16_t>(HX_GENERAL::TEMARHead, 6);
             b.tube.set<std::int16_t>(HX_TUBES::tubePasses, 1);
             b.tube.set(HX_TUBES::tubePitch, 1.25);
         },
         CheckTubeInput, 0, "Number of tube passes has been changed to 2.",
         [](const Blocks& b) { EXPECT_EQ(b.tube.i16(HX_TUBES::tubePasses), 2); }, 0},
        {"co-current flow in a G shell",
         [](Blocks& b) {
             b.htSpec.set<std::int16_t>(curveset::ctCurrentID, 0);
             b.general.set<std::int16_t>(HX_GENERAL::TEMAStyle, 2);
         },
         CheckShellTubeRun, 0, "Cocurrent flow applies to the E or F shell only",
         [](const Blocks&) {}, Speaks},
        {"a kettle that is no pool boiling",
         [](Blocks& b) {
             b.info.set<std::int16_t>(info::exType, 3);
             b.general.set<std::int16_t>(HX_GENERAL::shellProcessType, 5);
         },
         CheckGeneralInput, -1, "Kettle reboiler requires Pool Boiling as shell side process type.",
         [](const Blocks&) {}, Speaks},
        {"an F shell of one pass",
         [](Blocks& b) { b.general.set<std::int16_t>(HX_GENERAL::TEMAStyle, 1); },
         CheckGeneralInput, 0, "Number of shell passes was updated",
         [](const Blocks& b) { EXPECT_EQ(b.shell.i16(HX_SHELL::shellPasses), 2); }, Speaks},
        {"a tube inlet nozzle of 1 in",
         [](Blocks& b) {
             for (std::size_t at :
                  {HX_NOZZLE::tubeID, HX_NOZZLE::tubeOD, HX_NOZZLE::shellID, HX_NOZZLE::shellOD})
                 b.nozzle.set(at, 4.0);
             b.nozzle.set(HX_NOZZLE::tubeID, 1.0);
         },
         CheckNozzleInput, -1,
         "Tube side inlet nozzle is too small and set to the minimum, 1.049 in.",
         [](const Blocks& b) { EXPECT_EQ(b.nozzle.f64(HX_NOZZLE::tubeID), 1.049); }, 0},
    };
    for (int silent = 0; silent < 2; ++silent) {
        for (const BadInput& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (silent ? " at warning level 0" : ""));
            TearDown();
            SetUp();
            if (silent)
                module().warningLevel = 0;
            c.enter(blocks());
            const int result = c.check();
            if (silent) {
                if (c.silentResult != Speaks) {
                    EXPECT_EQ(result, c.silentResult);
                    EXPECT_TRUE(tav::headlessHost().log().empty());
                }
                continue;
            }
            EXPECT_EQ(result, c.failure);
            EXPECT_TRUE(checkShown(c.message)) << c.message;
            c.correction(blocks());
        }
    }
}

TEST_F(InputChecks, WarningLevelZeroPassesTheScreenChecksSilently)
{
    // The screen checks of the types and the geometry pass at warning level 0 without a word,
    // and correct nothing: two tubes, a 2 in shell in rating, a 1 in tube nozzle, a kettle on a
    // shell that does not evaporate.
    module().warningLevel = 0;
    Blocks& b = blocks();
    b.tube.set<std::int32_t>(HX_TUBES::numberOfTubes, 2);
    b.shell.set(HX_SHELL::shellInsideDiameter, 2.0);
    b.nozzle.set(HX_NOZZLE::tubeID, 1.0);
    b.info.set<std::int16_t>(info::reboilerType, 1);
    EXPECT_EQ(CheckTubeInput(), 0);
    EXPECT_EQ(CheckShellInput(), 0);
    EXPECT_EQ(CheckNozzleInput(), 0);
    EXPECT_EQ(CheckReboilerType(), 0);
    EXPECT_EQ(CheckProcessTypes(), 0);
    EXPECT_EQ(CheckFinInput(), 0);
    EXPECT_TRUE(tav::headlessHost().log().empty());
    EXPECT_EQ(b.nozzle.f64(HX_NOZZLE::tubeID), 1.0);
    EXPECT_EQ(b.tube.i16(HX_TUBES::tubeLayout), 2);
    // At level 2 the point count still fails, without its message.
    module().warningLevel = 2;
    b.htSpec.set<std::int16_t>(curveset::nCutPts, 32);
    EXPECT_EQ(CheckCutPoints(), -1);
    b.htSpec.set<std::int16_t>(curveset::nCutPts, 31);
    EXPECT_EQ(CheckCutPoints(), 0);
    b.htSpec.set<std::int16_t>(curveset::nCutPts, 7);
    EXPECT_EQ(CheckCutPoints(), 0);
    EXPECT_TRUE(tav::headlessHost().log().empty());
}

TEST_F(InputChecks, DesignLimitsAreBroughtIntoTheirRanges)
{
    const struct
    {
        const char* what;
        double lo, hi, wantLo, wantHi;
        const char* message;
        int times;
    } lengths[] = {
        {"tube length limits 1 and 2 ft", 1.0, 2.0, 3.0, 3.0,
         "Tube length limit is too small and set to its minimum 3.000000 ft.", 2},
        {"equal vanishing limits", 0.00005, 0.00005, 3.0, 80.0,
         "The tube length limits are invalid and set to default.", 1},
        {"a maximum of 90 ft", 4.0, 90.0, 4.0, 80.0,
         "Tube length limit is too large and set to its maximum 80.000000 ft.", 1},
    };
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.what);
        tav::headlessHost().clear();
        module().limits = DesignLimits {};
        module().limits.minTubeLength = c.lo;
        module().limits.maxTubeLength = c.hi;
        CheckDesignLimits();
        EXPECT_EQ(module().limits.minTubeLength, c.wantLo);
        EXPECT_EQ(module().limits.maxTubeLength, c.wantHi);
        int seen = 0;
        for (const std::string& line : tav::headlessHost().log())
            seen += line.find(c.message) != std::string::npos;
        EXPECT_EQ(seen, c.times) << c.message;
    }
    // Baffle cuts: 20 and 20 stand; a maximum of 10 below a minimum of 20 goes back to 15..45.
    Blocks& b = blocks();
    module().limits = DesignLimits {};
    b.baffles.set(HX_BAFFLES::minBaffleCut, 20.0);
    b.baffles.set(HX_BAFFLES::maxBaffleCut, 20.0);
    tav::headlessHost().clear();
    CheckDesignLimits();
    EXPECT_EQ(b.baffles.f64(HX_BAFFLES::minBaffleCut), 20.0);
    EXPECT_EQ(b.baffles.f64(HX_BAFFLES::maxBaffleCut), 20.0);
    EXPECT_FALSE(checkShown("baffle cutting"));
    b.baffles.set(HX_BAFFLES::minBaffleCut, 20.0);
    b.baffles.set(HX_BAFFLES::maxBaffleCut, 10.0);
    CheckDesignLimits();
    EXPECT_EQ(b.baffles.f64(HX_BAFFLES::minBaffleCut), 15.0);
    EXPECT_EQ(b.baffles.f64(HX_BAFFLES::maxBaffleCut), 45.0);
    EXPECT_TRUE(checkShown("The baffle cutting limits are invalid and set to default."));
    // Missing allowances take the defaults of a design: 5 psi, 250 ft/s, a ratio of 12.
    EXPECT_EQ(b.general.f64(HX_GENERAL::tubeAllowedDP), 5.0);
    EXPECT_EQ(b.general.f64(HX_GENERAL::shellMaxVelocity), 250.0);
    EXPECT_EQ(b.general.f64(HX_GENERAL::lengthToDiameterRatio), 12.0);
}

TEST_F(InputChecks, BafflesAreFittedToTheEffectiveTubeLength)
{
    // A 20 in shell in rating, 9 baffles 1/8 in thick, no spacings given, 1 in tubesheets and
    // a tube length that leaves L = 12 (8.5104167 - 2/12 - 0.125/12) = 100 in: the centre
    // spacing is L / (9 + 1) less the thickness, 9.875 in; fitting the pitch of 10 in gives
    // n = floor(100 / 10) - 1 = 9 baffles and end spacings of (100 - 8 x 10) / 2 = 10 in.
    Blocks& b = blocks();
    b.tube.set(HX_TUBES::tubeLength, 102.125 / 12.0);
    b.baffles.set(HX_BAFFLES::baffleThickness, 0.125);
    b.baffles.set(HX_BAFFLES::tubesheetThickness, 1.0);
    b.baffles.set(HX_BAFFLES::baffleCut, 25.0);
    b.results.set<std::int32_t>(HX_RESULTS::baffleCount, 9);
    EXPECT_EQ(CheckBaffleInput(), 0);
    EXPECT_NEAR(b.baffles.f64(HX_BAFFLES::centerBaffleSpacing), 9.875, 1e-9);
    EXPECT_NEAR(b.baffles.f64(HX_BAFFLES::inletBaffleSpacing), 10.0, 1e-9);
    EXPECT_NEAR(b.baffles.f64(HX_BAFFLES::outletBaffleSpacing), 10.0, 1e-9);
    EXPECT_EQ(b.results.get<std::int32_t>(HX_RESULTS::baffleCount), 9);
    // A cut of 50 % is refused; the spacings stand.
    b.baffles.set(HX_BAFFLES::baffleCut, 50.0);
    EXPECT_EQ(CheckBaffleInput(), -1);
    EXPECT_TRUE(checkShown("The baffle cut must be between 0 to 45."));
}

TEST_F(InputChecks, FirstDesignEstimateRoundsToStandardSizes)
{
    // Shell diameters step to the standard size above: below 8 in to 10, a standard size to
    // the next, any other to the one above its ceiling; exactly 8, and above 108, stay.
    const double shells[][2] = {{7.0, 10.0},    {8.0, 8.0},   {10.0, 12.0},   {10.5, 13.25},
                                {21.25, 23.25}, {22.0, 25.0}, {108.0, 120.0}, {110.0, 110.0}};
    for (const auto& s : shells) {
        double d = s[0];
        EXPECT_EQ(StepStandardShellDiameter(d), 1);
        EXPECT_EQ(d, s[1]) << s[0];
    }
    // Tube lengths round up to 6, 8, 10, 12, 16 ft, and 20 above 16.
    const double lengths[][2] = {{2.0, 6.0},   {6.0, 6.0},   {6.01, 8.0},
                                 {12.5, 16.0}, {16.0, 16.0}, {16.5, 20.0}};
    for (const auto& l : lengths)
        EXPECT_EQ(StandardTubeLength(l[0]), l[1]) << l[0];
}

TEST_F(InputChecks, KettleScreenOffersItsLineDiametersForTheShellNozzles)
{
    // A new kettle reboiler (pool boiling on the shell, reboiler class): the selection takes
    // the kettle and shows its screen, where 6.065 in is typed for the inlet line and 10.02 in
    // for the outlet line; asked whether to take them for the shell nozzles (4 in), the user
    // takes the inlet's and declines the outlet's: the report copy of the outlet nozzle still
    // follows the line. A line within 0.01 in of its nozzle asks nothing.
    Blocks& b = blocks();
    module().shellPType = EVAPORATIN;
    b.general.set<std::int16_t>(HX_GENERAL::heatExchangeClass, 2);
    b.general.set<std::int16_t>(HX_GENERAL::shellProcessType, 4);
    b.nozzle.set(HX_NOZZLE::shellID, 4.0);
    b.nozzle.set(HX_NOZZLE::shellOD, 4.0);
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    tav::HeadlessFormRunner::Step kettleForm;
    kettleForm.form = "ypkett";
    kettleForm.values = {{6021, "6.065"}, {6024, "10.02"}};
    kettleForm.answer = 1;
    tav::headlessFormRunner().queue(kettleForm);
    tav::headlessHost().queueAnswer(tav::IdYes); // the inlet line's diameter for the nozzle
    tav::headlessHost().queueAnswer(tav::IdNo);  // the outlet line's
    ReboilerSelection(0);
    EXPECT_EQ(b.info.i16(info::reboilerType), 1);
    EXPECT_EQ(b.kettle.f64(HX_REBOILER::kettleInletPipeDiameter), 6.065);
    EXPECT_EQ(b.nozzle.f64(HX_NOZZLE::shellID), 6.065);
    EXPECT_EQ(b.results.f64(HX_RESULTS::shellInNozzleDiameter), 6.065);
    EXPECT_EQ(b.nozzle.f64(HX_NOZZLE::shellOD), 4.0);
    EXPECT_EQ(b.results.f64(HX_RESULTS::shellOutNozzleDiameter), 10.02);
    EXPECT_TRUE(checkShown("Update shell-side inlet nozzle diameter with kettle reboiler pipe"));
    // Again with the lines as the nozzles are: no question.
    b.nozzle.set(HX_NOZZLE::shellOD, 10.02);
    tav::headlessHost().clear();
    tav::headlessFormRunner().queue(kettleForm);
    KettleScreen();
    EXPECT_FALSE(checkShown("Update shell-side"));
}

TEST_F(InputChecks, VerticalThermosyphonScreenShowsOneNozzleEachWay)
{
    // A vertical thermosyphon (boiling in the tubes, vertical exchanger) with two inlet and
    // three outlet nozzles in its block: its screen shows one of each, and confirmed as shown
    // stores them; the process outlet vapour fraction 0.25 of the unit is shown and, typed as
    // 0.3, goes back to the unit. The lines' diameters offered for the tube nozzles, declined.
    Blocks& b = blocks();
    b.general.set<std::int16_t>(HX_GENERAL::orientation, 1);
    b.info.set<std::int16_t>(info::reboilerType, 3);
    b.info.set(info::processVFout, 0.25);
    b.thermosyphon.set<std::int32_t>(HX_THERMOSYPHON::inletNozzleCount, 2);
    b.thermosyphon.set<std::int32_t>(HX_THERMOSYPHON::outletNozzleCount, 3);
    b.thermosyphon.set<std::int32_t>(HX_THERMOSYPHON::inletElbowCount, 4);
    b.thermosyphon.set(HX_THERMOSYPHON::inletPipeDiameter, 6.065);
    b.nozzle.set(HX_NOZZLE::tubeID, 4.0);
    b.nozzle.set(HX_NOZZLE::tubeOD, 4.0);
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    tav::HeadlessFormRunner::Step form;
    form.form = "yptherms";
    form.values = {{6007, "0.3"}};
    form.answer = 1;
    tav::headlessFormRunner().queue(form);
    tav::headlessHost().setFallbackAnswer(tav::IdNo);
    EXPECT_EQ(ThermosyphonScreen(), 1);
    tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
    EXPECT_EQ(b.thermosyphon.get<std::int32_t>(HX_THERMOSYPHON::orientation), 1);
    EXPECT_EQ(b.thermosyphon.get<std::int32_t>(HX_THERMOSYPHON::inletNozzleCount), 1);
    EXPECT_EQ(b.thermosyphon.get<std::int32_t>(HX_THERMOSYPHON::outletNozzleCount), 1);
    EXPECT_EQ(b.thermosyphon.get<std::int32_t>(HX_THERMOSYPHON::inletElbowCount), 4);
    EXPECT_EQ(b.thermosyphon.f64(HX_THERMOSYPHON::processOutletVF), 0.3);
    EXPECT_EQ(b.info.f64(info::processVFout), 0.3);
    EXPECT_TRUE(checkShown("Update tube-side inlet nozzle diameter with thermosyphon inlet pipe"));
    EXPECT_EQ(b.nozzle.f64(HX_NOZZLE::tubeID), 4.0) << "declined";
}

TEST_F(InputChecks, FinnedTubesOnTheTubeStepInMillimetres)
{
    // The tube step of a shell-and-tube exchanger with diameters shown in mm: finned tubes
    // chosen on the tube screen, the fin methods confirmed, then the fin screen: Koro-Dense
    // fins (type 1), 0.75 fins per mm, fin diameter 1 in, root 0.875 in, inside 0.745 in, fins
    // 0.012 in thick. By hand: 0.75 x 25.4 = 19.05 fins per inch in the block, nConst 0.127
    // for Koro-Dense; fin height (1 - 0.875) / 2 = 0.0625 in, spacing 1 / 19.05 - 0.012 in;
    // the tubes become 1 in OD, 0.745 in ID, wall (0.875 - 0.745) / 2 = 0.065 in.
    const std::int16_t keptUnit = Ux.diameter;
    Ux.diameter = 4; // mm
    Blocks& b = blocks();
    b.tube.set(HX_TUBES::tubePitch, 1.25);
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    auto step = [](const char* form, std::vector<std::pair<int, std::string>> values) {
        tav::HeadlessFormRunner::Step s;
        s.form = form;
        s.values = std::move(values);
        s.answer = 1;
        tav::headlessFormRunner().queue(s);
    };
    step("yptube", {{7017, "1"}});
    step("ypfinm", {{7002, "0"}, {7003, "1"}});
    step("ypfint", {{7005, "1"},
                    {6007, "0.75"},
                    {6008, "1"},
                    {6009, "0.875"},
                    {6010, "0.745"},
                    {6014, "0.012"},
                    {6028, "0.5"}});
    EXPECT_EQ(TubeStep(false), 1);
    std::string walked;
    for (const std::string& path : tav::headlessFormRunner().shown())
        walked += path.substr(path.rfind('/') + 1) + " ";
    EXPECT_EQ(walked.rfind("yptube.my ypfinm.my ypfint.my", 0), 0u) << walked;
    EXPECT_EQ(b.fin.i16(HX_FINTUBE::sMethod), 1);
    EXPECT_NEAR(b.fin.f64(HX_FINTUBE::nFins), 19.05, 1e-4);
    EXPECT_EQ(b.fin.f64(HX_FINTUBE::nConst), 0.127) << "set by the fin type";
    EXPECT_NEAR(b.fin.f64(HX_FINTUBE::finHeight), 0.0625, 1e-12);
    EXPECT_NEAR(b.fin.f64(HX_FINTUBE::Lfs), 1.0 / b.fin.f64(HX_FINTUBE::nFins) - 0.012, 1e-12);
    EXPECT_EQ(b.tube.f64(HX_TUBES::tubeOutDiameter), 1.0);
    EXPECT_EQ(b.tube.f64(HX_TUBES::tubeInDiameter), 0.745);
    EXPECT_NEAR(b.tube.f64(HX_TUBES::tubeWallThickness), 0.065, 1e-12);
    EXPECT_FALSE(checkShown("pitch")) << "1.25 in is 1.25 fin diameters";

    // Shown again with fluted fins (type 3): nConst 0.136; the fin count shown per mm and
    // confirmed as shown comes back as it was.
    tav::headlessFormRunner().clear();
    step("ypfint", {{7005, "3"}});
    EXPECT_EQ(FinScreen(), 1);
    EXPECT_EQ(b.fin.f64(HX_FINTUBE::nConst), 0.136);
    EXPECT_NEAR(b.fin.f64(HX_FINTUBE::nFins), 19.05, 1e-3);
    Ux.diameter = keptUnit;
}

TEST_F(InputChecks, DoublePipeGeneralScreenEditsItsSubsetOfTheGeneralBlock)
{
    // A double pipe's general screen: the typed allowances, fouling and methods go into the
    // General block; the Miscellaneous setting after the double-pipe flag travels in the TEMA
    // class's place and the TEMA class itself is left alone. Cancelled, nothing changes.
    Blocks& b = blocks();
    b.misc.set<std::int16_t>(HX_BUNDLE::doublePipe, 1);
    b.misc.set<std::int16_t>(HX_BUNDLE::doublePipe + 2, 1);
    b.general.set<std::int16_t>(HX_GENERAL::TEMAClass, 3);
    b.general.set<std::int16_t>(HX_GENERAL::TEMAStyle, 0);
    b.tube.set<std::int16_t>(HX_TUBES::foulingHeldSide, 1);
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    tav::HeadlessFormRunner::Step form;
    form.form = "ydgene";
    form.values = {{6012, "7.5"}, {6015, "0.002"}, {7037, "3"}};
    form.answer = 1;
    tav::headlessFormRunner().queue(form);
    EXPECT_EQ(GeneralScreen(), 1);
    EXPECT_EQ(b.general.f64(HX_GENERAL::tubeAllowedDP), 7.5);
    EXPECT_EQ(b.general.f64(HX_GENERAL::shellFouling), 0.002);
    EXPECT_EQ(b.general.i16(HX_GENERAL::tubeTurbulentMethod), 3);
    EXPECT_EQ(b.general.i16(HX_GENERAL::TEMAClass), 3);
    EXPECT_EQ(b.misc.i16(HX_BUNDLE::doublePipe + 2), 1);
    EXPECT_EQ(b.tube.i16(HX_TUBES::foulingHeldSide), 1);
    const Block kept = b.general;
    tav::HeadlessFormRunner::Step cancel;
    cancel.form = "ydgene";
    cancel.values = {{6012, "1"}};
    cancel.answer = 0;
    tav::headlessFormRunner().queue(cancel);
    EXPECT_EQ(GeneralScreen(), 0);
    EXPECT_EQ(std::memcmp(kept.data(), b.general.data(), GeneralSize), 0);
}

TEST_F(InputChecks, ExistingKettleChangedToAHorizontalThermosyphon)
{
    // An existing kettle reboiler boiling in the shell: asked whether to change it, the user
    // says Yes and picks the horizontal thermosyphon (2) on the reboiler-type menu, which its
    // check takes; asked to change the settings, Yes: the thermosyphon screen follows.
    Blocks& b = blocks();
    module().shellPType = EVAPORATIN;
    b.general.set<std::int16_t>(HX_GENERAL::heatExchangeClass, 2);
    b.info.set<std::int16_t>(info::reboilerType, 1);
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    tav::HeadlessFormRunner::Step menu, screen;
    menu.form = "@AD00";
    menu.answer = 2;
    screen.form = "yptherms";
    screen.answer = 1;
    tav::headlessFormRunner().queue(menu);
    tav::headlessFormRunner().queue(screen);
    tav::headlessHost().clear();
    tav::headlessHost().queueAnswer(tav::IdYes); // change the kettle
    tav::headlessHost().queueAnswer(tav::IdYes); // change the settings
    tav::headlessHost().setFallbackAnswer(tav::IdNo);
    ReboilerSelection(1);
    tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
    EXPECT_TRUE(checkShown("Kettle reboiler is selected."));
    EXPECT_TRUE(checkShown("Change the reboiler settings?"));
    EXPECT_EQ(b.info.i16(info::reboilerType), 2);
    std::string walked;
    for (const std::string& path : tav::headlessFormRunner().shown())
        walked += path.substr(path.rfind('/') + 1) + " ";
    EXPECT_EQ(walked, "@AD00.my yptherms.my ");
}

} // namespace
